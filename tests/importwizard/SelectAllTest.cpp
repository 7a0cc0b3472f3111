// "בחר הכל" on a file of many customers: every row selected and read back in order, then only the first.
#include "tests/importwizard/ImportWizardFixture.h"

#include "importwizard/WizardSheet.h"
#include "resources/importwizard/resource.h"

TEST_F(ImportWizardTest, SelectAllOnALongFileSelectsEveryRowThenOnlyTheFirst)
{
    const int rows = 10000;
    QStringList lines = { QStringLiteral("First Name,Last Name,Company") };
    // Selected rows read as numbers from 0, with a comma before and after: two rows would give
    // ",0,1,". The header line is not counted, so the last number here is 9999.
    QString everyRow = QStringLiteral(",");
    for (int row = 0; row < rows; ++row) {
        lines << QStringLiteral("דנה,כהן,כהן תרגומים %1").arg(row);
        everyRow += QString::number(row) + u',';
    }
    const QString path = WriteCsv(QStringLiteral("customers.csv"), lines);
    RunWizard([&](CWizardSheet& s) {
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        s.Click(ID_WIZNEXT);
        CWizardPage3& page = s.m_page3;
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), everyRow);
        // With every row selected, the same button keeps row 0 alone, and a third click must bring
        // all 10000 back, which shows that the shortened selection does not stick.
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), QStringLiteral(",0,"));
        page.Click(IDC_SELECT_ALL);
        EXPECT_EQ(page.GetSelectedRows(), everyRow);
        return s.Click(IDCANCEL);
    });
}
