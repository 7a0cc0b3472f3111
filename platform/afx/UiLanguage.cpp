/*
 * Fixes the interface's locale and installs Qt's own translation for it, at most once in a
 * process.
 */
#include "platform/afx/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale AfxUiLocale()
{
    return QLocale(QLocale::Hebrew, QLocale::Israel);
}

bool AfxInstallQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(AfxUiLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Set after both steps succeed, so a failed call leaves nothing behind and a later one tries
    // again.
    installed = translator;
    return true;
}
