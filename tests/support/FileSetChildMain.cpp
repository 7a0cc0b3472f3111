// A program that writes a set of files and is killed in the middle, for the tests that show what a crash leaves.
// Each line it reads, "<step> <folder>", writes the set of the tests (data.txt, data.zip and count.txt, each
// "new " + its name) into the folder and answers one line:
//   stopped            the set reached the step (numbered as WholeFileSet's step hook numbers them) and waits there,
//                      reading its input, for the kill
//   done <steps> ok|failed   the set ended before reaching the step; steps: how many steps it took
// It ends at the end of its input.
#include "common/WholeFileSet.h"

#include <QString>
#include <iostream>
#include <string>

namespace {
void answer(const QString& text)
{
    std::cout << text.toStdString() << std::endl; // endl flushes: the test waits for each answer
}
}

int main()
{
    std::string raw;
    while (std::getline(std::cin, raw)) {
        const QString line = QString::fromStdString(raw).trimmed();
        const int stopAt = line.section(u' ', 0, 0).toInt();
        const QString folder = line.section(u' ', 1);
        int steps = 0;
        WholeFileSet::SetStepHook([&](int step) {
            steps = step + 1;
            if (step == stopAt) {
                answer(QStringLiteral("stopped"));
                std::string rest;
                while (std::getline(std::cin, rest)) { } // here until the kill
            }
            return false;
        });
        WholeFileSet set(folder);
        bool ok = set.Open();
        for (const char* name : { "data.txt", "data.zip", "count.txt" })
            if (ok) {
                WholeFile& file = set.Add(QString::fromLatin1(name));
                ok = file.Open() && file.Write(QByteArray("new ") + name);
            }
        ok = ok && set.Commit();
        answer(QStringLiteral("done %1 %2").arg(steps).arg(ok ? QStringLiteral("ok") : QStringLiteral("failed")));
    }
    return 0;
}
