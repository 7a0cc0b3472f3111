#pragma once

#include "printing/PrintHandOff.h"

struct DocumentListKind;

// The lists that print hand their documents to the print hand-off.
//
// The billing lists: each kind's builder comes from `builders`, its title and table from the kind,
// and the number offset and the way back to the document from the list that prints. The details
// dialogs then offer Print and Show draft.
void InstallBillingPrinting(std::function<CPrintHandOff::Builder(const DocumentListKind&)> builders);
// Takes the billing lists' hand-off away again; Print and Show draft are disabled.
void RemoveBillingPrinting();
// The works list prints a saved work's order with `builder`, under the work's own number; back to
// the document opens the work again.
void InstallWorkOrderPrinting(CPrintHandOff::Builder builder);
// The quotes list prints a saved quote with `builder`, under the quote's own number; back to the
// document opens the quote again.
void InstallQuotePrinting(CPrintHandOff::Builder builder);
// All of them, with the program's own page builders.
void InstallDocumentPrinting();
