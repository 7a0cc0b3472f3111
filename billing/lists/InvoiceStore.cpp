#include "billing/lists/InvoiceStore.h"

#include "billing/details/DocumentSaveChecks.h"
#include "billing/lists/ClearedLinks.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/LiveWorkLinks.h"
#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"
#include "platform/afx/WinApp.h"
#include "works/DocumentRetotal.h"
#include "works/IssuedWork.h"
#include "works/WorkCurrency.h"

#include <QSet>
#include <QStringList>

namespace {
const QString kCancelledName = QStringLiteral("מבוטל");

const QString kWorksElsewhere
    = QStringLiteral("עבודה אחת או יותר נמצאות כבר בחשבונית אחרת, לא ניתן לשמור את החשבונית.");
const QString kPaymentsGone
    = QStringLiteral("אמצעי תשלום של הקבלה נמחקו או שויכו לקבלה אחרת בתוכנה אחרת, ולכן הקבלה לא נשמרה.");

// A failed write of a transaction: everything of it goes, and the user is told once, with the failure's
// cause (not again when the failing step already said so).
long failWrite(DbOperation& db)
{
    db.Rollback();
    db.ShowRecordError();
    return 0;
}

QString in(const QString& codes)
{
    return QStringLiteral(" IN (") + codes + u')';
}

// The columns a reversal row copies, in order; the negated ones are multiplied by -1, the issue date
// is the day of the cancellation, and the kind's links stand before the last three.
QString reversalColumns(const DocumentListKind& kind, bool values)
{
    const QString today = SqlDate(Clock::Now().date());
    auto neg = [values](const char* column) {
        return values ? QStringLiteral("-1*") + QLatin1String(column) : QString::fromLatin1(column);
    };
    QStringList columns = { values ? QStringLiteral("Invoice_Code") : QStringLiteral("Invoice_Num"),
        QStringLiteral("Invoice_Desc"), QStringLiteral("Invoice_CustomerCode"),
        values ? today : QStringLiteral("Invoice_IssueDate"), QStringLiteral("Invoice_DueDate"),
        neg("Invoice_FinalCost_Curr1"), QStringLiteral("Invoice_StatusCode"), neg("Invoice_Vat"),
        neg("Invoice_WithVat"), QStringLiteral("Invoice_Comment"), QStringLiteral("Invoice_Curr1_Code"),
        QStringLiteral("Invoice_CurrencyValue"), neg("Invoice_FinalCost_Curr2"), QStringLiteral("Invoice_Curr2_Code"),
        QStringLiteral("Invoice_ExtraSum_Desc"), QStringLiteral("Invoice_ExtraSum_Cost"),
        QStringLiteral("Invoice_Printed"), neg("Invoice_VatValue"), QStringLiteral("Invoice_DiscountPercent"),
        QStringLiteral("Invoice_UseCurr"), neg("Invoice_Vat_Curr2"), neg("Invoice_WithVat_Curr2"),
        QStringLiteral("Invoice_Archived") };
    columns << kind.linkColumns;
    columns << QStringLiteral("Invoice_ExtraSum_Type") << QStringLiteral("Invoice_LastRateUpdate")
            << QStringLiteral("Invoice_DealTypeCode");
    return columns.join(QStringLiteral(", "));
}

// A link to the cancelled documents held by a document of another kind.
struct BackLink {
    const char* table;
    const char* column;
    const char* alsoSet; // more of the same update
};

QList<BackLink> backLinksTo(const DocumentListKind& kind)
{
    if (kind.IsDeal())
        return { { "TblInvoice", "Invoice_InvoiceDealCode", "" }, { "TblInvoiceRec", "Invoice_InvoiceDealCode", "" } };
    if (kind.IsTax())
        return { { "TblInvoiceDeal", "Invoice_TaxInvoiceCode", "" } };
    // A receipt's tax invoices are unpaid again, and so are the deal invoices it paid directly. A deal
    // invoice followed by a tax invoice keeps its status: that tax invoice carries the debt now.
    return { { "TblInvoice", "Invoice_RecCode", ", Invoice_StatusCode = 1" },
        { "TblInvoiceDeal", "Invoice_RecCode",
            ", Invoice_StatusCode = CASE WHEN coalesce(Invoice_TaxInvoiceCode, 0) = 0 THEN 1 ELSE "
            "Invoice_StatusCode END" } };
}

// A document issued before the one rule with its amounts in shekels only, saved with the amounts it was
// opened with, at its rate and in its currency: it keeps its stored columns, so that saving it unchanged
// changes nothing. Any change writes it by the one rule.
bool keepsStoredShekels(CADORecordset& rs, const InvoiceRecord& r)
{
    int currency = 0;
    double rate = 0;
    rs.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), currency);
    rs.ReadDoubleField(QStringLiteral("Invoice_CurrencyValue"), rate);
    const DocumentAmounts stored = DocumentAmounts::Read(rs);
    if (currency != r.curr2Code || !stored.HoldsShekelsOnly(currency)
        || DocumentAmounts::DocumentRate(rate) != DocumentAmounts::DocumentRate(r.rate))
        return false;
    const DocumentAmounts::Own own = stored.OwnAmounts(currency, rate);
    const int c = own.net.Currency();
    return own.net == Money::FromDouble(r.net, c) && own.vat == Money::FromDouble(r.vat, c)
        && own.total == Money::FromDouble(r.total, c);
}

QList<long> readCodes(DbOperation& db, const QString& sql, bool* ok)
{
    QList<long> codes;
    CADORecordset rs;
    *ok = db.QueryQuiet(rs, sql);
    for (; *ok && !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        rs.ReadLongField(rs.GetFieldName(0), code);
        codes << code;
    }
    return codes;
}
}

CInvoiceStore::CInvoiceStore(const DocumentListKind& kind)
    : m_kind(kind)
{
}

// ---- Numbers and lookups ----

int CInvoiceStore::GetNumberOffset(const DocumentListKind& kind)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(
            rs, QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = ?"), { kind.firstNumberKey }))
        return 0;
    if (rs.IsEOF())
        return 0;
    long first = 0;
    rs.ReadLongField(QStringLiteral("Value_LngValue"), first);
    return int(first - 1);
}

bool CInvoiceStore::GetCustomerCurrency(int customerCode, int& currencyCode, QString& currencyName, int& abroad)
{
    DbOperation db;
    CADORecordset rs;
    const QString sql = customerCode != 0
        ? QStringLiteral("SELECT TblCustomer.Customer_Code, TblCustomer.Customer_IsAbroad, TblCurrency.Currency_Name, "
                         "TblCurrency.Currency_Code FROM TblCustomer INNER JOIN TblCurrency ON ")
            + DocumentAmounts::CurrencySql(QStringLiteral("TblCustomer.Customer_CurrencyCode"))
            + QStringLiteral(" = TblCurrency.Currency_Code WHERE TblCustomer.Customer_Code = ")
            + IntToText(customerCode)
        : QStringLiteral("SELECT TblCurrency.Currency_Name, 0 AS Customer_IsAbroad, TblCurrency.Currency_Code FROM "
                         "TblCurrency WHERE Currency_Code = 1");
    if (!db.Open() || !db.Query(rs, sql))
        return false;
    if (!rs.IsEOF()) {
        int isAbroad = 0;
        rs.ReadIntField(QStringLiteral("Currency_Code"), currencyCode);
        rs.ReadTextField(QStringLiteral("Currency_Name"), currencyName);
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), isAbroad);
        abroad = isAbroad != 0 ? 1 : 0;
    }
    return true;
}

double CInvoiceStore::GetVatPercent()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(
            rs, QStringLiteral("SELECT TblValue.Value_SngValue FROM TblValue WHERE TblValue.Value_Desc='VAT'")))
        return 0;
    double vat = 0;
    if (!rs.IsEOF())
        rs.ReadDoubleField(QStringLiteral("Value_SngValue"), vat);
    return vat;
}

long CInvoiceStore::GetDefaultStatus(int which)
{
    DbOperation db;
    return db.Open() ? GetDefaultStatus(db, which) : 0;
}

long CInvoiceStore::GetDefaultStatus(DbOperation& db, int which)
{
    CADORecordset rs;
    if (!db.Query(
            rs, QStringLiteral("SELECT Status_Code FROM TblInvoiceStatus WHERE Status_Default = ") + IntToText(which)))
        return 0;
    long code = 1;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
    return code;
}

long CInvoiceStore::GetPaidStatus(QString& name)
{
    DbOperation db;
    return db.Open() ? GetPaidStatus(db, name) : 0;
}

long CInvoiceStore::GetPaidStatus(DbOperation& db, QString& name)
{
    CADORecordset rs;
    if (!db.Query(
            rs, QStringLiteral("SELECT Status_Code, Status_Name FROM TblInvoiceStatus WHERE Status_Default = 2;")))
        return 0;
    long code = 0;
    if (!rs.IsEOF()) {
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
        rs.ReadTextField(QStringLiteral("Status_Name"), name);
    }
    return code;
}

long CInvoiceStore::GetCancelledStatusCode()
{
    DbOperation db;
    return db.Open() ? GetCancelledStatusCode(db) : 0;
}

long CInvoiceStore::GetCancelledStatusCode(DbOperation& db)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT TblInvoiceStatus.Status_Code FROM TblInvoiceStatus WHERE "
                           "TblInvoiceStatus.Status_Name = ?"),
            { kCancelledName }))
        return 0;
    long code = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Status_Code"), code);
    return code;
}

QString CInvoiceStore::LoadDefaultComment(const QString& table)
{
    DbOperation db;
    return db.Open() ? LoadDefaultComment(db, table) : QString();
}

QString CInvoiceStore::LoadDefaultComment(DbOperation& db, const QString& table)
{
    QString key = QStringLiteral("InvoiceComment");
    if (table != QLatin1String("TblInvoice") && table != QLatin1String("TblInvoiceDeal")
        && DocumentKinds::Current(db).secondDoc)
        key = QStringLiteral("ReceiptComment");
    CADORecordset rs;
    if (!db.Query(
            rs, QStringLiteral("SELECT TblValue.Value_StrValue FROM TblValue WHERE TblValue.Value_Desc = ?"), { key }))
        return {};
    QString comment;
    if (!rs.IsEOF())
        rs.ReadTextField(QStringLiteral("Value_StrValue"), comment);
    return comment;
}

bool CInvoiceStore::UpdateCustomerDueInvoices(DbOperation& db, long customerCode)
{
    const QString customer = LongToText(customerCode);
    return db.Execute(
        QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = (SELECT Count(TblInvoice.Invoice_Code) "
                       "FROM TblInvoice INNER JOIN TblInvoiceStatus ON TblInvoice.Invoice_StatusCode = "
                       "TblInvoiceStatus.Status_Code WHERE TblInvoiceStatus.Status_IsOpen = 1 AND "
                       "TblInvoice.Invoice_CustomerCode = ")
        + customer + QStringLiteral(") WHERE Customer_Code = ") + customer);
}

void CInvoiceStore::UpdateCustomerDueInvoices(long customerCode)
{
    DbOperation db;
    if (db.Open() && !UpdateCustomerDueInvoices(db, customerCode))
        db.ShowRecordError();
}

long CInvoiceStore::GetMaxCode() const
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.Query(rs, QStringLiteral("SELECT max(Invoice_Code) as Max_Code FROM ") + m_kind.table))
        return 0;
    long code = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Max_Code"), code);
    return code;
}

// ---- Loading ----

double CInvoiceStore::StoredShekelTotal(long code) const
{
    DbOperation db;
    return db.Open() ? db.Scalar(QStringLiteral("SELECT Invoice_WithVat FROM ") + m_kind.table
                                 + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(code),
                             {}, 0)
                           .toDouble()
                     : 0;
}

bool CInvoiceStore::PrintsInEnglish(long code) const
{
    DbOperation db;
    return db.Open()
        && db.Scalar(QStringLiteral("SELECT TblCustomer.Customer_IsAbroad <> 0 AND Nz(d.Invoice_VatValue, 0) = 0 FROM "
                                    "%1 AS d INNER JOIN TblCustomer ON d.Invoice_CustomerCode = "
                                    "TblCustomer.Customer_Code WHERE d.Invoice_Code = ")
                         .arg(m_kind.table)
                     + LongToText(code),
                 {}, 0)
               .toInt()
        != 0;
}

bool CInvoiceStore::LoadInvoice(long code, InvoiceRecord& r) const
{
    CWaitCursor wait;
    const QString& t = m_kind.table;
    QString links;
    if (m_kind.IsDeal())
        links = QStringLiteral(", TblInvoiceDeal.Invoice_TaxInvoiceCode AS TaxInvoiceCode, "
                               "TblInvoiceDeal.Invoice_RecCode AS RecInvoiceCode");
    else if (m_kind.IsTax())
        links = QStringLiteral(", TblInvoice.Invoice_RecCode");
    // "Curr1Name" names the home-currency amounts: the home currency, whatever first-currency code the
    // document holds. "Curr2Name" names the document's own currency (a second currency of 0 is the home one).
    const QString sql
        = QStringLiteral("SELECT %1.*, TblCurrency1.Currency_Name AS Curr1Name, TblCurrency2.Currency_Name "
                         "AS Curr2Name, TblCustomer.Customer_IsAbroad%2 FROM ((%1 INNER JOIN TblCustomer ON "
                         "%1.Invoice_CustomerCode = TblCustomer.Customer_Code) LEFT JOIN TblCurrency AS "
                         "TblCurrency1 ON TblCurrency1.Currency_Code = %3) LEFT JOIN "
                         "TblCurrency AS TblCurrency2 ON %4 = TblCurrency2.Currency_Code "
                         "WHERE %1.Invoice_Code = ")
              .arg(t, links, DocumentAmounts::ShekelCurrencySql(), DocumentAmounts::OwnCurrencySql(t + u'.'))
        + LongToText(code);
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !readVersion(db, code, r.version) || !db.Query(rs, sql))
        return false;
    if (!rs.IsEOF()) {
        auto readInt = [&rs](const char* column, int& value) { rs.ReadIntField(QLatin1String(column), value); };
        auto readDouble
            = [&rs](const char* column, double& value) { rs.ReadDoubleField(QLatin1String(column), value); };
        rs.ReadTextField(QStringLiteral("Invoice_Desc"), r.subject);
        readInt("Invoice_CustomerCode", r.customerCode);
        rs.ReadDateField(QStringLiteral("Invoice_IssueDate"), r.issue);
        rs.ReadDateField(QStringLiteral("Invoice_DueDate"), r.due);
        readInt("Invoice_StatusCode", r.statusCode);
        readInt("Invoice_Curr1_Code", r.curr1Code);
        readInt("Invoice_Curr2_Code", r.curr2Code);
        readInt("Invoice_ExtraSum_Type", r.extraType);
        rs.ReadTextField(QStringLiteral("Invoice_Comment"), r.comment);
        readDouble("Invoice_CurrencyValue", r.rate);
        rs.ReadTextField(QStringLiteral("Invoice_ExtraSum_Desc"), r.extraDesc);
        readDouble("Invoice_ExtraSum_Cost", r.extraSum);
        readInt("Invoice_Printed", r.printed);
        readDouble("Invoice_VatValue", r.vatRate);
        readDouble("Invoice_DiscountPercent", r.discountPercent);
        rs.ReadTextField(QStringLiteral("Curr1Name"), r.curr1Name);
        rs.ReadTextField(QStringLiteral("Curr2Name"), r.curr2Name);
        readInt("Invoice_UseCurr", r.useCurr);
        int abroad = 0, archived = 0;
        readInt("Customer_IsAbroad", abroad);
        r.abroad = abroad != 0 ? 1 : 0;
        readInt("Invoice_LastRateUpdate", r.lastRateUpdate);
        readInt("Invoice_DealTypeCode", r.dealTypeCode);
        readInt("Invoice_Archived", archived);
        r.archived = archived != 0 ? 1 : 0;
        if (m_kind.IsDeal()) {
            rs.ReadLongField(QStringLiteral("TaxInvoiceCode"), r.taxInvoiceCode);
            rs.ReadLongField(QStringLiteral("RecInvoiceCode"), r.recCode);
        } else if (m_kind.IsTax()) {
            rs.ReadLongField(QStringLiteral("Invoice_RecCode"), r.recCode);
        }
        // The own amounts by the one rule (also of a document that holds shekels only); the total in
        // shekels as stored, the figure the customer and the books have.
        const DocumentAmounts stored = DocumentAmounts::Read(rs);
        const DocumentAmounts::Own own = stored.OwnAmounts(r.curr2Code, r.rate);
        r.net = own.net.ToDouble();
        r.vat = own.vat.ToDouble();
        r.total = own.total.ToDouble();
        r.totalNis = DocumentAmounts::IsForeign(r.curr2Code) ? stored.withVat1 : stored.finalCost2;
    }
    rs.CloseRecordset();
    return loadLinks(db, code, r);
}

// The document's row and its works, as its dialog is opened with them.
bool CInvoiceStore::readVersion(DbOperation& db, long code, RecordVersion& version) const
{
    version.AddRow(m_kind.table, QStringLiteral("Invoice_Code"), code);
    version.AddRows(QStringLiteral("SELECT InvoiceWork_WorkCode FROM ") + m_kind.linkTable
        + QStringLiteral(" WHERE InvoiceWork_InvoiceCode = ") + LongToText(code)
        + QStringLiteral(" ORDER BY InvoiceWork_WorkCode"));
    return version.Read(db);
}

// The documents this one is linked with, as codes and shown numbers.
bool CInvoiceStore::loadLinks(DbOperation& db, long code, InvoiceRecord& r) const
{
    if (m_kind.IsDeal())
        return true;
    auto collect = [&db](const QString& sql, int offset, QString& codes, QString& numbers, long* firstRec) {
        CADORecordset rs;
        if (!db.Query(rs, sql))
            return false;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            long linked = 0, rec = 0;
            rs.ReadLongField(QStringLiteral("Invoice_Code"), linked);
            const QString sep = codes.isEmpty() ? QString() : QStringLiteral(",");
            codes += sep + LongToText(linked);
            numbers += sep + LongToText(linked + offset);
            if (firstRec && *firstRec == 0 && rs.ReadLongField(QStringLiteral("Invoice_RecCode"), rec))
                *firstRec = rec;
        }
        return true;
    };
    const QString n = LongToText(code);
    if (m_kind.IsTax())
        return collect(QStringLiteral("SELECT Invoice_Code, Invoice_RecCode FROM TblInvoiceDeal WHERE "
                                      "Invoice_TaxInvoiceCode = ")
                + n,
            GetNumberOffset(DocumentListKind::Deal()), r.dealCodes, r.dealNumbers, &r.recCode);
    return collect(
               QStringLiteral("SELECT TblInvoice.Invoice_Code FROM TblInvoice WHERE TblInvoice.Invoice_RecCode = ") + n,
               GetNumberOffset(DocumentListKind::Tax()), r.taxCodes, r.taxNumbers, nullptr)
        && collect(QStringLiteral("SELECT TblInvoiceDeal.Invoice_Code FROM TblInvoiceDeal WHERE "
                                  "TblInvoiceDeal.Invoice_RecCode = ")
                + n,
            GetNumberOffset(DocumentListKind::Deal()), r.dealCodes, r.dealNumbers, nullptr);
}

// ---- Saving ----

long CInvoiceStore::SaveInvoice(const InvoiceRecord& r, bool isNew, bool cancel) const
{
    CWaitCursor wait;
    const QString payCodes = CleanCodeList(r.payCodes);
    DbOperation db;
    if (!db.Open())
        return 0;
    if (!db.BeginTransaction())
        return failWrite(db);
    if (!isNew && !r.version.StillAsRead(db))
        return 0;
    if (!cancel && !dateInOrder(db, r, isNew))
        return 0;
    CADORecordset rs;
    if (!db.OpenForSave(rs, m_kind.table, QStringLiteral("Invoice_Code"), isNew ? 0 : r.code))
        return failWrite(db);
    int oldStatus = 0, wasPrinted = 0, oldCurrency = 0;
    long paidBy = 0;
    if (!isNew) {
        rs.ReadIntField(QStringLiteral("Invoice_StatusCode"), oldStatus);
        rs.ReadIntField(QStringLiteral("Invoice_Printed"), wasPrinted);
        rs.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), oldCurrency);
        if (m_kind.IsTax())
            rs.ReadLongField(QStringLiteral("Invoice_RecCode"), paidBy);
    }
    // An original printed now never unpays a tax invoice that is paid as stored now (by a receipt, or
    // marked paid), whatever the dialog was opened with.
    int status = r.statusCode;
    if (m_kind.IsTax() && r.printingOriginal && !isNew) {
        QString paidName;
        const long paid = GetPaidStatus(db, paidName);
        if (db.Database().TransactionSpoiled())
            return failWrite(db);
        if (paidBy != 0 || (paid != 0 && oldStatus == paid))
            status = oldStatus;
    }

    rs.WriteTextField(QStringLiteral("Invoice_Desc"), r.subject);
    rs.WriteLongField(QStringLiteral("Invoice_CustomerCode"), r.customerCode);
    rs.WriteDateField(QStringLiteral("Invoice_IssueDate"), r.issue);
    rs.WriteDateField(QStringLiteral("Invoice_DueDate"), r.due);
    rs.WriteLongField(QStringLiteral("Invoice_StatusCode"), status);
    rs.WriteLongField(QStringLiteral("Invoice_Curr1_Code"), r.curr1Code);
    rs.WriteLongField(QStringLiteral("Invoice_Curr2_Code"), r.curr2Code);
    rs.WriteTextField(QStringLiteral("Invoice_Comment"), r.comment);
    rs.WriteTextField(QStringLiteral("Invoice_ExtraSum_Desc"), r.extraDesc);
    rs.WriteDoubleField(QStringLiteral("Invoice_ExtraSum_Cost"), r.extraSum);
    rs.WriteIntField(QStringLiteral("Invoice_Printed"), r.printed);
    rs.WriteDoubleField(QStringLiteral("Invoice_VatValue"), r.vatRate);
    rs.WriteIntField(QStringLiteral("Invoice_ExtraSum_Type"), r.extraType);
    rs.WriteDoubleField(QStringLiteral("Invoice_DiscountPercent"), r.discountPercent);
    rs.WriteIntField(QStringLiteral("Invoice_UseCurr"), r.useCurr);
    rs.WriteLongField(QStringLiteral("Invoice_LastRateUpdate"), r.lastRateUpdate);
    rs.WriteLongField(QStringLiteral("Invoice_DealTypeCode"), r.dealTypeCode);
    if (r.archived != 0)
        rs.WriteIntField(QStringLiteral("Invoice_Archived"), 1);
    else if (r.archiveChanged != 0)
        rs.WriteIntField(QStringLiteral("Invoice_Archived"), 0);
    // A printed document is final: a copy printed, or a status saved, leaves the amounts it was printed
    // with. Any other save stores them by the one rule, from the amounts in the document's own currency.
    const bool foreign = DocumentAmounts::IsForeign(r.curr2Code);
    const bool amountsFinal = wasPrinted != 0 || (!isNew && keepsStoredShekels(rs, r));
    if (!amountsFinal) {
        DocumentAmounts::FromOwn(r.net, r.vat, r.total, r.rate, foreign).WriteTo(rs);
        rs.WriteDoubleField(QStringLiteral("Invoice_CurrencyValue"), foreign ? r.rate : 0);
    }
    const long code = long(db.FinishSave(rs, QStringLiteral("Invoice_Code")));
    if (code == 0) {
        db.Rollback();
        return 0;
    }
    rs.CloseRecordset();

    // Works it held in its currency as stored stay, also those another version put there in another one.
    const bool sameCurrency
        = !isNew && DocumentAmounts::OwnCurrency(oldCurrency) == DocumentAmounts::OwnCurrency(r.curr2Code);
    // A document cancelled before keeps the works it held, also those another document bills by now.
    const bool wasCancelled = !isNew && oldStatus != 0 && oldStatus == LiveWorkLinks::CancelledStatus(db);
    Outcome links = wasCancelled ? Outcome::Done : replaceWorkLinks(db, code, r.workCodes, r.curr2Code, sameCurrency);
    // A cancelled receipt keeps its payments, the record of what was paid, whichever way it was cancelled.
    if (links == Outcome::Done && m_kind.IsReceipt() && !cancel)
        links = attachPaymentsIn(db, code, payCodes, r.provisionalKey, !r.payCodes.isEmpty());
    if (links == Outcome::Refused) {
        db.Rollback();
        return 0;
    }
    if (links == Outcome::Failed)
        return failWrite(db);
    // Only a rate the user typed or downloaded becomes the currency's current rate; reopening and
    // saving an old document leaves today's rate alone.
    if (foreign && !amountsFinal && r.rateChanged
        && !db.Execute(QStringLiteral("UPDATE TblCurrency SET Currency_ToShekel =") + FloatToText(r.rate, 2)
            + QStringLiteral(" WHERE Currency_Code = ") + IntToText(r.curr2Code)))
        return failWrite(db);
    if (cancel && !cancelIn(db, LongToText(code), status))
        return failWrite(db);
    if (m_kind.IsTax() && (isNew || cancel || oldStatus != status) && !UpdateCustomerDueInvoices(db, r.customerCode))
        return failWrite(db);
    if (!db.Commit())
        return failWrite(db);
    return code;
}

// Documents of a kind are numbered in the order of their days: asked again here, since another PC may have saved a
// later day since the form looked. A cancelled document is not checked, nor one printed before (its day is final).
bool CInvoiceStore::dateInOrder(DbOperation& db, const InvoiceRecord& r, bool isNew) const
{
    const long cancelled = GetCancelledStatusCode(db);
    if (r.statusCode == cancelled
        || (!isNew
            && db.Scalar(QStringLiteral("SELECT Invoice_Printed FROM ") + m_kind.table
                         + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(r.code),
                     {}, 0)
                    .toInt()
                != 0))
        return true;
    return DocumentSaveChecks::DateInOrder(db, m_kind.table, cancelled, isNew ? 0 : r.code, r.issue.date());
}

// The document's works are those listed in its dialog. A work that another document of the kind bills
// already (another program saved or issued it meanwhile) refuses the save: this is checked in the save's
// transaction, as the dialog's own check could not. So does a work the document takes in another currency
// than its own (a work whose currency was changed meanwhile, or a document whose customer, and with it its
// currency, was changed): its amount cannot be added to the others. With keepLinked the works the document
// holds already are not asked again.
CInvoiceStore::Outcome CInvoiceStore::replaceWorkLinks(
    DbOperation& db, long code, const QString& workCodes, int currency, bool keepLinked) const
{
    if (workCodes.isEmpty())
        return Outcome::Done;
    const QString works = CleanCodeList(workCodes);
    if (works.isEmpty() && workCodes.trimmed() != QLatin1String("0"))
        return Outcome::Failed; // not a code list
    const QString n = LongToText(code);
    CADORecordset rs;
    if (!works.isEmpty()) {
        if (!db.QueryQuiet(rs,
                QStringLiteral("SELECT InvoiceWork_WorkCode FROM ") + m_kind.linkTable
                    + QStringLiteral(" WHERE InvoiceWork_InvoiceCode <> ") + n + QStringLiteral(" AND ")
                    + LiveWorkLinks::Live(
                        m_kind.table, QStringLiteral("InvoiceWork_InvoiceCode"), LiveWorkLinks::CancelledStatus(db))
                    + QStringLiteral(" AND InvoiceWork_WorkCode") + in(works)))
            return Outcome::Failed;
        if (!rs.IsEOF()) {
            db.Refuse(kWorksElsewhere);
            return Outcome::Refused;
        }
        rs.CloseRecordset();
        const QString taken = !keepLinked
            ? works
            : QStringLiteral("SELECT Work_Code FROM TblWork WHERE Work_Code IN (%1) AND "
                             "Work_Code NOT IN (SELECT InvoiceWork_WorkCode FROM %2 WHERE "
                             "InvoiceWork_InvoiceCode = %3)")
                  .arg(works, m_kind.linkTable, n);
        QStringList others;
        switch (CWorkCurrency::InCurrency(db, taken, currency, &others)) {
        case CWorkCurrency::Fit::Same:
            break;
        case CWorkCurrency::Fit::Other:
            db.Refuse(CWorkCurrency::Refusal(db, others, currency, DocumentWord(m_kind.Kind()),
                QStringLiteral("לא ניתן לשמור את ה") + DocumentWord(m_kind.Kind()) + u'.'));
            return Outcome::Refused;
        case CWorkCurrency::Fit::Failed:
            return Outcome::Failed;
        }
    }
    if (!db.Execute(QStringLiteral("DELETE FROM ") + m_kind.linkTable
            + QStringLiteral(" WHERE InvoiceWork_InvoiceCode = ") + n))
        return Outcome::Failed;
    for (const QString& work : works.split(u',', Qt::SkipEmptyParts))
        if (work.toLongLong() != 0
            && !db.Execute(QStringLiteral("INSERT INTO ") + m_kind.linkTable
                + QStringLiteral("(InvoiceWork_WorkCode, InvoiceWork_InvoiceCode) VALUES(") + work + u',' + n + u')'))
            return Outcome::Failed;
    return Outcome::Done;
}

// The receipt's payments are those listed in its dialog, each either the receipt's already or one
// entered while the receipt was new, under its run's key. That is checked here, in the save's
// transaction: a listed payment that is neither any more (another program removed it, or gave it to
// another receipt) refuses the save. The receipt's other payments go, and so does what is left of the
// run's; the provisional payments of other runs are never touched.
CInvoiceStore::Outcome CInvoiceStore::attachPaymentsIn(
    DbOperation& db, long code, const QString& payCodes, qint64 provisionalKey, bool listGiven)
{
    if (!listGiven)
        return Outcome::Done;
    const QString n = LongToText(code);
    const QString run = LongToText(provisionalKey);
    const bool hasRun = provisionalKey < 0;
    const QString listed = payCodes.isEmpty() ? QStringLiteral("0") : payCodes;
    QSet<qint64> codes;
    for (const QString& piece : payCodes.split(u',', Qt::SkipEmptyParts))
        if (piece.toLongLong() != 0)
            codes.insert(piece.toLongLong());
    CADORecordset rs;
    if (!db.QueryQuiet(rs,
            QStringLiteral("SELECT count(*) AS Owned FROM TblPay WHERE Pay_Code") + in(listed)
                + QStringLiteral(" AND ((Pay_Provisional = 0 AND Pay_InvoiceCode = ") + n + u')'
                + (hasRun ? QStringLiteral(" OR (Pay_Provisional <> 0 AND Pay_InvoiceCode = ") + run + u')' : QString())
                + u')'))
        return Outcome::Failed;
    long owned = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Owned"), owned);
    rs.CloseRecordset();
    if (owned != codes.size()) {
        db.Refuse(kPaymentsGone);
        return Outcome::Refused;
    }
    const bool done = db.Execute(QStringLiteral("DELETE FROM TblPay WHERE Pay_InvoiceCode = ") + n
                          + QStringLiteral(" AND Pay_Provisional = 0 AND Pay_Code NOT") + in(listed))
        && (!hasRun
            || (db.Execute(QStringLiteral("UPDATE TblPay SET Pay_InvoiceCode = ") + n
                    + QStringLiteral(", Pay_Provisional = 0 WHERE Pay_Provisional <> 0 AND Pay_InvoiceCode = ") + run
                    + QStringLiteral(" AND Pay_Code") + in(listed))
                && db.Execute(
                    QStringLiteral("DELETE FROM TblPay WHERE Pay_Provisional <> 0 AND Pay_InvoiceCode = ") + run)));
    return done ? Outcome::Done : Outcome::Failed;
}

bool CInvoiceStore::UpdateWorksVat(long code) const
{
    DbOperation db;
    if (!db.Open())
        return false;
    // The works change, through the document's work links; a work that another printed or cancelled
    // document holds keeps what that document was issued with.
    return db.ExecuteOrWarn(
        QStringLiteral("UPDATE TblWork SET Work_VATValue = d.Invoice_VatValue, Work_CurrencyValue = "
                       "d.Invoice_CurrencyValue FROM %1 AS d INNER JOIN %2 AS l ON d.Invoice_Code = "
                       "l.InvoiceWork_InvoiceCode WHERE TblWork.Work_Code = l.InvoiceWork_WorkCode "
                       "AND d.Invoice_Code = %3 AND NOT %4")
            .arg(m_kind.table, m_kind.linkTable, LongToText(code),
                CIssuedWork::HeldSql(QStringLiteral("TblWork.Work_Code"), CDocumentRetotal::GetCancelledStatusCode(db),
                    m_kind.table, code)));
}

// ---- Cancelling ----

bool CInvoiceStore::CancelDocuments(const QString& codeList) const
{
    const QString codes = CleanCodeList(codeList);
    if (codes.isEmpty())
        return true; // nothing marked: nothing to cancel
    const long cancelled = GetCancelledStatusCode();
    DbOperation db;
    if (!db.Open())
        return false;
    if (!db.BeginTransaction() || !cancelIn(db, codes, cancelled) || !db.Commit()) {
        failWrite(db);
        return false;
    }
    return true;
}

// A cancelled document keeps its work links: its copy and its lines in the tax file still show the works it
// held, while its works are free for a new document of its kind (LiveWorkLinks). Its links to other
// documents and theirs to it are cleared, and kept as cleared links for the copies.
bool CInvoiceStore::cancelIn(DbOperation& db, const QString& codes, long cancelledStatus) const
{
    const QString x = LongToText(cancelledStatus);
    QStringList clear;
    for (const QString& column : m_kind.linkColumns) {
        if (!CClearedLinks::Keep(db, m_kind.table, column, QStringLiteral("Invoice_Code") + in(codes)))
            return false;
        clear << column + QStringLiteral(" = 0");
    }
    for (const BackLink& link : backLinksTo(m_kind))
        if (!CClearedLinks::Keep(
                db, QLatin1String(link.table), QLatin1String(link.column), QLatin1String(link.column) + in(codes)))
            return false;
    clear << QStringLiteral("Invoice_StatusCode = ") + x;
    if (!db.Execute(QStringLiteral("UPDATE ") + m_kind.table + QStringLiteral(" SET ")
            + clear.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Invoice_Code") + in(codes)))
        return false;

    // Customers whose open tax invoices change: those of cancelled tax invoices, and those whose tax
    // invoices a cancelled receipt had paid.
    bool ok = true;
    QList<long> customers;
    if (m_kind.IsTax())
        customers = readCodes(db,
            QStringLiteral("SELECT DISTINCT Invoice_CustomerCode FROM TblInvoice WHERE Invoice_Code") + in(codes), &ok);
    else if (m_kind.IsReceipt())
        customers = readCodes(db,
            QStringLiteral("SELECT DISTINCT Invoice_CustomerCode FROM TblInvoice WHERE Invoice_RecCode") + in(codes),
            &ok);
    if (!ok)
        return false;

    for (const BackLink& link : backLinksTo(m_kind))
        if (!db.Execute(QStringLiteral("UPDATE %1 SET %2 = 0%3 WHERE %2")
                            .arg(QLatin1String(link.table), QLatin1String(link.column), QLatin1String(link.alsoSet))
                + in(codes)))
            return false;
    // One reversal row per document, written the first time it is cancelled.
    if (!db.Execute(
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE Invoice_Code NOT IN (SELECT Invoice_Num "
                           "FROM %1 WHERE Invoice_Num IS NOT NULL) AND Invoice_Code")
                .arg(m_kind.reversalTable, reversalColumns(m_kind, false), reversalColumns(m_kind, true), m_kind.table)
            + in(codes) + QStringLiteral(" AND Invoice_StatusCode = ") + x))
        return false;
    for (long customer : customers)
        if (!UpdateCustomerDueInvoices(db, customer))
            return false;
    return true;
}
