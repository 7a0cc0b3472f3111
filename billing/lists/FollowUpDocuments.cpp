#include "billing/lists/FollowUpDocuments.h"

#include "billing/lists/FollowUpAmounts.h"
#include "billing/lists/InvoiceStore.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/LiveWorkLinks.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <utility>

namespace {
const QString kOneCustomer = QStringLiteral("יש לבחור חשבוניות של לקוח אחד בלבד.");
const QString kDealDone
    = QStringLiteral("קיימת כבר חשבונית מהסוג שבחרת שכוללת את העבודות בחשבונית העסקה. לא תיווצר כעת חשבונית נוספת.");
const QString kReceiptDone = QStringLiteral("לחשבונית זו יש כבר קבלה, לא תיווצר קבלה נוספת.");
const QString kWorksInReceipt = QStringLiteral("עבודה אחת או יותר נמצאות כבר בקבלה אחרת, לא ניתן ליצור את הקבלה.");

QString in(const QString& codes)
{
    return QStringLiteral(" IN (") + codes + u')';
}

// The source whose header the new document takes: the first of the list, the topmost marked row in the
// list's order as the user sees it (newest first, or as a header click sorted it). Its figures come from
// all the sources alike, whatever their order.
QString topmostCode(const QString& codes)
{
    return codes.section(u',', 0, 0);
}

// A check that must find no row: Ok when none came; a row undoes the transaction and shows the message (Refused),
// a failure 61446.
CFollowUpDocuments::Check noRow(DbOperation& db, const QString& sql, const QString& message)
{
    CADORecordset rs;
    if (!db.Query(rs, sql))
        return CFollowUpDocuments::Check::Failed;
    if (rs.IsEOF())
        return CFollowUpDocuments::Check::Ok;
    db.Refuse(message);
    return CFollowUpDocuments::Check::Refused;
}

// A row when the sources take more than one value of the column (or expression).
QString moreThanOne(const DocumentListKind& source, const QString& codes, const QString& column)
{
    return QStringLiteral("SELECT Distinct_Values FROM (SELECT count(DISTINCT %1) AS Distinct_Values FROM ").arg(column)
        + source.table + QStringLiteral(" WHERE Invoice_Code") + in(codes)
        + QStringLiteral(") WHERE Distinct_Values > 1");
}

QString currencyRefusal(const DocumentListKind& target)
{
    return QStringLiteral("לא ניתן להפיק ") + FollowUpName(target.Kind())
        + QStringLiteral(" לחשבוניות אלה, הן מבוססות על סוגי מטבע שונים.");
}

// What every follow-up document refuses: a cancelled source, and a source already followed up by a
// document of the target kind (directly, or through works already billed by such a document that is not
// cancelled). Run in
// the follow-up's own transaction, so that of two programs following up the same documents at once,
// the second finds them followed up.
CFollowUpDocuments::Check sourcesAreOpen(DbOperation& db, const DocumentListKind& source,
    const DocumentListKind& target, const QString& codes, const QString& backLink, const QString& worksSql,
    const QString& worksMessage)
{
    const long cancelled = CInvoiceStore::GetCancelledStatusCode(db);
    if (db.Database().TransactionSpoiled())
        return CFollowUpDocuments::Check::Failed;
    const QString sources = QStringLiteral("SELECT Invoice_Code FROM ") + source.table
        + QStringLiteral(" WHERE Invoice_Code") + in(codes);
    const std::pair<QString, QString> checks[] = {
        { sources + QStringLiteral(" AND Invoice_StatusCode = ") + LongToText(cancelled),
            CancelledSourceRefusal(target.Kind()) },
        { sources + QStringLiteral(" AND ") + backLink + QStringLiteral(" <> 0"),
            source.IsDeal() ? kDealDone : kReceiptDone },
        { worksSql, worksMessage },
        // The sources still make one document: another program may have changed a source's customer or
        // currency since the list checked them, and the new document would then be two.
        { moreThanOne(source, codes, QStringLiteral("Invoice_CustomerCode")), kOneCustomer },
        { moreThanOne(source, codes, DocumentAmounts::OwnCurrencySql()), currencyRefusal(target) },
    };
    for (const auto& [sql, message] : checks)
        if (const CFollowUpDocuments::Check check = noRow(db, sql, message); check != CFollowUpDocuments::Check::Ok)
            return check;
    return CFollowUpDocuments::Check::Ok;
}

long readCustomer(DbOperation& db, const DocumentListKind& source, const QString& codes)
{
    long customer = 0;
    CADORecordset rs;
    if (db.QueryQuiet(rs,
            QStringLiteral("SELECT Invoice_CustomerCode FROM ") + source.table + QStringLiteral(" WHERE Invoice_Code")
                + in(codes))
        && !rs.IsEOF())
        rs.ReadLongField(QStringLiteral("Invoice_CustomerCode"), customer);
    return customer;
}

// Whether the follow-up goes ahead after its checks; a refusal (its message shown) or a failure
// (61446, once) writes nothing.
bool goesAhead(DbOperation& db, CFollowUpDocuments::Check check)
{
    if (check == CFollowUpDocuments::Check::Ok)
        return true;
    db.Rollback();
    if (check == CFollowUpDocuments::Check::Failed)
        db.ShowRecordError();
    return false;
}

// A refusal has shown its own message; any other failure shows 61446 once (not again after the
// failing step or the commit said so).
long finish(DbOperation& db, bool ok, long code, bool refused = false)
{
    if (ok && db.Commit())
        return code;
    db.Rollback();
    if (!refused)
        db.ShowRecordError();
    return 0;
}

// The new document's amounts and rate, from the sources as they stand in the transaction.
bool writeAmounts(DbOperation& db, const DocumentListKind& source, const QString& codes, const QString& table,
    long code, std::optional<double> vatPercent, QString* rateNote, bool* refused)
{
    const CFollowUpAmounts::Outcome outcome
        = CFollowUpAmounts::Write(db, source.table, codes, table, code, vatPercent, rateNote);
    *refused = outcome == CFollowUpAmounts::Outcome::Refused;
    return outcome == CFollowUpAmounts::Outcome::Written;
}

// The document stands: a note on the rate it took is the last word.
long told(long code, const QString& rateNote)
{
    if (code != 0 && !rateNote.isEmpty())
        ShowMessage(rateNote);
    return code;
}

// How many different values the column (or expression) takes over the marked documents; -1 on failure (shown).
int countDistinct(const DocumentListKind& source, const QString& codes, const QString& column)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT count(DISTINCT %1) AS Distinct_Values FROM ").arg(column) + source.table
                + QStringLiteral(" WHERE Invoice_Code") + in(codes)))
        return -1;
    int count = 0;
    rs.ReadIntField(QStringLiteral("Distinct_Values"), count);
    return count;
}

// The first and second currency of a follow-up document: the first is the currency of its home-currency
// columns, as in every new document; the second its sources' own currency.
QString newCurrencies()
{
    return IntToText(DocumentAmounts::kFirstCurrency) + QStringLiteral(", ") + DocumentAmounts::OwnCurrencySql();
}

// The sources make one document: one customer, one own currency, whatever first-currency codes they hold.
QString oneDocument()
{
    return QStringLiteral(" GROUP BY Invoice_CustomerCode, ") + DocumentAmounts::OwnCurrencySql();
}

CFollowUpDocuments::Check refuseAbove(int count, int most, const QString& message)
{
    if (count < 0)
        return CFollowUpDocuments::Check::Failed;
    if (count <= most)
        return CFollowUpDocuments::Check::Ok;
    ShowMessage(message);
    return CFollowUpDocuments::Check::Refused;
}
}

// By the customer's code: two customers of one name are still two customers.
CFollowUpDocuments::Check CFollowUpDocuments::CheckOneCustomer(const DocumentListKind& source, const QString& codes)
{
    return refuseAbove(
        countDistinct(source, CleanCodeList(codes), QStringLiteral("Invoice_CustomerCode")), 1, kOneCustomer);
}

// By the documents' own currencies: two dollar documents are one currency whichever first-currency code
// the screens that made them stored, and a home-currency document beside a foreign one is two.
CFollowUpDocuments::Check CFollowUpDocuments::CheckOneCurrency(
    const DocumentListKind& source, const DocumentListKind& target, const QString& codes)
{
    return refuseAbove(
        countDistinct(source, CleanCodeList(codes), DocumentAmounts::OwnCurrencySql()), 1, currencyRefusal(target));
}

bool CFollowUpDocuments::VatDiffers(const QString& codes, double percent, double* difference, bool* failed)
{
    DbOperation db;
    CADORecordset rs;
    *difference = 0;
    *failed = !db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT ") + DocumentAmounts::ShekelNetSql() + QStringLiteral(" AS Net, ")
                + DocumentAmounts::ShekelVatSql()
                + QStringLiteral(" AS Vat FROM TblInvoiceDeal WHERE Invoice_VatValue > 0 AND Invoice_VatValue <> ")
                + FloatToText(percent, 2) + QStringLiteral(" AND Invoice_Code") + in(codes));
    if (*failed || rs.IsEOF())
        return false;
    // Each document's VAT at the new percent of its shekel net, as the new document will charge it.
    Money newVat, oldVat;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        double net = 0, vat = 0;
        rs.ReadDoubleField(QStringLiteral("Net"), net);
        rs.ReadDoubleField(QStringLiteral("Vat"), vat);
        newVat += Money::Shekels(net).Percent(percent);
        oldVat += Money::Shekels(vat);
    }
    *difference = (newVat - oldVat).ToDouble();
    return true;
}

long CFollowUpDocuments::CreateFromDeals(const DocumentListKind& target, const QString& codeList, bool vatChange)
{
    const QString codes = CleanCodeList(codeList);
    if (codes.isEmpty())
        return 0;
    const QString first = topmostCode(codes);
    const bool receipt = target.IsReceipt();
    const QString backLink = receipt ? QStringLiteral("Invoice_RecCode") : QStringLiteral("Invoice_TaxInvoiceCode");
    const double percent = CInvoiceStore::GetVatPercent();
    const QString p = FloatToText(percent, 2);

    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    // All that decides the new document is read in its transaction: another program following up the
    // same deal invoices meanwhile waits, and then finds them followed up.
    const long newStatus = CInvoiceStore::GetDefaultStatus(db, 1);
    const long closedStatus = receipt ? CInvoiceStore::GetDefaultStatus(db, 2) : 0;
    const QString comment = CInvoiceStore::LoadDefaultComment(db, target.table);
    const long customer = readCustomer(db, DocumentListKind::Deal(), codes);
    const long cancelled = LiveWorkLinks::CancelledStatus(db);
    if (!goesAhead(db,
            sourcesAreOpen(db, DocumentListKind::Deal(), target, codes, backLink,
                QStringLiteral("SELECT l.InvoiceWork_InvoiceCode FROM ") + target.linkTable
                    + QStringLiteral(" AS l INNER JOIN TblInvoiceDealWork AS d ON l.InvoiceWork_WorkCode = "
                                     "d.InvoiceWork_WorkCode WHERE ")
                    + LiveWorkLinks::Live(target.table, QStringLiteral("l.InvoiceWork_InvoiceCode"), cancelled)
                    + QStringLiteral(" AND d.InvoiceWork_InvoiceCode") + in(codes),
                kDealDone)))
        return 0;
    bool ok = db.Execute(QStringLiteral("INSERT INTO ") + target.table
        + QStringLiteral(
            " (Invoice_CustomerCode, Invoice_IssueDate, Invoice_DueDate, Invoice_StatusCode, Invoice_Curr1_Code, "
            "Invoice_Curr2_Code) SELECT Invoice_CustomerCode, Date(), Date(), ")
        + LongToText(newStatus) + QStringLiteral(", ") + newCurrencies()
        + QStringLiteral(" FROM TblInvoiceDeal WHERE Invoice_Code") + in(codes) + oneDocument());
    const long code = ok ? long(db.LastIdentity()) : 0;
    ok = ok && code != 0;
    const QString n = LongToText(code);
    ok = ok
        && db.Execute(QStringLiteral("INSERT INTO ") + target.linkTable
            + QStringLiteral("(InvoiceWork_WorkCode, InvoiceWork_InvoiceCode) SELECT InvoiceWork_WorkCode, ") + n
            + QStringLiteral(" FROM TblInvoiceDealWork WHERE InvoiceWork_InvoiceCode") + in(codes))
        && db.Execute(QStringLiteral("UPDATE TblInvoiceDeal SET ")
            + (receipt ? QStringLiteral("Invoice_StatusCode = ") + LongToText(closedStatus) + QStringLiteral(", ")
                       : QString())
            + backLink + QStringLiteral(" = ") + n + QStringLiteral(" WHERE Invoice_Code") + in(codes))
        // The new document takes its header from the topmost deal invoice, now pointing to it; its extra
        // sum comes with its amounts.
        && db.Execute(QStringLiteral("UPDATE ") + target.table
                + QStringLiteral(" SET Invoice_StatusCode = d.Invoice_StatusCode, Invoice_Comment = ?, "
                                 "Invoice_Desc = d.Invoice_Desc, "
                                 "Invoice_InvoiceDealCode = d.Invoice_Code, Invoice_UseCurr = d.Invoice_UseCurr, "
                                 "Invoice_VatValue = ")
                + (vatChange ? p : QStringLiteral("d.Invoice_VatValue"))
                + QStringLiteral(", Invoice_DealTypeCode = d.Invoice_DealTypeCode FROM TblInvoiceDeal AS d WHERE ")
                + target.table + QStringLiteral(".Invoice_Code = d.") + backLink
                + QStringLiteral(" AND d.Invoice_Code = ") + first,
            { comment });
    // With the VAT change the new document charges the current percent of its net.
    bool refused = false;
    QString rateNote;
    ok = ok
        && writeAmounts(db, DocumentListKind::Deal(), codes, target.table, code,
            vatChange ? std::optional<double>(percent) : std::nullopt, &rateNote, &refused)
        && (customer == 0 || CInvoiceStore::UpdateCustomerDueInvoices(db, customer));
    return told(finish(db, ok, code, refused), rateNote);
}

long CFollowUpDocuments::CreateReceiptFromTax(const QString& codeList)
{
    const QString codes = CleanCodeList(codeList);
    if (codes.isEmpty())
        return 0;
    const QString first = topmostCode(codes);

    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    // All that decides the receipt is read in its transaction: another program making a receipt for
    // the same tax invoices meanwhile waits, and then finds them paid.
    QString paidName;
    const long paid = CInvoiceStore::GetPaidStatus(db, paidName);
    const QString comment = CInvoiceStore::LoadDefaultComment(db, QStringLiteral("TblInvoiceRec"));
    const long customer = readCustomer(db, DocumentListKind::Tax(), codes);
    const long cancelled = LiveWorkLinks::CancelledStatus(db);
    if (!goesAhead(db,
            sourcesAreOpen(db, DocumentListKind::Tax(), DocumentListKind::Receipt(), codes,
                QStringLiteral("Invoice_RecCode"),
                QStringLiteral("SELECT InvoiceWork_WorkCode FROM %1 WHERE InvoiceWork_WorkCode IN "
                               "(SELECT InvoiceWork_WorkCode FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode")
                        .arg(LiveWorkLinks::Table(QStringLiteral("TblInvoiceRec"), cancelled))
                    + in(codes) + u')',
                kWorksInReceipt)))
        return 0;
    const QString status = LongToText(paid);
    bool ok = db.Execute(
        QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_CustomerCode, Invoice_IssueDate, Invoice_DueDate, "
                       "Invoice_StatusCode, Invoice_Curr1_Code, Invoice_Curr2_Code, Invoice_Comment) "
                       "SELECT Invoice_CustomerCode, Date(), Date(), ")
            + status + QStringLiteral(", ") + newCurrencies() + QStringLiteral(", ? FROM TblInvoice WHERE Invoice_Code")
            + in(codes) + oneDocument(),
        { comment });
    const long code = ok ? long(db.LastIdentity()) : 0;
    ok = ok && code != 0;
    const QString n = LongToText(code);
    ok = ok
        && db.Execute(
            QStringLiteral("INSERT INTO TblInvoiceRecWork(InvoiceWork_WorkCode, InvoiceWork_InvoiceCode) SELECT "
                           "InvoiceWork_WorkCode, ")
            + n + QStringLiteral(" FROM TblInvoiceWork WHERE InvoiceWork_InvoiceCode") + in(codes))
        && db.Execute(QStringLiteral("UPDATE TblInvoice SET Invoice_RecCode = ") + n
            + QStringLiteral(", Invoice_StatusCode = ") + status + QStringLiteral(" WHERE Invoice_Code") + in(codes))
        // The receipt takes its header from the topmost tax invoice, which now points to it; its extra sum
        // comes with its amounts.
        && db.Execute(
            QStringLiteral("UPDATE TblInvoiceRec SET Invoice_Desc = t.Invoice_Desc, Invoice_InvoiceDealCode = "
                           "t.Invoice_InvoiceDealCode, Invoice_UseCurr = t.Invoice_UseCurr, Invoice_VatValue = "
                           "t.Invoice_VatValue, "
                           "Invoice_DealTypeCode = t.Invoice_DealTypeCode FROM TblInvoice AS t WHERE "
                           "t.Invoice_RecCode = TblInvoiceRec.Invoice_Code AND t.Invoice_Code = ")
            + first)
        // The deal invoices behind the tax invoices are paid by the receipt too.
        && db.Execute(QStringLiteral("UPDATE TblInvoiceDeal SET Invoice_StatusCode = ") + status
            + QStringLiteral(", Invoice_RecCode = ") + n
            + QStringLiteral(" FROM TblInvoice AS t WHERE t.Invoice_Code = TblInvoiceDeal.Invoice_TaxInvoiceCode AND "
                             "t.Invoice_Code")
            + in(codes));
    bool refused = false;
    QString rateNote;
    ok = ok
        && writeAmounts(db, DocumentListKind::Tax(), codes, QStringLiteral("TblInvoiceRec"), code, std::nullopt,
            &rateNote, &refused)
        && CInvoiceStore::UpdateCustomerDueInvoices(db, customer);
    return told(finish(db, ok, code, refused), rateNote);
}
