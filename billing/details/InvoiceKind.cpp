/*
 * Holds the fixed data that tells the three kinds of document apart and builds the Hebrew names
 * they go by in messages. The wording functions rest on each other, from DocumentWord through
 * FollowUpName to CancelledSourceRefusal.
 */
#include "billing/details/InvoiceKind.h"

#include "common/DocumentKinds.h"
#include "resources/main/resource.h"

const InvoiceKind& InvoiceKind::Of(DocumentKind kind)
{
    // The values follow the field order of InvoiceKind. The picker types 2, 0 and 1 differ from
    // the enumerators' own values, so one cannot be cast to the other. Being static, the records
    // stay valid for dialogs that keep a reference.
    static const InvoiceKind deal { DocumentKind::Deal, IDD_INVOICE_DEAL, QStringLiteral("TblInvoiceDeal"),
        QStringLiteral("TblInvoiceDealWork"), 2, IDC_DEAL_HELP, QStringLiteral("invoicesd"), true, false };
    static const InvoiceKind tax { DocumentKind::Tax, IDD_INVOICE, QStringLiteral("TblInvoice"),
        QStringLiteral("TblInvoiceWork"), 0, IDC_DOC_HELP, QStringLiteral("invoicest"), true, false };
    static const InvoiceKind receipt { DocumentKind::Receipt, IDD_INVOICE_REC, QStringLiteral("TblInvoiceRec"),
        QStringLiteral("TblInvoiceRecWork"), 1, IDC_DOC_HELP, QStringLiteral("invoicesr"), false, true };
    switch (kind) {
    case DocumentKind::Deal:
        return deal;
    case DocumentKind::Tax:
        return tax;
    case DocumentKind::Receipt:
        break;
    }
    return receipt;
}

QString DocumentWord(DocumentKind kind)
{
    if (kind == DocumentKind::Receipt && DocumentKinds::ReceiptIsSeparate())
        return QStringLiteral("קבלה");
    return QStringLiteral("חשבונית");
}

QString FollowUpName(DocumentKind target)
{
    if (target == DocumentKind::Tax)
        return QStringLiteral("חשבונית מס");
    // Compares with the word itself, so a new wording in DocumentWord must be repeated here.
    return DocumentWord(target) == QStringLiteral("קבלה") ? QStringLiteral("קבלה") : QStringLiteral("חשבונית מס/קבלה");
}

QString CancelledSourceRefusal(DocumentKind target)
{
    return QStringLiteral("לא ניתן להפיק ") + FollowUpName(target) + QStringLiteral(" לחשבונית מבוטלת.");
}
