#pragma once

#include <QString>
#include <functional>

class QWidget;

// Lets the user choose an existing folder. The picker opens on start (the current directory when start
// is empty) and offers only existing folders; returns the chosen folder, or an empty text when the user
// cancelled.
QString AfxBrowseForFolder(QWidget* parent, const QString& title, const QString& start);

// Tests answer the picker without a window: the function receives the start folder (already resolved)
// and returns the answer (empty: cancelled). An empty function restores the real picker.
using FolderPickerAnswer = std::function<QString(const QString& start)>;
void AfxSetFolderPickerAnswer(FolderPickerAnswer answer);
