#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every file under the folder, hidden ones and those in subfolders too, by its path within the folder, with its
// bytes: what a test compares to show that a folder was left byte for byte as it was, with nothing added.
QMap<QString, QByteArray> FolderContents(const QString& folder);
