#pragma once

#include "openformat/OpenFormatExport.h"

#include <QByteArray>
#include <QString>

// The summary page "report.htm" of a run folder, in Windows-1255: what was exported and where, and
// how many records of each kind, or, when the run failed, that it failed and why.
class OpenFormatReport {
public:
    static QString FileName() { return QStringLiteral("report.htm"); }

    static QByteArray SuccessPage(
        const OpenFormatHeader& header, const OpenFormatExport::Counts& counts, const QString& folder);
    static QByteArray FailurePage(const OpenFormatHeader& header, const QString& reason, const QString& folder);
    // Writes the page into the folder, whole or not at all; false (and why in *cause) when it cannot be written.
    static bool Write(const QString& folder, const QByteArray& page, WholeFile::Cause* cause = nullptr);
};
