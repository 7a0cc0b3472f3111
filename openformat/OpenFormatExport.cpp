#include "openformat/OpenFormatExport.h"

#include "common/BusinessNumber.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/Money.h"
#include "common/PhoneNumber.h"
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

const QString kCancelled = QStringLiteral("מבוטל");

// The rate of the row's work to the shekel: 1 for a work in shekels or one without a rate.
double workRate(CADORecordset& rs)
{
    const double rate = readDouble(rs, QStringLiteral("Work_CurrencyValue"));
    return DocumentAmounts::IsForeign(readLong(rs, QStringLiteral("Work_CurrencyCode"))) && rate != 0 ? rate : 1;
}

// The rate of a document line's work: the document's own rate when the work is in the document's currency,
// so that its lines stay at the rate it was issued at whatever a later document of the work was printed at;
// otherwise, and for a document that holds its amounts in shekels only, the work's rate.
double lineRate(CADORecordset& rs)
{
    const int currency = DocumentAmounts::Currency(readLong(rs, QStringLiteral("Work_CurrencyCode")));
    const double rate = readDouble(rs, QStringLiteral("Invoice_CurrencyValue"));
    const bool ownAmounts = readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr2")) != 0
        || readDouble(rs, QStringLiteral("Invoice_WithVat_Curr2")) != 0;
    if (DocumentAmounts::IsForeign(currency)
        && currency == DocumentAmounts::OwnCurrency(int(readLong(rs, QStringLiteral("Invoice_Curr2_Code")))) && rate > 0
        && ownAmounts)
        return rate;
    return workRate(rs);
}

// The code of the currency the row's work is in: 0 or 1 is the home currency.
int workCurrency(CADORecordset& rs)
{
    return DocumentAmounts::OwnCurrency(int(readLong(rs, QStringLiteral("Work_CurrencyCode"))));
}

// An amount of the row's work in shekels: a work in a second currency converted at the rate, rounded once.
Money inShekels(CADORecordset& rs, double amount)
{
    const double rate = workRate(rs);
    if (rate == 1)
        return Money::Shekels(amount);
    return Money::FromDouble(amount, workCurrency(rs)).ConvertedAt(rate);
}

// What the summary page calls a document of the type.
QString kindName(int type)
{
    switch (type) {
    case 300:
        return QStringLiteral("חשבונית עסקה");
    case 305:
        return QStringLiteral("חשבונית מס");
    case 320:
        return QStringLiteral("חשבונית מס/קבלה");
    default:
        return QStringLiteral("קבלה");
    }
}

// The customer's columns and the status, which every document header reads alike.
void readCustomerAndStatus(CADORecordset& rs, OpenFormatDocument& document)
{
    document.customerName = readText(rs, QStringLiteral("Customer_Name"));
    document.customerStreet = readText(rs, QStringLiteral("Customer_Address"));
    document.customerCity = readText(rs, QStringLiteral("Customer_Address2"));
    document.customerPhone
        = PhoneNumber::Read(readText(rs, QStringLiteral("Customer_Phone")), PhoneNumber::kPhoneWidth);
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
               "AS Invoice_FinalCost_Curr1, %3 AS Invoice_Vat, it.Invoice_WithVat, it.Invoice_VatValue, "
               "it.Invoice_ExtraSum_Type, it.Invoice_ExtraSum_Cost, it.Invoice_Desc, TblCustomer.Customer_Name, "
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
    for (const DocumentLineAmounts::Unit& unit : DocumentLineAmounts::Units())
        columns += QStringLiteral("TblWork.%1, TblWork.%2, ").arg(QLatin1String(unit.count), QLatin1String(unit.price));
    return QStringLiteral(
               "SELECT TblWork.Work_Num, TblWork.Work_IssueDate, TblWork.Work_Desc, TblWork.Work_CurrencyCode, "
               "TblWork.Work_CalculatedCost, TblWork.Work_IncludesVAT, TblWork.Work_VATValue, "
               "TblWork.Work_CurrencyValue, TblWork.Work_FinalCost, TblWork.Work_MinPayment, "
               "TblWork.Work_ExtraSum_Cost, %2"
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

QString OpenFormatExport::vatSettingSql()
{
    return QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'");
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
    statements << vatSettingSql();
    for (const QString& suffix : kinds)
        statements << linesSql(suffix);
    return statements << offsetSql(receipts) << BankNames::Sql() << paymentsSql();
}

bool OpenFormatExport::Run(DbOperation& db, const QString& folder)
{
    m_counts = {};
    m_zeroBanks = {};
    m_documents.clear();
    m_unbalanced.clear();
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
    m_documents.clear();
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
    if (ok)
        ok = readVatSetting(db);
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
    if (!page.Open()
        || !page.Write(OpenFormatReport::SuccessPage(m_header, m_counts, folder, m_zeroBanks, m_unbalanced)))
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
        if (DocumentAmounts::IsForeign(readLong(rs, QStringLiteral("Invoice_Curr2_Code")))) {
            document.foreignAmount = readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr2"));
            document.currencyCode = readText(rs, QStringLiteral("Currency_EngName"));
        }
        const Money net = Money::Shekels(readDouble(rs, QStringLiteral("Invoice_FinalCost_Curr1")));
        document.net = net.ToDouble();
        document.vat = Money::Shekels(readDouble(rs, QStringLiteral("Invoice_Vat"))).ToDouble();
        // The total as the document states it: net and VAT, and an extra sum after VAT beyond them.
        document.total = Money::Shekels(readDouble(rs, QStringLiteral("Invoice_WithVat"))).ToDouble();
        const QByteArray record = OpenFormatRecords::C100(m_header, ++m_counts.records, document);
        if (!write(record))
            return false;
        ++m_counts.c100;

        LinedDocument lined;
        lined.code = readLong(rs, QStringLiteral("Invoice_Code"));
        lined.number = document.number;
        lined.date = document.date;
        lined.description = readText(rs, QStringLiteral("Invoice_Desc"));
        lined.amounts.net = net;
        lined.amounts.vatPercent = readDouble(rs, QStringLiteral("Invoice_VatValue"));
        lined.amounts.extraKind = int(readLong(rs, QStringLiteral("Invoice_ExtraSum_Type")));
        lined.amounts.extraSum = readDouble(rs, QStringLiteral("Invoice_ExtraSum_Cost"));
        lined.headerNet = OpenFormatRecords::C100Net(record);
        m_documents[suffix] << lined;
    }
    return true;
}

bool OpenFormatExport::readVatSetting(DbOperation& db)
{
    CADORecordset rs;
    if (!query(db, rs, vatSettingSql()))
        return false;
    m_vatSetting = rs.IsEOF() ? 0 : readDouble(rs, QStringLiteral("Value_SngValue"));
    return true;
}

// The lines of the documents whose headers were written, each document's from the works the statement gives it.
bool OpenFormatExport::exportDocumentLines(DbOperation& db, const QString& suffix, int type)
{
    CADORecordset rs;
    if (!query(db, rs, linesSql(suffix)))
        return false;
    QHash<qint64, QList<LineWork>> works;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        LineWork work;
        work.number = readLong(rs, QStringLiteral("Work_Num"));
        work.date = readDate(rs, QStringLiteral("Work_IssueDate"));
        work.description = readText(rs, QStringLiteral("Work_Desc"));
        DocumentLineAmounts::Work& amounts = work.amounts;
        for (int unit = 0; unit < DocumentLineAmounts::kUnitCount; ++unit) {
            amounts.counts[unit] = readDouble(rs, QLatin1String(DocumentLineAmounts::Units()[unit].count));
            amounts.prices[unit] = readDouble(rs, QLatin1String(DocumentLineAmounts::Units()[unit].price));
        }
        amounts.extra = readDouble(rs, QStringLiteral("Work_ExtraSum_Cost"));
        amounts.minimum = readDouble(rs, QStringLiteral("Work_MinPayment"));
        amounts.calculated = readDouble(rs, QStringLiteral("Work_CalculatedCost"));
        amounts.finalCost = readDouble(rs, QStringLiteral("Work_FinalCost"));
        amounts.includesVat = readLong(rs, QStringLiteral("Work_IncludesVAT")) != 0;
        amounts.currency = workCurrency(rs);
        amounts.rate = lineRate(rs);
        works[readLong(rs, QStringLiteral("Invoice_Code"))] << work;
    }
    for (LinedDocument& document : m_documents[suffix]) {
        document.amounts.vatSetting = m_vatSetting;
        if (!writeDocumentLines(document, works.value(document.code), type))
            return false;
    }
    return true;
}

// A document's lines are made whole before any is written: their totals, as the records state them, must add up
// to the net its header states, or the summary page names the document.
bool OpenFormatExport::writeDocumentLines(const LinedDocument& document, const QList<LineWork>& works, int type)
{
    QList<DocumentLineAmounts::Work> amounts;
    for (const LineWork& work : works)
        amounts << work.amounts;
    const QList<DocumentLineAmounts::Line> lines = DocumentLineAmounts::Of(document.amounts, amounts);

    QList<QByteArray> records;
    qint64 total = 0;
    int head = -1; // the work whose lines the document's own lines follow
    for (const DocumentLineAmounts::Line& amount : lines) {
        if (amount.work >= 0)
            head = amount.work;
        OpenFormatLine line;
        line.baseType = type;
        line.baseNumber = document.number;
        line.lineNumber = int(records.size()) + 1;
        // A line carries its document's own VAT percent, as its header does.
        line.vatPercent = document.amounts.vatPercent;
        if (head >= 0) {
            line.workNumber = works[head].number;
            line.date = works[head].date;
            line.description = works[head].description;
        } else {
            // A document without works is its own line's document.
            line.documentType = type;
            line.workNumber = document.number;
            line.date = document.date;
            line.description = document.description.isEmpty() ? amount.unit : document.description;
        }
        line.unit = amount.unit;
        line.quantity = amount.quantity;
        line.price = amount.price;
        line.total = amount.total.ToDouble();
        records << OpenFormatRecords::D110(m_header, m_counts.records + int(records.size()) + 1, line);
        total += OpenFormatRecords::D110Total(records.last());
    }
    if (total != document.headerNet)
        m_unbalanced << QStringLiteral("%1 %2: סכום השורות %3, סכום לפני מע\"מ בכותרת %4")
                            .arg(kindName(type))
                            .arg(document.number)
                            .arg(Money::FromHundredths(total, Money::kHome).Text(),
                                Money::FromHundredths(document.headerNet, Money::kHome).Text());
    for (const QByteArray& record : std::as_const(records)) {
        if (!write(record))
            return false;
        ++m_counts.records;
        ++m_counts.d110;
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
