#pragma once

#include "billing/details/InvoiceKind.h"

#include <QString>

class CADORecordset;
class CDocumentPage;
class DbOperation;

// The printed pages of deal invoices, tax invoices and receipts: one builder for the three kinds,
// whose differences (titles, marks, the documents a page names, payments, totals rows) are data.
//
// Print mode: 1 original, 2 copy (the same pages), 3 draft. Output type: 0 Hebrew alone (original,
// copy and mail pages), 1 the Hebrew half and 2 the English half of a document for a customer abroad
// (original in Hebrew, copy and mail page in English). A build only reads the database; every failure
// is shown and gives false.
class CInvoiceDocuments {
public:
    explicit CInvoiceDocuments(DocumentKind kind);

    // abroad: the document's pages carry an English half (CInvoiceStore::PrintsInEnglish: issued to a customer
    // abroad). Without: the Hebrew pages alone; with: the Hebrew original, then the English copy and mail page.
    // False when any page could not be made.
    bool BuildDocument(long code, int abroad, int printMode);
    bool BuildHebrewDocument(long code, int printMode, int outputType);
    bool BuildEnglishDocument(long code, int printMode, int outputType);

private:
    bool build(long code, int printMode, int outputType, bool english);
    int offsetOf(DocumentKind kind);
    QString documentQuery(long code, bool english) const;
    // The shown numbers of the documents of a kind whose link column names this document.
    bool readNumbers(
        DbOperation& db, DocumentKind kind, const char* linkColumn, long code, QStringList& numbers, bool& found);
    bool composeContent(CDocumentPage& page, DbOperation& db, long code, int printMode, bool english);
    // The line naming the deal invoices a tax invoice was issued from, or the documents a receipt settles.
    bool readLinkedDocuments(DbOperation& db, long code, bool english, QString& issuedFrom, QString& settles);
    // From the original mark to the subject: addressee, title with its marks.
    QString heading(CADORecordset& doc, long code, int printMode, bool english);
    // After the totals (and a receipt's payments): remark, due date, signature.
    QString ending(CADORecordset& doc, bool english, const QString& issuedFrom) const;

    DocumentKind m_kind;
    // The numbering offsets of the three kinds (first number - 1), read while they are 0.
    int m_offsets[3] = { 0, 0, 0 };
};
