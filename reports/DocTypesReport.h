#pragma once

#include <QDateTime>

class CReportWriter;

// The document types report for the computerised tax audit: for a period, how many documents of each type
// code the business issued and their total; the types the system never issues show zeros.
class CDocTypesReport {
public:
    explicit CDocTypesReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    bool BuildDocTypesReport(const QDateTime& dtFrom, const QDateTime& dtTo);

private:
    CReportWriter& m_writer;
};
