/*
 * Checks how the invoice dialogs show the documents linked to them and how they pass on a wish to
 * open or create one. Linked codes, number offsets and lists are set as members before DoModal,
 * and the script reads captions, numbers and enabled buttons. A show button calls the list opener,
 * which the fixture replaces with one that records the call. A follow-up or a new receipt instead
 * ends the dialog with IDOK and leaves the choice in members for the caller.
 */
#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "resources/main/resource.h"

#include <QPushButton>

namespace {

// One recorded call of the list opener. In the calls checked here, a single document comes as a
// code with an empty list, and several come as code 0 with the codes joined by commas.
struct Opened {
    DocumentKind kind;
    long code;
    QString codeList;
};

class LinkedDocumentsTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        SetVat(17);
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        // The opener is static, shared by the dialogs and not given to one of them, so it is
        // installed before any dialog opens. It captures this fixture, and every test starts with
        // an empty record.
        CInvoiceDetailsDlg::SetListOpener([this](DocumentKind kind, long code, const QString& codeList) {
            opened.append({ kind, code, codeList });
        });
    }

    // Sets up a stored deal invoice with one work of 1000 and the given follow-ups, where a code
    // of 0 means not made yet. The dialog comes from the caller, so its members can be read after
    // the run.
    void PrepareDeal(CInvoiceDealDlg& dlg, int taxCode, int recCode)
    {
        const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), QDate(2026, 12, 10), 1, customer);
        LinkWork(QStringLiteral("TblInvoiceDealWork"), code, AddWork(1000));
        dlg.m_nCode = int(code);
        // Shown numbers are the code plus an offset. Each kind gets a different offset here, so a
        // number built with the wrong one is noticed.
        dlg.m_nNumberOffset = 99;
        dlg.m_nCustomerCode = int(customer);
        dlg.m_nStatusCode = 1;
        dlg.m_fVatRate = 17;
        dlg.m_fTotal = 1170;
        dlg.m_nTaxInvoiceCode = taxCode;
        dlg.m_nTaxNumberOffset = 1000;
        dlg.m_nRecCode = recCode;
        dlg.m_nRecNumberOffset = 5000;
        dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    }

    static QString Caption(CDialog& d, int id) { return qobject_cast<QPushButton*>(d.ControlWidget(id))->text(); }

    // Filled by the opener while a dialog runs and read after DoModal has returned, in the order
    // of the clicks.
    QList<Opened> opened;
    long customer = 0;
};

// The menu offers the first follow-up still missing and is disabled once both exist. Tax code 7
// with offset 1000 shows 1007, and receipt code 3 with offset 5000 shows 5003. A code of 0 must
// leave the number empty and not show the bare offset.
TEST_F(LinkedDocumentsTest, DealInvoiceOffersTheFollowUpsNotMadeYet)
{
    struct Case {
        int tax, rec;
        const char16_t* caption; // the follow-up menu's current item
        bool menuEnabled;
        const char* taxNumber;
        const char* recNumber;
    };
    const Case cases[] = {
        { 0, 0, u"צור חש' מס", true, "", "" },
        { 7, 0, u"צור קבלה", true, "1007", "" },
        { 7, 3, u"צור חשבונית", false, "1007", "5003" },
    };
    for (const Case& c : cases) {
        CInvoiceDealDlg dlg;
        PrepareDeal(dlg, c.tax, c.rec);
        driver.Answer<CInvoiceDealDlg>([&c](CInvoiceDealDlg& d) {
            EXPECT_EQ(Caption(d, IDC_DEAL_FOLLOW_UP), QString::fromUtf16(c.caption)) << c.tax << c.rec;
            EXPECT_EQ(d.IsEnabled(IDC_DEAL_FOLLOW_UP), c.menuEnabled);
            EXPECT_EQ(d.Text(IDC_DEAL_TAX_NUMBER), QLatin1String(c.taxNumber));
            EXPECT_EQ(d.Text(IDC_DEAL_REC_NUMBER), QLatin1String(c.recNumber));
            EXPECT_EQ(d.IsEnabled(IDC_DEAL_SHOW_TAX), c.tax != 0);
            EXPECT_EQ(d.IsEnabled(IDC_DEAL_SHOW_REC), c.rec != 0);
            EXPECT_EQ(d.Text(IDC_DOC_NUMBER), QString::number(d.m_nCode + 99));
            return d.Click(IDCANCEL);
        });
        dlg.DoModal();
    }
}

TEST_F(LinkedDocumentsTest, DealFollowUpIsRememberedAndHandedToTheList)
{
    // The setting holds the index of the last choice. Index 1 is the receipt, so its caption comes
    // first although the tax invoice is missing too.
    SetIni(QStringLiteral("DealInvoice"), 1);
    CInvoiceDealDlg dlg;
    PrepareDeal(dlg, 0, 0);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        EXPECT_EQ(Caption(d, IDC_DEAL_FOLLOW_UP), QStringLiteral("צור קבלה")) << "the last choice comes first";
        return d.Click(IDC_DEAL_FOLLOW_UP);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nFollowUp, 1);
    // The index means something only together with the key list: the caller finds the kind to
    // create under m_nFollowUp, here "InvoiceRec" at 1.
    EXPECT_EQ(dlg.m_arrFollowUpKeys.value(1), QStringLiteral("InvoiceRec"));

    // The second run covers index 0, which must come back as a real choice and must leave the
    // setting at 0.
    SetIni(QStringLiteral("DealInvoice"), 0);
    CInvoiceDealDlg again;
    PrepareDeal(again, 0, 0);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) { return d.Click(IDC_DEAL_FOLLOW_UP); });
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.m_nFollowUp, 0);
    EXPECT_EQ(IniInt(QStringLiteral("DealInvoice")), 0);
}

// With both settings at 0 the labels speak of an account and of a tax invoice/receipt. They are
// set before the dialog is made, so that it opens with them.
TEST_F(LinkedDocumentsTest, DealAccountsAreNamedAsSuch)
{
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    CInvoiceDealDlg dlg;
    PrepareDeal(dlg, 0, 0);
    driver.Answer<CInvoiceDealDlg>([](CInvoiceDealDlg& d) {
        EXPECT_EQ(d.Text(IDC_DEAL_NUMBER_LABEL), QStringLiteral("מספר חשבון:"));
        EXPECT_EQ(d.Text(IDC_DEAL_REC_LABEL), QStringLiteral("חש' מס/קבלה:"));
        return d.Click(IDCANCEL);
    });
    dlg.DoModal();
}

// The codes and the numbers are parallel lists: the numbers are for show, the codes are what is
// opened. One code, 12, opens that document itself; two, "4,9", are handed over as a list with
// code 0.
TEST_F(LinkedDocumentsTest, ShowButtonsOpenOneDocumentOrTheListOfSeveral)
{
    CInvoiceRecDlg dlg;
    const long code = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 10), 1, customer);
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_strTaxCodes = QStringLiteral("12");
    dlg.m_strTaxNumbers = QStringLiteral("112");
    dlg.m_strDealCodes = QStringLiteral("4,9");
    dlg.m_strDealNumbers = QStringLiteral("104,109");
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        EXPECT_EQ(d.Text(IDC_REC_TAX_NUMBERS), QStringLiteral("112"));
        EXPECT_EQ(d.Text(IDC_REC_DEAL_NUMBERS), QStringLiteral("104,109"));
        d.Click(IDC_REC_SHOW_TAX);
        d.Click(IDC_REC_SHOW_DEAL);
        return d.Click(IDCANCEL);
    });
    dlg.DoModal();
    // ASSERT stops the test here if a click recorded nothing, as the lines below index into the
    // list.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].kind, DocumentKind::Tax);
    EXPECT_EQ(opened[0].code, 12);
    EXPECT_TRUE(opened[0].codeList.isEmpty());
    EXPECT_EQ(opened[1].kind, DocumentKind::Deal);
    EXPECT_EQ(opened[1].code, 0);
    EXPECT_EQ(opened[1].codeList, QStringLiteral("4,9"));
}

// A receipt is already linked, code 8 with offset 200, so 208 is shown and creating another is
// disabled. No deal invoice is linked, which disables its show button.
TEST_F(LinkedDocumentsTest, TaxInvoiceWithAReceiptMakesNoOther)
{
    CInvoiceDlg dlg;
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nRecCode = 8;
    dlg.m_nRecNumberOffset = 200;
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_EQ(d.Text(IDC_TAX_REC_NUMBER), QStringLiteral("208"));
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_CREATE_RECEIPT));
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_SHOW_DEAL));
        d.Click(IDC_TAX_SHOW_REC);
        return d.Click(IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, DocumentKind::Receipt);
    EXPECT_EQ(opened[0].code, 8);
}

TEST_F(LinkedDocumentsTest, CreateReceiptIsHandedToTheList)
{
    CInvoiceDlg dlg;
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    LinkWork(QStringLiteral("TblInvoiceWork"), code, AddWork(1000));
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_fTotal = 1170;
    dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_TAX_CREATE_RECEIPT); });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The dialog only raises this flag and closes with IDOK; acting on it is left to the list that
    // ran the dialog.
    EXPECT_TRUE(dlg.m_bCreateReceipt);
}

TEST_F(LinkedDocumentsTest, WithoutTheListsTheShowButtonsStayDisabled)
{
    // An empty opener takes the place of the one from SetUp. The receipt code is set all the same,
    // so the missing opener is the only reason left for the button to be disabled.
    CInvoiceDetailsDlg::SetListOpener({});
    CInvoiceDlg dlg;
    const long code = AddDocument(QStringLiteral("TblInvoice"), QDate(2026, 12, 10), 1, customer);
    dlg.m_nCode = int(code);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nRecCode = 8;
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) {
        EXPECT_FALSE(d.IsEnabled(IDC_TAX_SHOW_REC));
        return d.Click(IDCANCEL);
    });
    dlg.DoModal();
}

}
