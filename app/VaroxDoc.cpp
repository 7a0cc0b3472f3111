/*
 * Turns the main menu's commands into modal dialogs, billing lists, reports, companion programs
 * and a database repair. The constructor installs callbacks that let dialogs open one another
 * without knowing this class, and the message map ties command IDs to handlers. Most dialog
 * commands go through RunDialog, billing commands through the three Run...List methods, and report
 * commands through m_reports, whose output is shown in the document's view. A new document also
 * runs the first-run wizard until it has been finished once. OnRepairDatabase goes its own way: it
 * compacts the database file and turns to salvage when the file is damaged.
 */
#include "app/VaroxDoc.h"

#include "app/BackupDlg.h"
#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "app/DocNumberingDlg.h"
#include "app/FirstRunDlg.h"
#include "app/FixedRemarksDlg.h"
#include "app/GeneralSettingsDlg.h"
#include "app/HelpTopics.h"
#include "app/VaroxApp.h"
#include "app/VaroxView.h"
#include "app/WhatNowDlg.h"
#include "billing/lists/DocumentLists.h"
#include "common/ConnectionString.h"
#include "common/DatabaseCheck.h"
#include "common/DatabaseSalvage.h"
#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "common/MessageDlg.h"
#include "customers/BankListDlg.h"
#include "customers/ContactListDlg.h"
#include "customers/CurrencyListDlg.h"
#include "customers/CustomerListDlg.h"
#include "customers/ExpenseTypesDlg.h"
#include "customers/StatusesDlg.h"
#include "platform/ado/ADODatabase.h"
#include "platform/ado/DatabaseCompactor.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Shell.h"
#include "printing/DocumentPrinting.h"
#include "quotes/QuoteListDlg.h"
#include "reports/ReportCommands.h"
#include "resources/main/resource.h"
#include "vendors/ExpenseDlg.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"
#include "vendors/SupplierListDlg.h"
#include "works/TaskManagementDlg.h"
#include "works/WorkListDlg.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kOpenState = QStringLiteral("פתוחה");

// File names looked up in the main program's folder by CompanionProgramPath, which adds no
// extension.
const QString kImportProgram = QStringLiteral("VrxImp");
const QString kOpenFormatProgram = QStringLiteral("VrxOpenFormat");
const QString kVatExportProgram = QStringLiteral("VrxVatExport");

// A dialog of the menu, on the handler's stack, with its mode set by the caller.
template <class Dialog> void RunDialog(bool waitCursor, const std::function<void(Dialog&)>& setMode = {})
{
    // The optional gives the wait cursor the lifetime of the whole function: it appears before the
    // dialog is built, which may take time, and goes after the dialog is destroyed. Declared
    // inside the if, it would end at once.
    std::optional<CWaitCursor> wait;
    if (waitCursor)
        wait.emplace();
    Dialog dlg;
    // The mode is set between construction and DoModal, so the dialog has it when it opens.
    // Commands that need no mode pass nothing, and the empty function is skipped because calling
    // it would throw.
    if (setMode)
        setMode(dlg);
    dlg.DoModal();
}
}

CVaroxDoc::CVaroxDoc()
    : m_reports(std::make_unique<CReportCommands>())
{
    // The view is looked up at each navigation and not captured here, because the document is
    // constructed before it has a view. With no view the path is dropped. The captured pointer
    // stays valid as m_reports belongs to this document.
    m_reports->Writer().m_navigate = [this](const QString& path) {
        if (CVaroxView* view = GetView())
            view->Navigate2(path);
    };
    // The details dialogs open their linked documents, and the customers list a customer's documents,
    // through the billing lists.
    CDocumentLists::InstallLinks();
    // The customers list opens a customer's works and quotes, and the work's form its quote.
    CWorkListDlg::InstallLinks();
    CQuoteListDlg::InstallLinks();
    // The work's form opens its subcontractor works, and the expense dialog the general settings.
    CWorkListDlg::SetSubcontractorWorksOpener([](const SourceWork& work) {
        // The list gets its source work by value through these fields, so it needs no access to
        // the work's form. Compare OnSubcontractorWorks, which opens the same list with
        // m_bNoSource set.
        CSubcontractorWorkListDlg list;
        list.m_nSourceWorkCode = work.code;
        list.m_nSourceNum = work.num;
        list.m_fSourceCost = work.finalCost;
        list.m_strCustomerName = work.customerName;
        list.m_nCustomerFilter = work.customerCode;
        list.m_bShowArchived = 1;
        list.m_bAddNew = false;
        // A work stored with no currency chosen (0) is in the home currency, as every reader takes it.
        list.m_bForeignSource = DocumentAmounts::IsForeign(work.currencyCode);
        list.DoModal();
    });
    CExpenseDlg::SetVatSettingsRunner([]() -> std::optional<double> {
        // An empty result tells the expense dialog that the settings were not confirmed, which a
        // plain 0 could not do, since 0 is also a possible rate. The rate is read from the dialog
        // after OK, while the dialog object still exists.
        CGeneralSettingsDlg settings;
        if (settings.DoModal() != IDOK)
            return std::nullopt;
        return settings.m_fVat;
    });
    // The billing lists and the works list print through the print dialog.
    InstallDocumentPrinting();
    CCustomerListDlg::SetDocumentListOpener([](CCustomerListDlg::Documents kind, long customerCode) {
        // Sets the customer and leaves the other mode fields at their defaults. The customers list
        // has its own enumeration for documents, translated here to DocumentKind: TaxInvoices and
        // Receipts have a branch of their own, and whatever else comes in opens the deal list. A
        // kind added to that enumeration needs a branch here.
        CDocumentLists::Mode mode;
        mode.customerCode = customerCode;
        CDocumentLists::Run(kind == CCustomerListDlg::Documents::TaxInvoices ? DocumentKind::Tax
                : kind == CCustomerListDlg::Documents::Receipts              ? DocumentKind::Receipt
                                                                             : DocumentKind::Deal,
            mode);
    });
}

CVaroxDoc::~CVaroxDoc() = default;

void CVaroxDoc::DeclareMessageMap()
{
    // The base class maps its own commands first, so they stay available beside the ones below.
    CDocument::DeclareMessageMap();
    MapCommand(ID_CUSTOMERS, &CVaroxDoc::OnCustomers);
    MapCommand(ID_NEW_CUSTOMER, &CVaroxDoc::OnNewCustomer);
    MapCommand(ID_CONTACTS, &CVaroxDoc::OnContacts);
    MapCommand(ID_NEW_CONTACT, &CVaroxDoc::OnNewContact);
    MapCommand(ID_CUSTOMERS_REPORT, &CVaroxDoc::OnCustomersReport);
    MapCommand(ID_CONTACTS_REPORT, &CVaroxDoc::OnContactsReport);
    MapCommand(ID_IMPORT_CUSTOMERS, &CVaroxDoc::OnImportCustomers);
    MapCommand(ID_TASK_MANAGEMENT, &CVaroxDoc::OnTaskManagement);
    MapCommand(ID_QUOTES, &CVaroxDoc::OnQuotes);
    MapCommand(ID_NEW_QUOTE, &CVaroxDoc::OnNewQuote);
    MapCommand(ID_OPEN_QUOTES, &CVaroxDoc::OnOpenQuotes);
    MapCommand(ID_WORKS, &CVaroxDoc::OnWorks);
    MapCommand(ID_NEW_WORK, &CVaroxDoc::OnNewWork);
    MapCommand(ID_OPEN_WORKS, &CVaroxDoc::OnOpenWorks);
    MapCommand(ID_UNPAID_WORKS, &CVaroxDoc::OnUnpaidWorks);
    MapCommand(ID_SUBCONTRACTOR_WORKS, &CVaroxDoc::OnSubcontractorWorks);
    MapCommand(ID_WORKS_REPORT, &CVaroxDoc::OnWorksReport);
    MapCommand(ID_SUBCONTRACTOR_WORKS_REPORT, &CVaroxDoc::OnSubcontractorWorksReport);
    MapCommand(ID_RECEIPTS, &CVaroxDoc::OnReceipts);
    // A second command ID for the same handler, so both menu entries open the same receipts list.
    MapCommand(ID_TAX_INVOICE_RECEIPTS, &CVaroxDoc::OnReceipts);
    MapCommand(ID_NEW_RECEIPT, &CVaroxDoc::OnNewReceipt);
    MapCommand(ID_TAX_INVOICES, &CVaroxDoc::OnTaxInvoices);
    MapCommand(ID_NEW_TAX_INVOICE, &CVaroxDoc::OnNewTaxInvoice);
    MapCommand(ID_OPEN_TAX_INVOICES, &CVaroxDoc::OnOpenTaxInvoices);
    MapCommand(ID_UNPAID_TAX_INVOICES, &CVaroxDoc::OnUnpaidTaxInvoices);
    MapCommand(ID_DEAL_INVOICES, &CVaroxDoc::OnDealInvoices);
    // Shares its handler with ID_DEAL_INVOICES, in the same way as the two receipt commands above.
    MapCommand(ID_DEAL_ACCOUNTS, &CVaroxDoc::OnDealInvoices);
    MapCommand(ID_NEW_DEAL_INVOICE, &CVaroxDoc::OnNewDealInvoice);
    MapCommand(ID_INVOICES_REPORT, &CVaroxDoc::OnInvoicesReport);
    MapCommand(ID_PLANNED_INCOME_REPORT, &CVaroxDoc::OnPlannedIncomeReport);
    MapCommand(ID_EXPENSES, &CVaroxDoc::OnExpenses);
    MapCommand(ID_NEW_EXPENSE, &CVaroxDoc::OnNewExpense);
    MapCommand(ID_EXPENSES_REPORT, &CVaroxDoc::OnExpensesReport);
    MapCommand(ID_EXPENSE_TYPE_SUMMARY, &CVaroxDoc::OnExpenseTypeSummary);
    MapCommand(ID_ACTUAL_RECEIPTS_REPORT, &CVaroxDoc::OnActualReceiptsReport);
    MapCommand(ID_VAT_INCOME_TAX_REPORT, &CVaroxDoc::OnVatIncomeTaxReport);
    MapCommand(ID_OPEN_FORMAT_EXPORT, &CVaroxDoc::OnOpenFormatExport);
    MapCommand(ID_VAT_EXPORT, &CVaroxDoc::OnVatExport);
    MapCommand(ID_DOC_TYPES_REPORT, &CVaroxDoc::OnDocTypesReport);
    MapCommand(ID_SAVE_REPORT, &CVaroxDoc::OnSaveReport);
    MapUpdate(ID_SAVE_REPORT, &CVaroxDoc::OnUpdateSaveReport);
    MapCommand(ID_OPEN_SAVED_REPORT, &CVaroxDoc::OnOpenSavedReport);
    MapCommand(ID_BUSINESS_DETAILS, &CVaroxDoc::OnBusinessDetails);
    MapCommand(ID_GENERAL_SETTINGS, &CVaroxDoc::OnGeneralSettings);
    MapCommand(ID_BACKUP, &CVaroxDoc::OnBackup);
    MapCommand(ID_FIXED_REMARKS, &CVaroxDoc::OnFixedRemarks);
    MapCommand(ID_STATUSES, &CVaroxDoc::OnStatuses);
    MapCommand(ID_EXPENSE_TYPES, &CVaroxDoc::OnExpenseTypes);
    MapCommand(ID_CURRENCIES, &CVaroxDoc::OnCurrencies);
    MapCommand(ID_BANKS, &CVaroxDoc::OnBanks);
    MapCommand(ID_DOCUMENT_NUMBERING, &CVaroxDoc::OnDocumentNumbering);
    MapCommand(ID_DOCUMENT_DESIGN, &CVaroxDoc::OnDocumentDesign);
    MapCommand(ID_SUPPLIERS, &CVaroxDoc::OnSuppliers);
    MapCommand(ID_SUBCONTRACTORS, &CVaroxDoc::OnSubcontractors);
    MapCommand(ID_HELP_TOPICS, &CVaroxDoc::OnHelp);
    MapCommand(ID_HOME_PAGE, &CVaroxDoc::OnHomePage);
    MapCommand(ID_REPAIR_DATABASE, &CVaroxDoc::OnRepairDatabase);
    MapCommand(ID_INCOME_TAX_APPROVAL, &CVaroxDoc::OnIncomeTaxApproval);

    // These commands share one update handler, which tells them apart by ID. An ID added here
    // needs its own branch in OnUpdateCompanionProgram, or it would be enabled by the presence of
    // the VAT export program.
    for (int id : { ID_IMPORT_CUSTOMERS, ID_OPEN_FORMAT_EXPORT, ID_VAT_EXPORT })
        MapUpdate(id, &CVaroxDoc::OnUpdateCompanionProgram);
}

int CVaroxDoc::ShowMessage(const QString& text, bool cancel, bool yesNo)
{
    // The leading colons reach the free function; without them the method would call itself
    // without end.
    return ::ShowMessage(text, cancel, yesNo);
}

CVaroxView* CVaroxDoc::GetView() const
{
    // Yields null while there is no view or the first one is of another class, so callers test the
    // result before using it.
    return dynamic_cast<CVaroxView*>(GetFirstView());
}

// ---- The document and the first-run wizard ----

bool CVaroxDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    SetTitle(QString());
    // A missing key reads as 1, so a new profile starts the wizard. The wizard's result is not
    // used: the document opens even when the user cancels, and the next new document offers the
    // wizard again because FirstRun is still not 0.
    if (AfxGetApp()->GetProfileInt(kGeneral, QStringLiteral("FirstRun"), 1) != 0)
        RunFirstRunWizard();
    return true;
}

bool CVaroxDoc::RunFirstRunWizard()
{
    // Each page is built afresh when the user comes back to it, so it shows what a later page saved.
    WizardPage page = WizardPage::Welcome;
    // Each step shows one page and returns the page to show next, so going back is just returning
    // an earlier page. For example, Cancel on the business page returns Numbering, and OK there
    // returns Business again. A page without a case in the switch would leave the variable
    // unchanged and keep the loop running forever.
    while (page != WizardPage::Finished && page != WizardPage::Cancelled) {
        switch (page) {
        case WizardPage::Welcome:
            page = WizardWelcomeStep();
            break;
        case WizardPage::Numbering:
            page = WizardNumberingStep();
            break;
        case WizardPage::Business:
            page = WizardBusinessStep();
            break;
        case WizardPage::General:
            page = WizardGeneralStep();
            break;
        case WizardPage::Design:
            page = WizardDesignStep();
            break;
        case WizardPage::WhatNow:
            page = WizardWhatNowStep();
            break;
        // The loop condition keeps these two values out of the switch; the cases are here to
        // complete it.
        case WizardPage::Finished:
        case WizardPage::Cancelled:
            break;
        }
    }
    return page == WizardPage::Finished;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardWelcomeStep()
{
    CFirstRunDlg welcome;
    // Cancel on this page is the one way to leave the wizard unfinished; on the later pages it
    // goes back one page.
    return welcome.DoModal() == IDOK ? WizardPage::Numbering : WizardPage::Cancelled;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardNumberingStep()
{
    CDocNumberingDlg dlg;
    // The flag has to be set before DoModal, because the wizard captions are put on the buttons
    // while the dialog opens. The next three steps do the same.
    dlg.m_bWizard = 1;
    return dlg.DoModal() == IDOK ? WizardPage::Business : WizardPage::Welcome;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardBusinessStep()
{
    CBusinessDetailsDlg dlg;
    dlg.m_bWizard = 1;
    return dlg.DoModal() == IDOK ? WizardPage::General : WizardPage::Numbering;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardGeneralStep()
{
    CGeneralSettingsDlg dlg;
    dlg.m_bWizard = 1;
    return dlg.DoModal() == IDOK ? WizardPage::Design : WizardPage::Business;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardDesignStep()
{
    CDocDesignDlg dlg;
    dlg.m_bWizard = 1;
    return dlg.DoModal() == IDOK ? WizardPage::WhatNow : WizardPage::General;
}

CVaroxDoc::WizardPage CVaroxDoc::WizardWhatNowStep()
{
    CWhatNowDlg dlg;
    // This dialog takes no wizard flag, but its Cancel still means one page back.
    if (dlg.DoModal() != IDOK)
        return WizardPage::Design;
    // FirstRun is cleared once the last page is confirmed, so a wizard left earlier starts again
    // with the next new document. It is written before the choice runs, since the choice may open
    // a modal dialog and the wizard already counts as done by then.
    AfxGetApp()->WriteProfileInt(kGeneral, QStringLiteral("FirstRun"), 0);
    RunWhatNowChoice(dlg.m_nChoice);
    return WizardPage::Finished;
}

void CVaroxDoc::RunWhatNowChoice(int choice)
{
    // Any other number starts nothing, and the wizard still ends as finished. Choices 1 and 2
    // reuse the menu handlers, so they behave like the menu commands.
    if (choice == 1)
        OnCustomers();
    else if (choice == 2)
        OnImportCustomers();
    else if (choice == 3)
        Shell::ShowHelpTopic(HelpTopic(QStringLiteral("process.htm")));
}

// ---- Customers, contacts and the reference tables ----

void CVaroxDoc::OnCustomers()
{
    // The same dialog class serves the list and the new-customer command; m_bAddNew is what
    // separates them, so both handlers set it explicitly.
    RunDialog<CCustomerListDlg>(true, [](CCustomerListDlg& dlg) { dlg.m_bAddNew = false; });
}

void CVaroxDoc::OnNewCustomer()
{
    RunDialog<CCustomerListDlg>(true, [](CCustomerListDlg& dlg) { dlg.m_bAddNew = true; });
}

void CVaroxDoc::OnContacts()
{
    RunDialog<CContactListDlg>(false, [](CContactListDlg& dlg) {
        dlg.m_bAddNew = false;
        // Both contact commands set the customer filter to 0, so neither depends on the dialog's
        // default for it.
        dlg.m_nCustomerFilter = 0;
    });
}

void CVaroxDoc::OnNewContact()
{
    RunDialog<CContactListDlg>(false, [](CContactListDlg& dlg) {
        dlg.m_bAddNew = true;
        dlg.m_nCustomerFilter = 0;
    });
}

void CVaroxDoc::OnStatuses()
{
    RunDialog<CStatusesDlg>(false);
}

void CVaroxDoc::OnExpenseTypes()
{
    RunDialog<CExpenseTypesDlg>(false);
}

void CVaroxDoc::OnCurrencies()
{
    RunDialog<CCurrencyListDlg>(false);
}

void CVaroxDoc::OnBanks()
{
    RunDialog<CBankListDlg>(false, [](CBankListDlg& dlg) { dlg.m_bAddNew = false; });
}

// ---- Settings ----

void CVaroxDoc::OnBusinessDetails()
{
    RunDialog<CBusinessDetailsDlg>(false);
}

void CVaroxDoc::OnGeneralSettings()
{
    RunDialog<CGeneralSettingsDlg>(false);
}

void CVaroxDoc::OnBackup()
{
    RunDialog<CBackupDlg>(false);
}

void CVaroxDoc::OnFixedRemarks()
{
    RunDialog<CFixedRemarksDlg>(true);
}

void CVaroxDoc::OnDocumentNumbering()
{
    RunDialog<CDocNumberingDlg>(false);
    // The document kinds may have changed, whatever the dialog's result.
    if (CVaroxApp* app = CVaroxApp::Instance())
        app->UpdateMenuTexts();
}

void CVaroxDoc::OnDocumentDesign()
{
    RunDialog<CDocDesignDlg>(false);
}

// ---- Billing documents ----

namespace {
// Copies the document's own mode structure into the one the billing lists take. customerCode is
// not among the values and keeps its default; it is set in the opener that the constructor gives
// to the customers list. Two flags stand side by side in the parameters, so a swapped pair would
// compile without a warning.
CDocumentLists::Mode listMode(bool addNew, bool unpaidOnly, const QString& openState, long code)
{
    CDocumentLists::Mode mode;
    mode.addNew = addNew;
    mode.unpaidOnly = unpaidOnly;
    mode.openState = openState;
    mode.code = code;
    return mode;
}
}

void CVaroxDoc::RunTaxInvoiceList(const DocumentListMode& m)
{
    // The three Run...List methods differ in the DocumentKind alone. Wait cursors are left to
    // their callers, so code calling these methods directly has to show its own.
    CDocumentLists::Run(DocumentKind::Tax, listMode(m.addNew, m.unpaidOnly, m.openState, m.code));
}

void CVaroxDoc::RunDealInvoiceList(const DocumentListMode& m)
{
    CDocumentLists::Run(DocumentKind::Deal, listMode(m.addNew, m.unpaidOnly, m.openState, m.code));
}

void CVaroxDoc::RunReceiptList(const DocumentListMode& m)
{
    CDocumentLists::Run(DocumentKind::Receipt, listMode(m.addNew, m.unpaidOnly, m.openState, m.code));
}

void CVaroxDoc::OpenTaxInvoice(long code)
{
    CWaitCursor wait;
    // The values stand in the order addNew, unpaidOnly, openState, code. The later handlers use
    // the same form: { true, false, QString(), 0 } starts a new document, and { false, true,
    // QString(), 0 } asks for the unpaid ones.
    RunTaxInvoiceList({ false, false, QString(), code });
}

void CVaroxDoc::OpenDealInvoice(long code)
{
    CWaitCursor wait;
    RunDealInvoiceList({ false, false, QString(), code });
}

void CVaroxDoc::OpenReceipt(long code)
{
    CWaitCursor wait;
    RunReceiptList({ false, false, QString(), code });
}

void CVaroxDoc::OpenDocumentLink(const QString& type, long code)
{
    // Maps the type word of a link to the list that opens it. The comparison is exact and
    // case-sensitive, and a word outside these three opens nothing. Note that "proforma" stands
    // for what the other methods call a deal invoice.
    if (type == QLatin1String("taxinvoice"))
        OpenTaxInvoice(code);
    else if (type == QLatin1String("proforma"))
        OpenDealInvoice(code);
    else if (type == QLatin1String("receipt"))
        OpenReceipt(code);
}

void CVaroxDoc::OnReceipts()
{
    // Code 0 picks no particular document, so the plain menu command can share the method that
    // opens a document by its code. The tax and deal commands do the same.
    OpenReceipt(0);
}

void CVaroxDoc::OnNewReceipt()
{
    CWaitCursor wait;
    RunReceiptList({ true, false, QString(), 0 });
}

void CVaroxDoc::OnTaxInvoices()
{
    OpenTaxInvoice(0);
}

void CVaroxDoc::OnNewTaxInvoice()
{
    CWaitCursor wait;
    RunTaxInvoiceList({ true, false, QString(), 0 });
}

void CVaroxDoc::OnOpenTaxInvoices()
{
    CWaitCursor wait;
    // Passes the state as its stored Hebrew word. OnOpenWorks uses the same constant, so a change
    // to it affects both lists.
    RunTaxInvoiceList({ false, false, kOpenState, 0 });
}

void CVaroxDoc::OnUnpaidTaxInvoices()
{
    CWaitCursor wait;
    RunTaxInvoiceList({ false, true, QString(), 0 });
}

void CVaroxDoc::OnDealInvoices()
{
    OpenDealInvoice(0);
}

void CVaroxDoc::OnNewDealInvoice()
{
    CWaitCursor wait;
    RunDealInvoiceList({ true, false, QString(), 0 });
}

// ---- Works and the task dashboard ----

void CVaroxDoc::OnTaskManagement()
{
    RunDialog<CTaskManagementDlg>(true);
}
void CVaroxDoc::OnWorks()
{
    RunDialog<CWorkListDlg>(true);
}
void CVaroxDoc::OnNewWork()
{
    // The works list has its own flag for starting with a new work; the other lists opened here
    // use m_bAddNew.
    RunDialog<CWorkListDlg>(true, [](CWorkListDlg& dlg) { dlg.m_bAddOnOpen = true; });
}
void CVaroxDoc::OnOpenWorks()
{
    RunDialog<CWorkListDlg>(true, [](CWorkListDlg& dlg) { dlg.m_strState = kOpenState; });
}
void CVaroxDoc::OnUnpaidWorks()
{
    RunDialog<CWorkListDlg>(true, [](CWorkListDlg& dlg) { dlg.m_bUnpaid = true; });
}

// ---- Vendors, subcontractor works and expenses ----

void CVaroxDoc::OnSubcontractorWorks()
{
    RunDialog<CSubcontractorWorkListDlg>(true, [](CSubcontractorWorkListDlg& dlg) {
        // Opens the list without a source work. When it is opened from a work's form, the
        // constructor's callback fills in the work's code, number, cost and customer instead.
        dlg.m_bNoSource = true;
        dlg.m_bAddNew = false;
    });
}
void CVaroxDoc::OnExpenses()
{
    RunDialog<CExpenseListDlg>(true);
}
void CVaroxDoc::OnNewExpense()
{
    RunDialog<CExpenseListDlg>(true, [](CExpenseListDlg& dlg) { dlg.m_bAddNew = true; });
}
void CVaroxDoc::OnSuppliers()
{
    RunDialog<CSupplierListDlg>(true);
}
void CVaroxDoc::OnSubcontractors()
{
    RunDialog<CSubcontractorListDlg>(true);
}

// ---- Quotes: every command sets the list to quotes ----

void CVaroxDoc::OnQuotes()
{
    RunDialog<CQuoteListDlg>(true, [](CQuoteListDlg& dlg) { dlg.m_bIsOffer = 1; });
}
void CVaroxDoc::OnNewQuote()
{
    RunDialog<CQuoteListDlg>(true, [](CQuoteListDlg& dlg) {
        // Quotes need m_bIsOffer in addition to the add flag; the flag alone would leave the
        // list's kind at its default.
        dlg.m_bIsOffer = 1;
        dlg.m_bAddNew = true;
    });
}
void CVaroxDoc::OnOpenQuotes()
{
    RunDialog<CQuoteListDlg>(true, [](CQuoteListDlg& dlg) {
        dlg.m_bIsOffer = 1;
        // Holds the same word as kOpenState, so a change to that constant has to be repeated here.
        dlg.m_strOpenFilter = QStringLiteral("פתוחה");
    });
}

// ---- Reports ----

CReportCommands& CVaroxDoc::Reports()
{
    // The reference is valid as long as this document, which owns the object.
    return *m_reports;
}

void CVaroxDoc::OnCustomersReport()
{
    m_reports->OnCustomersReport();
}
void CVaroxDoc::OnContactsReport()
{
    m_reports->OnContactsReport();
}
void CVaroxDoc::OnWorksReport()
{
    m_reports->OnWorksReport();
}
void CVaroxDoc::OnSubcontractorWorksReport()
{
    m_reports->OnSubcontractorWorksReport();
}
void CVaroxDoc::OnInvoicesReport()
{
    m_reports->OnInvoicesReport();
}
void CVaroxDoc::OnPlannedIncomeReport()
{
    m_reports->OnPlannedIncomeReport();
}
void CVaroxDoc::OnExpensesReport()
{
    m_reports->OnExpensesReport();
}
void CVaroxDoc::OnExpenseTypeSummary()
{
    m_reports->OnExpenseTypeSummary();
}
void CVaroxDoc::OnActualReceiptsReport()
{
    m_reports->OnActualReceiptsReport();
}
void CVaroxDoc::OnVatIncomeTaxReport()
{
    m_reports->OnVatIncomeTaxReport();
}
void CVaroxDoc::OnDocTypesReport()
{
    m_reports->OnDocTypesReport();
}
void CVaroxDoc::OnSaveReport()
{
    m_reports->OnSaveReport();
}
void CVaroxDoc::OnOpenSavedReport()
{
    m_reports->OnOpenSavedReport();
}

void CVaroxDoc::OnUpdateSaveReport(CCmdUI* ui)
{
    // Saving is offered while the writer has a report shown. The flag is read at each update of
    // the command, so nothing has to notify the menu when a report appears.
    ui->Enable(m_reports->Writer().m_bReportShown);
}

// ---- Companion programs and outside files ----

QString CVaroxDoc::CompanionProgramPath(const QString& name)
{
    return QDir(AfxExecutableFolder()).filePath(name);
}

void CVaroxDoc::StartCompanionProgram(const QString& name)
{
    const QString program = CompanionProgramPath(name);
    // The file is tested again although the menu item is disabled without it: the wizard's choice
    // 2 calls OnImportCustomers directly, past the menu's update handler. With no file nothing is
    // started.
    if (QFileInfo(program).isFile())
        Shell::StartProgram(program);
}

// A companion program's command is offered once the program stands beside the main program.
void CVaroxDoc::OnUpdateCompanionProgram(CCmdUI* ui)
{
    // Finds the program by command ID, with VAT export as the branch for the remaining ID. The
    // test looks at the disk on each update, so a program added while the main one runs becomes
    // available without a restart.
    const QString name = ui->m_nID == ID_IMPORT_CUSTOMERS ? kImportProgram
        : ui->m_nID == ID_OPEN_FORMAT_EXPORT              ? kOpenFormatProgram
                                                          : kVatExportProgram;
    ui->Enable(QFileInfo(CompanionProgramPath(name)).isFile());
}

void CVaroxDoc::OnImportCustomers()
{
    StartCompanionProgram(kImportProgram);
}

void CVaroxDoc::OnOpenFormatExport()
{
    StartCompanionProgram(kOpenFormatProgram);
}

void CVaroxDoc::OnVatExport()
{
    StartCompanionProgram(kVatExportProgram);
}

void CVaroxDoc::OnIncomeTaxApproval()
{
    Shell::OpenDocument(AfxProgramPath(QStringLiteral("irs.pdf")));
}

// ---- Help ----

void CVaroxDoc::OnHelp()
{
    Shell::ShowHelpTopic(HelpFile());
}

void CVaroxDoc::OnHomePage()
{
    // The version was stamped at start-up by CVaroxApp::StampVersion; "1.00" is used when the key
    // is missing. It goes into the page's address, so the site is told which version asks.
    const QString version = AfxGetApp()->GetProfileString(kGeneral, QStringLiteral("Version"), QStringLiteral("1.00"));
    if (CVaroxView* view = GetView())
        view->Navigate2(CVaroxView::MakerSite() + QStringLiteral("/varox/home.asp?t=1&v=") + version);
}

// ---- Database repair ----

QString CVaroxDoc::DatabasePath()
{
    // Takes the path from the same connection string the settings produce, so the repair works on
    // the file they name. The result can be empty, which OnRepairDatabase handles.
    return CADODatabase::DataSourceOf(BuildConnectionString());
}

namespace {
// What came back, table by table: the tables that hold rows or lost some.
QString salvageReport(const DatabaseSalvage& salvage)
{
    QStringList counts;
    for (const DatabaseSalvage::Table& table : salvage.Tables()) {
        // Empty tables would only lengthen the message. An empty table that lost rows stays in,
        // since its 0 is then a loss the user has to know about.
        if (table.rows == 0 && !table.partial)
            continue;
        // A complete table named Orders with 45 rows gives "Orders: 45"; if it is partial, the
        // note that rows are missing follows the number.
        counts << QStringLiteral("%1: %2%3")
                      .arg(table.name)
                      .arg(table.rows)
                      .arg(table.partial ? QStringLiteral(" (חסרות שורות)") : QString());
    }
    // Both texts go into one arg call, which fills the two places in a single pass. With two calls
    // in a row, a "%2" inside the file name would be taken for the second place.
    return QStringLiteral("בסיס הנתונים היה פגום. כל השורות שניתן היה לקרוא הועתקו לבסיס נתונים חדש, שבא במקומו; "
                          "הקובץ הפגום נשמר בשם %1.\nשורות שהועתקו: %2.")
        .arg(QFileInfo(salvage.KeptPath()).fileName(), counts.join(QStringLiteral(", ")));
}
}

// The database the settings name is compacted in place, and only while no other program (on this computer or
// another) has it open: on any failure the database stays as it was. Named through a link (to the file, or to a
// folder on its way), the real file is the one compacted or salvaged, and the link stays a link to it. A damaged one is
// salvaged instead: what can still be read goes to a new file that takes its place, and the damaged one is kept beside
// it. A file that is no database of the program (empty, text, another program's database) is left as it is, and the
// message says why no repair can help: it names the file and the setting that names it.
void CVaroxDoc::OnRepairDatabase()
{
    DatabaseCheck::Settle(); // the check of the start lets go of the file first
    // Read once and used for the whole repair, so the compaction, the salvage and the damage marks
    // refer to the same file.
    const QString path = DatabasePath();
    const QString inUse = QStringLiteral("לא ניתן לתקן את בסיס הנתונים כל עוד הוא פתוח בתוכנה אחרת או במחשב אחר. "
                                         "סגרו את שאר התוכנות של המערכת, בכל המחשבים, ונסו שוב.");
    // Prepared here because three outcomes below show it: the test that follows, and the
    // NotDatabase result of both the compaction and the salvage.
    const QString notDatabase = QStringLiteral("לא ניתן לתקן את בסיס הנתונים. ") + DbOperation::NotDatabaseText(path);
    // Another program's database is not the program's to compact (nor to salvage).
    if (!path.isEmpty() && DatabaseCheck::IsOtherDatabase(path)) {
        // This test comes before the compaction, so a foreign file is turned away before anything
        // works on it. An empty path skips the test and becomes Failed below.
        ShowMessage(notDatabase);
        return;
    }
    const DatabaseCompactor::Result result
        = path.isEmpty() ? DatabaseCompactor::Result::Failed : DatabaseCompactor::Compact(path);
    // Every outcome except Damaged ends the method here, so the code after the switch deals with a
    // damaged file alone.
    switch (result) {
    case DatabaseCompactor::Result::Compacted:
        // The compaction checked the whole file first: one found damaged before is sound now (a copy put back).
        DatabaseCheck::SetDamaged(path, false);
        ShowMessage(QStringLiteral("הפעולה הצליחה."));
        return;
    // InUse and Failed leave the damage mark as it was, because neither says anything about the
    // state of the file. The results that do settle the question set or clear it.
    case DatabaseCompactor::Result::InUse:
        ShowMessage(inUse);
        return;
    case DatabaseCompactor::Result::Failed:
        ShowMessage(QStringLiteral("הפעולה נכשלה."));
        return;
    case DatabaseCompactor::Result::NotDatabase:
        // No damaged database (one found so earlier may have been replaced by this file): nothing to mark.
        DatabaseCheck::SetDamaged(path, false);
        ShowMessage(notDatabase);
        return;
    case DatabaseCompactor::Result::Damaged:
        break;
    }
    // Set before the salvage, so the mark remains if the salvage finds the file in use or fails.
    // The two results that leave no damaged database under this path clear it again.
    DatabaseCheck::SetDamaged(path, true);
    // The object has to outlive Run, since salvageReport reads the table counts and the name of
    // the kept file from it afterwards.
    DatabaseSalvage salvage(path);
    switch (salvage.Run()) {
    case DatabaseSalvage::Result::Salvaged:
        // The new file has taken the damaged one's place, so the mark no longer applies to this
        // path.
        DatabaseCheck::SetDamaged(path, false);
        ShowMessage(salvageReport(salvage));
        break;
    case DatabaseSalvage::Result::InUse:
        ShowMessage(inUse);
        break;
    case DatabaseSalvage::Result::NotDatabase:
        // Made so since the compaction looked: no damaged database, and none to mark.
        DatabaseCheck::SetDamaged(path, false);
        ShowMessage(notDatabase);
        break;
    case DatabaseSalvage::Result::Failed:
        ShowMessage(QStringLiteral("הפעולה נכשלה."));
        break;
    }
}
