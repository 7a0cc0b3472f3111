#pragma once

#include "platform/web/PagePdf.h"

#include <QPageLayout>
#include <QString>

class QPrinter;

// Where a print goes, as a printer names it: a paper printer through the print system, or a PDF file.
// Neither a printer nor a file is no printer at all.
struct PrintTarget {
    QString printerName; // a paper printer's name; empty when the file is the target
    QString pdfFile; // the PDF file a PDF printer writes
    int copies = 1;
    QPageLayout layout = PagePdf::Layout(); // the paper's size and orientation, and the printer's margins
    QString title; // the document's name: the print job's title and the file's

    bool IsPrinter() const { return !printerName.isEmpty() || !pdfFile.isEmpty(); }

    // The printer as it is set up.
    static PrintTarget Of(const QPrinter& printer);
    // Sets the printer up to print here (what a print or page setup dialog shows first).
    void SetUp(QPrinter& printer) const;
};
