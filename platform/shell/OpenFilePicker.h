#pragma once

#include <QString>
#include <functional>

class QWidget;

// A file-open request: the initial file, the extension added to a name typed without one, and the
// filter in the class library's form "Text|*.a;*.b|All Files (*.*)|*.*||".
struct OpenFileRequest {
    QString initialFile;
    QString defaultExtension;
    QString filter;
};

// Lets the user choose an existing file; returns its full path, or an empty text when cancelled.
QString AfxGetOpenFileName(QWidget* parent, const OpenFileRequest& request);

// Qt's filter text ("Text (*.a *.b);;All Files (*.*) (*)") for a filter in the class library's form.
QString AfxQtFileFilter(const QString& filter);

// Tests answer the file dialog without a window (empty answer: cancelled); an empty function restores
// the real dialog.
using OpenFileAnswer = std::function<QString(const OpenFileRequest& request)>;
void AfxSetOpenFileAnswer(OpenFileAnswer answer);

// Lets the user choose a file to write (asking before an existing file is replaced); returns its full path,
// or an empty text when cancelled.
QString AfxGetSaveFileName(QWidget* parent, const OpenFileRequest& request);
// Tests answer the save dialog without a window, as AfxSetOpenFileAnswer does for the open dialog.
void AfxSetSaveFileAnswer(OpenFileAnswer answer);
