// varox-html2pdf IN OUT: writes the HTML page IN as the PDF file OUT, on A4 pages laid out as the
// program prints them (PagePdf: margins, whole rows, repeated table heads), with the same engine that
// shows the pages on screen (so the text keeps its size). Exit code 0 when OUT was written; otherwise a
// message on the error output and a non-zero exit code. A page that takes longer than the time limit to
// load or print is a failure.
#include "platform/web/PagePdf.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <cstdio>

namespace {
constexpr int kTimeLimitMs = 60000;

int failure(const QString& text)
{
    std::fprintf(stderr, "varox-html2pdf: %s\n", qPrintable(text));
    return 1;
}
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: varox-html2pdf IN.htm OUT.pdf\n");
        return 2;
    }
    const QFileInfo in(arguments.at(1));
    const QFileInfo out(arguments.at(2));
    if (!in.isFile() || !in.isReadable())
        return failure(QStringLiteral("cannot read %1").arg(in.filePath()));
    if (!out.absoluteDir().exists())
        return failure(QStringLiteral("no folder for %1").arg(out.filePath()));

    QWebEnginePage page;
    QString error;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &app, [&] {
        error = QStringLiteral("%1 was not converted within %2 seconds").arg(in.filePath()).arg(kTimeLimitMs / 1000);
        app.exit(1);
    });
    QObject::connect(&page, &QWebEnginePage::loadFinished, &app, [&](bool loaded) {
        if (!loaded) {
            error = QStringLiteral("cannot load %1").arg(in.filePath());
            app.exit(1);
            return;
        }
        PagePdf::Start(page, out.absoluteFilePath(), PagePdf::Layout());
    });
    QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &app, [&](const QString&, bool written) {
        if (!written)
            error = QStringLiteral("cannot write %1").arg(out.filePath());
        app.exit(written ? 0 : 1);
    });
    limit.start(kTimeLimitMs);
    page.load(QUrl::fromLocalFile(in.absoluteFilePath()));
    const int result = app.exec();
    if (result != 0)
        return failure(error);
    if (QFileInfo(out.absoluteFilePath()).size() == 0)
        return failure(QStringLiteral("%1 is empty").arg(out.filePath()));
    return 0;
}
