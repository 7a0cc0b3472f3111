#pragma once

#include <QString>

// The program's help file in the program folder, and one of its topics ("<file>::/<topic>").
QString HelpFile();
QString HelpTopic(const QString& topic);
