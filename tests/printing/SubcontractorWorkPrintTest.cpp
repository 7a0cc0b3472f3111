/*
 * Runs the printing of a subcontractor work's order through its real dialogs: the works list opens
 * the form, the form's print button leads to the print dialog, and that dialog either ends the run
 * or brings the form back. Dialog scripts are queued on driver before the outermost list runs, and
 * one is used up by each run of its dialog type, so no pending scripts at the end means every
 * expected dialog appeared. Tests that print call InstallDocumentPrinting first, and TearDown
 * clears the list's static printer.
 */
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "resources/main/resource.h"
#include "tests/printing/PrintingFixture.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

class SubcontractorWorkPrintTest : public PrintingTest {
protected:
    void TearDown() override
    {
        // The printer is static and would outlive the fixture, leaving a later test with an
        // enabled print button it did not ask for.
        CSubcontractorWorkListDlg::SetWorkPrinter(nullptr);
        PrintingTest::TearDown();
    }

    // A subcontractor work of order number `num` for a customer's work, done by a subcontractor with
    // the e-mail address (none when empty).
    long AddSubcontractorWork(const QString& contractor, const QString& email, long num)
    {
        const long customer = AddCustomer(QStringLiteral("סטודיו גמא"));
        Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_CurrencyCode, "
                            "Work_IssueDate, Work_Desc) VALUES (8, ?, 1, 1, '2026-12-01 00:00:00', 'מקור')"),
            { qint64(customer) });
        // Read before the next insert into TblWork, since the subcontractor work must point at
        // this row by its code, not by its number 8.
        const long source = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
        Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Name, Vendor_IsVendor, Vendor_Status, Vendor_Email, "
                            "Vendor_CurrencyCode) VALUES (?, 0, 0, ?, 1)"),
            { contractor, email });
        const long vendor = LastCode(QStringLiteral("TblVendor"), QStringLiteral("Vendor_Code"));
        // The stored cost agrees with its parts: 1000 words at 0.12 make 120.
        Exec(QStringLiteral("INSERT INTO TblWorkCont (Work_Num, Work_WorkCode, Work_ContractorCode, Work_WordsCount, "
                            "Work_CostPerWord, Work_FinalCost, Work_PayDate, Work_DueDate, Work_IssueDate, Work_Desc, "
                            "Work_StatusCode, Work_CurrencyCode) VALUES (?, ?, ?, 1000, 0.12, 120, "
                            "'2027-01-15 00:00:00', '2026-12-20 00:00:00', '2026-12-01 00:00:00', 'פרק א', 1, 1)"),
            { qint64(num), qint64(source), qint64(vendor) });
        // Returns the row's code, which the database assigns; it is unrelated to num, the number
        // the order is printed under.
        return LastCode(QStringLiteral("TblWorkCont"), QStringLiteral("Work_Code"));
    }

    // Runs the subcontractor works list from the menu and edits its first work; forms act on the
    // work's form, one per run.
    void EditFirstWork(const QList<std::function<int(CSubcontractorWorkDlg&)>>& forms)
    {
        // Scripts of one dialog type are used in the order queued, so the second form script
        // answers the form that reopens after the print dialog's Back.
        for (const auto& form : forms)
            driver.Answer<CSubcontractorWorkDlg>(form);
        driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            // The click returns only after the form, and any print dialog it led to, has closed;
            // the list is then cancelled.
            d.Click(IDC_LIST_EDIT);
            return d.Click(IDCANCEL);
        });
        CSubcontractorWorkListDlg list;
        list.m_bNoSource = true;
        list.DoModal();
    }
};

TEST_F(SubcontractorWorkPrintTest, SavedWorkIsPrintedUnderItsNumberToTheSubcontractorAndGoesBackToTheWork)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    const long customer = AddCustomer(QStringLiteral("לקוח עם אנשי קשר"));
    // The exact comparison of recipients below fails if this contact slips in. It belongs to
    // another customer than the one AddSubcontractorWork creates for the source work.
    AddContact(customer, QStringLiteral("גל"), QStringLiteral("gal@example.com"));
    const long code = AddSubcontractorWork(QStringLiteral("דנה מתרגמת"), QStringLiteral("dana@example.org"), 17);

    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        EXPECT_EQ(d.m_strTitle, QStringLiteral("עבודת קבלן משנה"));
        EXPECT_EQ(d.m_nDocNumber, 17);
        EXPECT_EQ(d.m_nPrintMode, 1);
        // The subcontractor alone: no customer's contact is offered.
        EXPECT_EQ(d.m_arrContactNames, QStringList({ QStringLiteral("דנה מתרגמת") }));
        EXPECT_EQ(d.m_arrContactEmails, QStringList({ QStringLiteral("dana@example.org") }));
        // The order was built from the work as just saved.
        const QString page = PageText(QStringLiteral("copy.htm"));
        EXPECT_TRUE(page.contains(QStringLiteral("נושא: <bdi>תרגום פרק ב"))) << page.left(400).toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("דנה מתרגמת")));
        EXPECT_TRUE(WaitShown());
        EXPECT_TRUE(Printed());
        // Back reopens the work's form, which uses up the second form script; a plain close would
        // leave that script pending.
        return d.Click(IDC_PRINT_BACK);
    });
    EditFirstWork({ [](CSubcontractorWorkDlg& d) {
                       EXPECT_TRUE(d.IsEnabled(IDC_SW_PRINT));
                       d.Type(IDC_SW_DESC, QStringLiteral("תרגום פרק ב"));
                       // Nothing clicks Save here. Print itself must store the typed description,
                       // which replaces the one the row was inserted with.
                       return d.Click(IDC_SW_PRINT);
                   },
        // Back to the document: the same work, saved, in its form again.
        [&](CSubcontractorWorkDlg& d) {
            EXPECT_EQ(d.m_nCode, code);
            EXPECT_EQ(d.Text(IDC_SW_DESC), QStringLiteral("תרגום פרק ב"));
            // Cancelling writes nothing, so the new description found in the table at the end can
            // only come from the save that Print made.
            return d.Click(IDCANCEL);
        } });
    EXPECT_EQ(driver.PendingScripts(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_Desc FROM TblWorkCont WHERE Work_Code = %1").arg(code)).toString(),
        QStringLiteral("תרגום פרק ב"));
}

TEST_F(SubcontractorWorkPrintTest, SubcontractorWithoutAnAddressGetsNoRecipient)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    AddSubcontractorWork(QStringLiteral("יוסי"), QString(), 4);
    int shown = 0;
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        ++shown;
        EXPECT_EQ(d.m_nDocNumber, 4);
        EXPECT_TRUE(d.m_arrContactEmails.isEmpty());
        // The work does have a named subcontractor, but without an address the name is dropped
        // too, keeping the two lists the same length.
        EXPECT_TRUE(d.m_arrContactNames.isEmpty());
        EXPECT_TRUE(WaitShown());
        // OK ends printing without returning to the work, so one form script is enough here.
        return d.Click(IDOK);
    });
    EditFirstWork({ [](CSubcontractorWorkDlg& d) { return d.Click(IDC_SW_PRINT); } });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(driver.PendingScripts(), 0);
}

TEST_F(SubcontractorWorkPrintTest, WithoutAnInstalledPrinterTheWorkOffersNoPrint)
{
    CSubcontractorWorkListDlg::SetWorkPrinter(nullptr);
    AddSubcontractorWork(QStringLiteral("דנה מתרגמת"), QStringLiteral("dana@example.org"), 3);
    EditFirstWork({ [](CSubcontractorWorkDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_SW_PRINT));
        // Save stays enabled, which shows that the missing printer disables the print button and
        // not the whole form.
        EXPECT_TRUE(d.IsEnabled(IDC_SW_SAVE));
        return d.Click(IDCANCEL);
    } });
    EXPECT_EQ(driver.PendingScripts(), 0);
}

// A subcontractor stored without a currency (code 0) is paid in shekels: a work made for it through its
// form takes that code along, and its order is found, built and printed in shekels.
TEST_F(SubcontractorWorkPrintTest, AWorkOfASubcontractorWithoutACurrencyPrintsInShekels)
{
    InstallDocumentPrinting();
    WriteLetterhead();
    const long customer = AddCustomer(QStringLiteral("סטודיו גמא"));
    Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_CurrencyCode, "
                        "Work_IssueDate, Work_Desc, Work_FinalCost) VALUES (8, ?, 1, 1, '2026-12-01 00:00:00', "
                        "'מקור', 300)"),
        { qint64(customer) });
    const long source = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    Exec(QStringLiteral("INSERT INTO TblVendor (Vendor_Name, Vendor_IsVendor, Vendor_Status, Vendor_CostPerWord) "
                        "VALUES ('דנה מתרגמת', 0, 0, 0.12)"));
    // The insert names no currency, so the test relies on the column's default being 0. If that
    // changed, the rest would pass without covering the case, hence the hard stop.
    ASSERT_EQ(Scalar(QStringLiteral("SELECT Vendor_CurrencyCode FROM TblVendor")).toInt(), 0);

    // The first form script answers the list's Add and the second its Edit. The rate is not typed:
    // it has to come from the subcontractor's 0.12, and 1000 words then give the 120.00 expected
    // on the page.
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        d.Type(IDC_SW_DESC, QStringLiteral("פרק ג"));
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("1000"));
        d.Click(IDC_SW_COPY_COMPUTED);
        return d.Click(IDC_SW_SAVE);
    });
    // Declines to carry the quantities over to the source work.
    AnswerMessage(QStringLiteral("האם לעדכן את הכמויות בעבודת המקור?"), IDCANCEL);
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) { return d.Click(IDC_SW_PRINT); });
    QString page;
    driver.Answer<CInvoicePrintDlg>([&](CInvoicePrintDlg& d) {
        // Copied out while the print dialog is open, so the page can be checked after all dialogs
        // have closed.
        page = PageText(QStringLiteral("copy.htm"));
        EXPECT_TRUE(WaitShown());
        return d.Click(IDOK);
    });
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        d.Click(IDC_LIST_ADD);
        // The new work is the only one in the list, so row 0 is the one just added.
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    CSubcontractorWorkListDlg list;
    // Here the list belongs to one source work, so its code, number, cost and customer are filled
    // in where EditFirstWork sets m_bNoSource. The cost repeats the 300 stored in the source row.
    list.m_nSourceWorkCode = source;
    list.m_nSourceNum = 8;
    list.m_fSourceCost = 300;
    list.m_strCustomerName = QStringLiteral("סטודיו גמא");
    list.m_nCustomerFilter = customer;
    list.DoModal();

    EXPECT_EQ(driver.PendingScripts(), 0);
    EXPECT_FALSE(Messages().join(u'|').contains(QStringLiteral("המסמך לא נמצא")))
        << Messages().join(u'|').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("פרק ג"))) << page.left(400).toStdString();
    // The currency name contains a double quote, which the page must carry escaped as an HTML
    // entity.
    EXPECT_TRUE(page.contains(QStringLiteral("סה''כ (<bdi>ש&quot;ח</bdi>):"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(">120.00</td></tr>")));
}
