#pragma once

#include "openformat/OpenFormatExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The summary page "report.htm" of a run folder, in Windows-1255: what was exported and where, how many records
// of each kind, the bank texts of payments that were written as bank 0, and any document whose lines do not add up
// to its header. It is one of the run's set of
// files: a run that fails leaves the earlier page, never a page of its own.
class OpenFormatReport {
public:
    static QString FileName() { return QStringLiteral("report.htm"); }

    static QByteArray SuccessPage(const OpenFormatHeader& header, const OpenFormatExport::Counts& counts,
        const QString& folder, const OpenFormatExport::ZeroBanks& zeroBanks, const QStringList& unbalanced);
};
