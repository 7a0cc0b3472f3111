#pragma once

#include <QString>

// Makes a new database file at path from the schema the program ships with. False (with the reason
// in error) when the file exists already or cannot be made.
bool CreateNewDatabase(const QString& path, QString* error = nullptr);
