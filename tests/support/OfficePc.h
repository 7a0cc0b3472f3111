#pragma once

#include <QString>
#include <functional>

class CWinApp;

// Another PC of the office, on the test's database: a program folder of its own, as a second installation has (its
// own varox.ini naming the shared database, its own templates folder and pages). A step run as this PC sees that
// folder as the program folder and the current directory, and that profile; afterwards the PC it ran from is back.
class OfficePc {
public:
    // folder: the PC's program folder (made here, with a templates folder); database: the shared database file.
    OfficePc(CWinApp& app, const QString& folder, const QString& database);

    QString Path(const QString& relative) const;
    void Run(const std::function<void()>& step);

private:
    CWinApp& m_app;
    QString m_folder;
};
