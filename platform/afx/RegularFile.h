#pragma once

#include <QFile>

// Opens a file named by the QFile's name for reading only when it is a regular file. A pipe or a device named in a
// file's place would hold the reader until something writes to it, and a folder has nothing to read: either fails as a
// file that cannot be read does. The check is made on the file as opened, so one swapped for a pipe meanwhile fails
// too. mode holds ReadOnly (and Text, where wanted), never a write.
bool AfxOpenRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);
