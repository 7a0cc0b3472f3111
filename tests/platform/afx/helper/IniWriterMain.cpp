// A second program for the tests of the shared INI file: writes keys "<prefix><n>" = n, n from 0 to
// count - 1, into section "General" of the file, as fast as it can. Exits with 0 when every write
// reported success.
#include "platform/afx/IniFile.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s INI PREFIX COUNT\n", argv[0]);
        return 2;
    }
    IniFile ini(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    int failed = 0;
    for (int n = 0; n < count; ++n)
        failed += ini.WriteInt(QStringLiteral("General"), prefix + QString::number(n), n) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
