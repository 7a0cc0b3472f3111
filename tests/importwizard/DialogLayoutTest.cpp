// The import wizard looked at as its user sees it, on a file of customers as an office exports it: the sheet
// and each of its pages laid out by the rules of tests/support/DialogLayout.h, every page where the first
// one stands, and the program's message box. The pictures go to the build tree's dialog-pictures/importwizard.
#include "tests/importwizard/ImportWizardFixture.h"

#include "importwizard/WizardSheet.h"
#include "platform/afx/MessageBox.h"
#include "resources/importwizard/resource.h"
#include "tests/support/DialogLayout.h"

#include <QDialog>

namespace {
class ImportWizardLayoutTest : public ImportWizardTest {
protected:
    void SetUp() override
    {
        ImportWizardTest::SetUp();
        UseProgramLook();
    }

    // Customers and their contacts as an address book exports them, with a header of its column names.
    QString WriteCustomers()
    {
        QStringList lines = { QStringLiteral("First Name,Last Name,Company,Job Title,Business Phone,Mobile Phone,"
                                             "E-mail Address,Business Street,Business City,Business Postal Code") };
        const QStringList first = { QStringLiteral("דנה"), QStringLiteral("יוסי"), QStringLiteral("מיכל"),
            QStringLiteral("אבי"), QStringLiteral("רונית") };
        const QStringList last = { QStringLiteral("כהן"), QStringLiteral("לוי"), QStringLiteral("מזרחי"),
            QStringLiteral("פרידמן"), QStringLiteral("שפירא") };
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("%1,%2,%3 תרגומים ושות' %4,מנהלת,03-55%5,054-77%5,office%4@example.co.il,"
                                    "רחוב הרצל %4,תל אביב,6100%4")
                         .arg(first[i % 5], last[i % 5])
                         .arg(i + 1)
                         .arg(10000 + i);
        return WriteCsv(QStringLiteral("אנשי קשר.csv"), lines);
    }

    // The sheet's picture and its own controls, then the active page's controls.
    void LookAtPage(CWizardSheet& sheet, const QString& name)
    {
        ExpectLaidOut(sheet, QStringLiteral("importwizard"), name);
        CPropertyPage* page = sheet.GetActivePage();
        const QStringList faults = DialogLayoutFaults(page->DialogWidget());
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(u'\n').toStdString();
        m_pages << page->DialogWidget();
    }

    QList<QWidget*> m_pages;
};
}

TEST_F(ImportWizardLayoutTest, EveryPageShowsItsControlsWholeAndApartWhereTheFirstOneStands)
{
    const QString path = WriteCustomers();
    int pages = 0;
    RunWizard([&](CWizardSheet& s) {
        pages = s.GetPageCount();
        LookAtPage(s, QStringLiteral("104 choose file"));
        s.m_page1.Type(IDC_FILE_PATH, path);
        s.Click(ID_WIZNEXT);
        LookAtPage(s, QStringLiteral("105 match fields"));
        s.Click(ID_WIZNEXT);
        s.m_page3.Click(IDC_SELECT_ALL);
        LookAtPage(s, QStringLiteral("106 choose rows"));
        const QStringList faults = PagePlacementFaults(m_pages);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        return s.Click(IDCANCEL);
    });
    EXPECT_EQ(m_pages.size(), pages) << "every page of the wizard is looked at";

    driver.Answer<CMessageBox>([](CMessageBox& box) {
        ExpectLaidOut(box, QStringLiteral("importwizard"), QStringLiteral("message"));
        return box.Click(IDOK);
    });
    CWnd().MessageBox(Text(IDS_NO_NAME_COLUMN), Text(IDS_ERROR_CAPTION), MB_ICONEXCLAMATION);
}
