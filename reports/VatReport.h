#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The VAT and income-tax report for a period: the local documents, the foreign-currency documents and the
// expenses sections, then the calculation of the periodic VAT return and the income-tax advance.
class CVatReport {
public:
    explicit CVatReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    // The two months before the current one: from the first of the month 60 days back to the last day of
    // the previous month, both at 00:00.
    static void GetDefaultVatPeriod(QDateTime* pFrom, QDateTime* pTo);
    // The income-tax advance percent ("IRSPercent"); 0, after 61447 or 61446, when it cannot be read.
    static double GetIrsPercent();
    // The net total in shekels of the documents without VAT of the kind, period and statuses, whatever
    // their currency: the exempt and zero-rated turnover.
    static double GetZeroVatTurnover(
        const QString& strKind, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses);

    // True when the calculation table was written.
    bool BuildVatIncomeTaxReport(const QString& strSort, const QString& strKind, const QDateTime& dtFrom,
        const QDateTime& dtTo, const QString& strStatuses, const QString& strFormat, bool bShowRemarks);

private:
    CReportWriter& m_writer;
};
