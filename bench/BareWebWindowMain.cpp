// The floor of the main program's start-up: a bare browser window that loads the page given as its
// argument and ends once the page is shown. Timed as a whole process by startup-timing.
#include <QApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [](bool ok) {
        if (ok)
            QCoreApplication::quit();
    });
    view.load(QUrl::fromLocalFile(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()));
    view.show();
    return QApplication::exec();
}
