// Every dialog template of the main program, opened as the program opens it on a generated office and looked
// at as its user sees it: controls inside the dialog and clear of each other, captions whole, list headings
// whole. The picture of each dialog goes to the build tree's dialog-pictures/main.
#include "tests/app/SettingsFixture.h"

#include "app/AboutDlg.h"
#include "app/BackupDlg.h"
#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "app/DocNumberingDlg.h"
#include "app/FirstRunDlg.h"
#include "app/FixedRemarksDlg.h"
#include "app/GeneralSettingsDlg.h"
#include "app/WhatNowDlg.h"
#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/MessageDlg.h"
#include "customers/BankDlg.h"
#include "customers/BankListDlg.h"
#include "customers/ContactDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CurrencyDlg.h"
#include "customers/CurrencyListDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/ExpenseTypesDlg.h"
#include "customers/NewTariffDlg.h"
#include "customers/StatusesDlg.h"
#include "documents/DocumentPages.h"
#include "platform/afx/IsolatedText.h"
#include "printing/DocumentPrinting.h"
#include "printing/InvoicePrintDlg.h"
#include "printing/PrintFailure.h"
#include "printing/SendMailDlg.h"
#include "quotes/QuoteDlg.h"
#include "quotes/QuoteListDlg.h"
#include "reports/ExpensesReportDlg.h"
#include "reports/InvoiceReportDlg.h"
#include "reports/PlannedIncomeReportDlg.h"
#include "reports/ReportDatesDlg.h"
#include "reports/WorksReportDlg.h"
#include "resources/main/resource.h"
#include "tests/support/DialogLayout.h"
#include "tests/support/Ink.h"
#include "tests/support/WaitUntil.h"
#include "vendors/ExpenseDlg.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "vendors/SupplierDlg.h"
#include "vendors/SupplierListDlg.h"
#include "works/TaskManagementDlg.h"
#include "works/WorkDlg.h"
#include "works/WorkFilesDlg.h"
#include "works/WorkListDlg.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QUrl>
#include <QWebEngineView>

namespace {
class DialogLayoutTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        UseProgramLook();
        MakeOffice();
        CopyShippedTemplates();
        CDocumentLists::InstallLinks();
        InstallDocumentPrinting();
    }
    void TearDown() override
    {
        RemoveBillingPrinting();
        SettingsTest::TearDown();
    }

    // The generated office, and beside it the rows whose dialogs show the most: an unprinted tax invoice,
    // deal invoice and receipt (paid by card, cheque and transfer) with works and remarks, a quote, and the
    // business details.
    void MakeOffice()
    {
        UseGeneratedOffice();
        Exec(QStringLiteral(
            "INSERT INTO TblSetup (Setup_Name, Setup_EngName, Setup_BusinessType, Setup_BusinessNumber, Setup_Title, "
            "Setup_Address, Setup_Phone, Setup_Mobile, Setup_Fax, Setup_Email, Setup_HomePage) VALUES ('אורן "
            "תרגומים', 'Oren Translations', 'עוסק מורשה', '512345678', 'תרגום ועריכה משפטיים', 'רחוב יפו 97, "
            "ירושלים', '02-6251234', '054-7654321', '02-6251235', 'office@oren.example', 'www.oren.example')"));
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_Comment = ?, Customer_Fax = '03-5551235', "
                            "Customer_BusinessID = '558123456' WHERE Customer_Code = 1"),
            { kRemark });
        Exec(QStringLiteral("UPDATE TblContact SET Contact_Comment = ? WHERE Contact_CustomerCode = 1"), { kRemark });
        Exec(QStringLiteral("UPDATE TblWork SET Work_Comment = ? WHERE Work_Code = 1"), { kRemark });
        m_taxInvoice = AddDocument(QStringLiteral("TblInvoice"));
        m_dealInvoice = AddDocument(QStringLiteral("TblInvoiceDeal"));
        m_receipt = AddDocument(QStringLiteral("TblInvoiceRec"));
        // A work billed on all three: the works list shows its three document marks.
        const long billedThrice = Scalar(
            QStringLiteral("SELECT min(InvoiceWork_WorkCode) FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode "
                           "= %1")
                .arg(m_taxInvoice))
                                      .toInt();
        for (const auto& [links, code] : { std::pair { QStringLiteral("TblInvoiceDealWork"), m_dealInvoice },
                 std::pair { QStringLiteral("TblInvoiceRecWork"), m_receipt } })
            Exec(QStringLiteral("INSERT INTO %1 (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%2, %3)")
                     .arg(links)
                     .arg(code)
                     .arg(billedThrice));
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_PayType, Pay_Sum, Pay_CardNo, "
                            "Pay_CardType, Pay_CardMonth, Pay_CardYear, Pay_SlipNo) VALUES (%1, '2026-12-16 00:00:00', "
                            "'כרטיס אשראי', 1283.3, '4580123412341234', 'ויזה', 4, 2028, '0042')")
                 .arg(m_receipt));
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_PayType, Pay_Sum, Pay_CheckNo, "
                            "Pay_AccountNo, Pay_BankCode, Pay_Branch) VALUES (%1, '2027-01-16 00:00:00', 'המחאה', "
                            "500, '300125', '456789', 1, '612')")
                 .arg(m_receipt));
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_PayType, Pay_Sum, Pay_AccountNo, "
                            "Pay_BankCode, Pay_Branch, Pay_Reference) VALUES (%1, '2026-12-18 00:00:00', "
                            "'העברה בנקאית', 500, '456789', 1, '612', '88231907')")
                 .arg(m_receipt));
        Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer, Work_Num, Work_CustomerCode, Work_StatusCode, "
                            "Work_IssueDate, Work_DueDate, Work_Desc, Work_Comment, Work_CurrencyCode, "
                            "Work_WordsCount, Work_CostPerWord, Work_CalculatedCost, Work_FinalCost) VALUES (-1, 1, 1, "
                            "1, '2026-12-10 00:00:00', '2026-12-24 00:00:00', 'תרגום הסכם שכירות לאנגלית', ?, 1, "
                            "2400, 0.45, 1080, 1080)"),
            { kRemark });
        m_quote = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    }

    // A document of customer 1 on three works of its own, with a subject and a remark, not yet printed.
    long AddDocument(const QString& table)
    {
        QList<long> works;
        for (const char* desc : { "תרגום הסכם שכירות", "תצהיר ואישור נוטריוני", "עריכת כתב תביעה" }) {
            Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_Desc, "
                                "Work_IssueDate, Work_DueDate, Work_CurrencyCode, Work_WordsCount, Work_CostPerWord, "
                                "Work_CalculatedCost, Work_FinalCost) VALUES (9000 + (SELECT count(*) FROM TblWork), "
                                "1, 2, ?, '2026-12-01 00:00:00', '2026-12-08 00:00:00', 1, 1433, 0.45, 645, 645)"),
                { QString::fromUtf8(desc) });
            works << LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
        }
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_Desc, Invoice_IssueDate, Invoice_DueDate, "
                            "Invoice_StatusCode, Invoice_VatValue, Invoice_Curr1_Code, Invoice_Curr2_Code, "
                            "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_Comment, Invoice_Printed) "
                            "VALUES (1, 'תרגומים משפטיים לחודש דצמבר', '2026-12-14 00:00:00', '2027-01-31 "
                            "00:00:00', 1, 18, 1, 1, 1935, 348.3, 2283.3, ?, 0)")
                 .arg(table),
            { kRemark });
        const long code = LastCode(table, QStringLiteral("Invoice_Code"));
        for (long work : works)
            Exec(QStringLiteral("INSERT INTO %1Work (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%2, %3)")
                     .arg(table)
                     .arg(code)
                     .arg(work));
        return code;
    }

    // Writes the dialog's picture and holds it to the layout rules; each template counts once it is seen.
    void Look(CDialog& d, const QString& name)
    {
        ExpectLaidOut(d, QStringLiteral("main"), name, kFreeText);
        m_seen.insert(d.TemplateId());
    }

    // The next dialog of class T is looked at and closed as it stands.
    template <class T> void Answer(const QString& name)
    {
        driver.Answer<T>([this, name](T& d) {
            Look(d, name);
            d.EndDialog(IDCANCEL);
            return IDCANCEL;
        });
    }

    // Runs a dialog of class T as the program does, set up by open.
    template <class T> static void Run(const std::function<void(T&)>& open = {})
    {
        T dialog;
        if (open)
            open(dialog);
        dialog.DoModal();
    }

    template <class T> void LookAt(const QString& name, const std::function<void(T&)>& open = {})
    {
        Answer<T>(name);
        Run<T>(open);
    }

    // Looks at a list and at the details dialog D that its Edit button opens for the record with that code
    // (0: the first row).
    template <class List, class D>
    void LookAtEdited(
        const QString& listName, const QString& name, long code = 0, const std::function<void(List&)>& open = {})
    {
        driver.Answer<List>([this, listName, code](List& d) {
            Look(d, listName);
            if (code != 0)
                d.SelectItemByCode(code);
            else
                d.SelectRow(IDC_LIST_ROWS, 0);
            d.Click(IDC_LIST_EDIT);
            d.EndDialog(IDCANCEL);
            return IDCANCEL;
        });
        Answer<D>(name);
        Run<List>(open);
    }

    // The texts users type, of any length, that a list may show cut: names, descriptions, subjects, folders
    // and file names, and the customer and currency combo boxes (their ids are the same in every form and
    // list that has one). Everything else a list or a combo box shows must show whole.
    static inline const FreeText kFreeText {
        { QStringLiteral("לקוח"), QStringLiteral("שם"), QStringLiteral("שם לקוח"), QStringLiteral("שם ספק"),
            QStringLiteral("שם קבלן משנה"), QStringLiteral("שם בעברית"), QStringLiteral("שם בלועזית"),
            QStringLiteral("ספק"), QStringLiteral("קבלן משנה"), QStringLiteral("תפקיד"), QStringLiteral("נושא"),
            QStringLiteral("תיאור"), QStringLiteral("תיאור עבודה"), QStringLiteral("תיאור הצעה"),
            QStringLiteral("תיקיה"), QStringLiteral("שם הקובץ") },
        { IDC_QUOTE_CUSTOMER, IDC_QUOTES_CUSTOMER_FILTER, IDC_QUOTE_CURRENCY },
    };
    static inline const QString kRemark
        = QStringLiteral("הלקוח מבקש לשלוח את התרגום גם בדואר, ולצרף אישור נוטריוני.\nאיש הקשר: דנה, 054-1234567.");
    long m_taxInvoice = 0;
    long m_dealInvoice = 0;
    long m_receipt = 0;
    long m_quote = 0;
    QSet<int> m_seen;
};

TEST_F(DialogLayoutTest, EveryTemplateShowsItsControlsWholeAndApart)
{
    // Customers and reference tables
    LookAt<CCustomerListDlg>(QStringLiteral("133 customers"));
    Answer<CCustomerDlg>(QStringLiteral("130 customer"));
    Run<CCustomerListDlg>([](CCustomerListDlg& d) { d.m_nOpenCode = 1; });
    LookAt<CNewTariffDlg>(QStringLiteral("217 new price list"));
    LookAtEdited<CContactListDlg, CContactDlg>(QStringLiteral("167 contacts"), QStringLiteral("168 contact"));
    Exec(QStringLiteral("INSERT INTO TblBank (Bank_Num, Bank_Name) VALUES ('54', 'בנק ירושלים')"));
    LookAtEdited<CBankListDlg, CBankDlg>(QStringLiteral("220 banks"), QStringLiteral("221 bank"),
        LastCode(QStringLiteral("TblBank"), QStringLiteral("Bank_Code")));
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES "
                        "('דולר אמריקאי', 'USD', 3.7)"));
    LookAtEdited<CCurrencyListDlg, CCurrencyDlg>(QStringLiteral("204 currencies"), QStringLiteral("206 currency"),
        LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code")));
    LookAt<CStatusesDlg>(QStringLiteral("164 statuses"));
    LookAt<CExpenseTypesDlg>(QStringLiteral("187 expense types"));

    // Works and quotes
    LookAt<CWorkListDlg>(QStringLiteral("139 works"));
    Answer<CWorkDlg>(QStringLiteral("143 work"));
    Run<CWorkListDlg>([](CWorkListDlg& d) { d.m_nWorkCode = 1; });
    LookAt<CWorkFilesDlg>(QStringLiteral("176 work files"), [this](CWorkFilesDlg& d) {
        d.m_nWorkCode = Scalar(QStringLiteral("SELECT min(WorkFile_WorkCode) FROM TblWorkFile")).toInt();
    });
    LookAt<CTaskManagementDlg>(QStringLiteral("184 tasks"));
    LookAt<CQuoteListDlg>(QStringLiteral("153 quotes"), [](CQuoteListDlg& d) { d.m_bIsOffer = 1; });
    Answer<CQuoteDlg>(QStringLiteral("154 quote"));
    Run<CQuoteListDlg>([this](CQuoteListDlg& d) {
        d.m_bIsOffer = 1;
        d.m_nOpenCode = m_quote;
    });

    // Billing documents, their payments, printing and mail
    LookAt<CInvoiceListDlg>(QStringLiteral("160 tax invoices"));
    LookAt<CInvoiceDealListDlg>(QStringLiteral("183 deal invoices"));
    LookAt<CInvoiceRecListDlg>(QStringLiteral("179 receipts"));
    driver.Answer<CInvoiceDlg>([this](CInvoiceDlg& d) {
        Look(d, QStringLiteral("159 tax invoice"));
        return d.Click(IDC_DOC_SHOW_DRAFT);
    });
    driver.Answer<CInvoicePrintDlg>([this](CInvoicePrintDlg& d) {
        // The picture shows the page: it has loaded (the dialog then removes the original's file) and the view
        // has drawn it.
        EXPECT_TRUE(WaitUntil([] { return !QFile::exists(DocumentPages::OriginalPath()); }));
        auto* view = d.DialogWidget()->findChild<QWebEngineView*>();
        EXPECT_TRUE(WaitUntil([view] { return view && InkBounds(RenderShown(view), view->rect()).isValid(); }));
        Look(d, QStringLiteral("161 print"));
        return d.Click(IDOK);
    });
    Run<CInvoiceListDlg>([this](CInvoiceListDlg& d) { d.m_nCode = int(m_taxInvoice); });
    Answer<CInvoiceDealDlg>(QStringLiteral("182 deal invoice"));
    Run<CInvoiceDealListDlg>([this](CInvoiceDealListDlg& d) { d.m_nCode = int(m_dealInvoice); });
    driver.Answer<CInvoiceRecDlg>([this](CInvoiceRecDlg& d) {
        Look(d, QStringLiteral("178 receipt"));
        for (int row = 0; row < 3; ++row) {
            d.SelectRow(IDC_REC_PAYMENTS, row);
            d.Click(IDC_REC_SHOW_PAYMENT);
        }
        return d.Click(IDCANCEL);
    });
    for (const char* kind : { "card", "cheque", "transfer" })
        Answer<CPaymentDlg>(QStringLiteral("196 payment by ") + QLatin1String(kind));
    Run<CInvoiceRecListDlg>([this](CInvoiceRecListDlg& d) { d.m_nCode = int(m_receipt); });
    LookAt<CSendMailDlg>(QStringLiteral("216 send mail"), [](CSendMailDlg& d) {
        d.m_strTo = QStringLiteral("dana@example.co.il");
        d.m_strSubject = QStringLiteral("חשבונית מס 1005");
        d.m_strAttachment = d.m_strSubject;
        d.m_strDocNumber = QStringLiteral("1005");
        d.m_strBody = kRemark;
    });

    // Vendors and expenses
    LookAtEdited<CSubcontractorListDlg, CSubcontractorDlg>(
        QStringLiteral("200 subcontractors"), QStringLiteral("194 subcontractor"));
    LookAtEdited<CSupplierListDlg, CSupplierDlg>(QStringLiteral("195 suppliers"), QStringLiteral("201 supplier"));
    LookAtEdited<CExpenseListDlg, CExpenseDlg>(QStringLiteral("189 expenses"), QStringLiteral("190 expense"));
    LookAtEdited<CSubcontractorWorkListDlg, CSubcontractorWorkDlg>(QStringLiteral("203 subcontractor works"),
        QStringLiteral("208 subcontractor work"), 0, [](CSubcontractorWorkListDlg& d) { d.m_bNoSource = true; });

    // Reports
    LookAt<CInvoiceReportDlg>(QStringLiteral("185 invoices report"));
    LookAt<CExpensesReportDlg>(QStringLiteral("191 expenses report"));
    LookAt<CPlannedIncomeReportDlg>(QStringLiteral("192 planned income report"));
    LookAt<CWorksReportDlg>(QStringLiteral("199 works report"));
    LookAt<CReportDatesDlg>(QStringLiteral("215 report dates"),
        [](CReportDatesDlg& d) { d.m_strTitle = QStringLiteral("דו''ח סיכום לפי סוגי מסמכים"); });

    // The program, its settings and its first run
    LookAt<CAboutDlg>(QStringLiteral("100 about"), [](CAboutDlg& d) {
        d.m_strVersion = QStringLiteral("1.10 (17/12/2026)");
        d.m_strProduct = QStringLiteral("טסל ורוקס גירסה");
    });
    LookAt<CFirstRunDlg>(QStringLiteral("175 first run"));
    LookAt<CWhatNowDlg>(QStringLiteral("213 what now"));
    LookAt<CGeneralSettingsDlg>(QStringLiteral("134 general settings"));
    LookAt<CDocNumberingDlg>(QStringLiteral("163 document numbering"));
    LookAt<CBackupDlg>(QStringLiteral("207 backup"));
    LookAt<CBusinessDetailsDlg>(QStringLiteral("172 business details"));
    LookAt<CDocDesignDlg>(QStringLiteral("174 document design"));
    LookAt<CFixedRemarksDlg>(QStringLiteral("219 fixed remarks"));
    Answer<CMessageDlg>(QStringLiteral("131 message"));
    ShowMessage(
        QStringLiteral("האם למחוק את הלקוח \"משרד עורכי דין כהן, לוי ושות'\" עם כל התעריפונים שלו?"), true, true);

    ExpectEveryTemplateSeen(m_seen);
}

// The send-mail dialog's attachment label reads as its name does, as the subject line above it reads: a
// Hebrew name from the right, its number and extension after it; a Latin path from the left.
TEST_F(DialogLayoutTest, TheAttachmentLabelReadsAsItsName)
{
    const struct {
        const char* picture;
        QString subject;
        QString attachment;
        QStringList parts; // in reading order
        Qt::LayoutDirection reading;
    } cases[] = {
        { "tax invoice", QStringLiteral("חשבונית מס 48373"), QStringLiteral("חשבונית מס 48373.pdf"),
            { QStringLiteral("חשבונית"), QStringLiteral("מס"), "48373", ".", "pdf" }, Qt::RightToLeft },
        { "work order", QStringLiteral("הזמנת עבודה 141"), QStringLiteral("הזמנת עבודה 141.pdf"),
            { QStringLiteral("הזמנת"), QStringLiteral("עבודה"), "141", ".", "pdf" }, Qt::RightToLeft },
        { "path", QStringLiteral("Invoice 48373"), QStringLiteral("/srv/office/Invoice 48373.pdf"),
            { "srv", "office", "Invoice", "48373", "pdf" }, Qt::LeftToRight },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        driver.Answer<CSendMailDlg>([&](CSendMailDlg& d) {
            ExpectLaidOut(
                d, QStringLiteral("main"), QStringLiteral("216 send mail, ") + QLatin1String(c.picture), kFreeText);
            const auto* label = qobject_cast<const QLabel*>(d.ControlWidget(IDC_MAIL_ATTACHMENT));
            EXPECT_TRUE(label);
            if (label) {
                EXPECT_EQ(IsolatedText::Stripped(label->text()), c.attachment);
                EXPECT_EQ(ReadingOrderFaults(label, c.parts, c.reading), QStringList());
            }
            return d.Click(IDCANCEL);
        });
        CSendMailDlg dlg;
        dlg.m_strTo = QStringLiteral("dana@example.co.il");
        dlg.m_strSubject = c.subject;
        dlg.m_strAttachment = c.attachment;
        dlg.DoModal();
    }
}

// Every line of a message box reads from the right, as Hebrew does, also where a wrapped message ends in
// Latin letters ("…מדפסת או קובץ PDF."): each line's ink reaches the text's right edge, and the full stop
// that ends the message stands at the left end of its last line, after the Latin word.
TEST_F(DialogLayoutTest, EveryLineOfAMessageStartsAtTheRight)
{
    const struct {
        const char* picture;
        QString text;
        bool endsInFullStop;
    } cases[] = {
        { "no printer", NoPrinterText(), true },
        { "print failed", PrintFailureText(CHtmlView::PrintResult::NotAccepted), true },
        { "delete customer", QStringLiteral("האם למחוק את הלקוח \"Global Lingo Inc.\" עם כל התעריפונים שלו?"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        driver.Answer<CMessageDlg>([&](CMessageDlg& d) {
            ExpectLaidOut(d, QStringLiteral("main"), QStringLiteral("131 message, ") + QLatin1String(c.picture));
            auto* label = qobject_cast<QLabel*>(d.ControlWidget(IDC_MESSAGE_TEXT));
            EXPECT_TRUE(label);
            if (!label)
                return d.Click(IDOK);
            const QImage shown = RenderShown(label);
            // The lines, as runs of rows with ink between rows without any.
            QList<QRect> lines;
            bool inLine = false;
            for (int y = 0; y < shown.height(); ++y) {
                const QRect row = InkBounds(shown, QRect(0, y, shown.width(), 1));
                if (row.isValid() && inLine)
                    lines.last() |= row;
                else if (row.isValid())
                    lines << row;
                inLine = row.isValid();
            }
            EXPECT_GE(lines.size(), 2) << "the message should wrap to show the fault";
            const int right = lines.isEmpty() ? 0 : lines.first().right();
            for (qsizetype i = 1; i < lines.size(); ++i)
                EXPECT_GE(lines[i].right(), right - 3) << "line " << i + 1 << " does not start at the right";
            if (c.endsInFullStop && !lines.isEmpty()) {
                // The leftmost ink of the last line is a dot: a few pixels high, at the foot of the line.
                const QRect last = lines.last();
                const QRect stop = InkInColumn(shown, last, last.left());
                EXPECT_LE(stop.height(), 3) << "the last line does not end in its full stop at the left";
                EXPECT_GT(stop.top(), last.center().y()) << "the last line does not end in its full stop at the left";
            }
            return d.Click(IDOK);
        });
        ShowMessage(c.text);
    }
}

// The dialogs whose captions follow the document kinds the office works with: tax invoice/receipts instead
// of receipts, deal accounts instead of deal invoices.
TEST_F(DialogLayoutTest, TheOtherDocumentKindsShowTheirCaptionsWhole)
{
    SetDocumentKind(QStringLiteral("SecondDoc"), 0);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    const QString kinds = QStringLiteral(" (tax invoice-receipts, deal accounts)");
    LookAt<CCustomerListDlg>(QStringLiteral("133 customers") + kinds);
    LookAt<CWorkListDlg>(QStringLiteral("139 works") + kinds);
    LookAt<CTaskManagementDlg>(QStringLiteral("184 tasks") + kinds);
    LookAt<CDocNumberingDlg>(QStringLiteral("163 document numbering") + kinds);
    LookAt<CInvoiceDealListDlg>(QStringLiteral("183 deal invoices") + kinds);
    LookAt<CInvoiceRecListDlg>(QStringLiteral("179 receipts") + kinds);
    Answer<CInvoiceDealDlg>(QStringLiteral("182 deal invoice") + kinds);
    Run<CInvoiceDealListDlg>([this](CInvoiceDealListDlg& d) { d.m_nCode = int(m_dealInvoice); });
    Answer<CInvoiceRecDlg>(QStringLiteral("178 receipt") + kinds);
    Run<CInvoiceRecListDlg>([this](CInvoiceRecListDlg& d) { d.m_nCode = int(m_receipt); });
}
}
