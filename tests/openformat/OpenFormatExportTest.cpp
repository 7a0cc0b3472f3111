#include "openformat/OpenFormatExport.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "openformat/FixedWidthRecord.h"
#include "tests/support/FixedWidthFile.h"
#include "tests/support/VaroxFixture.h"

#include <QDir>
#include <QFile>
#include <minizip/unzip.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

class OpenFormatExportTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        QDir().mkpath(Path(QStringLiteral("run")));
    }

    // A small office: four works and a quote, three tax invoices (one in dollars, one cancelled) and two
    // receipts, one of them issued after the period with a payment dated inside it.
    void FillOffice()
    {
        Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber, Setup_CompanyID, "
                            "Setup_DeductionID, Setup_Address) "
                            "VALUES (?, '512345678', '512345678', '', ?)"),
            { QStringLiteral("תרגומי ורוקס בע\"מ"), QStringLiteral("רחוב הרצל 10, תל אביב, 61000") });
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1001 WHERE Value_Desc = 'MinInvoice'"));
        Exec(QStringLiteral(
            "INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_EngName) VALUES (2, 'דולר', 'USD')"));
        Exec(QStringLiteral(
            "INSERT INTO TblCustomer (Customer_Code, Customer_Name, Customer_Address, Customer_Address2, "
            "Customer_Phone) "
            "VALUES (1, 'דפוס השרון', 'הרצל 5', 'חיפה', '04-1234567'), (2, 'Acme Ltd', 'Main St 1', 'New York', '')"));
        const QString work = QStringLiteral("INSERT INTO TblWork (Work_Code, Work_Num, Work_IsOffer, Work_Desc, "
                                            "Work_CustomerCode, Work_IssueDate, Work_StatusCode, "
                                            "Work_CurrencyCode, Work_CurrencyValue, Work_IncludesVAT, Work_VATValue, "
                                            "Work_WordsCount, Work_CostPerWord, "
                                            "Work_HoursCount, Work_CostPerHour, Work_PagesCount_Edit, "
                                            "Work_CostPerPage_Edit, Work_CalculatedCost, Work_FinalCost) "
                                            "VALUES ");
        Exec(work
            + QStringLiteral(
                "(1, 101, 0, 'תרגום חוזה', 1, '2026-03-01 00:00:00', 2, 1, 0, 0, 17, 1000, 0.35, 0, 0, 0, 0, 350, "
                "350), "
                "(2, 102, 0, '', 2, '2026-03-05 00:00:00', 2, 2, 3.5, 0, 0, 200, 0.123, 0, 0, 0, 0, 24.6, 30), "
                "(3, 103, 0, 'תרגום מסמכים רפואיים לבית החולים', 1, '2026-04-10 00:00:00', 2, 1, 0, -1, 17, 0, 0, 2, "
                "117, "
                "0, 0, 234, 234), "
                "(4, 104, 0, 'עריכה', 1, '2026-04-20 00:00:00', 3, 1, 0, 0, 17, 0, 0, 0, 0, 3, 100, 300, 300), "
                "(5, 1, -1, 'הצעה', 1, '2026-04-20 00:00:00', 1, 1, 0, 0, 17, 10, 1, 0, 0, 0, 0, 10, 10)"));
        const QString invoice
            = QStringLiteral("INSERT INTO %1 (Invoice_Code, Invoice_CustomerCode, Invoice_IssueDate, "
                             "Invoice_StatusCode, Invoice_Curr2_Code, "
                             "Invoice_CurrencyValue, Invoice_FinalCost_Curr2, Invoice_FinalCost_Curr1, Invoice_Vat, "
                             "Invoice_WithVat, Invoice_VatValue, "
                             "Invoice_ExtraSum_Type, Invoice_ExtraSum_Cost) VALUES ");
        Exec(invoice.arg(QStringLiteral("TblInvoice"))
            + QStringLiteral("(1, 1, '2026-03-02 10:15:00', 2, 0, 0, 0, 350, 59.5, 409.5, 17, 0, 0), "
                             "(2, 2, '2026-03-06 00:00:00', 2, 2, 3.5, 40, 140, 0, 140, 0, 1, 10), "
                             "(3, 1, '2026-04-21 00:00:00', 3, 1, 0, 0, 300, 51, 351, 17, 0, 0)"));
        Exec(QStringLiteral("INSERT INTO TblInvoiceWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (1, 1), "
                            "(2, 2), (3, 4)"));
        Exec(invoice.arg(QStringLiteral("TblInvoiceRec"))
            + QStringLiteral("(1, 1, '2026-04-12 00:00:00', 2, 0, 0, 0, 200, 34, 234, 17, 0, 0), "
                             "(2, 1, '2027-01-05 00:00:00', 1, 0, 0, 0, 100, 17, 117, 17, 0, 0)"));
        Exec(QStringLiteral(
            "INSERT INTO TblInvoiceRecWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (1, 3)"));
        Exec(QStringLiteral(
            "INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_Bank, Pay_Branch, Pay_AccountNo, "
            "Pay_CheckNo, Pay_CardType, Pay_Date) VALUES "
            "(1, 'המחאה', 134, 'בנק הפועלים', '123', '45678-9', '1001', '', '2026-05-12 00:00:00'), "
            "(1, 'כרטיס אשראי', 100, '', '', '', '', 'VISA', '2026-04-12 00:00:00'), "
            "(2, 'מזומן', 117, '', '', '', '', '', '2026-06-01 00:00:00')"));
    }

    OpenFormatHeader Header()
    {
        OpenFormatHeader header;
        DbOperation db;
        EXPECT_TRUE(db.Open(true));
        EXPECT_TRUE(OpenFormatExport::ReadBusinessDetails(db, header));
        header.primaryId = QStringLiteral("202612161030004");
        header.softwareVersion = QStringLiteral("1.10");
        header.dataPath = QStringLiteral("/home/office/openfrmt/51234567.26/12161030");
        header.from = QDate(2026, 1, 1);
        header.to = QDate(2026, 12, 31);
        header.processed = FixedNow();
        return header;
    }

    bool Run(OpenFormatExport& run)
    {
        DbOperation db;
        return run.Run(db, Path(QStringLiteral("run")));
    }

    // The office with these tax invoices of May 2026 (the columns listed, then their rows), exported for May
    // alone: the data file and the number of documents in it.
    QByteArray ExportMayWith(const QString& columns, const QString& rows, int& documents)
    {
        FillOffice();
        Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Code, Invoice_CustomerCode, Invoice_IssueDate, "
                            "Invoice_StatusCode, ")
            + columns + QStringLiteral(") VALUES ") + rows);
        OpenFormatHeader header = Header();
        header.from = QDate(2026, 5, 1);
        header.to = QDate(2026, 5, 31);
        OpenFormatExport run(header, false, false);
        EXPECT_TRUE(Run(run));
        documents = run.Result().c100;
        return readFile(Path(QStringLiteral("run/bkmvdata.txt")));
    }
};

TEST_F(OpenFormatExportTest, SmallOfficeMatchesTheGoldenFiles)
{
    FillOffice();
    OpenFormatExport run(Header(), true, true);
    QStringList steps;
    run.SetProgress([&](const QString& status, int done, int total) { steps << status; });
    ASSERT_TRUE(Run(run));

    const QByteArray data = readFile(Path(QStringLiteral("run/bkmvdata.txt")));
    const QByteArray summary = readFile(Path(QStringLiteral("run/ini.txt")));
    if (qEnvironmentVariableIsSet("VAROX_WRITE_GOLDEN")) {
        QFile(QStringLiteral(OPENFORMAT_TEST_DATA "/bkmvdata.txt")).remove();
        QFile(QStringLiteral(OPENFORMAT_TEST_DATA "/ini.txt")).remove();
        QFile::copy(Path(QStringLiteral("run/bkmvdata.txt")), QStringLiteral(OPENFORMAT_TEST_DATA "/bkmvdata.txt"));
        QFile::copy(Path(QStringLiteral("run/ini.txt")), QStringLiteral(OPENFORMAT_TEST_DATA "/ini.txt"));
    }
    EXPECT_EQ(data, readFile(QStringLiteral(OPENFORMAT_TEST_DATA "/bkmvdata.txt")));
    EXPECT_EQ(summary, readFile(QStringLiteral(OPENFORMAT_TEST_DATA "/ini.txt")));
    EXPECT_EQ(steps.size(), 11); // the summary page is the last step of the run

    // Every line is its record's length and CR LF; record numbers run with the lines.
    const QMap<QByteArray, int> lengths { { "A100", 95 }, { "C100", 444 }, { "D110", 339 }, { "D120", 222 },
        { "Z900", 110 } };
    const QList<QByteArray> lines = data.split('\n');
    ASSERT_EQ(lines.last(), QByteArray());
    QMap<QByteArray, int> counts;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        ASSERT_TRUE(line.endsWith('\r')) << i;
        const QByteArray code = line.left(4);
        EXPECT_EQ(line.size() - 1, lengths.value(code, -1)) << code.constData() << " line " << i + 1;
        EXPECT_EQ(line.mid(4, 9).toInt(), i + 1);
        ++counts[code];
    }
    const int records = int(lines.size() - 1);
    EXPECT_EQ(run.Result().records, records);
    EXPECT_EQ(lines[records - 1].mid(45, 15).toInt(), records);
    EXPECT_EQ(summary.mid(9, 15).toInt(), records);
    for (const char* code : { "A100", "C100", "D110", "D120", "Z900" })
        EXPECT_TRUE(summary.contains(
            "\r\n" + QByteArray(code) + FixedWidthRecord::FormatNumeric(counts[code], 0, false, 15) + "\r\n"))
            << code;
    // Four works and three tax invoices and one receipt; the receipt of next year and its payment stay out.
    EXPECT_EQ(counts["C100"], 8);
    EXPECT_EQ(counts["D120"], 2);

    // The archive holds the data file under its bare name.
    unzFile zip = unzOpen64(QFile::encodeName(Path(QStringLiteral("run/bkmvdata.zip"))).constData());
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
    char name[256];
    unz_file_info64 info;
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
    EXPECT_STREQ(name, "BKMVDATA.TXT");
    EXPECT_EQ(info.uncompressed_size, quint64(data.size()));
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    QByteArray unpacked(data.size() + 10, '\0');
    const int read = unzReadCurrentFile(zip, unpacked.data(), unsigned(unpacked.size()));
    unpacked.truncate(qMax(read, 0));
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK); // checks the CRC
    EXPECT_EQ(unzGoToNextFile(zip), UNZ_END_OF_LIST_OF_FILE);
    unzClose(zip);
    EXPECT_EQ(unpacked, data);
}

TEST_F(OpenFormatExportTest, EmptyPeriodHoldsOpeningAndClosingRecordsOnly)
{
    FillOffice();
    OpenFormatHeader header = Header();
    header.from = QDate(2026, 12, 31);
    header.to = QDate(2026, 1, 1);
    OpenFormatExport run(header, true, true);
    ASSERT_TRUE(Run(run));
    const QByteArray data = readFile(Path(QStringLiteral("run/bkmvdata.txt")));
    EXPECT_EQ(data.size(), 95 + 2 + 110 + 2);
    EXPECT_EQ(run.Result().records, 2);
    EXPECT_EQ(run.Result().c100 + run.Result().d110 + run.Result().d120, 0);
    // The period stated is the chosen one, not the documents'.
    EXPECT_EQ(readFile(Path(QStringLiteral("run/ini.txt"))).mid(366, 16), QByteArray("2026123120260101"));
}

TEST_F(OpenFormatExportTest, PaymentsGoWithTheirReceiptsPeriod)
{
    FillOffice();
    // April: the receipt of 12 April with both its payments, the one of 12 May included.
    OpenFormatHeader header = Header();
    header.from = QDate(2026, 4, 1);
    header.to = QDate(2026, 4, 30);
    // A payment still being entered under the receipt's number belongs to no receipt.
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Provisional, Pay_PayType, Pay_Sum, Pay_Date) "
                        "VALUES (1, -1, 'המחאה', 777.77, '2026-04-13 00:00:00')"));
    OpenFormatExport run(header, true, true);
    ASSERT_TRUE(Run(run));
    EXPECT_EQ(run.Result().d120, 2);
    const QByteArray data = readFile(Path(QStringLiteral("run/bkmvdata.txt")));
    EXPECT_TRUE(data.contains("20260512+00000000013400"));
    EXPECT_FALSE(data.contains("77777"));
    // June holds a payment, but its receipt is of next year: nothing.
    header.from = QDate(2026, 6, 1);
    header.to = QDate(2026, 6, 30);
    OpenFormatExport june(header, true, true);
    ASSERT_TRUE(Run(june));
    EXPECT_EQ(june.Result().d120, 0);
}

TEST_F(OpenFormatExportTest, SettingsChooseTheKindsExported)
{
    FillOffice();
    Exec(QStringLiteral(
        "INSERT INTO TblInvoiceDeal (Invoice_Code, Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
        "Invoice_FinalCost_Curr1) VALUES (1, 1, '2026-02-01 00:00:00', 1, 10)"));
    Exec(
        QStringLiteral("INSERT INTO TblInvoiceDealWork (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (1, 1)"));
    struct Case {
        bool deals;
        bool receipts;
        int c100;
        const char* receiptType;
    };
    for (const Case c : { Case { true, true, 9, "400" }, Case { false, false, 8, "320" } }) {
        OpenFormatExport run(Header(), c.deals, c.receipts);
        ASSERT_TRUE(Run(run));
        EXPECT_EQ(run.Result().c100, c.c100);
        const QByteArray data = readFile(Path(QStringLiteral("run/bkmvdata.txt")));
        EXPECT_EQ(data.contains("512345678300"), c.deals);
        EXPECT_TRUE(data.contains(QByteArray("D120")
            + FixedWidthRecord::FormatNumeric(run.Result().records - 1, 0, false, 9) + "512345678" + c.receiptType));
    }
}

// A dollar tax invoice with VAT carries its net and VAT in shekels, also one saved before the one rule
// for a document's amounts (0 shekels of VAT, its total held as its net).
TEST_F(OpenFormatExportTest, ADollarInvoiceCarriesItsVatInShekels)
{
    int documents = 0;
    const QByteArray data = ExportMayWith(
        QStringLiteral(
            "Invoice_Curr2_Code, Invoice_CurrencyValue, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, "
            "Invoice_WithVat_Curr2, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue"),
        QStringLiteral("(4, 2, '2026-05-03 00:00:00', 1, 2, 4, 100, 17, 117, 400, 68, 468, 17), "
                       "(5, 2, '2026-05-04 00:00:00', 1, 2, 4, 100, 17, 117, 468, 0, 468, 17)"),
        documents);
    EXPECT_EQ(documents, 2);
    // Dollars, then net, 0, net, VAT and total in shekels.
    EXPECT_EQ(data.count("+00000000010000USD+00000000040000+00000000000000+00000000040000+00000000006800"
                         "+00000000046800"),
        2);
}

// A dollar invoice issued long ago at a rate of 1 or less holds 58.50 shekels and no dollars: its amount in
// dollars is its shekels back at its rate, as every reader takes them, not 0.
TEST_F(OpenFormatExportTest, ADollarInvoiceHeldInShekelsOnlyCarriesItsOwnAmount)
{
    int documents = 0;
    const QByteArray data = ExportMayWith(
        QStringLiteral("Invoice_Curr2_Code, Invoice_CurrencyValue, Invoice_FinalCost_Curr1, Invoice_Vat, "
                       "Invoice_WithVat, Invoice_VatValue"),
        QStringLiteral("(4, 2, '2026-05-03 00:00:00', 1, 2, 1, 50, 8.5, 58.5, 17), "
                       "(5, 2, '2026-05-04 00:00:00', 1, 2, 0.9, 50, 8.5, 58.5, 17)"),
        documents);
    EXPECT_EQ(documents, 2);
    const QByteArray shekels = "USD+00000000005000+00000000000000+00000000005000+00000000000850+00000000005850";
    DocumentAmounts stored;
    stored.finalCost1 = 50;
    stored.vat1 = 8.5;
    stored.withVat1 = 58.5;
    for (const double rate : { 1.0, 0.9 }) {
        const Money own = stored.OwnAmounts(2, rate).net;
        EXPECT_EQ(data.count(FixedWidthRecord::FormatNumeric(own.ToDouble(), 2, true, 15) + shekels), 1) << rate;
    }
    EXPECT_EQ(data.count("+00000000005556" + shekels), 1); // 50 shekels at 0.9
}

// A dollar receipt was paid in dollars: its payment lines are in shekels at the receipt's own rate, and they
// add up to its total in shekels as its header states it, to the agora, however the payments split it.
TEST_F(OpenFormatExportTest, AForeignReceiptsPaymentLinesAddUpToItsShekels)
{
    const struct {
        const char* name;
        double net, vat, rate; // the receipt's own, in dollars
        QList<double> payments; // in dollars
        QList<double> lines; // the payment lines' amounts, in shekels
        double total; // the receipt's header, in shekels
    } cases[] = {
        { "one payment of the whole", 100, 17, 4, { 117 }, { 468 }, 468 },
        // 37.875 shekels each rounds up; the three together are 113.625, which the header holds as 113.63.
        { "three payments, each rounded up", 25.9, 4.4, 3.75, { 10.1, 10.1, 10.1 }, { 37.88, 37.88, 37.87 }, 113.63 },
        // Net and VAT rounded apart (375.38 + 63.83) make an agora more than the dollars at the rate.
        { "net and VAT rounded apart", 100.1, 17.02, 3.75, { 58.56, 58.56 }, { 219.6, 219.61 }, 439.21 },
        // Paid 50 cents short: the lines are the header less the shortfall at the rate (1.875).
        { "paid short", 25.9, 4.4, 3.75, { 10.1, 10.1, 9.6 }, { 37.88, 37.88, 35.99 }, 113.63 },
    };
    FillOffice();
    int code = 10;
    for (const auto& c : cases) {
        const DocumentAmounts a = DocumentAmounts::FromOwn(c.net, c.vat, c.net + c.vat, c.rate, true);
        Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_Code, Invoice_CustomerCode, Invoice_IssueDate, "
                            "Invoice_StatusCode, Invoice_Curr2_Code, Invoice_CurrencyValue, Invoice_FinalCost_Curr1, "
                            "Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, "
                            "Invoice_WithVat_Curr2, Invoice_VatValue) "
                            "VALUES (?, 2, '2026-05-10 00:00:00', 2, 2, ?, ?, ?, ?, ?, ?, ?, 17)"),
            { code, c.rate, a.finalCost1, a.vat1, a.withVat1, a.finalCost2, a.vat2, a.withVat2 });
        for (const double payment : c.payments)
            Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_PayType, Pay_Sum, Pay_Date) "
                                "VALUES (?, 'העברה בנקאית', ?, '2026-05-10 00:00:00')"),
                { code, payment });
        ++code;
    }
    OpenFormatHeader header = Header();
    header.from = QDate(2026, 5, 1);
    header.to = QDate(2026, 5, 31);
    OpenFormatExport run(header, false, true);
    ASSERT_TRUE(Run(run));

    // The receipts' headers (type 400) and payment lines by the document number.
    QMap<QByteArray, QByteArray> totals;
    QMap<QByteArray, QList<QByteArray>> lines;
    for (const QByteArray& record : CrLfRecords(readFile(Path(QStringLiteral("run/bkmvdata.txt"))))) {
        const QByteArray number = record.mid(25, 20);
        if (record.startsWith("C100") && record.mid(22, 3) == "400")
            totals[number] = record.mid(347, 15);
        else if (record.startsWith("D120"))
            lines[number] << record.mid(103, 15);
    }
    code = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray number = FixedWidthRecord::FormatNumeric(code++, 0, false, 20);
        QList<QByteArray> expected;
        for (const double line : c.lines)
            expected << FixedWidthRecord::FormatNumeric(line, 2, true, 15);
        EXPECT_EQ(lines.value(number).join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_EQ(totals.value(number), FixedWidthRecord::FormatNumeric(c.total, 2, true, 15));
    }
}

TEST_F(OpenFormatExportTest, FailedRunLeavesNoFiles)
{
    FillOffice();
    // A statement that cannot run (the table is gone) stops the run and takes its files away.
    Exec(QStringLiteral("DROP TABLE TblPay"));
    OpenFormatExport run(Header(), true, true);
    EXPECT_FALSE(Run(run));
    EXPECT_EQ(run.LastFailure(), OpenFormatExport::Failure::Statement);
    for (const char* name : { "bkmvdata.txt", "bkmvdata.zip", "ini.txt" })
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("run/") + QLatin1String(name)))) << name;

    // A folder that is not there: named as missing, at the data file it was to hold.
    OpenFormatExport second(Header(), true, true);
    DbOperation db;
    EXPECT_FALSE(second.Run(db, Path(QStringLiteral("missing/folder"))));
    EXPECT_EQ(second.LastFailure(), OpenFormatExport::Failure::DataFile);
    EXPECT_EQ(second.FileCause(), WholeFile::Cause::Missing);
    EXPECT_EQ(second.FailedPath(), Path(QStringLiteral("missing/folder/bkmvdata.txt")));
}

} // namespace
