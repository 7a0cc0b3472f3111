#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The expenses report (one row per expense or per month) and the summary by expense type, with the
// recognised input VAT of each expense: its VAT times the percent its type recognises.
class CExpensesReport {
public:
    explicit CExpensesReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    // The four totals go to the outputs when the report has rows; then the recognised VAT of its
    // fixed-asset expenses is added to pfPropertyVatConfirmed, in either form.
    bool BuildExpensesReport(const QString& strSort, long nExpenseType, const QDateTime& dtFrom, const QDateTime& dtTo,
        const QString& strFormat, long nVendor, bool bIncludeUnpaid, bool bNewFile, double* pfNoVat, double* pfVat,
        double* pfWithVat, double* pfVatConfirmed, double* pfPropertyVatConfirmed);
    bool BuildExpenseTypeSummary(
        long nExpenseType, const QDateTime& dtFrom, const QDateTime& dtTo, long nVendor, bool bIncludeUnpaid);

private:
    CReportWriter& m_writer;
};
