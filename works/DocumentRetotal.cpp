#include "works/DocumentRetotal.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/DocumentKinds.h"
#include "common/LiveWorkLinks.h"
#include "common/TextHelpers.h"
#include "works/WorkCurrency.h"

#include <QList>

namespace {
struct Kind {
    const char* table;
    const char* links;
    const char* firstNumberKey; // TblValue: the kind's first number, its numbers' offset + 1
};
constexpr Kind kKinds[] = {
    { "TblInvoice", "TblInvoiceWork", "MinInvoice" },
    { "TblInvoiceRec", "TblInvoiceRecWork", "MinInvoiceRec" },
    { "TblInvoiceDeal", "TblInvoiceDealWork", "MinInvoiceDeal" },
};

// How the document names itself to the user, with the number it is printed with.
QString documentName(DbOperation& db, const Kind& kind, long code)
{
    const QString table = QLatin1String(kind.table);
    QString name = QStringLiteral("חשבונית עסקה");
    if (table == QLatin1String("TblInvoice"))
        name = QStringLiteral("חשבונית מס");
    else if (table == QLatin1String("TblInvoiceRec"))
        name = DocumentKinds::Current(db).secondDoc ? QStringLiteral("קבלה") : QStringLiteral("חשבונית מס/קבלה");
    const long first = long(db.Scalar(QStringLiteral("SELECT Value_LngValue FROM TblValue WHERE Value_Desc = ?"),
                                  { QLatin1String(kind.firstNumberKey) }, 1)
                                .toLongLong());
    return name + QStringLiteral(" מספר ") + LongToText(code + first - 1);
}
}

long CDocumentRetotal::GetCancelledStatusCode(DbOperation& db)
{
    return LiveWorkLinks::CancelledStatus(db);
}

bool CDocumentRetotal::RefreshDocumentTotals(DbOperation& db, long workCode)
{
    const QString cancelled = LongToText(GetCancelledStatusCode(db));
    const QString work = LongToText(workCode);
    const double vatNow = DocumentAmounts::VatSetting(db);
    for (const Kind& kind : kKinds) {
        const QString table = QLatin1String(kind.table);
        const QString links = QLatin1String(kind.links);
        // The document that holds the work, unprinted and not cancelled, with its own VAT percent, rate,
        // extra amount and currency.
        CADORecordset doc;
        if (!db.Query(doc,
                QStringLiteral(
                    "SELECT Invoice_Code, Invoice_CurrencyValue, Invoice_ExtraSum_Cost, Invoice_ExtraSum_Type, "
                    "Invoice_VatValue, Invoice_Curr2_Code FROM %1 WHERE Invoice_StatusCode <> %3 "
                    "AND Invoice_Printed = FALSE AND Invoice_Code IN (SELECT InvoiceWork_InvoiceCode FROM "
                    "%2 WHERE InvoiceWork_WorkCode = %4)")
                    .arg(table, links, cancelled, work)))
            return false;
        struct Document {
            long code = 0;
            int extraType = 0, currency = 0;
            double rate = 0, extra = 0, vatPercent = 0;
        };
        QList<Document> documents;
        for (; !doc.IsEOF(); doc.MoveNext()) {
            Document d;
            doc.ReadLongField(QStringLiteral("Invoice_Code"), d.code);
            doc.ReadDoubleField(QStringLiteral("Invoice_CurrencyValue"), d.rate);
            doc.ReadDoubleField(QStringLiteral("Invoice_ExtraSum_Cost"), d.extra);
            doc.ReadIntField(QStringLiteral("Invoice_ExtraSum_Type"), d.extraType);
            doc.ReadDoubleField(QStringLiteral("Invoice_VatValue"), d.vatPercent);
            doc.ReadIntField(QStringLiteral("Invoice_Curr2_Code"), d.currency);
            documents << d;
        }
        for (const Document& d : std::as_const(documents)) {
            // A document holds works in its own currency only. One that holds works in another (linked by
            // an earlier version) keeps the amounts it has: they cannot be added up without a rate.
            QStringList others;
            const CWorkCurrency::Fit fit = CWorkCurrency::InCurrency(db,
                QStringLiteral("SELECT InvoiceWork_WorkCode FROM %1 WHERE InvoiceWork_InvoiceCode = %2")
                    .arg(links, LongToText(d.code)),
                d.currency, &others);
            if (fit == CWorkCurrency::Fit::Failed)
                return false;
            if (fit == CWorkCurrency::Fit::Other) {
                db.TellAfterCommit(CWorkCurrency::Refusal(db, others, d.currency, documentName(db, kind, d.code),
                    QStringLiteral("הסכומים שלה לא חושבו מחדש ונשארו כפי שנשמרו.")));
                continue;
            }
            if (!Retotal(db, table, links, d.code, d.rate, d.extra, d.extraType, d.vatPercent,
                    DocumentAmounts::IsForeign(d.currency), vatNow))
                return false;
        }
    }
    return true;
}

bool CDocumentRetotal::Retotal(DbOperation& db, const QString& table, const QString& links, long code, double rate,
    double extra, int extraType, double vatPercent, bool foreign, double vatNow)
{
    // A price that includes VAT counts without it, as the document was issued.
    double works = 0;
    if (!DocumentAmounts::WorksNet(db,
            QStringLiteral("FROM %1 INNER JOIN TblWork ON %1.InvoiceWork_WorkCode = TblWork.Work_Code WHERE "
                           "%1.InvoiceWork_InvoiceCode = %2")
                .arg(links, LongToText(code)),
            vatPercent, vatNow, works))
        return false;

    // The extra sum counts by its kind, as on the document; the document keeps its own rate.
    const DocumentAmounts a = DocumentAmounts::FromWorks(works, vatPercent, rate, foreign, extraType, extra);
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + a.SetSql()
        + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(code));
}
