#pragma once

#include "tests/support/VaroxFixture.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class CWizardSheet;

// The import wizard's tests: files written into the test's program folder, the wizard run as the
// program runs it (its application object reads varox.ini from the current directory), and every
// plain message box answered with OK and remembered.
class ImportWizardTest : public VaroxTest {
protected:
    void SetUp() override;

    QString WriteFile(const QString& name, const QByteArray& bytes);
    // A UTF-8 file of these lines, each ended by CR LF.
    QString WriteCsv(const QString& name, const QStringList& lines);

    void RunWizard(std::function<int(CWizardSheet&)> script);
    // Through the three pages with the file, the columns matched by their names and every row chosen;
    // Finish, and Cancel when the wizard stays open. True when the import closed the wizard.
    bool ImportAll(const QString& path);
    // The same from within a script, on the running sheet.
    static int ImportAllSteps(CWizardSheet& sheet, const QString& path);

    // The texts of the plain message boxes shown so far.
    QStringList Boxes() const;
    static QString Text(int stringId);

    int CustomerCount();
    int ContactCount();
};
