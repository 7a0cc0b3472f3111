/*
 * Holds the fixed data that tells the three document kinds apart, each record built once on first
 * use and then shared by reference, so callers may keep it. A table name can be turned back into
 * its kind. Code lists are reduced here to plain digits and commas before they go into a
 * statement.
 */
#include "billing/lists/DocumentListKind.h"

#include "resources/main/resource.h"

const DocumentListKind& DocumentListKind::Deal()
{
    // Kind() casts the first value to DocumentKind, so it has to match that enum's numbering.
    static const DocumentListKind kind { 0, IDD_INVOICE_DEAL_LIST, QStringLiteral("TblInvoiceDeal"),
        QStringLiteral("TblInvoiceDealWork"), QStringLiteral("TblInvoiceDealRev"), QStringLiteral("MinInvoiceDeal"),
        { QStringLiteral("Invoice_TaxInvoiceCode"), QStringLiteral("Invoice_RecCode") }, IDC_INVOICES_ARCHIVED,
        IDC_INVOICES_HELP_DEAL, QStringLiteral("invoicesd.htm") };
    return kind;
}

const DocumentListKind& DocumentListKind::Tax()
{
    static const DocumentListKind kind { 1, IDD_INVOICE_LIST, QStringLiteral("TblInvoice"),
        QStringLiteral("TblInvoiceWork"), QStringLiteral("TblInvoiceRev"), QStringLiteral("MinInvoice"),
        { QStringLiteral("Invoice_InvoiceDealCode"), QStringLiteral("Invoice_RecCode") }, IDC_INVOICES_ARCHIVED,
        IDC_INVOICES_HELP_TAX, QStringLiteral("invoicest.htm") };
    return kind;
}

const DocumentListKind& DocumentListKind::Receipt()
{
    static const DocumentListKind kind { 2, IDD_INVOICE_REC_LIST, QStringLiteral("TblInvoiceRec"),
        QStringLiteral("TblInvoiceRecWork"), QStringLiteral("TblInvoiceRecRev"), QStringLiteral("MinInvoiceRec"),
        { QStringLiteral("Invoice_InvoiceDealCode") }, IDC_INVOICES_ARCHIVED_REC, IDC_INVOICES_HELP_REC,
        QStringLiteral("invoicesr.htm") };
    return kind;
}

const DocumentListKind& DocumentListKind::OfTable(const QString& table)
{
    // Any name other than the deal and receipt tables, an empty one included, yields the tax kind.
    if (table == Deal().table)
        return Deal();
    return table == Receipt().table ? Receipt() : Tax();
}

QString CleanCodeList(const QString& codes)
{
    QStringList pieces;
    for (const QString& piece : codes.split(u',', Qt::SkipEmptyParts)) {
        // One bad piece empties the whole result: "12,,15" becomes "12,15", but "12, 15" gives an
        // empty string because of the space.
        if (piece.size() > 10)
            return {};
        for (QChar c : piece)
            if (c < u'0' || c > u'9')
                return {};
        pieces << piece;
    }
    return pieces.join(u',');
}
