/*
 * Turns the command line into one GenerateOffice call and exits with 2 when the folder is missing,
 * 1 when the office could not be made and 0 otherwise.
 */
#include "bench/OfficeGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Makes <folder>/vc_db.sqlite filled like a busy office: varox_fill_office <folder> [customers]
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: varox_fill_office <program folder> [customers]\n");
        return 2;
    }
    OfficeSize size;
    // Only the customer count can be given; the other counts stay as OfficeSize sets them.
    if (args.size() > 2)
        size.customers = args[2].toInt();
    QDir().mkpath(args[1]);
    QString error;
    if (!GenerateOffice(QDir(args[1]).filePath(QStringLiteral("vc_db.sqlite")), size, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
