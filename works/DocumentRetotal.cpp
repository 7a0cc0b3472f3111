#include "works/DocumentRetotal.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/TextHelpers.h"

#include <QList>

namespace {
struct Kind {
    const char* table;
    const char* links;
};
constexpr Kind kKinds[] = {
    { "TblInvoice", "TblInvoiceWork" },
    { "TblInvoiceRec", "TblInvoiceRecWork" },
    { "TblInvoiceDeal", "TblInvoiceDealWork" },
};

double vatSetting(DbOperation& db)
{
    return db.Scalar(QStringLiteral("SELECT Value_SngValue FROM TblValue WHERE Value_Desc = 'VAT'"), {}, 0).toDouble();
}
}

long CDocumentRetotal::GetCancelledStatusCode(DbOperation& db)
{
    return long(db.Scalar(QStringLiteral("SELECT TblInvoiceStatus.Status_Code FROM TblInvoiceStatus WHERE "
                                         "TblInvoiceStatus.Status_Name=?"),
                      { QStringLiteral("מבוטל") }, 0)
                    .toLongLong());
}

bool CDocumentRetotal::RefreshDocumentTotals(DbOperation& db, long workCode)
{
    const QString cancelled = LongToText(GetCancelledStatusCode(db));
    const QString work = LongToText(workCode);
    const double vatNow = vatSetting(db);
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
        for (const Document& d : std::as_const(documents))
            if (!Retotal(db, table, links, d.code, d.rate, d.extra, d.extraType, d.vatPercent,
                    DocumentAmounts::IsForeign(d.currency), vatNow))
                return false;
    }
    return true;
}

bool CDocumentRetotal::Retotal(DbOperation& db, const QString& table, const QString& links, long code, double rate,
    double extra, int extraType, double vatPercent, bool foreign, double vatNow)
{
    // A price that includes VAT comes off by the document's VAT percent; a document without VAT (a
    // customer abroad) was issued net of the VAT setting, and is re-totalled the same way.
    const double divisorPercent = vatPercent != 0 ? vatPercent : vatNow;
    CADORecordset sum;
    if (!db.Query(sum,
            QStringLiteral("SELECT sum(TblWork.Work_FinalCost / ((100 + (%1 * IIf(TblWork.Work_IncludesVAT,1,0))) "
                           "/100)) AS Work_FinalCost FROM %2 INNER JOIN TblWork ON %2.InvoiceWork_WorkCode = "
                           "TblWork.Work_Code WHERE %2.InvoiceWork_InvoiceCode = %3")
                .arg(FloatToText(divisorPercent, 4), links, LongToText(code))))
        return false;
    double works = 0;
    if (!sum.IsEOF())
        sum.ReadDoubleField(QStringLiteral("Work_FinalCost"), works);

    // The extra sum counts by its kind, as on the document; the document keeps its own rate.
    const DocumentAmounts a = DocumentAmounts::FromWorks(works, vatPercent, rate, foreign, extraType, extra);
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + a.SetSql()
        + QStringLiteral(" WHERE Invoice_Code = ") + LongToText(code));
}
