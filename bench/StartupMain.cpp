// The main program as it starts for a user, ending once its view has shown the local start page (the check of its
// database goes on meanwhile, and is cut short when the program ends): timed as a whole process by startup-timing,
// beside bench_bare_web_window.
#include "app/MainProgram.h"
#include "app/VaroxApp.h"
#include "app/VaroxDoc.h"
#include "app/VaroxView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    return RunMainProgram(argc, argv, [](CVaroxApp& app) {
        auto* view = dynamic_cast<CVaroxView*>(app.GetDocument()->GetFirstView());
        if (!view || !view->GetBrowser()) {
            QCoreApplication::exit(1);
            return;
        }
        const QString startPage = QFileInfo(CVaroxView::StartPagePath()).absoluteFilePath();
        QObject::connect(view->GetBrowser(), &QWebEngineView::loadFinished, view->GetBrowser(), [=](bool ok) {
            if (ok && QFileInfo(view->GetLocationURL().toLocalFile()).absoluteFilePath() == startPage)
                QCoreApplication::quit();
        });
    });
}
