/*
 * Checks that two installations sharing one database print the same letterhead, whichever of them
 * changed the business details or chose the template. The fixture stores one business, one
 * customer and one printed invoice, then builds that invoice's copy page on PC A or PC B and
 * returns its text. A test makes a change on one PC through the real dialog or the INI, and reads
 * the effect in the next page built on the other. Which PC builds first matters, because building
 * a page can itself store a template choice in the database.
 */
#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "resources/main/resource.h"
#include "tests/app/SettingsFixture.h"
#include "tests/support/OfficePc.h"

#include <QFile>
#include <memory>

namespace {
// Two PCs of one office: PC A is the test's program folder, PC B a second installation on the same database. Each
// has the two Hebrew templates in its own templates folder; a printed tax invoice waits for its copy.
class OfficeLetterheadTest : public SettingsTest {
protected:
    // Rows go in by dependency: the customer's code is needed by the work and the invoice, and the
    // codes of those two by the row that links them.
    void SetUp() override
    {
        SettingsTest::SetUp();
        // PC B is built on the same DatabasePath() but in its own folder, so what the two share
        // comes through the database and not through files.
        m_pcB = std::make_unique<OfficePc>(*m_app, Path(QStringLiteral("pc-b")), DatabasePath());
        // The line break after the name is deliberate: the first test expects the name and the
        // address to stand side by side, with the break gone. The class 'one' or 'two' tells the
        // tests which template built a page.
        WriteTemplate(QStringLiteral("heb template 1.htm"),
            QStringLiteral("<div class='one'>[שם העסק]\r\n[כתובת] [מספר עסק]</div>\r\n"));
        WriteTemplate(
            QStringLiteral("heb template 2.htm"), QStringLiteral("<div class='two'>[כתובת] | [מספר עסק]</div>"));
        // Both PCs get identical template files, so a difference between their pages can come only
        // from the details or the choice in force.
        for (const char* file : { "heb template 1.htm", "heb template 2.htm" }) {
            const QString name = QString::fromLatin1(file);
            ASSERT_TRUE(QFile::copy(TemplatesPath(name), m_pcB->Path(QStringLiteral("templates/") + name)));
        }
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessType, Setup_Address, "
                            "Setup_BusinessNumber) VALUES (?, ?, ?, ?)"),
            { QStringLiteral("אורן תרגומים"), QStringLiteral("ע.מ."), QStringLiteral("הרצל 1, חיפה"),
                QStringLiteral("012345678") });
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Address) VALUES (?, ?)"),
            { QStringLiteral("לקוח"), QStringLiteral("רחוב הגפן 3") });
        const long customer = LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"));
        Exec(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_IssueDate, Work_Desc, Work_FinalCost) "
                            "VALUES (%1, '2026-12-01 00:00:00', ?, 250)")
                 .arg(customer),
            { QStringLiteral("תרגום") });
        const long work = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
        // The amounts agree with each other: 18% of 250 is 45, and 250 + 45 = 295. Invoice_Printed
        // is 1 because the tests ask for the copy of an invoice already printed.
        Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_CustomerCode, Invoice_StatusCode, Invoice_VatValue, "
                            "Invoice_Curr1_Code, Invoice_IssueDate, Invoice_DueDate, Invoice_FinalCost_Curr1, "
                            "Invoice_Vat, Invoice_WithVat, Invoice_Printed) VALUES (%1, 1, 18, 1, "
                            "'2026-12-14 00:00:00', '2027-01-31 00:00:00', 250, 45, 295, 1)")
                 .arg(customer));
        m_invoice = LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
        Exec(QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES "
                            "(%1, %2)")
                 .arg(m_invoice)
                 .arg(work));
    }

    // The invoice's copy page as the PC builds it.
    QString Copy(OfficePc* pc = nullptr)
    {
        QString page;
        // The file is read inside the same lambda that builds it, so CopyPath() is asked for while
        // the chosen PC is the one running. The text leaves through the captured page variable.
        const auto build = [this, &page] {
            CInvoiceDocuments documents(DocumentKind::Tax);
            EXPECT_TRUE(documents.BuildDocument(m_invoice, 0, 2));
            page = ReadUtf16(DocumentPages::CopyPath());
        };
        if (pc)
            pc->Run(build);
        else
            build();
        return page;
    }
    QString CopyOnB() { return Copy(m_pcB.get()); }

    // Picks a template by its place in the list, counted from 0: item 1 is "heb template 2". It
    // acts for whichever PC is running, so a call inside m_pcB->Run() makes the choice on PC B.
    void Choose(int item)
    {
        // The script has to be registered before DoModal(), which does not return until the script
        // has closed the dialog.
        driver.Answer<CDocDesignDlg>([item](CDocDesignDlg& d) {
            d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, item);
            return d.Click(IDOK);
        });
        CDocDesignDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }

    // The choice all PCs share, as held in the database; a PC's own INI entry of the same name is
    // read with Ini() instead.
    QString StoredTemplate() { return Value(QStringLiteral("Template"), QStringLiteral("Value_StrValue")).toString(); }

    // Held by pointer because it can be made only after the base SetUp() has prepared the
    // application and the database.
    std::unique_ptr<OfficePc> m_pcB;
    long m_invoice = 0;
};
}

TEST_F(OfficeLetterheadTest, BusinessDetailsChangedOnOnePcShowOnTheOthersNextCopy)
{
    // PC B builds a page before the change, so it already has a letterhead of the old details;
    // without this the test would not show that an existing one is replaced.
    const QString before = CopyOnB();
    EXPECT_TRUE(before.contains(QStringLiteral("<bdi>הרצל 1, חיפה</bdi>")));
    EXPECT_TRUE(before.contains(QStringLiteral("012345678")));

    // Only the address and the number are typed. The name comes from the stored row, and the page
    // below must still show it.
    driver.Answer<CBusinessDetailsDlg>([](CBusinessDetailsDlg& d) {
        d.Type(IDC_SETUP_ADDRESS, QStringLiteral("יפו 97, ירושלים"));
        d.Type(IDC_SETUP_BUSINESS_NUMBER, QStringLiteral("087654321"));
        return d.Click(IDOK);
    });
    CBusinessDetailsDlg details;
    ASSERT_EQ(details.DoModal(), IDOK);

    const QString after = CopyOnB();
    EXPECT_TRUE(after.contains(QStringLiteral("<div class='one'><bdi>אורן תרגומים</bdi><bdi>יפו 97, ירושלים</bdi> "
                                              "<bdi style='white-space: nowrap'>087654321</bdi></div>")));
    // The old values must be gone as well, since a page holding both old and new details would
    // pass the check above.
    EXPECT_FALSE(after.contains(QStringLiteral("012345678")));
    EXPECT_FALSE(after.contains(QStringLiteral("הרצל")));
    // PC B's own cached letterhead follows.
    EXPECT_TRUE(ReadUtf16(m_pcB->Path(QStringLiteral("templates/header.htm"))).contains(u"087654321"));
}

TEST_F(OfficeLetterheadTest, ATemplateChosenOnOnePcBuildsTheOthersNextPage)
{
    // No choice has been made yet, so PC B starts on the first template and the later page shows a
    // real switch.
    EXPECT_TRUE(CopyOnB().contains(QStringLiteral("<div class='one'>")));
    Choose(1);
    // The choice is stored as a bare file name, which each PC can find in its own templates
    // folder.
    EXPECT_EQ(StoredTemplate(), u"heb template 2.htm");

    const QString page = CopyOnB();
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<div class='two'><bdi>הרצל 1, חיפה</bdi> | <bdi style='white-space: nowrap'>012345678</bdi></div>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<div class='one'>")));
    // PC B's dialog must open on the choice made at PC A. The list shows the name without its
    // extension, and the script cancels so that looking stores nothing.
    m_pcB->Run([this] {
        driver.Answer<CDocDesignDlg>([](CDocDesignDlg& d) {
            EXPECT_EQ(d.m_listTemplates.GetText(d.m_listTemplates.GetCurSel()), u"heb template 2");
            return d.Click(IDCANCEL);
        });
        CDocDesignDlg dlg;
        dlg.DoModal();
        // "unset" is the fallback passed in, so getting it back shows that PC B's profile has no
        // entry and its selection came from the database.
        EXPECT_EQ(Ini(QStringLiteral("Template"), QStringLiteral("unset")), u"unset");
    });

    // Back to the first template, from PC B this time: PC A's next page follows.
    m_pcB->Run([this] { Choose(0); });
    EXPECT_TRUE(Copy().contains(QStringLiteral("<div class='one'>")));
}

// A database of the previous version holds no choice: the first PC that needs one carries its own profile's choice in,
// by its file name, and every PC then prints on it, whatever its own profile says.
TEST_F(OfficeLetterheadTest, ADatabaseWithoutAChoiceTakesTheFirstPcsOwnOnce)
{
    struct Case {
        QString ownChoice; // PC A's INI "Template"
        QString stored;
    };
    // The same choice in three spellings: a bare name, a full path with backslashes from another
    // folder, and a path into PC A's own templates folder. Each must be stored as the name alone.
    const QList<Case> cases {
        { QStringLiteral("heb template 2.htm"), QStringLiteral("heb template 2.htm") },
        { QStringLiteral("C:\\varox\\templates\\heb template 2.htm"), QStringLiteral("heb template 2.htm") },
        { Path(QStringLiteral("templates/heb template 2.htm")), QStringLiteral("heb template 2.htm") },
    };
    // PC B's profile names the other template, so its page would show class 'one' if it followed
    // its own profile instead of the database.
    m_pcB->Run([this] { SetIni(QStringLiteral("Template"), QStringLiteral("heb template 1.htm")); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownChoice.toStdString());
        // Each round must start without a stored choice, or the one carried in by the round before
        // would be used.
        Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'Template'"));
        SetIni(QStringLiteral("Template"), c.ownChoice);
        const QString marker = c.stored.endsWith(QStringLiteral("2.htm")) ? QStringLiteral("<div class='two'>")
                                                                          : QStringLiteral("<div class='one'>");
        // PC A has to build first: this page is what carries its choice into the database. PC B's
        // page below then finds the row and must neither replace it nor add a second.
        EXPECT_TRUE(Copy().contains(marker));
        EXPECT_EQ(StoredTemplate(), c.stored);
        EXPECT_TRUE(CopyOnB().contains(marker));
        EXPECT_EQ(StoredTemplate(), c.stored);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'Template'")).toInt(), 1);
    }
}

// A PC whose profile holds no choice (a new PC, a lost profile) prints on the default template and carries nothing in:
// the PC that chose another template carries its choice in when it prints, and every PC follows it.
TEST_F(OfficeLetterheadTest, AProfileWithoutAChoiceCarriesNothingIn)
{
    m_pcB->Run([this] { SetIni(QStringLiteral("Template"), QStringLiteral("heb template 2.htm")); });
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'Template'"));
    EXPECT_TRUE(Copy().contains(QStringLiteral("<div class='one'>")));
    // Printing on the default must not store the default; if it did, PC B's real choice would find
    // the place taken and be ignored.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'Template'")).toInt(), 0);
    EXPECT_TRUE(CopyOnB().contains(QStringLiteral("<div class='two'>")));
    EXPECT_EQ(StoredTemplate(), QStringLiteral("heb template 2.htm"));
    // PC A, which printed on the first template a moment ago, now follows the choice that PC B
    // carried in.
    EXPECT_TRUE(Copy().contains(QStringLiteral("<div class='two'>")));
}
