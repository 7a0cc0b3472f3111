#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A PDF's pages as poppler's tools read them (pdftotext -bbox for the words, pdftoppm for what is
// drawn): what a test measures on the pages themselves. Lengths are points from the page's top left.
struct PdfWord {
    QString text; // as the file holds it: right-to-left words come in the order they are drawn
    QRectF box;
    // The word read either way, so a Hebrew word matches whatever order the file keeps it in.
    bool Is(const QString& word) const;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
    QRectF ink; // the box of everything drawn: text, lines, pictures
};

// The pages, or nothing (with the test failed) when the tools cannot read the file.
QList<PdfPage> ReadPdfPages(const QString& pdfPath);
// The file's title as a reader shows it (pdftotext's head); empty when it has none.
QString ReadPdfTitle(const QString& pdfPath);
// The names of the fonts the file's text is set in (pdffonts); empty when it holds no text.
QStringList ReadPdfFonts(const QString& pdfPath);

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;
