#pragma once

#include "reports/ReportWriter.h"

// The report commands of the main program: each runs its filter dialog and, on OK, its report builder; and
// saving the report shown under a name of the user's choice, and showing a saved report. The document
// holds one and hands it the way to its view.
class CReportCommands {
public:
    CReportWriter& Writer() { return m_writer; }

    void OnInvoicesReport();
    void OnVatIncomeTaxReport();
    void OnExpensesReport();
    void OnExpenseTypeSummary();
    void OnPlannedIncomeReport();
    void OnWorksReport();
    void OnSubcontractorWorksReport();
    void OnDocTypesReport();
    void OnCustomersReport();
    void OnContactsReport();
    void OnActualReceiptsReport();

    // Moves "report1.htm" to the chosen path. An existing file there is replaced only once the report is in
    // its place; a save that cannot be done says so and leaves both files as they were.
    void OnSaveReport();
    void OnOpenSavedReport();
    // The move of OnSaveReport; false when the report is not there or cannot be put in place.
    static bool MoveReportTo(const QString& target);

private:
    CReportWriter m_writer;
};
