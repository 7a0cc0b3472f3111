#include "platform/afx/UiLanguage.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>
#include <unistd.h>

// Headless by default; as root the browser engine needs its sandbox off. Both must be set before
// the application object exists.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    AfxInstallQtTranslations(); // as the programs do: Qt's own texts in the interface's language
    return RUN_ALL_TESTS();
}
