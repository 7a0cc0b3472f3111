/*
 * Prints a loaded web page to a PDF file and can then give that file a title. Write is the waiting
 * path: it calls Start, which runs a script over the page's tables before the engine prints, and
 * it turns a local event loop until the engine reports or the time is up. A file that came out
 * non-empty is then handed to SetTitle if there is a title, which reads it back from disk and
 * appends to it. Layout is independent of the rest and only works out the page layout to pass in.
 */
#include "platform/web/PagePdf.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>

namespace {
// Makes the head of every table that has none a <thead>, which the engine repeats on each page the
// table runs onto, and keeps rows from being cut across pages. Run once more on the same page it
// changes nothing.
const char kPaginateTables[] = R"(
(function () {
    if (!document.getElementById('varox-paginate')) {
        var style = document.createElement('style');
        style.id = 'varox-paginate';
        style.textContent = 'tr, th, td { break-inside: avoid; page-break-inside: avoid; }';
        (document.head || document.documentElement).appendChild(style);
    }
    var tables = document.getElementsByTagName('table');
    for (var t = 0; t < tables.length; ++t) {
        var table = tables[t];
        if (table.tHead || table.rows.length < 2)
            continue;
        var span = 1;
        for (var c = 0; c < table.rows[0].cells.length; ++c)
            span = Math.max(span, table.rows[0].cells[c].rowSpan);
        if (span >= table.rows.length)
            continue;
        var head = [];
        for (var r = 0; r < span; ++r)
            head.push(table.rows[r]);
        var thead = table.createTHead();
        for (var h = 0; h < head.length; ++h)
            thead.appendChild(head[h]);
    }
})();
)";
}

// The engine's file names no title. It gets one as PDF files are amended: an update appended to the
// file, holding a new information dictionary (the engine's entries and the title) and the table and
// trailer that point to it.
bool PagePdf::SetTitle(const QString& path, const QString& title)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray pdf = file.readAll();
    // Searching from the end finds the newest trailer when the file already carries an update.
    // Without a trailer followed by startxref the function gives up before anything is written.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R"));
    static const QRegularExpression info(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R"));
    static const QRegularExpression startxref(QStringLiteral("startxref\\s+(\\d+)"));
    const auto sizeMatch = size.match(trailer);
    const auto rootMatch = root.match(trailer);
    const auto previous = startxref.match(QString::fromLatin1(pdf.mid(startAt, 40)));
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch() || !previous.hasMatch())
        return false;
    // The engine's own entries (creator, producer, dates), taken over as they stand.
    QByteArray entries;
    // The trailer names the information object by number: "/Info 1 0 R" leads to the text "1 0
    // obj", and the entries are what stands between its << and >>.
    if (const auto infoMatch = info.match(trailer); infoMatch.hasMatch()) {
        const QByteArray head
            = QStringLiteral("%1 %2 obj").arg(infoMatch.captured(1), infoMatch.captured(2)).toLatin1();
        const qsizetype at = pdf.indexOf(head);
        const qsizetype open = at < 0 ? -1 : pdf.indexOf("<<", at);
        const qsizetype close = open < 0 ? -1 : pdf.indexOf(">>", open);
        // The closing >> must come before the object's endobj, or it would belong to something
        // else. If the check fails, entries stays empty and the new dictionary holds the title
        // alone.
        if (close > open && open >= 0 && pdf.indexOf("endobj", at) > close)
            entries = pdf.mid(open + 2, close - open - 2);
    }
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : title) { // UTF-16BE after its byte-order mark, as PDF text strings are
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    // /Size is one more than the highest object number, so it is itself the first free number:
    // with /Size 20 the new dictionary becomes object 20 and the new trailer says /Size 21.
    const int object = sizeMatch.captured(1).toInt();
    QByteArray update = "\n";
    // Offsets count from the start of the file, so the newline already in update is included: in a
    // file of 1000 bytes the object starts at 1001.
    const qsizetype objectAt = pdf.size() + update.size();
    // The title is written as hex digits, so brackets or backslashes in it need no escaping: "A"
    // becomes <FEFF0041>.
    update += QByteArray::number(object) + " 0 obj\n<<" + entries + "\n/Title <" + utf16.toHex().toUpper()
        + ">>>\nendobj\n";
    const qsizetype tableAt = pdf.size() + update.size();
    // A table entry is exactly 20 bytes, which is why the offset is padded to ten digits and a
    // space stands before the line break. /Prev points to the earlier table, through which readers
    // still find all the old objects.
    update += "xref\n" + QByteArray::number(object) + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0')
        + " 00000 n \ntrailer\n<</Size " + QByteArray::number(object + 1) + " /Root " + rootMatch.captured(1).toLatin1()
        + " R /Info " + QByteArray::number(object) + " 0 R /Prev " + previous.captured(1).toLatin1() + ">>\nstartxref\n"
        + QByteArray::number(tableAt) + "\n%%EOF\n";
    // Existing bytes are not changed, so the offsets in the earlier table stay right.
    return file.seek(pdf.size()) && file.write(update) == update.size() && file.flush();
}

// Each side is raised on its own: a left margin of 5 mm becomes 12, while a right margin of 20
// stays 20.
QPageLayout PagePdf::Layout(const QPageSize& size, QPageLayout::Orientation orientation, const QMarginsF& marginsMm)
{
    const QMarginsF margins(std::max(marginsMm.left(), kMarginMm), std::max(marginsMm.top(), kMarginMm),
        std::max(marginsMm.right(), kMarginMm), std::max(marginsMm.bottom(), kMarginMm));
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

void PagePdf::Start(QWebEnginePage& page, const QString& path, const QPageLayout& layout)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The script runs asynchronously, so printing starts from its callback; printing straight away
    // could catch the tables unprepared. The page is captured by reference and must still exist
    // then, while path and layout are copied.
    page.runJavaScript(QString::fromLatin1(kPaginateTables),
        [&page, absolute, layout](const QVariant&) { page.printToPdf(absolute, layout); });
}

bool PagePdf::Write(
    QWebEnginePage& page, const QString& path, const QPageLayout& layout, const QString& title, int timeoutMs)
{
    QEventLoop loop;
    bool written = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Connected before Start so that the signal cannot be missed. The lambda writes to locals of
    // this call, hence the disconnect once the loop ends.
    const auto connection
        = QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString&, bool ok) {
              written = ok;
              loop.quit();
          });
    Start(page, path, layout);
    limit.start(timeoutMs);
    loop.exec();
    QObject::disconnect(connection);
    // On a timeout written is still false. A title that could not be added also makes the result
    // false, although the file itself exists.
    return written && QFileInfo(path).size() > 0 && (title.isEmpty() || SetTitle(path, title));
}
