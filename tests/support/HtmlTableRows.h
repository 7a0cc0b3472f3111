#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every table row of an HTML page (header, data and totals rows), each as its cells' inner HTML: how the
// tests read a report back.
QList<QStringList> HtmlTableRows(const QString& page);
