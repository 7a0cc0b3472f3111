#pragma once

#include "printing/PrintHandOff.h"

struct DocumentListKind;

// The billing lists print through the hand-off once the program has the kinds' page builders: each
// kind's builder comes from `builders`, its title and table from the kind, and the number offset and
// the way back to the document from the list that prints. The details dialogs then offer Print and
// Show draft.
void InstallBillingPrinting(std::function<CPrintHandOff::Builder(const DocumentListKind&)> builders);
// Takes the hand-off away again; Print and Show draft are disabled.
void RemoveBillingPrinting();
