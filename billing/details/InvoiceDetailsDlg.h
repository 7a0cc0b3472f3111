#pragma once

#include "billing/details/DocumentCurrencyLine.h"
#include "billing/details/DocumentCustomerCombo.h"
#include "billing/details/DocumentFields.h"
#include "billing/details/DocumentSaveChecks.h"
#include "billing/details/DocumentTotalsPanel.h"
#include "billing/details/DocumentWorks.h"
#include "billing/details/InvoiceKind.h"
#include "common/DocumentTotals.h"
#include "common/ImageButtonSet.h"
#include "common/NumericEdit.h"
#include "common/RecordVersion.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

class DbOperation;

// The details of one billing document: customer, works, totals, VAT, extra charge or credit,
// discount, currency and rate, status. The document list that opens it sets the record members,
// runs it and, on IDOK only, reads them back and stores the document; the dialog itself writes no
// document row. Every way to IDOK goes through OnSave and its checks.
//
// CInvoiceDealDlg, CInvoiceDlg and CInvoiceRecDlg are this one dialog with their kind's data and the
// few members only their kind has.
//
// The dialog conducts: the works of the document, the totals panel, the currency line, the customer
// combo, the currency lookups and the save-time checks are each a unit of their own that it owns or
// calls, reaching its edits through DocumentFields.
class CInvoiceDetailsDlg : public CDialog, protected DocumentFields {
public:
    ~CInvoiceDetailsDlg() override;

    // Opens the document list of a linked document: one code opens its details at once, a code list
    // shows just those documents. The document lists install it; without it the open buttons stay
    // disabled.
    using ListOpener = std::function<void(DocumentKind kind, long code, const QString& codeList)>;
    static void SetListOpener(ListOpener opener);
    // Whether the printable documents exist; without them Print and Show draft stay disabled.
    static void SetPrintingAvailable(bool available);

    const InvoiceKind& Kind() const { return m_kind; }

    // What the list read of the stored document; its save checks it. A work opened from the dialog
    // may re-total the document: that write is the dialog's own (RecordVersion::RunOwnStep).
    RecordVersion m_version;

    // The record (in: set by the list before the run; out: read after IDOK)
    bool m_bNew = false;
    int m_nCode = 0;
    int m_nNumberOffset = 0;
    long m_nNumber = 0;
    int m_nCustomerCode = 0;
    QString m_strCustomerName;
    int m_nStatusCode = -1;
    QString m_strStatusName;
    int m_nDealTypeCode = 0;
    QDateTime m_dtIssue;
    QDateTime m_dtDue;
    QString m_strSubject;
    QString m_strComment;
    QString m_strExtraDesc;
    double m_fExtraSum = 0;
    int m_nExtraType = 0;
    double m_fDiscountPercent = 0;
    double m_fNet = 0;
    double m_fVat = 0;
    double m_fTotal = 0;
    double m_fVatRate = -1.0; // -1: not loaded yet
    int m_bAbroad = 0;
    int m_nCurr1Code = 0;
    QString m_strCurr1Name;
    int m_nCurr2Code = -1;
    QString m_strCurr2Name;
    double m_fRate = 0;
    double m_fTotalNis = 0;
    int m_bUseCurr = 0;
    int m_nLastRateUpdate = 0;
    bool m_bRateTyped = false; // typed (deal and tax forms): the save does not offer the download
    bool m_bRateChanged = false; // typed or downloaded: it becomes the currency's current rate
    int m_nTerms = 0;
    int m_nPrinted = 0;
    int m_bArchived = 0;
    int m_bArchiveChanged = 0;
    int m_bCancelled = 0;
    int m_nPrintMode = 0; // 0 none, 1 original, 2 copy, 3 draft
    QString m_strWorkCodes;

    // Opened cancelled: shown closed as a printed document, though its stored printed flag stands.
    bool CancelledAtOpen() const { return m_bCancelledAtOpen; }

    // Operations the lists and tests use
    int ShowMessage(const QString& text, bool secondButton = false, bool yesNo = false);
    static int TodayAsYymmdd();

protected:
    explicit CInvoiceDetailsDlg(DocumentKind kind);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;

    // Set-up
    void InitControls();
    bool FillCombos();
    // The customers, and the currency and terms the document takes of its customer.
    bool FillCustomers(DbOperation& db);
    void ShowCurrency();
    void UpdateCurrencyWidgets();
    void LockPrintedControls();
    // What only one kind has: its own lists, the linked documents, the follow-up controls.
    virtual void InitExtraLists() { }
    virtual void FillExtraLists() { }
    virtual void InitKindControls() { }
    virtual QList<int> LockedKindIds() const { return {}; }
    virtual QList<int> RemoveButtonIds() const;
    // A linked document: its number edit shows the number, its open button opens it.
    void ShowLink(int numberEdit, const QString& number, int openButton, bool linked);
    // Opens a linked document's list; what the documents opened there write of this one's row (a cancel
    // frees the link and may leave this one unpaid again, a follow-up links it and sets its status) is
    // this dialog's own: it takes it and shows it.
    void OpenLinked(DocumentKind kind, const QString& codes);
    bool TakeLinkedWrites(const RecordVersion::Changes& changed);
    // The row's columns that link it to documents of other kinds, and taking their changed values into
    // the link members and their display.
    virtual QStringList LinkColumns() const { return {}; }
    virtual void TakeLinks(const RecordVersion::Changes& changed) { Q_UNUSED(changed); }
    // The codes of codes that sql (a statement of one column of codes) still gives, and their numbers.
    static QString StillLinked(const QString& codes, QString& numbers, const QString& sql);

    // Customer
    void OnCustomerButton();
    void OnCustomerSelChange();
    void OnCustomerChanged();
    // The percent the document takes when its customer moves home from abroad: the one it had at home,
    // else the VAT setting.
    double HomeVatRate() const;
    void OnHelp();

    // Totals, VAT and exchange rate
    void RecalcTotals();
    double SumWorks();
    void EnsureVatRate();
    CDocumentTotals::Input TotalsInput();
    void OnCalc();
    void OnKillFocusRate();
    void OnKillFocusVat();
    void OnUpdateRate();
    bool NeedsRateUpdate();
    void OnRateChanged();
    void SetDueDateFromTerms();

    // The form's edits as its helpers reach them
    QString FieldText(int id) override;
    void SetFieldText(int id, const QString& text) override;
    void SetQuietly(int id, const QString& text) override;
    bool IsFieldEnabled(int id) override;
    void EnableField(int id, bool enable) override;

    // Works
    bool FillWorks(const QString& codes, int row);
    void OnAddWork();
    void OnShowWork();
    void ShowWork(long workCode, int row);
    void OnRemoveWork();
    void OnClickWorksList();
    void EnableWorkButtons(bool enable);

    // Saving, printing, cancelling
    void OnSaveClicked();
    void OnSave(bool askRate = true, bool checkPayments = true);
    // Takes the chosen customer and deal type into the record; false when no customer is chosen.
    bool TakeCustomer();
    // Takes the chosen status; choosing the cancelled status is the cancel command, and true says the
    // save ended with it.
    bool StatusCancels();
    // The receipt's payments sum up to its total, or the user is told.
    bool CheckPayments();
    // Sets what the user asked for (print, cancel, follow-up), then saves; a refused save forgets it.
    void SaveWithRequest(const std::function<void()>& request, bool askRate, bool checkPayments);
    virtual void ForgetFollowUp() { }
    void SelectStatusByCode(int code);
    void OnDeleteClicked();
    bool OnDelete(); // false when the user declined
    void OnPrint();
    void OnShowDraft();
    void OnArchived();
    // The receipt's payments: rebuilt and checked by the save; a cancel keeps them.
    virtual void PreparePayments() { }
    virtual bool PaymentsMatchTotal() { return true; }
    // A follow-up of a document cancelled when it was opened is refused at once, before anything is
    // saved, with a message that names the target; true when refused.
    bool RefusesFollowUp(DocumentKind target);

    const InvoiceKind& m_kind;
    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CComboBox m_comboDealType;
    CComboBox m_comboExtraType;
    CDateTimeCtrl m_dateIssue;
    CDateTimeCtrl m_dateDue;
    CListCtrl m_listWorks;
    std::array<CNumericEdit, 7> m_amountEdits;
    CImageButtonSet m_buttons;

private:
    void ExchangeAmount(CDataExchange* pDX, int id, double& value);

    DocumentWorks m_works;
    DocumentTotalsPanel m_totals;
    DocumentCurrencyLine m_currencyLine;
    DocumentCustomerCombo m_customers;
    DocumentSaveChecks m_checks;

    long m_nChosenCustomer = 0; // the customer the document has now: the one it opened with, or the last accepted
    double m_fHomeVatRate = -1; // the percent the document had at home; -1: none, the setting's
    bool m_bShowing = false; // the form is being set up: the stored amounts stand as loaded
    bool m_bPrintedAtOpen = false; // locked: dates, customer and amounts stand as printed
    bool m_bCancelledAtOpen = false; // closed by its cancel, not by a print
    bool m_bProgramWrite = false; // the form writes a control itself
};
