/*
 * Runs one dialog for both opening and saving, the flag save choosing its mode. Each direction has
 * its own test function, which replaces the dialog and whose answer is returned as it stands; the
 * dialog's answer gets native separators.
 */
#include "platform/shell/OpenFilePicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {
OpenFileAnswer& answerHook()
{
    static OpenFileAnswer hook;
    return hook;
}

OpenFileAnswer& saveAnswerHook()
{
    static OpenFileAnswer hook;
    return hook;
}

QString runFileDialog(QWidget* parent, const OpenFileRequest& request, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setNameFilters(AfxQtFileFilter(request.filter).split(QStringLiteral(";;")));
    if (!request.initialFile.isEmpty()) {
        const QFileInfo info(request.initialFile);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
}

QString AfxQtFileFilter(const QString& filter)
{
    // The split at "|" gives label and patterns in turn: for "Text|*.a;*.b||" the parts are
    // "Text", "*.a;*.b", "" and "". The first pair becomes "Text (*.a *.b)", and the empty label
    // at index 2 ends the list.
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& label = parts.at(i);
        if (label.isEmpty())
            break;
        QStringList patterns;
        // As a plain wildcard "*.*" asks for a dot in the name; "*" also shows files without an
        // extension.
        for (const QString& pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts))
            patterns << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
        // Both values go in with one arg call, so a "%2" inside a label is not replaced.
        entries << QStringLiteral("%1 (%2)").arg(label, patterns.join(u' '));
    }
    return entries.join(QStringLiteral(";;"));
}

QString AfxGetOpenFileName(QWidget* parent, const OpenFileRequest& request)
{
    if (answerHook())
        return answerHook()(request);
    return runFileDialog(parent, request, false);
}

QString AfxGetSaveFileName(QWidget* parent, const OpenFileRequest& request)
{
    if (saveAnswerHook())
        return saveAnswerHook()(request);
    return runFileDialog(parent, request, true);
}

void AfxSetSaveFileAnswer(OpenFileAnswer answer)
{
    saveAnswerHook() = std::move(answer);
}

void AfxSetOpenFileAnswer(OpenFileAnswer answer)
{
    answerHook() = std::move(answer);
}
