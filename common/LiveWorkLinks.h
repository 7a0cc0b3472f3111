#pragma once

#include <QString>

class DbOperation;

// A cancelled billing document keeps its work links, so that its copy and its lines in the tax file still
// show the works it held. Its works are free all the same: a new document of its kind may bill them. Every
// question whether a document of a kind bills a work, or which one does, asks the live links only: those
// whose document is not cancelled. What a document itself holds (its copy, its lines, its works list) and
// whether a work is held by a printed or cancelled document still read every link.
class LiveWorkLinks {
public:
    // The code of the cancelled status ("מבוטל"), read on the caller's connection; 0 when there is none.
    static long CancelledStatus(DbOperation& db);
    // An SQL condition, true when the document of documentTable ("TblInvoice") whose code the column
    // documentCode names is not cancelled; a link whose document has no row counts as live.
    static QString Live(const QString& documentTable, const QString& documentCode, long cancelledStatus);
    // The live links of documentTable's kind as a table of the link table's columns, named as the link
    // table ("TblInvoiceWork"), to stand where the link table stood in a FROM clause.
    static QString Table(const QString& documentTable, long cancelledStatus);
    // Table of each kind.
    struct OfEachKind {
        QString tax, receipt, deal;
    };
    static OfEachKind Tables(long cancelledStatus);
};
