#include "common/ProgramLook.h"

#include "platform/afx/UiLanguage.h"

#include <QApplication>
#include <QFont>

void SetUpProgramLook()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Without an explicit face, a system with only some Hebrew fonts may fall back to a monospaced one.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations();
}
