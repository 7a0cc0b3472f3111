#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The planned income report: the tax or deal invoices that fall due in a period, by their payment date.
class CPlannedIncomeReport {
public:
    explicit CPlannedIncomeReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    bool BuildPlannedIncomeReport(const QString& strSort, const QString& strKind, const QString& strStatuses,
        long nCustomer, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strFormat, bool bShowRemarks);

private:
    CReportWriter& m_writer;
};
