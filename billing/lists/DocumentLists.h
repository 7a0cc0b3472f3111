#pragma once

#include "billing/details/InvoiceKind.h"

#include <QString>

// Opening a billing document list from elsewhere: the main program's commands and links, the customers
// list, and the linked documents of a details dialog.
class CDocumentLists {
public:
    struct Mode {
        bool addNew = false;
        bool unpaidOnly = false;
        QString openState;
        long code = 0; // open this document at once
        QString codeList; // show only these documents
        long customerCode = 0;
    };
    // Runs the kind's list modally in the mode.
    static void Run(DocumentKind kind, const Mode& mode);
    // Lets the details dialogs open the documents they are linked with, and the works screens the
    // documents of their works.
    static void InstallLinks();
};
