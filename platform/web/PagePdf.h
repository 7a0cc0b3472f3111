#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QWebEnginePage;

// A loaded page laid out on paper the one way the programs print: margins of at least kMarginMm on
// every side, no table row cut across a page break, and a table's head repeated on every page the
// table runs onto (a table without a <thead> takes its first row, with the rows that row's cells span
// down into). Used for the paper printer and for PDF files alike, so both show the same pages.
class PagePdf {
public:
    static constexpr qreal kMarginMm = 12;

    // The page size and orientation given, with margins of at least kMarginMm (wider ones stay).
    static QPageLayout Layout(const QPageSize& size = QPageSize(QPageSize::A4),
        QPageLayout::Orientation orientation = QPageLayout::Portrait, const QMarginsF& marginsMm = {});

    // Starts writing the page, as the engine has loaded it, to the PDF file at path with that layout;
    // the page's pdfPrintingFinished tells when it is done.
    static void Start(QWebEnginePage& page, const QString& path, const QPageLayout& layout);
    // The same, waiting until the file is written or timeoutMs has passed; false when it was not written.
    // A title that is not empty becomes the file's title, which PDF readers show.
    static bool Write(QWebEnginePage& page, const QString& path, const QPageLayout& layout,
        const QString& title = QString(), int timeoutMs = 60000);
    // Gives a PDF file as the engine writes it (a cross-reference table and a trailer) the title; false
    // when the file is not of that shape or could not be amended.
    static bool SetTitle(const QString& path, const QString& title);
};
