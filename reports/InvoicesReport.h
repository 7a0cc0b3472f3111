#pragma once

#include <QDateTime>
#include <QString>

class CReportWriter;

// The invoices report: the documents of one kind issued in a period, one row per document or one row per
// currency and month, with column totals; documents with a foreign second currency optionally in a section
// of their own that also shows their amounts in that currency.
class CInvoicesReport {
public:
    explicit CInvoicesReport(CReportWriter& writer)
        : m_writer(writer)
    {
    }

    // The numbering offset of "Invoice", "InvoiceDeal" or "InvoiceRec": the first number minus one (0, after
    // 61447 or 61446, when it cannot be read).
    static long GetNumberingOffset(const QString& strKind);

    // The local (or, without bLocalOnly, every) document section. The outputs receive the totals of net,
    // VAT and total with VAT when the section has rows.
    bool BuildInvoicesReport(const QString& strSort, const QString& strKind, long nCustomer, const QString& strState,
        const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses, const QString& strFormat,
        bool bNewFile, bool bShow, double* pfNetTotal, double* pfVatTotal, double* pfWithVatTotal, bool bLocalOnly,
        bool bShowRemarks);
    // The section of the documents whose second currency is a foreign one.
    bool BuildForeignCurrencyReport(const QString& strSort, const QString& strKind, long nCustomer,
        const QString& strState, const QDateTime& dtFrom, const QDateTime& dtTo, const QString& strStatuses,
        const QString& strFormat, bool bNewFile, bool bShow, double* pfNetTotal, double* pfVatTotal,
        double* pfWithVatTotal, bool bShowRemarks);

private:
    CReportWriter& m_writer;
};
