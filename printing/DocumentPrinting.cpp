#include "printing/DocumentPrinting.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/lists/DocumentListDlg.h"
#include "documents/InvoiceDocuments.h"
#include "documents/WorkOrderDocument.h"
#include "works/WorkListDlg.h"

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

void InstallWorkOrderPrinting(CPrintHandOff::Builder builder)
{
    CWorkListDlg::SetOrderPrinter(
        [builder = std::move(builder)](CWorkListDlg& list, long code, long customer, int abroad, long number) {
            // Back to the document edits the list's selected work again: the one just saved.
            CPrintHandOff handOff(
                PrintKind::WorkOrder(), builder, [number](long) { return number; }, [&list] { list.EditWork(false); });
            handOff.PrintDocument(code, customer, abroad, 1);
        });
}

void InstallDocumentPrinting()
{
    InstallBillingPrinting([](const DocumentListKind& kind) -> CPrintHandOff::Builder {
        // The lists' kinds and the pages' kinds are in the same order: deal, tax, receipt.
        const auto pages = static_cast<DocumentKind>(kind.index);
        return [pages](long code, int english, int mode) {
            return CInvoiceDocuments(pages).BuildDocument(code, english, mode);
        };
    });
    InstallWorkOrderPrinting(
        [](long code, int english, int) { return CWorkOrderDocument().BuildDocument(code, english); });
}
