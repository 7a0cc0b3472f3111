#pragma once

#include "billing/details/InvoiceKind.h"

#include <QString>
#include <QStringList>

// The three billing document lists are one list; what tells a deal invoice, a tax invoice and a
// receipt apart is this data.
struct DocumentListKind {
    int index; // 0 deal invoices, 1 tax invoices, 2 receipts
    int templateId;
    QString table; // the documents
    QString linkTable; // their works
    QString reversalTable; // the negated copies of cancelled documents
    QString firstNumberKey; // TblValue key of the first number; the offset is its value - 1
    QStringList linkColumns; // the document's links to documents of other kinds
    int archiveBoxId;
    int helpButtonId;
    QString helpTopic;

    bool IsDeal() const { return index == 0; }
    bool IsTax() const { return index == 1; }
    bool IsReceipt() const { return index == 2; }
    DocumentKind Kind() const { return DocumentKind(index); }

    static const DocumentListKind& Deal();
    static const DocumentListKind& Tax();
    static const DocumentListKind& Receipt();
    static const DocumentListKind& OfTable(const QString& table);
};

// A list of document codes that goes into "IN (…)": decimal codes joined by commas. Anything else is
// refused (empty result), so no text from a list row can change a statement; empty pieces are dropped.
QString CleanCodeList(const QString& codes);
