#pragma once

#include <QList>
#include <QString>
#include <functional>

// Opens billing documents from the works screens: the issued documents, a work's documents and the
// dashboard's invoices. The document lists build on works, so they install the opener when the
// program starts; until one is installed nothing opens, and the buttons that would open a document
// stay disabled.
class CDocumentOpener {
public:
    // table: "TblInvoice", "TblInvoiceRec" or "TblInvoiceDeal". A code opens that document's details at
    // once and the list closes after them; otherwise a code list shows only those documents, and
    // neither shows the plain list.
    using Opener = std::function<void(const QString& table, long code, const QString& codeList)>;
    static void Install(Opener opener);
    static bool Installed();

    // The kind's list opened on one document (0: the plain list), under the wait cursor.
    static void OpenDocument(const QString& table, long code);
    // Newly issued documents: one opens at once, several are listed alone; none opens nothing.
    static void OpenDocuments(const QString& table, const QList<long>& codes);
};
