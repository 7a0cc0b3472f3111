#include "openformat/OpenFormatExport.h"

#include "common/BusinessNumber.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/Money.h"
#include "common/TextHelpers.h"
#include "common/WholeFileSet.h"
#include "openformat/BankNames.h"
#include "openformat/OpenFormatReport.h"
#include "openformat/ReceiptPaymentShekels.h"
#include "openformat/ZipFileWriter.h"
#include "platform/afx/OneLineText.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QByteArray kLineEnd("\r\n");

// The day of a stored date ("yyyy-MM-dd HH:mm:ss"), read from its text: the records want the day alone,
// and making a local date-time of every value would cost more than the rest of the row.
QDate readDate(CADORecordset& rs, const QString& column)
{
    QString value;
    rs.ReadTextField(column, value);
    return QDate::fromString(QStringView(value).left(10), Qt::ISODate);
}

QString readText(CADORecordset& rs, const QString& column)
{
    QString value;
    rs.ReadTextField(column, value);
    return value;
}

double readDouble(CADORecordset& rs, const QString& column)
{
    double value = 0;
    rs.ReadDoubleField(column, value);
    return value;
}

qint64 readLong(CADORecordset& rs, const QString& column)
{
    double value = 0;
    rs.ReadDoubleField(column, value);
    return qint64(value);
}

// The counts and prices of a work, in the order its lines are written.
struct Unit {
    const char* count;
    const char* price;
    const char16_t* text;
};
constexpr Unit kUnits[] = {
    { "Work_HoursCount", "Work_CostPerHour", u"תרגום שעות" },
    { "Work_WordsCount", "Work_CostPerWord", u"תרגום מילים" },
    { "Work_PagesCount", "Work_CostPerPage", u"תרגום עמודים" },
    { "Work_SheetsCount", "Work_CostPerSheet", u"תרגום גליונות" },
    { "Work_CharsCount", "Work_CostPerChar", u"תרגום תווים" },
    { "Work_HoursCount_Edit", "Work_CostPerHour_Edit", u"עריכה שעות" },
    { "Work_WordsCount_Edit", "Work_CostPerWord_Edit", u"עריכה מילים" },
    { "Work_PagesCount_Edit", "Work_CostPerPage_Edit", u"עריכה עמודים" },
    { "Work_SheetsCount_Edit", "Work_CostPerSheet_Edit", u"עריכה גליונות" },
    { "Work_CharsCount_Edit", "Work_CostPerChar_Edit", u"עריכה תווים" },
};

const QString kCancelled = QStringLiteral("מבוטל");

// The rate of the row's work to the shekel: 1 for a work in shekels or one without a rate.
double workRate(CADORecordset& rs)
{
    const double rate = readDouble(rs, QStringLiteral("Work_CurrencyValue"));
    return readLong(rs, QStringLiteral("Work_CurrencyCode")) > Money::kHome && rate != 0 ? rate : 1;
}

// The rate of a document line's work: the document's own rate when the work is in the document's currency,
// so that its lines stay at the rate it was issued at whatever a later document of the work was printed at;
// otherwise, and for a document that holds its amounts in shekels only, the work's rate.
double lineRate(CADORecordset& rs)
{
    const qint64 currency = readLong(rs, QStringLiteral("Work_CurrencyCode"));
    const double rate = readDouble(rs, QStringLiteral("Invoice_CurrencyValue"));
    const bool ownAmounts = readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr2")) != 0
        || readDouble(rs, QStringLiteral("Invoice_WithVat_Curr2")) != 0;
    if (currency > Money::kHome && currency == readLong(rs, QStringLiteral("Invoice_Curr2_Code")) && rate > 0
        && ownAmounts)
        return rate;
    return workRate(rs);
}

// An amount of the row's work in shekels: a work in a second currency converted at the rate, rounded once.
Money inShekels(CADORecordset& rs, double amount, double rate)
{
    if (rate == 1)
        return Money::Shekels(amount);
    return Money::FromDouble(amount, int(readLong(rs, QStringLiteral("Work_CurrencyCode")))).ConvertedAt(rate);
}

Money inShekels(CADORecordset& rs, double amount)
{
    return inShekels(rs, amount, workRate(rs));
}

// The customer's columns and the status, which every document header reads alike.
void readCustomerAndStatus(CADORecordset& rs, OpenFormatDocument& document)
{
    document.customerName = readText(rs, QStringLiteral("Customer_Name"));
    document.customerStreet = readText(rs, QStringLiteral("Customer_Address"));
    document.customerCity = readText(rs, QStringLiteral("Customer_Address2"));
    document.customerPhone = readText(rs, QStringLiteral("Customer_Phone"));
    document.customerCode = readLong(rs, QStringLiteral("Customer_Code"));
    document.cancelled = readText(rs, QStringLiteral("Status_Name")) == kCancelled;
}

} // namespace

OpenFormatExport::OpenFormatExport(const OpenFormatHeader& header, bool dealInvoices, bool receipts)
    : m_header(header)
    , m_dealInvoices(dealInvoices)
    , m_receipts(receipts)
{
}

bool OpenFormatExport::ReadBusinessDetails(DbOperation& db, OpenFormatHeader& header)
{
    CADORecordset rs;
    if (!db.QueryQuiet(rs,
            QStringLiteral("SELECT Setup_CompanyID, Setup_DeductionID, Setup_Name, Setup_Address, Setup_BusinessNumber "
                           "FROM TblSetup ORDER BY Setup_Code DESC")))
        return false;
    const auto value = [&](const char* column) {
        const QString text = rs.IsEOF() ? QString() : readText(rs, QLatin1String(column));
        return text.isEmpty() ? QStringLiteral(" ") : text;
    };
    header.businessName = value("Setup_Name");
    // The numbers of fixed width are read as numbers: what a previous version stored around them is no part of them.
    header.companyId = TrimAroundValue(value("Setup_CompanyID"));
    header.deductionId = TrimAroundValue(value("Setup_DeductionID"));
    header.address = value("Setup_Address");
    header.vatNumber = BusinessNumber::Read(value("Setup_BusinessNumber"));
    return true;
}

void OpenFormatExport::step(const QString& status)
{
    if (m_progress)
        m_progress(status, m_step, m_steps);
    ++m_step;
}

// The documents of the chosen days: the to date counts whole, whatever the time stored with a document.
QString OpenFormatExport::dateRange(const QString& column) const
{
    return QStringLiteral(" WHERE %1 BETWEEN #%2# AND #%3 23:59:59# ")
        .arg(column, m_header.from.toString(QStringLiteral("yyyy-MM-dd")),
            m_header.to.toString(QStringLiteral("yyyy-MM-dd")));
}

bool OpenFormatExport::query(DbOperation& db, CADORecordset& rs, const QString& sql)
{
    if (db.QueryQuiet(rs, sql))
        return true;
    m_failure = Failure::Statement;
    return false;
}

// Every record goes into the data file and, as it comes, into the archive's entry.
bool OpenFormatExport::write(QByteArray record)
{
    record += kLineEnd;
    if (!m_data->Write(record))
        return fileFailed(Failure::DataFile, *m_data);
    if (!m_zip->Write(record))
        return archiveFailed();
    return true;
}

// A failed archive names its file when the file itself failed (a full disk); else the packing failed.
bool OpenFormatExport::archiveFailed()
{
    if (m_archive->Failed())
        return fileFailed(Failure::Archive, *m_archive);
    m_failure = Failure::Archive;
    return false;
}

bool OpenFormatExport::fileFailed(Failure failure, const WholeFile& file)
{
    m_failure = failure;
    m_failedPath = m_files ? m_files->TargetPath(file) : file.Path();
    m_fileCause = file.LastCause();
    return false;
}

// The set could not take its place, or the folder could not take the set at all (that is told as the data file not
// written): the file it names, by its kind.
bool OpenFormatExport::placingFailed(const WholeFileSet& files, const QString& folder)
{
    const QString name = QFileInfo(files.FailedPath()).fileName();
    m_failure = name == ArchiveName()          ? Failure::Archive
        : name == SummaryFileName()            ? Failure::SummaryFile
        : name == OpenFormatReport::FileName() ? Failure::SummaryPage
                                               : Failure::DataFile;
    m_failedPath = m_failure == Failure::DataFile ? QDir(folder).filePath(DataFileName()) : files.FailedPath();
    m_fileCause = files.LastCause();
    return false;
}

bool OpenFormatExport::numberOffset(DbOperation& db, const QString& suffix, qint64& offset)
{
    CADORecordset rs;
    if (!query(db, rs, offsetSql(suffix)))
        return false;
    offset = rs.IsEOF() ? 0 : readLong(rs, QStringLiteral("Value_LngValue")) - 1;
    return true;
}

QString OpenFormatExport::offsetSql(const QString& suffix)
{
    return QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = 'MinInvoice%1'").arg(suffix);
}

QString OpenFormatExport::worksSql() const
{
    return QStringLiteral(
               "SELECT TblWork.Work_Num, TblWork.Work_IssueDate, TblWork.Work_FinalCost, TblCustomer.Customer_Name, "
               "TblCustomer.Customer_Code, TblCustomer.Customer_Address, TblCustomer.Customer_Address2, "
               "TblCustomer.Customer_Phone, TblWork.Work_IncludesVAT, TblWork.Work_VATValue, "
               "TblWork.Work_CurrencyValue, TblWork.Work_CurrencyCode, TblWorkStatus.Status_Name FROM (TblWork "
               "inner join TblCustomer on TblWork.Work_CustomerCode = TblCustomer.Customer_Code) inner join "
               "TblWorkStatus on TblWork.Work_StatusCode = TblWorkStatus.Status_Code")
        + dateRange(QStringLiteral("TblWork.Work_IssueDate"))
        + QStringLiteral("AND TblWork.Work_IsOffer = False ORDER BY TblWork.Work_IssueDate, TblWork.Work_Code");
}

// A document without a second currency (code 0) has no currency row: it is kept all the same.
QString OpenFormatExport::documentsSql(const QString& suffix) const
{
    return QStringLiteral(
               "SELECT it.Invoice_Code, it.Invoice_Curr2_Code, %4 AS Invoice_FinalCost_Curr2, it.Invoice_IssueDate, %2 "
               "AS Invoice_FinalCost_Curr1, %3 AS Invoice_Vat, it.Invoice_WithVat, TblCustomer.Customer_Name, "
               "TblCustomer.Customer_Code, TblCustomer.Customer_Address, TblCustomer.Customer_Address2, "
               "TblCustomer.Customer_Phone, TblCurrency.Currency_EngName, TblInvoiceStatus.Status_Name FROM "
               "((TblInvoice%1 it inner join TblCustomer on it.Invoice_CustomerCode = TblCustomer.Customer_Code) "
               "left join TblCurrency on it.Invoice_Curr2_Code = TblCurrency.Currency_Code) inner join "
               "TblInvoiceStatus on it.Invoice_StatusCode = TblInvoiceStatus.Status_Code")
               .arg(suffix, DocumentAmounts::ShekelNetSql(QStringLiteral("it.")),
                   DocumentAmounts::ShekelVatSql(QStringLiteral("it.")),
                   DocumentAmounts::OwnNetSql(QStringLiteral("it.")))
        + dateRange(QStringLiteral("it.Invoice_IssueDate"))
        + QStringLiteral("ORDER BY it.Invoice_IssueDate, it.Invoice_Code");
}

// The rows of one document come together (code after date), as its line numbers run on over its works.
QString OpenFormatExport::linesSql(const QString& suffix) const
{
    QString columns;
    for (const Unit& unit : kUnits)
        columns += QStringLiteral("TblWork.%1, TblWork.%2, ").arg(QLatin1String(unit.count), QLatin1String(unit.price));
    return QStringLiteral(
               "SELECT TblWork.Work_Num, TblWork.Work_IssueDate, TblWork.Work_Desc, TblWork.Work_CurrencyCode, "
               "TblWork.Work_CalculatedCost, TblWork.Work_IncludesVAT, TblWork.Work_VATValue, "
               "TblWork.Work_CurrencyValue, TblWork.Work_FinalCost, %2"
               "it.Invoice_Code, it.Invoice_VatValue, it.Invoice_Curr2_Code, it.Invoice_CurrencyValue, "
               "it.Invoice_FinalCost_Curr2, it.Invoice_WithVat_Curr2, it.Invoice_ExtraSum_Cost, "
               "it.Invoice_ExtraSum_Type FROM (TblInvoice%1 it inner join TblInvoice%1Work iwt on "
               "it.Invoice_Code = iwt.InvoiceWork_InvoiceCode) inner join TblWork on "
               "iwt.InvoiceWork_WorkCode = TblWork.Work_Code")
               .arg(suffix, columns)
        + dateRange(QStringLiteral("it.Invoice_IssueDate"))
        + QStringLiteral("ORDER BY it.Invoice_IssueDate, it.Invoice_Code, iwt.InvoiceWork_WorkCode");
}

// The payments of the receipts exported: chosen by the receipt's date, as the headers are; a payment
// still being entered for a receipt belongs to none. Each comes with its receipt's currency, rate and
// net and VAT in both currencies, as the receipt's header reads them.
QString OpenFormatExport::paymentsSql() const
{
    const QString receipt = QStringLiteral("TblInvoiceRec.");
    return QStringLiteral(
               "SELECT TblInvoiceRec.Invoice_Code, TblInvoiceRec.Invoice_IssueDate, TblPay.Pay_PayType, "
               "TblPay.Pay_Bank, TblBank.Bank_Num, TblPay.Pay_Branch, TblPay.Pay_AccountNo, TblPay.Pay_CheckNo, "
               "TblPay.Pay_Date, TblPay.Pay_CardType, TblPay.Pay_Sum, TblInvoiceRec.Invoice_Curr2_Code, "
               "TblInvoiceRec.Invoice_CurrencyValue, %1 AS Invoice_FinalCost_Curr1, %2 AS Invoice_Vat, %3 AS "
               "Invoice_FinalCost_Curr2, %4 AS Invoice_Vat_Curr2 FROM (TblInvoiceRec inner join TblPay on "
               "TblInvoiceRec.Invoice_Code = TblPay.Pay_InvoiceCode) left join TblBank on "
               "TblPay.Pay_BankCode = TblBank.Bank_Code")
               .arg(DocumentAmounts::ShekelNetSql(receipt), DocumentAmounts::ShekelVatSql(receipt),
                   DocumentAmounts::OwnNetSql(receipt), DocumentAmounts::OwnVatSql(receipt))
        + dateRange(QStringLiteral("TblInvoiceRec.Invoice_IssueDate"))
        + QStringLiteral("AND TblPay.Pay_Provisional = 0 ORDER BY TblInvoiceRec.Invoice_Code, TblPay.Pay_Code");
}

QStringList OpenFormatExport::Statements() const
{
    const QString receipts = QStringLiteral("Rec");
    QStringList kinds;
    if (m_dealInvoices)
        kinds << QStringLiteral("Deal");
    kinds << QString() << receipts;
    QStringList statements { worksSql() };
    for (const QString& suffix : kinds)
        statements << offsetSql(suffix) << documentsSql(suffix);
    for (const QString& suffix : kinds)
        statements << offsetSql(suffix) << linesSql(suffix);
    return statements << offsetSql(receipts) << BankNames::Sql() << paymentsSql();
}

bool OpenFormatExport::Run(DbOperation& db, const QString& folder)
{
    m_counts = {};
    m_zeroBanks = {};
    m_failure = Failure::None;
    m_failedPath.clear();
    m_fileCause = WholeFile::Cause::None;
    m_step = 0;
    m_steps = m_dealInvoices ? 11 : 9;
    WholeFileSet files(folder);
    m_files = &files;
    const bool ok = writeFiles(db, files, folder);
    m_data = nullptr;
    m_archive = nullptr;
    m_zip = nullptr;
    m_files = nullptr;
    // A set left uncommitted removes its files as it goes.
    return ok;
}

bool OpenFormatExport::writeFiles(DbOperation& db, WholeFileSet& files, const QString& folder)
{
    if (!db.IsOpen() && !db.Open(true)) {
        m_failure = Failure::Database;
        return false;
    }
    if (!files.Open())
        return placingFailed(files, folder);
    WholeFile& data = files.Add(DataFileName());
    WholeFile& archive = files.Add(ArchiveName());
    WholeFile& summary = files.Add(SummaryFileName());
    WholeFile& page = files.Add(OpenFormatReport::FileName());
    if (!data.Open())
        return fileFailed(Failure::DataFile, data);
    if (!archive.Open())
        return fileFailed(Failure::Archive, archive);
    ZipFileWriter zip(archive);
    m_data = &data;
    m_archive = &archive;
    m_zip = &zip;
    if (!zip.Open(ArchiveEntryName()))
        return archiveFailed();

    const int receiptType = m_receipts ? 400 : 320;
    bool ok = write(OpenFormatRecords::A100(m_header, ++m_counts.records));
    if (ok) {
        step(QStringLiteral("יצוא עבודות..."));
        ok = exportWorks(db);
    }
    if (ok && m_dealInvoices) {
        step(QStringLiteral("יצוא חשבוניות עסקה..."));
        ok = exportDocuments(db, QStringLiteral("Deal"), 300);
    }
    if (ok) {
        step(QStringLiteral("יצוא חשבוניות מס..."));
        ok = exportDocuments(db, QString(), 305);
    }
    if (ok) {
        step(m_receipts ? QStringLiteral("יצוא קבלות...") : QStringLiteral("יצוא חשבוניות מס/קבלה..."));
        ok = exportDocuments(db, QStringLiteral("Rec"), receiptType);
    }
    if (ok && m_dealInvoices) {
        step(QStringLiteral("יצוא פרטי חשבונית עסקה..."));
        ok = exportDocumentLines(db, QStringLiteral("Deal"), 300);
    }
    if (ok) {
        step(QStringLiteral("יצוא פרטי חשבונית מס..."));
        ok = exportDocumentLines(db, QString(), 305);
    }
    if (ok) {
        step(m_receipts ? QStringLiteral("יצוא פרטי קבלות...") : QStringLiteral("יצוא פרטי חשבוניות מס/קבלה..."));
        ok = exportDocumentLines(db, QStringLiteral("Rec"), receiptType);
    }
    if (ok) {
        step(QStringLiteral("יצוא פרטי קבלות/הפקדות..."));
        ok = exportPayments(db, receiptType);
    }
    if (ok)
        ok = write(OpenFormatRecords::Z900(m_header, ++m_counts.records));
    if (!ok)
        return false;
    step(QStringLiteral("דחיסת קובץ הנתונים..."));
    if (!zip.Close())
        return archiveFailed();
    step(QStringLiteral("כתיבת קובץ מסכם..."));
    if (!summary.Open() || !summary.Write(summaryText()))
        return fileFailed(Failure::SummaryFile, summary);
    step(QStringLiteral("כתיבת דו''ח מסכם..."));
    if (!page.Open() || !page.Write(OpenFormatReport::SuccessPage(m_header, m_counts, folder, m_zeroBanks)))
        return fileFailed(Failure::SummaryPage, page);
    return files.Commit() || placingFailed(files, folder);
}

bool OpenFormatExport::exportWorks(DbOperation& db)
{
    CADORecordset rs;
    if (!query(db, rs, worksSql()))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        OpenFormatDocument document;
        document.type = 100;
        document.number = readLong(rs, QStringLiteral("Work_Num"));
        document.date = readDate(rs, QStringLiteral("Work_IssueDate"));
        readCustomerAndStatus(rs, document);
        const Money amount = inShekels(rs, readDouble(rs, QStringLiteral("Work_FinalCost")));
        const double vatPercent = readDouble(rs, QStringLiteral("Work_VATValue"));
        const bool includesVat = readLong(rs, QStringLiteral("Work_IncludesVAT")) != 0;
        const Money net = includesVat ? amount.BeforePercent(vatPercent) : amount;
        const Money vat = includesVat ? amount - net : amount.Percent(vatPercent);
        document.net = net.ToDouble();
        document.vat = vat.ToDouble();
        document.total = (net + vat).ToDouble();
        if (!write(OpenFormatRecords::C100(m_header, ++m_counts.records, document)))
            return false;
        ++m_counts.c100;
    }
    return true;
}

bool OpenFormatExport::exportDocuments(DbOperation& db, const QString& suffix, int type)
{
    qint64 offset = 0;
    if (!numberOffset(db, suffix, offset))
        return false;
    CADORecordset rs;
    if (!query(db, rs, documentsSql(suffix)))
        return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        OpenFormatDocument document;
        document.type = type;
        document.number = readLong(rs, QStringLiteral("Invoice_Code")) + offset;
        document.date = readDate(rs, QStringLiteral("Invoice_IssueDate"));
        readCustomerAndStatus(rs, document);
        if (readLong(rs, QStringLiteral("Invoice_Curr2_Code")) > 1) {
            document.foreignAmount = readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr2"));
            document.currencyCode = readText(rs, QStringLiteral("Currency_EngName"));
        }
        const Money net = Money::Shekels(readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr1")));
        const Money vat = Money::Shekels(readDouble(rs, QStringLiteral("Invoice_Vat")));
        document.net = net.ToDouble();
        document.vat = vat.ToDouble();
        document.total = (net + vat).ToDouble();
        if (!write(OpenFormatRecords::C100(m_header, ++m_counts.records, document)))
            return false;
        ++m_counts.c100;
    }
    return true;
}

bool OpenFormatExport::exportDocumentLines(DbOperation& db, const QString& suffix, int type)
{
    qint64 offset = 0;
    if (!numberOffset(db, suffix, offset))
        return false;
    CADORecordset rs;
    if (!query(db, rs, linesSql(suffix)))
        return false;
    qint64 previous = -1;
    int lineNumber = 1;
    bool extraWritten = false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        OpenFormatLine line;
        line.baseType = type;
        line.baseNumber = readLong(rs, QStringLiteral("Invoice_Code")) + offset;
        if (line.baseNumber != previous) {
            previous = line.baseNumber;
            lineNumber = 1;
            extraWritten = false;
        }
        line.workNumber = readLong(rs, QStringLiteral("Work_Num"));
        line.date = readDate(rs, QStringLiteral("Work_IssueDate"));
        line.description = readText(rs, QStringLiteral("Work_Desc"));
        // A line carries its document's own VAT percent and rate, as its header does.
        line.vatPercent = readDouble(rs, QStringLiteral("Invoice_VatValue"));
        line.includesVat = readLong(rs, QStringLiteral("Work_IncludesVAT")) != 0;
        const double rate = lineRate(rs);

        const auto writeLine = [&](const QString& unit, double quantity, double price) {
            line.unit = unit;
            line.quantity = quantity;
            line.price = price;
            line.lineNumber = lineNumber;
            if (!write(OpenFormatRecords::D110(m_header, ++m_counts.records, line)))
                return false;
            ++lineNumber;
            ++m_counts.d110;
            return true;
        };
        for (const Unit& unit : kUnits) {
            const double count = readDouble(rs, QLatin1String(unit.count));
            // A unit price may hold more than the agora (0.123 dollars a word): it is converted, not rounded.
            if (count != 0
                && !writeLine(QString::fromUtf16(unit.text), count, readDouble(rs, QLatin1String(unit.price)) * rate))
                return false;
        }
        const Money calculated = inShekels(rs, readDouble(rs, QStringLiteral("Work_CalculatedCost")), rate);
        const Money finalCost = inShekels(rs, readDouble(rs, QStringLiteral("Work_FinalCost")), rate);
        if (finalCost != calculated
            && !writeLine(QStringLiteral("חיוב/זיכוי נוסף בעבודה"), 1, (finalCost - calculated).ToDouble()))
            return false;
        const double extra = readDouble(rs, QStringLiteral("Invoice_ExtraSum_Cost"));
        if (extra != 0 && !extraWritten) {
            line.vatPercent = readDouble(rs, QStringLiteral("Invoice_VatValue"));
            line.includesVat = readLong(rs, QStringLiteral("Invoice_ExtraSum_Type")) >= 2;
            if (!writeLine(QStringLiteral("חיוב/זיכוי נוסף בחשבונית"), 1, inShekels(rs, extra, rate).ToDouble()))
                return false;
            extraWritten = true;
        }
    }
    return true;
}

bool OpenFormatExport::exportPayments(DbOperation& db, int type)
{
    qint64 offset = 0;
    if (!numberOffset(db, QStringLiteral("Rec"), offset))
        return false;
    BankNames banks;
    if (!banks.Load(db)) {
        m_failure = Failure::Statement;
        return false;
    }
    CADORecordset rs;
    if (!query(db, rs, paymentsSql()))
        return false;
    // A receipt's lines are written once all its payments are read, as their sum in shekels is the receipt's.
    QList<OpenFormatPayment> lines;
    ReceiptPaymentShekels receipt(0, 0, 0, 0);
    const auto writeLines = [&]() {
        QList<double> paid;
        for (const OpenFormatPayment& line : lines)
            paid << line.amount;
        const QList<Money> amounts = receipt.Of(paid);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lines[i].amount = amounts[i].ToDouble();
            if (!write(OpenFormatRecords::D120(m_header, ++m_counts.records, lines[i])))
                return false;
            ++m_counts.d120;
        }
        lines.clear();
        return true;
    };
    for (; !rs.IsEOF(); rs.MoveNext()) {
        OpenFormatPayment payment;
        payment.type = type;
        payment.number = readLong(rs, QStringLiteral("Invoice_Code")) + offset;
        if (lines.isEmpty() || payment.number != lines.last().number) {
            if (!writeLines())
                return false;
            receipt = ReceiptPaymentShekels(int(readLong(rs, QStringLiteral("Invoice_Curr2_Code"))),
                readDouble(rs, QStringLiteral("Invoice_CurrencyValue")),
                readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr2"))
                    + readDouble(rs, QStringLiteral("Invoice_Vat_Curr2")),
                readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr1"))
                    + readDouble(rs, QStringLiteral("Invoice_Vat")));
        }
        payment.lineNumber = int(lines.size()) + 1;
        payment.documentDate = readDate(rs, QStringLiteral("Invoice_IssueDate"));
        payment.payType = readText(rs, QStringLiteral("Pay_PayType"));
        payment.bank = readText(rs, QStringLiteral("Pay_Bank"));
        payment.bankNumber = OpenFormatRecords::LeadingNumber(readText(rs, QStringLiteral("Bank_Num")));
        // A payment stored before the dialog linked it to its bank names the bank only: the table's whole names
        // decide first, then the banks' keywords (in the record).
        if (payment.bankNumber <= 0)
            payment.bankNumber = banks.Number(payment.bank);
        if (payment.bankNumber <= 0 && OpenFormatRecords::BankCode(payment.bank) == 0)
            noteZeroBank(banks, payment.bank);
        payment.branch = readText(rs, QStringLiteral("Pay_Branch"));
        payment.account = readText(rs, QStringLiteral("Pay_AccountNo"));
        payment.cheque = readText(rs, QStringLiteral("Pay_CheckNo"));
        payment.date = readDate(rs, QStringLiteral("Pay_Date"));
        payment.amount = readDouble(rs, QStringLiteral("Pay_Sum"));
        payment.cardType = readText(rs, QStringLiteral("Pay_CardType"));
        lines << payment;
    }
    return writeLines();
}

// The summary page lists each bank text written as 0 once, so that the user can correct it before the files go out.
void OpenFormatExport::noteZeroBank(const BankNames& banks, const QString& bank)
{
    const QString name = AfxOneLineText(bank).simplified();
    if (name.isEmpty())
        return;
    QStringList& names = banks.Shared(name) ? m_zeroBanks.shared : m_zeroBanks.unknown;
    if (!names.contains(name))
        names << name;
}

QByteArray OpenFormatExport::summaryText() const
{
    QByteArray text = OpenFormatRecords::A000(m_header, m_counts.records) + kLineEnd;
    text += OpenFormatRecords::Count("A100", 1) + kLineEnd;
    text += OpenFormatRecords::Count("C100", m_counts.c100) + kLineEnd;
    text += OpenFormatRecords::Count("D110", m_counts.d110) + kLineEnd;
    text += OpenFormatRecords::Count("D120", m_counts.d120) + kLineEnd;
    text += OpenFormatRecords::Count("Z900", 1) + kLineEnd;
    return text;
}
