/*
 * Creates a database at the path given as the single argument; exit code 2 means wrong usage, 1 a
 * failed creation.
 */
#include "common/NewDatabase.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: varox-newdb DATABASE-FILE\n";
        return 2;
    }
    QString error;
    if (!CreateNewDatabase(args[1], &error)) {
        QTextStream(stderr) << "varox-newdb: " << error << "\n";
        return 1;
    }
    return 0;
}
