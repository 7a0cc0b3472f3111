#pragma once

#include <QList>
#include <QString>

class DbOperation;

// One kind of billing document that works become: its table, its work-link table (the table's name
// followed by "Work"), its name and its mark in the works lists' document column.
struct IssuedKind {
    QString table;
    QString linkTable;
    QString name;
    QString mark;
};

// Issuing billing documents from works: one document of a kind for one customer's works, with its
// amounts, its links to the works, the works' invoiced status and the customer's recounted open tax
// invoices and open works, all in one transaction (a failed document changes nothing).
class CDocumentIssuer {
public:
    // The kind at a position of the issue buttons: 0 deal invoice, 1 tax invoice, any other receipt.
    static IssuedKind KindAt(int position);
    static IssuedKind KindOfTable(const QString& table);

    // The document-marks text of a work with one more kind: "עס", " מס", " קב" in that order.
    static QString MergeDocumentMark(const QString& cell, const QString& mark);

    // The work status works get when a document is issued from them (Status_Default 2), and its name;
    // 1 (name unchanged) when there is none, 0 when the database cannot be read.
    static long GetInvoicedWorkStatus(QString& name);

    // Issues one document in the table from the works (the first one decides the customer and, alone,
    // the description), in the one currency of the works at that currency's rate. Returns the new document's code; 0
    // when nothing was issued (no works, a work or customer that has no row, a work already billed by a live (not
    // cancelled) document of the kind, or a cancelled work, as found in the issue's own transaction, or a failure; a
    // message was shown once).
    static long IssueDocument(const QString& table, const QList<long>& works, long workStatus);

    // The parts of an issue, on the caller's connection and transaction. Works in several currencies, or
    // in a currency without a rate, are refused with their own message, shown once the caller's transaction is
    // undone (refused set); other failures show nothing.
    static bool InsertDocumentFromWorks(DbOperation& db, const QString& table, long& newCode, const QList<long>& works,
        long workStatus, bool* refused = nullptr);
    static bool UpdateCustomerDueInvoices(DbOperation& db, long customer);
};
