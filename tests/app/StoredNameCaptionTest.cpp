// A stored name with "&" in it shows whole in every dialog that shows it in a caption: a static shows its
// text as it is, and a button whose caption takes "&" as a mnemonic mark gets it doubled. Each dialog is
// opened as the program opens it, on a generated office whose customers, contacts, currencies and
// payments' banks all carry the name.
#include "tests/app/SettingsFixture.h"

#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/MessageDlg.h"
#include "platform/afx/MessageBox.h"
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "resources/common/CommonResources.h"
#include "resources/main/resource.h"
#include "tests/support/WaitUntil.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <functional>

namespace {
// The ampersand stands inside the name, so a caption that takes it as a mnemonic mark no longer
// contains the full text the test looks for.
const QString kName = QStringLiteral("Baker & Partners LLP");

class StoredNameCaptionTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The office has to exist before the updates below, since an UPDATE changes only rows
        // already there.
        SettingsTest::SetUp();
        UseGeneratedOffice();
        CopyShippedTemplates();
        CDocumentLists::InstallLinks();
        InstallDocumentPrinting();
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Name = ?"), { kName });
        Exec(QStringLiteral("UPDATE TblContact SET Contact_Name = ?, Contact_Email = 'office@baker.example'"),
            { kName });
        // With no WHERE, every payment gets the bank, so whichever receipt the payment case picks
        // has a bank to show.
        Exec(QStringLiteral("UPDATE TblPay SET Pay_Bank = ?"), { kName });
        // A quote, and a tax invoice in a second currency.
        Exec(QStringLiteral(
            "INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, Work_StatusCode, "
            "Work_IssueDate, Work_Desc, Work_CurrencyCode, Work_WordsCount, Work_CostPerWord, "
            "Work_FinalCost) VALUES (-1, 1, 1, 1, '2026-12-10 00:00:00', 'תרגום', 1, 2400, 0.45, 1080)"));
        // The currency goes in with an empty name; the last UPDATE, which covers the whole table,
        // names it together with the others and so must come after this insert.
        Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES "
                            "('', 'USD', 3.7)"));
        // The invoice with the lowest code gets the new currency at 3.7. The tax invoice case
        // finds its record by the same min(Invoice_Code), so the two choices must stay alike.
        Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Curr2_Code = %1, Invoice_CurrencyValue = 3.7 WHERE "
                            "Invoice_Code = (SELECT min(Invoice_Code) FROM TblInvoice)")
                 .arg(LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"))));
        Exec(QStringLiteral("UPDATE TblCurrency SET Currency_Name = ?"), { kName });
    }
    void TearDown() override
    {
        RemoveBillingPrinting();
        SettingsTest::TearDown();
    }

    // What a control shows as its caption: a static its text, a button its text with its mnemonic marks
    // drawn as a button draws them.
    static QString Caption(CDialog& d, int id)
    {
        QWidget* widget = d.ControlWidget(id);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return label->text();
        // A stored "Baker & Partners LLP" must reach the button as "Baker && Partners LLP";
        // stripping turns the pair back into one "&" and the name matches. Left single, the "&" is
        // taken as a mark and the match fails. A label is compared unstripped, so a doubled "&"
        // there fails too.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return AfxStripMnemonic(button->text());
        // A missing control or one of another class also ends here, as qobject_cast gives null for
        // both. The text lacks the name, so the test fails and prints the control's id.
        return QStringLiteral("(no caption control %1)").arg(id);
    }

    // The captions of the controls, read while the dialog of class D runs; the dialog then closes.
    template <class D> void Read(QStringList& shown, const QList<int>& ids)
    {
        // The answer runs after Read has returned, so ids is copied: the caller's braced list is
        // gone by then. shown is held by reference and must outlive the dialog, which it does
        // because each case runs its dialog before the list goes out of scope.
        driver.Answer<D>([&shown, ids](D& d) {
            for (int id : ids)
                shown << Caption(d, id);
            d.EndDialog(IDCANCEL);
            return IDCANCEL;
        });
    }

    // Opens a list on one record and its details dialog through the list's Edit.
    template <class List> static void EditFirst(const std::function<void(List&)>& open = {})
    {
        // Answers for the list and the dialogs it leads to must be registered before this call.
        // The callback sets the list's members before DoModal, while they can still affect how it
        // opens. Only the subcontractor case answers the list itself; the work, quote, invoice and
        // receipt cases hand the list a record's code instead.
        List list;
        if (open)
            open(list);
        list.DoModal();
    }

    template <class List> void AnswerEditingFirst()
    {
        driver.Answer<List>([](List& d) {
            // Edit works on the selected row, so the selection comes first. The details dialog
            // runs inside the click and is closed by its own answer; only then is the list ended.
            d.SelectRow(IDC_LIST_ROWS, 0);
            d.Click(IDC_LIST_EDIT);
            d.EndDialog(IDCANCEL);
            return IDCANCEL;
        });
    }

    long First(const QString& table, const QString& key, const QString& where = QStringLiteral("1 = 1"))
    {
        // Over no matching rows min() gives NULL, which toInt() turns into 0, so 0 means nothing
        // was found. The default condition "1 = 1" keeps the WHERE valid when the caller has none.
        return Scalar(QStringLiteral("SELECT min(%1) FROM %2 WHERE %3").arg(key, table, where)).toInt();
    }
};
}

TEST_F(StoredNameCaptionTest, ANameWithAnAmpersandShowsWholeInEveryCaption)
{
    struct Case {
        const char* dialog;
        std::function<void(QStringList&)> open; // runs the dialog, reading the captions that show the name
    };
    const Case cases[] = {
        { "subcontractor work: customer, currency",
            [this](QStringList& shown) {
                // Two answers are registered for two nested dialogs: the list's presses Edit, and
                // the details dialog's reads the customer and currency captions.
                AnswerEditingFirst<CSubcontractorWorkListDlg>();
                Read<CSubcontractorWorkDlg>(shown, { IDC_SW_CUSTOMER_NAME, IDC_SW_CURRENCY_TOTAL });
                EditFirst<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) { d.m_bNoSource = true; });
            } },
        { "work: currency",
            [this](QStringList& shown) {
                Read<CWorkDlg>(shown, { IDC_WORK_CURRENCY_RATE, IDC_WORK_CURRENCY_REQUESTED });
                // TblWork holds both works and quotes, told apart by Work_IsOffer. The quote added
                // in SetUp has -1, so "= 0" passes over it here and "<> 0" finds it in the next
                // case.
                const long work
                    = First(QStringLiteral("TblWork"), QStringLiteral("Work_Code"), QStringLiteral("Work_IsOffer = 0"));
                EditFirst<CWorkListDlg>([work](CWorkListDlg& d) { d.m_nWorkCode = work; });
            } },
        { "quote: currency",
            [this](QStringList& shown) {
                Read<CQuoteDlg>(shown, { IDC_QUOTE_CURRENCY_RATE });
                const long quote = First(
                    QStringLiteral("TblWork"), QStringLiteral("Work_Code"), QStringLiteral("Work_IsOffer <> 0"));
                // A failed ASSERT leaves only this lambda. The loop below then goes on, finds no
                // captions and reports the case as well.
                ASSERT_NE(quote, 0);
                EditFirst<CQuoteListDlg>([quote](CQuoteListDlg& d) {
                    d.m_bIsOffer = 1;
                    d.m_nOpenCode = quote;
                });
            } },
        { "tax invoice: currency",
            [this](QStringList& shown) {
                Read<CInvoiceDlg>(shown, { IDC_DOC_CURRENCY_NAME, IDC_DOC_CURRENCY_LABEL });
                // This is the invoice SetUp gave the second currency.
                const long invoice = First(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
                EditFirst<CInvoiceListDlg>([invoice](CInvoiceListDlg& d) { d.m_nCode = int(invoice); });
            } },
        { "print dialog: the mail button, one item per contact",
            [this](QStringList& shown) {
                Read<CInvoicePrintDlg>(shown, { IDC_PRINT_MAIL });
                // This dialog is opened directly rather than from a list, so its fields are filled
                // by hand. Each contact array holds one entry, the name and the address of the
                // same contact.
                CInvoicePrintDlg dlg;
                dlg.m_strTitle = QStringLiteral("חשבונית מס");
                dlg.m_nPrintMode = 2;
                dlg.m_nDocNumber = 1005;
                dlg.m_arrContactNames = QStringList { kName };
                dlg.m_arrContactEmails = QStringList { QStringLiteral("office@baker.example") };
                dlg.DoModal();
            } },
        { "payment of a receipt: bank",
            [this](QStringList& shown) {
                // Three dialogs nest here: the list opens the receipt, this answer picks the
                // receipt's first payment and shows it, and the payment dialog's answer reads the
                // bank. The receipt is cancelled once the payment dialog has closed.
                driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
                    d.SelectRow(IDC_REC_PAYMENTS, 0);
                    d.Click(IDC_REC_SHOW_PAYMENT);
                    return d.Click(IDCANCEL);
                });
                Read<CPaymentDlg>(shown, { IDC_PAY_BANK_TEXT });
                // The code is taken from TblPay, not TblInvoice, so the receipt is sure to have a
                // payment to select.
                const long receipt = First(
                    QStringLiteral("TblPay"), QStringLiteral("Pay_InvoiceCode"), QStringLiteral("Pay_Bank <> ''"));
                ASSERT_NE(receipt, 0);
                EditFirst<CInvoiceRecListDlg>([receipt](CInvoiceRecListDlg& d) { d.m_nCode = int(receipt); });
            } },
        { "the program's message box",
            [this](QStringList& shown) {
                Read<CMessageDlg>(shown, { IDC_MESSAGE_TEXT });
                ShowMessage(kName);
            } },
        { "the class library's message box",
            [this](QStringList& shown) {
                driver.Answer<CMessageBox>([&shown](CMessageBox& d) {
                    // The labels are found by class, not by control id. Empty ones, such as a
                    // label that holds only an icon, are skipped because they would fail the check
                    // for the name.
                    for (QLabel* label : d.DialogWidget()->findChildren<QLabel*>())
                        if (!label->text().isEmpty())
                            shown << label->text();
                    return d.Click(IDOK);
                });
                CWnd().MessageBox(kName);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A fresh list for each case keeps one dialog's captions from counting for another.
        QStringList shown;
        c.open(shown);
        // Without this, a dialog that never ran would pass, since the loop below would have
        // nothing to check.
        EXPECT_FALSE(shown.isEmpty());
        for (const QString& caption : std::as_const(shown))
            EXPECT_TRUE(caption.contains(kName)) << caption.toStdString();
    }
}
