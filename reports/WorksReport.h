#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The works report (the customers' works, quotes excluded) and the subcontractor works report, each one row
// per work grouped by currency, or one row per currency and month of issue; each currency has its own total,
// and a listing of several currencies closes with their sum in shekels.
class CWorksReport {
public:
    explicit CWorksReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    bool BuildWorksReport(const QString& strSort, long nCustomer, const QDateTime& dtFrom, const QDateTime& dtTo,
        const QString& strFormat, const QString& strStatuses, const QString& strState);
    bool BuildSubcontractorWorksReport(const QString& strSort, long nCustomer, long nSubcontractor,
        const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strFormat, const QString& strStatuses,
        const QString& strState, int bShowCustomer);

private:
    bool Write(const QString& linkTable, const QString& title, const QString& sql, int columns, const QString& subtitle,
        const QString& shekelTotalSql);

    CReportWriter& m_writer;
};
