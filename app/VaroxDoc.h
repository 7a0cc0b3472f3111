#pragma once

#include "platform/afx/Document.h"

#include <QString>
#include <memory>

class CCmdUI;
class CReportCommands;
class CVaroxView;

// The program's one document. It holds no data of its own: it receives every program command of the menu,
// the toolbar and the accelerators, opens the list or settings dialog of the command in its mode, starts
// the companion programs, and runs the first-run wizard while "FirstRun" is set.
class CVaroxDoc : public CDocument {
public:
    CVaroxDoc();
    ~CVaroxDoc() override;

    // The report commands, with the report writer and whether a report is shown that is not saved yet.
    CReportCommands& Reports();

    bool OnNewDocument() override;

    // The first-run wizard: the welcome page, four settings pages and the what-now page, one after the other
    // as each page's result says. True when it ended through its last page, false when cancelled on the
    // welcome page.
    bool RunFirstRunWizard();

    // Opens a document's list at that document (code 0: the plain list).
    void OpenTaxInvoice(long code);
    void OpenDealInvoice(long code);
    void OpenReceipt(long code);
    // A document link of the view: "taxinvoice", "proforma" or "receipt" (exactly) and the document's code.
    void OpenDocumentLink(const QString& type, long code);

    static int ShowMessage(const QString& text, bool cancel = false, bool yesNo = false);

    // The path of the database the settings name (the connection string's data source).
    static QString DatabasePath();
    // A companion program, beside the main program.
    static QString CompanionProgramPath(const QString& name);

    // Commands of the menu "לקוחות".
    void OnCustomers();
    void OnNewCustomer();
    void OnContacts();
    void OnNewContact();
    void OnCustomersReport();
    void OnContactsReport();
    void OnImportCustomers();
    void OnTaskManagement();
    // "הצעות מחיר"
    void OnQuotes();
    void OnNewQuote();
    void OnOpenQuotes();
    // "עבודות"
    void OnWorks();
    void OnNewWork();
    void OnOpenWorks();
    void OnUnpaidWorks();
    void OnSubcontractorWorks();
    void OnWorksReport();
    void OnSubcontractorWorksReport();
    // "חשבוניות וקבלות"
    void OnReceipts();
    void OnNewReceipt();
    void OnTaxInvoices();
    void OnNewTaxInvoice();
    void OnOpenTaxInvoices();
    void OnUnpaidTaxInvoices();
    void OnDealInvoices();
    void OnNewDealInvoice();
    void OnInvoicesReport();
    void OnPlannedIncomeReport();
    // "הוצאות"
    void OnExpenses();
    void OnNewExpense();
    void OnExpensesReport();
    void OnExpenseTypeSummary();
    // "דוחות"
    void OnActualReceiptsReport();
    void OnVatIncomeTaxReport();
    void OnOpenFormatExport();
    void OnVatExport();
    void OnDocTypesReport();
    void OnSaveReport();
    void OnUpdateSaveReport(CCmdUI* ui);
    void OnOpenSavedReport();
    // "הגדרות"
    void OnBusinessDetails();
    void OnGeneralSettings();
    void OnBackup();
    void OnFixedRemarks();
    void OnStatuses();
    void OnExpenseTypes();
    void OnCurrencies();
    void OnBanks();
    void OnDocumentNumbering();
    void OnDocumentDesign();
    void OnSuppliers();
    void OnSubcontractors();
    // "עזרה"
    void OnHelp();
    void OnHomePage();
    void OnRepairDatabase();
    void OnIncomeTaxApproval();

protected:
    void DeclareMessageMap() override;

    // How a document list is asked to open.
    struct DocumentListMode {
        bool addNew = false;
        bool unpaidOnly = false;
        QString openState;
        long code = 0;
    };
    // Runs the tax invoices, deal documents or receipts list in a mode.
    virtual void RunTaxInvoiceList(const DocumentListMode& mode);
    virtual void RunDealInvoiceList(const DocumentListMode& mode);
    virtual void RunReceiptList(const DocumentListMode& mode);

private:
    std::unique_ptr<CReportCommands> m_reports;

    enum class WizardPage { Welcome, Numbering, Business, General, Design, WhatNow, Finished, Cancelled };
    WizardPage WizardWelcomeStep();
    WizardPage WizardNumberingStep();
    WizardPage WizardBusinessStep();
    WizardPage WizardGeneralStep();
    WizardPage WizardDesignStep();
    WizardPage WizardWhatNowStep();
    void RunWhatNowChoice(int choice);

    void StartCompanionProgram(const QString& name);
    CVaroxView* GetView() const;

    // Commands whose dialogs belong to subsystems the program does not have yet are shown disabled.
    void OnUpdateCompanionProgram(CCmdUI* ui);
};
