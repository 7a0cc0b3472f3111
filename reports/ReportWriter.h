#pragma once

#include <QString>
#include <functional>

class CADORecordset;

// The one HTML report writer: runs a report's SELECT and writes its rows as a table into the current report
// file "report1.htm" of the program folder (UTF-16LE with a byte-order mark). A report is one new-file
// section, optionally followed by appended sections. Document numbers become "open:" links that the main
// view turns into requests to open the document. A column's total is the sum of the values its cells show
// (each rounded to 2 decimals), so every listing foots and a caller's figure equals the total it printed.
class CReportWriter {
public:
    // Has the main view show a page (a report, or the no-results page); not set: nothing is shown.
    std::function<void(const QString& path)> m_navigate;
    // Set while the view shows "report1.htm" that has not been saved yet (Save report is enabled then).
    bool m_bReportShown = false;

    // True when at least one row was written. False when the database or the statement cannot be opened
    // (after 61447 or 61446), when "report1.htm" cannot be opened for writing (no message), and when the
    // result is empty: a new report then shows "na.htm" and leaves no "report1.htm", an appended section
    // shows the sections written so far. The outputs are written only by a totals row that reaches their
    // column; the two accumulators are only added to.
    bool WriteReport(const QString& strLinkTable, const QString& strSubtitle, const QString& strSql,
        const QString& strTitle, long nNumberOffset, int nColumns, bool bNewFile, bool bShow, double* pfTotalCol3,
        double* pfTotalCol2, double* pfTotalCol1, double* pfTotalCol0, double* pfZeroVatTurnover, double* pfPropertyVat,
        bool bTotalsRow);

    // Appends the one figure in shekels that closes a listing grouped by currency: a section of one row
    // whose column "TotalCost" sums every row at its document's own rate. A statement without a row (a
    // listing of one currency) adds nothing. Runs after the listing's own section was written.
    bool WriteShekelTotal(const QString& strSql);

    // One table cell; a text that starts with "-" is written left to right, an empty one as "&nbsp;".
    static QString ReportCell(const QString& strText, const QString& strAlign, int nColSpan, bool bTextFormat);
    // The column caption of a result field name; a name without one is returned unchanged.
    static QString ReportCaption(const QString& strFieldName);

    // "report1.htm" and "na.htm" in the program folder.
    static QString ReportPath();
    static QString NoResultsPath();

    // The page head every section starts with, and the tail every section ends with.
    static QString PageHead();
    static QString PageTail();

    void Show(const QString& path) const;
};
