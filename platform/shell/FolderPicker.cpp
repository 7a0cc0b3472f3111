/*
 * Opens the folder dialog, or asks a test's function when one is set, and passes either answer
 * through the same check, which lets only a real folder through.
 */
#include "platform/shell/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
FolderPickerAnswer& answerHook()
{
    static FolderPickerAnswer hook;
    return hook;
}

// A chosen item counts only when it is an existing folder that is not a link.
QString acceptedFolder(const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    const QFileInfo info(chosen);
    if (!info.exists() || !info.isDir() || info.isSymLink())
        return {};
    return QDir::toNativeSeparators(info.absoluteFilePath());
}
}

QString AfxBrowseForFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString startFolder = start.isEmpty() ? QDir::currentPath() : start;
    if (answerHook())
        return acceptedFolder(answerHook()(startFolder));
    // With links left unresolved the dialog returns the link itself, so acceptedFolder can see it
    // and refuse it; resolved, it would look like an ordinary folder.
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, title, startFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    return acceptedFolder(chosen);
}

void AfxSetFolderPickerAnswer(FolderPickerAnswer answer)
{
    answerHook() = std::move(answer);
}
