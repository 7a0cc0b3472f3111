/*
 * Converts between a QPrinter and a plain PrintTarget value that can be kept and copied. Of reads
 * a printer's settings and SetUp applies them to another printer.
 */
#include "platform/web/PrintTarget.h"

#include <QPrinter>

PrintTarget PrintTarget::Of(const QPrinter& printer)
{
    // The output format decides which of the two names is filled; the other is left empty.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    return { toFile ? QString() : printer.printerName(), toFile ? printer.outputFileName() : QString(),
        printer.copyCount(), printer.pageLayout(), printer.docName() };
}

void PrintTarget::SetUp(QPrinter& printer) const
{
    // A printer name wins if both names are set.
    if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    printer.setCopyCount(copies);
    printer.setPageLayout(layout);
    printer.setDocName(title);
}
