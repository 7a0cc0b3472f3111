#include "printing/DocumentPrinting.h"

#include "billing/details/InvoiceDetailsDlg.h"
#include "billing/lists/DocumentListDlg.h"
#include "documents/InvoiceDocuments.h"
#include "documents/QuoteDocument.h"
#include "documents/SubcontractorWorkOrderDocument.h"
#include "documents/WorkOrderDocument.h"
#include "quotes/QuoteListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "works/WorkListDlg.h"

void InstallBillingPrinting(std::function<CPrintHandOff::Builder(const DocumentListKind&)> builders)
{
    CDocumentListDlg::SetPrinter([builders = std::move(builders)](CDocumentListDlg& list, long code, long customer,
                                     int english, int mode, bool lockWhenPrinted) {
        const DocumentListKind& kind = list.Kind();
        // Back to the document reopens the list's selected row: the document just saved.
        CPrintHandOff handOff(PrintKind::OfBillingIndex(kind.index), builders(kind),
            CPrintHandOff::NumberOffset(list.GetNumberOffset(kind)), [&list] { list.OpenDetails(false); });
        handOff.PrintDocument(code, customer, english, mode, lockWhenPrinted);
    });
    CInvoiceDetailsDlg::SetPrintingAvailable(true);
}

void RemoveBillingPrinting()
{
    CDocumentListDlg::SetPrinter(nullptr);
    CInvoiceDetailsDlg::SetPrintingAvailable(false);
}

namespace {
// A list that prints a saved work row (a work order or a quote) under the row's own number, at once
// as an original; back to the document edits the list's selected row again: the one just saved.
template <class List>
auto numberedPrinter(const PrintKind& kind, CPrintHandOff::Builder builder, void (List::*edit)(bool))
{
    return [&kind, builder = std::move(builder), edit](List& list, long code, long customer, int abroad, long number) {
        CPrintHandOff handOff(
            kind, builder, [number](long) { return number; }, [&list, edit] { (list.*edit)(false); });
        handOff.PrintDocument(code, customer, abroad, 1);
    };
}
}

void InstallWorkOrderPrinting(CPrintHandOff::Builder builder)
{
    CWorkListDlg::SetOrderPrinter(numberedPrinter(PrintKind::WorkOrder(), std::move(builder), &CWorkListDlg::EditWork));
}

void InstallQuotePrinting(CPrintHandOff::Builder builder)
{
    CQuoteListDlg::SetQuotePrinter(numberedPrinter(PrintKind::Quote(), std::move(builder), &CQuoteListDlg::EditQuote));
}

void InstallSubcontractorWorkPrinting(std::function<bool(long code, QString& email)> builder)
{
    CSubcontractorWorkListDlg::SetWorkPrinter([builder = std::move(builder)](CSubcontractorWorkListDlg& list, long code,
                                                  long number, const QString& contractor) {
        // The order goes to the subcontractor, not to a customer's contacts: the address is the one
        // the builder read with the order.
        QString email;
        CPrintHandOff handOff(
            PrintKind::SubcontractorWork(), [&builder, &email](long work, int, int) { return builder(work, email); },
            [number](long) { return number; }, [&list] { list.EditWork(false); });
        handOff.SetRecipients([&email, &contractor](long, QStringList& emails, QStringList& names) {
            if (email.isEmpty())
                return;
            emails << email;
            names << contractor;
        });
        handOff.PrintDocument(code, 0, 0, 1);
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
    InstallQuotePrinting([](long code, int abroad, int) { return CQuoteDocument().BuildDocument(code, abroad); });
    InstallSubcontractorWorkPrinting(
        [](long code, QString& email) { return CSubcontractorWorkOrderDocument().BuildHebrewDocument(code, email); });
}
