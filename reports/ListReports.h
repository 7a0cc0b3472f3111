#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The customers and contacts lists, and the actual receipts report: the payments received for receipts.
class CListReports {
public:
    explicit CListReports(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    bool BuildCustomersReport();
    bool BuildContactsReport();
    bool BuildActualReceiptsReport(const QString& strSort, long nCustomer, const QString& strState,
        const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses, const QString& strFormat);

private:
    CReportWriter& m_writer;
};
