/*
 * Checks which billing documents the works list, the work form and the dashboard ask to open, and
 * that their buttons are off when nothing can open them. The screens reach the document lists only
 * through the opener installed in CDocumentOpener, so the fixture installs one that writes each
 * request into opened. A request names the table and then either one document's code, a list of
 * codes with code 0, or neither for the plain list. The order of the entries is the order of the
 * clicks.
 */
#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/DocumentOpener.h"
#include "works/TaskManagementDlg.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

// The billing documents the works screens open: the documents just issued, the documents of a work
// and the dashboard's invoices. The document lists install the opener; here it records what it is
// asked to open, as "table code code-list".
class WorkDocumentsTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        Exec("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'");
        m_customer = AddCustomer(QStringLiteral("אורן"));
        CDocumentOpener::Install([this](const QString& table, long code, const QString& codeList) {
            opened << QStringLiteral("%1 %2 %3").arg(table).arg(code).arg(codeList);
        });
    }
    void TearDown() override
    {
        // The opener is shared by the whole program and its lambda holds this fixture, which is
        // destroyed after the test; left installed, it would write into a dead object.
        CDocumentOpener::Install({});
        WorksTest::TearDown();
    }
    QStringList opened;
    long m_customer = 0;
};

TEST_F(WorkDocumentsTest, IssuedDocumentsOpenInTheirKindsList)
{
    const long other = AddCustomer(QStringLiteral("כהן"));
    AddWork(m_customer, 1, 1, 10);
    AddWork(other, 2, 1, 20);
    AddWork(m_customer, 3, 1, 30);
    // Several documents: their list shows just them; one document: its details open at once.
    Issue(0, { 0, 1, 2 });
    // The three works belong to two customers and a document bills one customer, so two documents
    // come out, with codes 1 and 2.
    EXPECT_EQ(opened, QStringList { "TblInvoiceDeal 0 1,2" });
    Issue(2, { 1 });
    // A single document is passed by its code with an empty list, hence the space at the end of
    // the entry.
    EXPECT_EQ(opened, (QStringList { "TblInvoiceDeal 0 1,2", "TblInvoiceRec 1 " }));

    // A document issued from the work's own form opens at once after the save.
    opened.clear();
    SetIni(QStringLiteral("WorkInvoice"), 1);
    AnswerMessage(QStringLiteral("האם ליצור חשבונית מס מהעבודה?"));
    driver.Answer<CWorkDlg>([](CWorkDlg& d) { return d.Click(IDC_WORK_CREATE_DOC); });
    CWorkListDlg one;
    one.m_nWorkCode = 2;
    one.DoModal();
    EXPECT_EQ(opened, QStringList { "TblInvoice 1 " });
    // The new tax invoice holds work 2, the one whose form was open.
    EXPECT_EQ(Scalar("SELECT InvoiceWork_WorkCode FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode = 1").toInt(), 2);
}

TEST_F(WorkDocumentsTest, AWorksFormOpensTheDocumentsThatHoldIt)
{
    Exec("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'");
    const long work = AddWork(m_customer, 1, 2, 100);
    // An empty deal invoice takes code 1, so the work's deal invoice gets code 2 and its tax
    // invoice code 1. With equal codes, a button that mixed up the two would pass unnoticed.
    AddDocument("TblInvoiceDeal", m_customer, {});
    const long deal = AddDocument("TblInvoiceDeal", m_customer, { work });
    const long tax = AddDocument("TblInvoice", m_customer, { work });
    // In the second pass nothing is installed: the document's number still shows, but its buttons
    // are off.
    for (const bool installed : { true, false }) {
        SCOPED_TRACE(installed);
        if (!installed)
            CDocumentOpener::Install({});
        driver.Answer<CWorkDlg>([&](CWorkDlg& d) {
            EXPECT_EQ(d.Text(IDC_WORK_TAX_NUM), QString::number(tax + 1000));
            EXPECT_EQ(d.IsEnabled(IDC_WORK_TAX_OPEN), installed);
            EXPECT_EQ(d.IsEnabled(IDC_WORK_DEAL_OPEN), installed);
            // The work is on no receipt, so this button is off in both passes.
            EXPECT_FALSE(d.IsEnabled(IDC_WORK_RECEIPT_OPEN));
            if (installed) {
                d.Click(IDC_WORK_TAX_OPEN);
                d.Click(IDC_WORK_DEAL_OPEN);
            }
            return d.Click(IDCANCEL);
        });
        CWorkListDlg list;
        list.m_nWorkCode = work;
        list.DoModal();
    }
    EXPECT_EQ(opened,
        (QStringList { QStringLiteral("TblInvoice %1 ").arg(tax), QStringLiteral("TblInvoiceDeal %1 ").arg(deal) }));
}

TEST_F(WorkDocumentsTest, TheDashboardOpensItsInvoicesAndTheirLists)
{
    const long tax = AddDocument("TblInvoice", m_customer, {});
    Exec("UPDATE TblInvoice SET Invoice_DueDate = '2026-12-10 00:00:00'");
    const long deal = AddDocument("TblInvoiceDeal", m_customer, {});
    driver.Answer<CTaskManagementDlg>([&](CTaskManagementDlg& d) {
        EXPECT_EQ(Column(d, IDC_TASK_UNPAID, 6), (QStringList { "עסקה", "מס" }));
        // The edit button opens the selected row, while the double click opens the row it hits, so
        // the two are tried on different rows.
        d.SelectRow(IDC_TASK_UNPAID, 1);
        d.Click(IDC_TASK_EDIT_INVOICE);
        d.DoubleClickRow(IDC_TASK_UNPAID, 0);
        d.Click(IDC_TASK_TAX_INVOICES);
        d.Click(IDC_TASK_DEAL_INVOICES);
        return d.Click(IDOK);
    });
    CTaskManagementDlg dashboard;
    dashboard.DoModal();
    // The last two entries come from the list buttons: code 0 and no codes, whatever row is
    // selected.
    EXPECT_EQ(opened,
        (QStringList { QStringLiteral("TblInvoice %1 ").arg(tax), QStringLiteral("TblInvoiceDeal %1 ").arg(deal),
            "TblInvoice 0 ", "TblInvoiceDeal 0 " }));

    // Without the document lists the buttons stay off.
    CDocumentOpener::Install({});
    driver.Answer<CTaskManagementDlg>([](CTaskManagementDlg& d) {
        for (int id : { IDC_TASK_EDIT_INVOICE, IDC_TASK_TAX_INVOICES, IDC_TASK_DEAL_INVOICES })
            EXPECT_FALSE(d.IsEnabled(id)) << id;
        return d.Click(IDOK);
    });
    CTaskManagementDlg without;
    without.DoModal();
}
