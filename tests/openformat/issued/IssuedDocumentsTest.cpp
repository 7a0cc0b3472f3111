#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/DocumentListDlg.h"
#include "billing/lists/DocumentLists.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceListDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/DbOperation.h"
#include "common/UnicodeTextFile.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "openformat/OpenFormatExport.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "tests/support/FixedWidthFile.h"
#include "tests/support/HtmlTableRows.h"
#include "tests/support/VaroxFixture.h"
#include "works/DocumentIssuer.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

// A document issued and printed shows for good what it was issued with: a later change of its work, or a
// later document of that work printed at another rate, changes neither its copy nor its lines in the tax file.
namespace {
class IssuedDocumentsTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        RegisterMainResources();
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('ורוקס', '512345678')"));
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 18 WHERE Value_Desc = 'VAT'"));
        // The print hand-off stood in for: an original is locked once printed, as the real one does.
        CDocumentListDlg::SetPrinter([this](CDocumentListDlg&, long code, long, int, int, bool lock) {
            if (lock)
                Exec(QStringLiteral("UPDATE %1 SET Invoice_Printed = True WHERE Invoice_Code = ?").arg(m_printing),
                    { qlonglong(code) });
        });
        CInvoiceDetailsDlg::SetPrintingAvailable(true);
        // The customer's letterhead, which a page needs.
        QDir(m_dir.path()).mkdir(QStringLiteral("templates"));
        CUnicodeTextFile letterhead;
        ASSERT_TRUE(letterhead.Open(Path(QStringLiteral("templates/heb template 1.htm")),
            CUnicodeTextFile::modeCreate | CUnicodeTextFile::modeWrite | CUnicodeTextFile::modeUnicode));
        letterhead.WriteString(QStringLiteral("<div>[שם העסק]<br>תאריך: [תאריך]</div>\r\n"));
    }
    void TearDown() override
    {
        CDocumentListDlg::SetPrinter(nullptr);
        CInvoiceDetailsDlg::SetPrintingAvailable(false);
        VaroxTest::TearDown();
    }

    // A customer in the currency, and a work of 1000 words at a price per word: its amount is 1000 × price.
    long AddWork(int currency, double pricePerWord, double rate)
    {
        Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode) VALUES (?, ?)"),
            { QStringLiteral("אורן תרגומים"), currency });
        const long customer = LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"));
        const double amount = 1000 * pricePerWord;
        Exec(
            QStringLiteral("INSERT INTO TblWork (Work_Num, Work_IsOffer, Work_Desc, Work_CustomerCode, Work_IssueDate, "
                           "Work_StatusCode, Work_CurrencyCode, Work_CurrencyValue, Work_VATValue, Work_IncludesVAT, "
                           "Work_WordsCount, Work_CostPerWord, Work_CalculatedCost, Work_FinalCost) VALUES (1, 0, "
                           "'תרגום חוזה', ?, '2026-12-01 00:00:00', 2, ?, ?, 18, 0, 1000, ?, ?, ?)"),
            { qlonglong(customer), currency, rate, pricePerWord, amount, amount });
        return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
    }
    long Issue(const QString& table, long work)
    {
        QString name;
        const long document
            = CDocumentIssuer::IssueDocument(table, { work }, CDocumentIssuer::GetInvoicedWorkStatus(name));
        EXPECT_NE(document, 0);
        return document;
    }
    // The work's dialog, opened from the works list as the user opens it (its script given before).
    static void OpenWork(long work)
    {
        CWorkListDlg list;
        list.m_nWorkCode = work;
        list.DoModal();
    }
    // Printed as an original from its list, as the user prints it.
    template <class Details> void PrintOriginal(DocumentKind kind, const QString& table, long code)
    {
        m_printing = table;
        AnswerMessage(QStringLiteral("תסגור אותה"));
        driver.Answer<Details>([](Details& d) { return d.Click(IDC_DOC_PRINT); });
        CDocumentLists::Mode mode;
        mode.code = code;
        CDocumentLists::Run(kind, mode);
        driver.ClearScripts();
        ASSERT_NE(Scalar(QStringLiteral("SELECT Invoice_Printed FROM %1 WHERE Invoice_Code = ?").arg(table),
                      { qlonglong(code) })
                      .toInt(),
            0);
    }
    // The records of the tax file of this year.
    QList<QByteArray> Records()
    {
        OpenFormatHeader header;
        header.vatNumber = QStringLiteral("512345678");
        header.from = QDate(2026, 1, 1);
        header.to = QDate(2026, 12, 31);
        const QString folder = Path(QStringLiteral("run"));
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        OpenFormatExport run(header, true, true);
        DbOperation db;
        EXPECT_TRUE(run.Run(db, folder));
        EXPECT_EQ(run.UnbalancedDocuments(), QStringList())
            << "the lines of every issued document add up to its header";
        QFile data(QDir(folder).filePath(OpenFormatExport::DataFileName()));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        return CrLfRecords(data.readAll());
    }
    // The D110 lines of the tax file of this year whose base document is of the type, each from its record number
    // on (a record's own number follows the records before it).
    QStringList DocumentLines(int type)
    {
        QStringList lines;
        for (const QByteArray& record : Records())
            if (record.startsWith("D110") && record.mid(49, 3).toInt() == type)
                lines << QString::fromLatin1(record.mid(13));
        return lines;
    }
    // In agorot, as the record holds it.
    static qint64 LineTotal(const QString& line) { return line.mid(270 - 13, 15).toLongLong(); }
    static QString CopyPage()
    {
        QFile file(DocumentPages::CopyPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder decode(QStringDecoder::Utf16LE);
        return decode(file.readAll().mid(2));
    }

    // The net of each C100 record of the type, in agorot, as the record holds it.
    QList<qint64> DocumentNets(int type)
    {
        QList<qint64> nets;
        for (const QByteArray& record : Records())
            if (record.startsWith("C100") && record.mid(22, 3).toInt() == type)
                nets << record.mid(287, 15).toLongLong();
        return nets;
    }
    // The first row of the list marked and the button clicked, its question answered, as the user does it.
    template <class List> void ClickForFirstRow(int button, const QString& question)
    {
        AnswerMessage(question, IDOK);
        driver.Answer<List>([button](List& d) {
            d.SelectRow(IDC_LIST_ROWS, 0);
            d.Click(button);
            return d.Click(IDCANCEL);
        });
        List list;
        list.DoModal();
        driver.ClearScripts();
    }
    // The one document of its list cancelled there.
    template <class List> void CancelFromList()
    {
        ClickForFirstRow<List>(IDC_LIST_DELETE, QStringLiteral("החשבוניות המסומנות יהפכו למבוטלות. האם להמשיך?"));
    }

    QString m_printing;
};
}

// The work of a printed tax invoice cannot be repriced: its dialog says why and keeps what was typed, and the
// invoice's copy and its lines still add up to 250 / 45 / 295.
TEST_F(IssuedDocumentsTest, AWorkOfAPrintedInvoiceKeepsItsAmount)
{
    const long work = AddWork(1, 0.25, 1);
    const long invoice = Issue(QStringLiteral("TblInvoice"), work);
    PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);

    AnswerMessage(QStringLiteral("כבר הודפס"));
    AnswerMessage(QStringLiteral("כבר הודפס"));
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("400"));
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded()) << "the refused save keeps the dialog open";
        d.Click(IDC_WORK_INCLUDES_VAT);
        d.Type(IDC_WORK_REQUESTED, QStringLiteral("250"));
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded()) << "a price that now includes VAT is refused too";
        return d.Click(IDCANCEL);
    });
    OpenWork(work);
    EXPECT_EQ(Messages().filter(QStringLiteral("כבר הודפס")).size(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_FinalCost || '/' || Work_IncludesVAT FROM TblWork")).toString(),
        QStringLiteral("250.0/0"));

    ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Tax).BuildDocument(invoice, 0, 2));
    QStringList lastCells;
    for (const QStringList& row : HtmlTableRows(CopyPage()))
        lastCells << row.last();
    EXPECT_EQ(lastCells.mid(lastCells.size() - 4),
        (QStringList {
            QStringLiteral("250.00"), QStringLiteral("250.00"), QStringLiteral("45.00"), QStringLiteral("295.00") }))
        << lastCells.join(u'|').toStdString();

    qint64 total = 0;
    for (const QString& line : DocumentLines(305))
        total += LineTotal(line);
    EXPECT_EQ(total, 25000);
}

// A receipt of a dollar work printed at 3.7 after its tax invoice was printed at 3.5: the invoice's lines stay at
// 3.5, and the receipt's are at its own 3.7.
TEST_F(IssuedDocumentsTest, ALaterDocumentAtAnotherRateLeavesTheEarlierOnesLines)
{
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', "
                        "'USD', 3.5)"));
    const int dollar = int(LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code")));
    const long work = AddWork(dollar, 0.1, 3.5);
    const long invoice = Issue(QStringLiteral("TblInvoice"), work);
    PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);
    const QStringList before = DocumentLines(305);
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(LineTotal(before.first()), 35000);

    Exec(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel = 3.7 WHERE Currency_Code = ?"), { dollar });
    const long receipt = Issue(QStringLiteral("TblInvoiceRec"), work);
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Sum, Pay_PayType) SELECT Invoice_Code, "
                        "Invoice_WithVat_Curr2, 'מזומן' FROM TblInvoiceRec WHERE Invoice_Code = ?"),
        { qlonglong(receipt) });
    PrintOriginal<CInvoiceRecDlg>(DocumentKind::Receipt, QStringLiteral("TblInvoiceRec"), receipt);

    EXPECT_EQ(DocumentLines(305), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Work_CurrencyValue || '/' || Work_VATValue FROM TblWork")).toString(),
        QStringLiteral("3.5/18.0"))
        << "the work keeps what its printed invoice was issued with";
    const QStringList receiptLines = DocumentLines(400);
    ASSERT_EQ(receiptLines.size(), 1);
    EXPECT_EQ(LineTotal(receiptLines.first()), 37000);
}

// The counts and unit prices of a work on a printed tax invoice are what its copy's works table and its lines in
// the tax file show: a change of any of them through the work's dialog is refused with the dialog left open, on
// either tab, and the copy and the lines stay as issued. Its description is still saved.
TEST_F(IssuedDocumentsTest, AWorkOfAPrintedInvoiceKeepsItsCountsAndPrices)
{
    const long work = AddWork(1, 0.25, 1);
    const long invoice = Issue(QStringLiteral("TblInvoice"), work);
    PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);
    const auto copyRows = [invoice] {
        EXPECT_TRUE(CInvoiceDocuments(DocumentKind::Tax).BuildDocument(invoice, 0, 2));
        return HtmlTableRows(CopyPage());
    };
    const QList<QStringList> copy = copyRows();
    const QStringList lines = DocumentLines(305);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_TRUE(std::any_of(copy.begin(), copy.end(), [](const QStringList& row) {
        return row.contains(QStringLiteral("1000.00")) && row.contains(QStringLiteral("0.2500"));
    })) << "the copy shows the count and the price per word";

    const struct {
        const char* what;
        int tab;
        int field;
        const char* typed;
    } changes[] = {
        { "the count of words", 0, IDC_WORK_WORDS_COUNT, "2000" },
        { "the price per word", 0, IDC_WORK_WORDS_RATE, "0.3" },
        { "a count of days, which only the copy shows", 0, IDC_WORK_DAYS_COUNT, "1" },
        { "an editing count of hours", 1, IDC_WORK_HOURS_COUNT, "2" },
        { "the extra charge", 0, IDC_WORK_EXTRA_COST, "10" },
    };
    AnswerMessage(QStringLiteral("האם לשמור את התעריפים"), IDCANCEL); // the typed price is not kept in a price list
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const qsizetype told = Messages().filter(QStringLiteral("כבר הודפס")).size();
        AnswerMessage(QStringLiteral("כבר הודפס"));
        driver.Answer<CWorkDlg>([&change](CWorkDlg& d) {
            d.SelectTab(IDC_WORK_TABS, change.tab);
            d.Type(change.field, QString::fromLatin1(change.typed));
            d.Click(IDC_DETAILS_SAVE);
            EXPECT_FALSE(d.HasEnded()) << "the refused save keeps the dialog open";
            EXPECT_EQ(d.Text(change.field), QString::fromLatin1(change.typed)) << "with what was typed";
            return d.Click(IDCANCEL);
        });
        OpenWork(work);
        EXPECT_EQ(Messages().filter(QStringLiteral("כבר הודפס")).size(), told + 1);
        EXPECT_EQ(copyRows(), copy);
        EXPECT_EQ(DocumentLines(305), lines);
    }

    // The copy's line and the tax file's line show its description and date as well: they are refused too, while
    // a remark, which neither shows, is saved.
    AnswerMessage(QStringLiteral("לא ניתן לשנות את התיאור, תאריך העבודה"));
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_DESC, QStringLiteral("תרגום חוזה ונספח"));
        d.SetDate(IDC_WORK_ISSUE_DATE, QDate(2026, 6, 15));
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        return d.Click(IDCANCEL);
    });
    OpenWork(work);
    EXPECT_EQ(copyRows(), copy);
    EXPECT_EQ(DocumentLines(305), lines);
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        d.Type(IDC_WORK_COMMENT, QStringLiteral("נמסר ללקוח"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    OpenWork(work);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Work_Desc || '/' || Work_Comment || '/' || Work_WordsCount || '/' || "
                              "Work_CostPerWord || '/' || Work_CalculatedCost || '/' || Work_FinalCost FROM TblWork"))
            .toString(),
        QStringLiteral("תרגום חוזה/נמסר ללקוח/1000.0/0.25/250.0/250.0"));
}

// A printed tax invoice cancelled from its list keeps its line: its copy shows the work over 250 / 45 / 295, its
// D110 line adds up to its C100, and the work is free for a new tax invoice.
TEST_F(IssuedDocumentsTest, ACancelledInvoiceKeepsItsLines)
{
    const long work = AddWork(1, 0.25, 1);
    const long invoice = Issue(QStringLiteral("TblInvoice"), work);
    PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);
    CancelFromList<CInvoiceListDlg>();
    ASSERT_EQ(Scalar(QStringLiteral("SELECT Invoice_StatusCode FROM TblInvoice")).toInt(), 3);

    ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Tax).BuildDocument(invoice, 0, 2));
    const QString copy = CopyPage();
    EXPECT_TRUE(copy.contains(QStringLiteral("מבוטלת")));
    const QList<QStringList> rows = HtmlTableRows(copy);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QStringList& row) {
        return row.join(u'|').contains(QStringLiteral("תרגום חוזה")) && row.contains(QStringLiteral("250.00"));
    })) << "the work's line";
    QStringList lastCells;
    for (const QStringList& row : rows)
        lastCells << row.last();
    EXPECT_EQ(lastCells.mid(lastCells.size() - 3),
        (QStringList { QStringLiteral("250.00"), QStringLiteral("45.00"), QStringLiteral("295.00") }));

    const QStringList lines = DocumentLines(305);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(DocumentNets(305), QList<qint64> { LineTotal(lines.first()) });
    EXPECT_EQ(LineTotal(lines.first()), 25000);

    // Billed again: the new invoice has the line too, and the cancelled one keeps its own.
    const long again = Issue(QStringLiteral("TblInvoice"), work);
    ASSERT_NE(again, 0);
    EXPECT_EQ(DocumentLines(305).size(), 2);
    EXPECT_EQ(DocumentNets(305), (QList<qint64> { 25000, 25000 }));

    // Its copy printed again from its details: the works it held are its own, though billed again.
    driver.Answer<CInvoiceDlg>([](CInvoiceDlg& d) { return d.Click(IDC_DOC_PRINT); });
    CDocumentLists::Mode mode;
    mode.code = invoice;
    CDocumentLists::Run(DocumentKind::Tax, mode);
    driver.ClearScripts();
    EXPECT_FALSE(Messages().join(u'\n').contains(QStringLiteral("נמצאות כבר בחשבונית אחרת")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode = ?"),
                  { qlonglong(invoice) })
                  .toInt(),
        1);
}

// A receipt for a printed tax invoice, cancelled: its copy still names the invoice it was for, also once the
// invoice, unpaid again, is paid by a new receipt. A database of the previous version, with no place for
// cleared links, gets one from the cancel.
TEST_F(IssuedDocumentsTest, ACancelledReceiptNamesTheInvoiceItWasFor)
{
    Exec(QStringLiteral("DROP TABLE TblInvoiceClearedLink"));
    const long work = AddWork(1, 0.25, 1);
    const long invoice = Issue(QStringLiteral("TblInvoice"), work);
    PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);
    const long receipt = CFollowUpDocuments::CreateReceiptFromTax(QString::number(invoice));
    ASSERT_NE(receipt, 0);
    const QString forInvoice = QStringLiteral("עבור חשבונית מס מספר %1").arg(invoice);
    ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Receipt).BuildDocument(receipt, 0, 2));
    EXPECT_TRUE(CopyPage().contains(forInvoice));
    CancelFromList<CInvoiceRecListDlg>();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_StatusCode || '/' || Invoice_RecCode FROM TblInvoice")).toString(),
        QStringLiteral("1/0"))
        << "the invoice is unpaid again";

    ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Receipt).BuildDocument(receipt, 0, 2));
    EXPECT_TRUE(CopyPage().contains(forInvoice));

    const long second = CFollowUpDocuments::CreateReceiptFromTax(QString::number(invoice));
    ASSERT_NE(second, 0);
    for (const long code : { receipt, second }) {
        ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Receipt).BuildDocument(code, 0, 2));
        EXPECT_TRUE(CopyPage().contains(forInvoice)) << code;
    }
}

// A work whose price includes VAT, billed to a customer abroad (a document at 0 %), is billed at its amount before
// VAT at the VAT setting, in shekels and in a second currency alike: as issued from the works list, as its details
// dialog shows it and saves it, as re-totalled when its work is repriced from that dialog and computed again there,
// as its copy's totals and as its lines in the tax file. A home document of such a work has the VAT in its total.
TEST_F(IssuedDocumentsTest, AWorkPricedWithVatIsBilledAtItsAmountBeforeVatOnADocumentWithoutVat)
{
    Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
    Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES ('דולר', "
                        "'USD', 3.5)"));
    const int dollar = int(LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code")));
    // Stored: net, VAT, total in shekels, then in the second currency; shown: net, VAT, total in the dialog and on
    // the copy. First of the work of 1,170, then repriced to 2,340.
    const struct {
        const char* what;
        int currency;
        double rate;
        bool abroad;
        const char* stored;
        const char* shown;
        const char* repricedStored;
        const char* repricedShown;
        qint64 repricedNet; // in agorot, as C100 holds it
    } cases[] = {
        { "abroad, in shekels", 1, 1, true, "1000.00/0.00/1000.00/0.00/0.00/0.00", "1000.00/0.00/1000.00",
            "2000.00/0.00/2000.00/0.00/0.00/0.00", "2000.00/0.00/2000.00", 200000 },
        { "abroad, in dollars", dollar, 3.5, true, "3500.00/0.00/3500.00/1000.00/0.00/1000.00", "1000.00/0.00/1000.00",
            "7000.00/0.00/7000.00/2000.00/0.00/2000.00", "2000.00/0.00/2000.00", 700000 },
        { "at home", 1, 1, false, "1000.00/170.00/1170.00/0.00/0.00/0.00", "1000.00/170.00/1170.00",
            "2000.00/340.00/2340.00/0.00/0.00/0.00", "2000.00/340.00/2340.00", 200000 },
    };
    const auto stored = [this](long code) {
        return Scalar(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f/%.2f/%.2f/%.2f', Invoice_FinalCost_Curr1, "
                                     "Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, "
                                     "Invoice_WithVat_Curr2) FROM TblInvoice WHERE Invoice_Code = ?"),
            { qlonglong(code) })
            .toString();
    };
    const auto shown = [](CInvoiceDlg& d) {
        return d.Text(IDC_DOC_NET) + u'/' + d.Text(IDC_DOC_VAT) + u'/' + d.Text(IDC_DOC_TOTAL);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : { "TblInvoiceWork", "TblInvoice", "TblWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        AddWork(c.currency, 1.17, c.rate);
        Exec(QStringLiteral("UPDATE TblWork SET Work_IncludesVAT = -1, Work_VATValue = 17"));
        Exec(QStringLiteral("UPDATE TblCustomer SET Customer_IsAbroad = ? WHERE Customer_Code = (SELECT "
                            "Work_CustomerCode FROM TblWork)"),
            { c.abroad ? -1 : 0 });

        // Issued from the works list.
        SetIni(QStringLiteral("WorkInvoice"), 1);
        ClickForFirstRow<CWorkListDlg>(IDC_WORKS_ISSUE, QStringLiteral("מהעבודות המסומנות?"));
        const long invoice = LastCode(QStringLiteral("TblInvoice"), QStringLiteral("Invoice_Code"));
        ASSERT_NE(invoice, 0);
        EXPECT_EQ(stored(invoice), QString::fromLatin1(c.stored)) << "issued";

        // Opened in its details dialog, its totals computed again there, and saved.
        AnswerMessage(QStringLiteral("האם לעדכן את שער המט''ח?"), IDCANCEL);
        driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
            EXPECT_EQ(shown(d), QString::fromLatin1(c.shown)) << "opened";
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 1);
            EXPECT_EQ(shown(d), QString::fromLatin1(c.shown)) << "computed by the dialog";
            return d.Click(IDC_DOC_SAVE);
        });
        CDocumentLists::Mode mode;
        mode.code = invoice;
        CDocumentLists::Run(DocumentKind::Tax, mode);
        driver.ClearScripts();
        EXPECT_EQ(stored(invoice), QString::fromLatin1(c.stored)) << "saved";

        // Its work repriced from the dialog: the work's save re-totals the document, the dialog computes its totals
        // again, and saves them.
        AnswerMessage(QStringLiteral("האם לעדכן את שער המט''ח?"), IDCANCEL);
        driver.Answer<CWorkDlg>([](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, QStringLiteral("2340"));
            return d.Click(IDC_DETAILS_SAVE);
        });
        driver.Answer<CInvoiceDlg>([&](CInvoiceDlg& d) {
            d.SelectRow(IDC_DOC_WORKS, 0);
            d.Click(IDC_DOC_SHOW_WORK);
            EXPECT_EQ(stored(invoice), QString::fromLatin1(c.repricedStored)) << "re-totalled";
            EXPECT_EQ(shown(d), QString::fromLatin1(c.repricedShown)) << "computed by the dialog";
            return d.Click(IDC_DOC_SAVE);
        });
        CDocumentLists::Run(DocumentKind::Tax, mode);
        driver.ClearScripts();
        EXPECT_EQ(stored(invoice), QString::fromLatin1(c.repricedStored)) << "saved";

        // Printed: its copy's totals; and its lines in the tax file add up to its header.
        PrintOriginal<CInvoiceDlg>(DocumentKind::Tax, QStringLiteral("TblInvoice"), invoice);
        ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Tax).BuildDocument(invoice, 0, 2));
        QStringList lastCells;
        for (const QStringList& row : HtmlTableRows(CopyPage()))
            lastCells << row.last();
        EXPECT_EQ(lastCells.mid(lastCells.size() - 3).join(u'/'), QString::fromLatin1(c.repricedShown));
        qint64 lines = 0;
        for (const QString& line : DocumentLines(305))
            lines += LineTotal(line);
        EXPECT_EQ(DocumentNets(305), QList<qint64> { c.repricedNet });
        EXPECT_EQ(lines, c.repricedNet);
    }
}
