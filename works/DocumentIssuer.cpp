/*
 * Turns a set of works into one billing document: a row in the table of its kind and a link row
 * for each work. IssueDocument runs the whole course in one transaction: it checks that the works
 * may still be billed, inserts the document, refreshes the customers' counters and commits. A step
 * that fails undoes everything before it. A refusal shows its own message, while other failures
 * after the transaction has begun get the general record error, so the two are kept apart
 * throughout.
 */
#include "works/DocumentIssuer.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/LiveWorkLinks.h"
#include "common/TextHelpers.h"
#include "platform/afx/Clock.h"
#include "platform/afx/Resources.h"
#include "resources/main/resource.h"
#include "works/WorkCurrency.h"
#include "works/WorkStore.h"

#include <QStringList>

namespace {
const QString kDeal = QStringLiteral("עס");
const QString kTax = QStringLiteral("מס");
const QString kReceipt = QStringLiteral("קב");
const QString kAlreadyIssued = QStringLiteral(
    "עבודה אחת או יותר כבר נכללת בחשבונית מסוג זה (ייתכן שהופקה בינתיים במחשב אחר), ולכן לא הופקה חשבונית נוספת.");
const QString kCancelledWorks = QStringLiteral("אין לבחור עבודות מבוטלות");

// Refused means the user has already been told why; Failed leaves the message to the caller.
enum class WorksState { Open, Refused, Failed };

// Whether works may still be billed by a document of the table: none is linked to one already that is not
// cancelled, and none is cancelled. Asked in the issue's own transaction, so that of two programs issuing the same
// works at once, the second finds them billed. A refusal undoes the transaction and shows its message.
WorksState worksStillOpen(DbOperation& db, const QString& table, const QString& list)
{
    struct Check {
        QString sql;
        QVariantList params;
        QString message;
    };
    // The checks run in this order and the first hit decides the message: a work both billed and
    // cancelled is reported as already billed.
    const Check checks[] = {
        { QStringLiteral("SELECT InvoiceWork_WorkCode FROM %1 WHERE InvoiceWork_WorkCode IN (%2)")
                .arg(LiveWorkLinks::Table(table, LiveWorkLinks::CancelledStatus(db)), list),
            {}, kAlreadyIssued },
        { QStringLiteral("SELECT TblWork.Work_Code FROM TblWork INNER JOIN TblWorkStatus ON TblWork.Work_StatusCode = "
                         "TblWorkStatus.Status_Code WHERE TblWorkStatus.Status_Name = ? AND TblWork.Work_Code IN (%1)")
                .arg(list),
            { QStringLiteral("מבוטל") }, kCancelledWorks },
    };
    for (const Check& check : checks) {
        CADORecordset rs;
        if (!db.Query(rs, check.sql, check.params))
            return WorksState::Failed;
        // A single row is enough to refuse the whole set.
        if (!rs.IsEOF()) {
            db.Refuse(check.message);
            return WorksState::Refused;
        }
    }
    return WorksState::Open;
}

// What a document takes of its customer: the payment terms and whether the customer is abroad.
struct CustomerTerms {
    int terms = 0;
    bool abroad = false;
};

bool readCustomerTerms(DbOperation& db, long customer, CustomerTerms& terms)
{
    CADORecordset rs;
    // A missing customer row counts as a failure here, as no document can be made without its
    // terms.
    if (!db.Query(rs,
            QStringLiteral("SELECT Customer_Shotef, Customer_IsAbroad FROM TblCustomer WHERE Customer_Code=")
                + LongToText(customer))
        || rs.IsEOF())
        return false;
    int abroad = 0;
    rs.ReadIntField(QStringLiteral("Customer_Shotef"), terms.terms);
    rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), abroad);
    terms.abroad = abroad != 0;
    return true;
}

// The rate a document in the currency keeps, and the currency's name for the messages.
struct CurrencyRate {
    double rate = 0;
    QString name;
};

bool readCurrencyRate(DbOperation& db, long currency, CurrencyRate& result)
{
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Currency_ToShekel, Currency_Name FROM TblCurrency WHERE Currency_Code = ")
                + LongToText(currency)))
        return false;
    // The rate stays 0 and the name empty; the caller's HasRate check decides whether a document
    // is still possible.
    if (rs.IsEOF())
        return true; // no such currency: no rate
    rs.ReadDoubleField(QStringLiteral("Currency_ToShekel"), result.rate);
    rs.ReadTextField(QStringLiteral("Currency_Name"), result.name);
    // Passed through DocumentRate at once, so that the check, the amounts and the stored rate
    // start from the same number.
    result.rate = DocumentAmounts::DocumentRate(result.rate);
    return true;
}

// The one currency the works are in (a code of 1 or less is the home currency). Works in several
// currencies make no one document: the refusal names them and *refused is set.
bool worksCurrency(DbOperation& db, const QString& list, long& currency, bool* refused)
{
    const std::optional<QList<CWorkCurrency::Currency>> currencies = CWorkCurrency::Of(db, list);
    if (!currencies)
        return false;
    if (currencies->size() <= 1) {
        // When no currency is found the caller's preset, the home currency, stays.
        if (!currencies->isEmpty())
            currency = currencies->first().code;
        return true;
    }
    QStringList names;
    for (const CWorkCurrency::Currency& c : *currencies)
        names << c.name;
    db.Refuse(QStringLiteral("העבודות המסומנות של לקוח זה הן במטבעות שונים (%1), ולא ניתן להפיק מהן מסמך אחד. "
                             "יש לסמן יחד רק עבודות באותו מטבע. לא הופק מסמך.")
                  .arg(names.join(QStringLiteral(", "))));
    // Tells the caller that a message was shown; callers that do not need this may pass null.
    if (refused)
        *refused = true;
    return false;
}

QString defaultComment(DbOperation& db, const QString& table)
{
    // Receipts have a comment of their own only while secondDoc is set; otherwise they take the
    // invoice comment like the other kinds.
    const bool receipt = table == QLatin1String("TblInvoiceRec") && DocumentKinds::Current(db).secondDoc;
    return db
        .Scalar(QStringLiteral("SELECT TblValue.Value_StrValue FROM TblValue WHERE TblValue.Value_Desc = ?"),
            { receipt ? QStringLiteral("ReceiptComment") : QStringLiteral("InvoiceComment") }, QString())
        .toString();
}
}

// Positions other than 0 and 1 give the receipt, and KindOfTable likewise treats an unknown table
// as the receipt's.
IssuedKind CDocumentIssuer::KindAt(int position)
{
    switch (position) {
    case 0:
        return { QStringLiteral("TblInvoiceDeal"), QStringLiteral("TblInvoiceDealWork"), QStringLiteral("עסקה"),
            kDeal };
    case 1:
        return { QStringLiteral("TblInvoice"), QStringLiteral("TblInvoiceWork"), QStringLiteral("מס"), kTax };
    default:
        return { QStringLiteral("TblInvoiceRec"), QStringLiteral("TblInvoiceRecWork"), QStringLiteral("קבלה"),
            kReceipt };
    }
}

IssuedKind CDocumentIssuer::KindOfTable(const QString& table)
{
    if (table == QLatin1String("TblInvoiceDeal"))
        return KindAt(0);
    if (table == QLatin1String("TblInvoice"))
        return KindAt(1);
    return KindAt(2);
}

QString CDocumentIssuer::MergeDocumentMark(const QString& cell, const QString& mark)
{
    if (cell.contains(mark))
        return cell;
    // The text is rebuilt instead of appended to, so the marks keep the order deal, tax, receipt
    // whatever was issued first: adding "מס" to "עס קב" gives "עס מס קב". Other text in the cell
    // is not carried over.
    QString text;
    if (cell.contains(kDeal) || mark == kDeal)
        text += kDeal;
    if (cell.contains(kTax) || mark == kTax)
        text += u' ' + kTax;
    if (cell.contains(kReceipt) || mark == kReceipt)
        text += u' ' + kReceipt;
    return text;
}

// Returns 0 after a database failure. Passed on as workStatus, 0 leaves the works' status as it
// is.
long CDocumentIssuer::GetInvoicedWorkStatus(QString& name)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs, QStringLiteral("SELECT Status_Code, Status_Name FROM TblWorkStatus WHERE Status_Default = 2")))
        return 0;
    // Without a row marked 2 the code falls back to 1 and the name stays as the caller set it.
    if (rs.IsEOF())
        return 1;
    long code = 0;
    rs.ReadLongField(QStringLiteral("Status_Code"), code);
    rs.ReadTextField(QStringLiteral("Status_Name"), name);
    return code;
}

// Counts the open invoices afresh instead of adding one, so repeating the call does no harm. It
// runs on the caller's connection and therefore sees an invoice inserted earlier in the same
// transaction.
bool CDocumentIssuer::UpdateCustomerDueInvoices(DbOperation& db, long customer)
{
    const QString n = LongToText(customer);
    CADORecordset rs;
    if (!db.Query(rs,
            QStringLiteral("SELECT Count(TblInvoice.Invoice_Code) AS CountOfInvoice FROM TblInvoice INNER JOIN "
                           "TblInvoiceStatus ON TblInvoice.Invoice_StatusCode = TblInvoiceStatus.Status_Code WHERE "
                           "TblInvoiceStatus.Status_IsOpen = 1 AND TblInvoice.Invoice_CustomerCode = ")
                + n))
        return false;
    long count = 0;
    if (!rs.IsEOF())
        rs.ReadLongField(QStringLiteral("CountOfInvoice"), count);
    return db.Execute(QStringLiteral("UPDATE TblCustomer SET Customer_DueInvoices = ") + LongToText(count)
        + QStringLiteral(" WHERE Customer_Code = ") + n);
}

// Needs the caller's open transaction: a false return can leave a document row without its links,
// and newCode already set, so the caller has to roll back.
bool CDocumentIssuer::InsertDocumentFromWorks(
    DbOperation& db, const QString& table, long& newCode, const QList<long>& works, long workStatus, bool* refused)
{
    const QString list = CWorkStore::CodeList(works);
    if (list.isEmpty())
        return false;
    // Read back from the list, so that the link rows and the choice of description cover the same
    // works as the SQL conditions.
    const QList<long> codes = CWorkStore::ParseCodeList(list);
    const double vatPercent = DocumentAmounts::VatSetting(db);

    // The first work supplies the customer and, when it is the only one, the description; the
    // works passed should therefore belong to one customer.
    const QString first = LongToText(codes.first());
    const long customer
        = long(db.Scalar(QStringLiteral("SELECT Work_CustomerCode FROM TblWork WHERE Work_Code = ") + first, {}, 0)
                   .toLongLong());
    CustomerTerms terms;
    // 0 covers both a work without a row and one without a customer.
    if (customer == 0 || !readCustomerTerms(db, customer, terms))
        return false;
    // The document is in the currency its works' amounts are in, whatever the customer's currency is now.
    long own = Money::kHome;
    if (!worksCurrency(db, list, own, refused))
        return false;
    CurrencyRate currency;
    if (!readCurrencyRate(db, own, currency))
        return false;
    // A document in another currency is written in it at its rate; without a rate it cannot be.
    if (!DocumentAmounts::HasRate(int(own), currency.rate)) {
        db.Refuse(DocumentAmounts::MissingRateMessage(currency.name));
        if (refused)
            *refused = true;
        return false;
    }
    // Counted from today at midnight, so the time of day has no part in the due date.
    const QDateTime due = DueDateFromTerms(QDateTime(Clock::Today(), QTime(0, 0)), terms.terms);
    // Status 1 is used when no status is marked as the default.
    const long status
        = long(db.Scalar(QStringLiteral("SELECT Status_Code FROM TblInvoiceStatus WHERE Status_Default = 1"), {}, 1)
                   .toLongLong());
    const QString comment = defaultComment(db, table);

    // A customer abroad pays no VAT.
    const double documentVat = terms.abroad ? 0 : vatPercent;
    // The net sum: a price that includes VAT counts without it.
    double net = 0;
    // Both percentages are passed because they differ for a customer abroad: the document's is 0,
    // while the setting stays as it is.
    if (!DocumentAmounts::WorksNet(db, QStringLiteral("FROM TblWork WHERE TblWork.Work_Code IN (") + list + u')',
            documentVat, vatPercent, net))
        return false;
    const DocumentAmounts a
        = DocumentAmounts::FromWorks(net, documentVat, currency.rate, DocumentAmounts::IsForeign(int(own)));

    // The values are bound by position, so they have to be added in the order of the question
    // marks: the description, if there is one, then the comment. A single work needs no
    // description value, since its own column is selected.
    QVariantList params;
    QString desc = QStringLiteral("TblWork.Work_Desc");
    if (codes.size() > 1) {
        desc = QStringLiteral("?");
        params << QStringLiteral("עבודות תרגום ועריכה");
    }
    params << comment;
    // The rate is stored as it was used (2 decimals), so that the document's figures stay the same
    // when it is saved or re-totalled later.
    const QString insert
        = QStringLiteral(
            "INSERT INTO %1 (Invoice_Desc, Invoice_CustomerCode, Invoice_IssueDate, Invoice_DueDate, "
            "Invoice_CurrencyValue, Invoice_FinalCost_Curr1, Invoice_VatValue, Invoice_Vat, Invoice_WithVat, "
            "Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, Invoice_WithVat_Curr2, Invoice_StatusCode, "
            "Invoice_Curr1_Code, Invoice_Curr2_Code, Invoice_Comment) SELECT %2, TblWork.Work_CustomerCode, Date(), "
            "%3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 1, %13, ? FROM TblWork INNER JOIN TblCustomer ON "
            "TblWork.Work_CustomerCode = TblCustomer.Customer_Code WHERE TblWork.Work_Code = %14")
              .arg(table, desc, SqlDate(due.date()), FloatToText(currency.rate, 2), FloatToText(a.finalCost1, 2),
                  FloatToText(documentVat, 2), FloatToText(a.vat1, 2), FloatToText(a.withVat1, 2),
                  FloatToText(a.finalCost2, 2))
              .arg(FloatToText(a.vat2, 2), FloatToText(a.withVat2, 2), LongToText(status), LongToText(own), first);
    // The SELECT is limited to the first work, so several works still make one document row; the
    // sums in it were computed over the whole list. The first arg call fills %1 to %9 and the
    // second %10 to %14, so a new placeholder means renumbering both.
    if (!db.Execute(insert, params))
        return false;
    // Has to be read before the link rows are inserted, as a later insert could change the last
    // identity. A result of 0 is treated as a failed insert.
    newCode = long(db.LastIdentity());
    if (newCode == 0)
        return false;
    // A workStatus of 0 means the works keep their status.
    if (workStatus != 0
        && !db.Execute(QStringLiteral("UPDATE TblWork SET Work_StatusCode = ") + LongToText(workStatus)
            + QStringLiteral(" WHERE Work_Code IN (") + list + u')'))
        return false;
    // The link table's name is the document table's with "Work" added, as in KindAt: TblInvoice
    // gives TblInvoiceWork. These rows are what makes a later issue of the same works find them
    // billed.
    for (long work : codes)
        if (!db.Execute(
                QStringLiteral("INSERT INTO %1Work(InvoiceWork_WorkCode, InvoiceWork_InvoiceCode) VALUES(%2,%3)")
                    .arg(table, LongToText(work), LongToText(newCode))))
            return false;
    return true;
}

// Returns the new document's code, or 0 when the list is empty, the issue was refused or the
// database failed; in each case no document remains.
long CDocumentIssuer::IssueDocument(const QString& table, const QList<long>& works, long workStatus)
{
    const QString list = CWorkStore::CodeList(works);
    if (list.isEmpty())
        return 0;
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    const WorksState state = worksStillOpen(db, table, list);
    // worksStillOpen has already shown the reason, so the general error message is left out.
    if (state == WorksState::Refused) {
        db.Rollback();
        return 0;
    }
    long code = 0;
    bool refused = false;
    const QList<long> customers = CWorkStore::CustomersOfWorks(db, works);
    // After a failed check the insert is skipped, and the flow goes on to the rollback and the
    // error message below.
    bool ok = state == WorksState::Open && InsertDocumentFromWorks(db, table, code, works, workStatus, &refused);
    // Once ok is false the remaining updates are skipped.
    for (long customer : customers)
        ok = ok && UpdateCustomerDueInvoices(db, customer);
    // The commit comes last, so the document, the works' status and both customer counters are
    // stored together or not at all.
    ok = ok && CWorkStore::UpdateCustomerOpenWorks(db, customers) && db.Commit();
    if (!ok) {
        db.Rollback();
        // InsertDocumentFromWorks sets this for mixed currencies or a missing rate, whose messages
        // the user has already seen.
        if (!refused)
            db.ShowRecordError();
        return 0;
    }
    return code;
}
