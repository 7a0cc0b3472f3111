/*
 * Connects the billing lists to the print hand-off by installing a callback on the list dialog's
 * class, and switches printing in the details dialogs on or off to match. When a list prints, the
 * callback builds a hand-off for that list's kind and runs it.
 */
#include "printing/BillingPrinting.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/lists/DocumentListDlg.h"

void InstallBillingPrinting(std::function<CPrintHandOff::Builder(const DocumentListKind&)> builders)
{
    CDocumentListDlg::SetPrinter(
        [builders = std::move(builders)](CDocumentListDlg& list, long code, long customer, int english, int mode) {
            const DocumentListKind& kind = list.Kind();
            // Back to the document reopens the list's selected row: the document just saved.
            CPrintHandOff handOff(PrintKind::OfBillingIndex(kind.index), builders(kind),
                CPrintHandOff::NumberOffset(list.GetNumberOffset(kind)), [&list] { list.OpenDetails(false); });
            handOff.PrintDocument(code, customer, english, mode);
        });
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
}

void RemoveBillingPrinting()
{
    CDocumentListDlg::SetPrinter(nullptr);
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
}
