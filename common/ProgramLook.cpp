#include "common/ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void SetUpProgramLook()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Without an explicit face, a system with only some Hebrew fonts may fall back to a monospaced one.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Hebrew, QLocale::Israel), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
}
