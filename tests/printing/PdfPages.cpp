/*
 * Runs poppler's command-line tools on a PDF and turns their output into values a test can
 * compare. Each tool goes through run, which fails the current test itself and returns nothing, so
 * the readers just hand back an empty result. ReadPdfPages joins two separate readings of the same
 * file by page index: the words from pdftotext, already in points, and the drawn area measured on
 * images from pdftoppm and scaled from pixels to points.
 */
#include "tests/printing/PdfPages.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Pixels per point of the rendered pages; a pixel lighter than kPaper is paper.
constexpr int kResolution = 144;
// 144 / 72 gives 2 pixels per point, so pixel 100 lies at 50 points. The 72.0 keeps the division
// in floating point should the resolution stop being a multiple of 72.
constexpr double kPixelsPerPoint = kResolution / 72.0;
constexpr int kPaper = 230;

std::optional<QByteArray> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // ends here as well as one that runs past two minutes.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed (poppler-utils installed?): " << process.errorString().toStdString() << " "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

double attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

QList<PdfPage> readWords(const QByteArray& xhtml)
{
    QList<PdfPage> pages;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append({ QSizeF(attribute(xml, "width"), attribute(xml, "height")), {}, {} });
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            // The corners are read before readElementText, which moves the reader on to the end
            // tag, where the attributes are gone.
            const QPointF topLeft(attribute(xml, "xMin"), attribute(xml, "yMin"));
            const QPointF bottomRight(attribute(xml, "xMax"), attribute(xml, "yMax"));
            pages.last().words.append({ xml.readElementText(), QRectF(topLeft, bottomRight) });
        }
    }
    // A parse error ends the loop too, so without this check a cut-off document would pass for one
    // with fewer words.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

QRectF inkOf(const QImage& page)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    // The box starts inside out, so the first inked pixel sets all four sides; right still at -1
    // afterwards means a blank page.
    int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] >= kPaper)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The far edges take one pixel more to include the last one: ink in columns 20 to 39 spans 10
    // to 20 points.
    return QRectF(QPointF(left, top) / kPixelsPerPoint, QPointF(right + 1, bottom + 1) / kPixelsPerPoint);
}
}

bool PdfWord::Is(const QString& word) const
{
    // Whole words are compared, punctuation included: "St." does not match "St.,".
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return text == word || reversed == word;
}

QList<PdfPage> ReadPdfPages(const QString& pdfPath)
{
    const std::optional<QByteArray> words
        = run(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdfPath, QStringLiteral("-") });
    QTemporaryDir rendered;
    if (!words || !rendered.isValid()
        || !run(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QString::number(kResolution), QStringLiteral("-gray"), pdfPath,
                rendered.filePath(QStringLiteral("page")) }))
        return {};
    QList<PdfPage> pages = readWords(*words);
    // pdftoppm numbers its files with as many digits as the last page needs: sorted by name they are in order.
    const QStringList images = QDir(rendered.path()).entryList({ QStringLiteral("page-*.pgm") }, QDir::Files);
    EXPECT_EQ(images.size(), pages.size());
    // The shorter count bounds the loop when the two readings disagree; a page without an image
    // keeps its empty ink.
    for (qsizetype i = 0; i < std::min(images.size(), pages.size()); ++i)
        pages[i].ink = inkOf(QImage(rendered.filePath(images[i])));
    return pages;
}

QString ReadPdfTitle(const QString& pdfPath)
{
    const std::optional<QByteArray> head = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-htmlmeta"), QStringLiteral("-l"), QStringLiteral("1"), pdfPath, QStringLiteral("-") });
    if (!head)
        return {};
    const qsizetype start = head->indexOf("<title>");
    const qsizetype end = head->indexOf("</title>");
    if (start < 0 || end < start)
        return {};
    // pdftotext escapes the title as HTML text.
    QString title = QString::fromUtf8(head->mid(start + 7, end - start - 7));
    title.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and undoing it first would
    // turn that into "<".
    title.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return title;
}

QStringList ReadPdfFonts(const QString& pdfPath)
{
    const std::optional<QByteArray> listing = run(QStringLiteral("pdffonts"), { pdfPath });
    if (!listing)
        return {};
    // Two lines of heading ("name type …" and a rule), then one font a line, its name first.
    QStringList fonts;
    const QList<QByteArray> lines = listing->split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (const QByteArray line = lines[i].trimmed(); !line.isEmpty())
            fonts << QString::fromUtf8(line.left(line.indexOf(' ')));
    return fonts;
}
