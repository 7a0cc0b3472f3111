#include "platform/web/PagePdf.h"

#include <QEventLoop>
#include <QFileInfo>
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

QPageLayout PagePdf::Layout(const QPageSize& size, QPageLayout::Orientation orientation, const QMarginsF& marginsMm)
{
    const QMarginsF margins(std::max(marginsMm.left(), kMarginMm), std::max(marginsMm.top(), kMarginMm),
        std::max(marginsMm.right(), kMarginMm), std::max(marginsMm.bottom(), kMarginMm));
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

void PagePdf::Start(QWebEnginePage& page, const QString& path, const QPageLayout& layout)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    page.runJavaScript(QString::fromLatin1(kPaginateTables),
        [&page, absolute, layout](const QVariant&) { page.printToPdf(absolute, layout); });
}

bool PagePdf::Write(QWebEnginePage& page, const QString& path, const QPageLayout& layout, int timeoutMs)
{
    QEventLoop loop;
    bool written = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection
        = QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, &loop, [&](const QString&, bool ok) {
              written = ok;
              loop.quit();
          });
    Start(page, path, layout);
    limit.start(timeoutMs);
    loop.exec();
    QObject::disconnect(connection);
    return written && QFileInfo(path).size() > 0;
}
