#pragma once

#include "billing/lists/DocumentListKind.h"
#include "billing/lists/InvoiceRecord.h"
#include "billing/lists/InvoiceStore.h"
#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"

#include <functional>

class CInvoiceDetailsDlg;

// The list of one kind of billing document, newest first, filtered by customer, status, open or
// closed status and archive flag. It adds and edits documents through the kind's details dialog,
// cancels the marked documents, and sorts by a header click. CInvoiceDealListDlg, CInvoiceListDlg and
// CInvoiceRecListDlg are this one list with their kind's data and their follow-up command.
//
// A caller constructs it, sets the presets, runs it modally and destroys it.
class CDocumentListDlg : public CRecordListDlg {
public:
    ~CDocumentListDlg() override;

    // Presets (all start cleared)
    bool m_bAddNew = false; // open a new document at once; its Cancel closes the list
    int m_nCode = 0; // open this document at once (the list closes after it); select mode: the choice
    QString m_strCodeList; // the first fill shows only these documents, archived or not
    QString m_strOpenState; // "פתוחה" or "סגורה" limits to open or closed statuses
    int m_bUnpaidOnly = 0; // the status filter starts on the unpaid status
    int m_nCustomerCode = 0; // customer filter (0 or less: all); also the customer of a new document
    bool m_bSelectMode = false;
    int m_bShowArchived = 0;
    QString m_strSubject; // select mode: the chosen row's subject

    // The numbering offsets: this kind's (read at opening) and the others' (read at first use).
    int m_nNumberOffset = 0;
    int GetNumberOffset(const DocumentListKind& kind);

    const DocumentListKind& Kind() const { return m_store.Kind(); }
    const CInvoiceStore& Store() const { return m_store; }

    bool FillFilterCombos();
    bool FillList(int customerCode, int statusCode, int showArchived);
    // The codes of the marked rows in row order, "12,15,20"; empty when none.
    QString GetMarkedCodes() const;
    void OpenDetails(bool add);
    // Cancels the documents of the code list, asking first when ask is set.
    bool CancelMarked(bool ask, const QString& codes);

    static int ShowMessage(const QString& text, bool cancel = false, bool yesNo = false);

    // The print hand-off of the printable documents: (list, code, customer, english, mode, lock when
    // printed: the document is to be marked printed once its original has printed).
    using Printer = std::function<void(CDocumentListDlg&, long, long, int, int, bool)>;
    static void SetPrinter(Printer printer);

protected:
    explicit CDocumentListDlg(const DocumentListKind& kind);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void EditRecord(bool isNew) override { OpenDetails(isNew); }
    void DeleteRecord(bool ask) override;

    // The kind's details dialog, and the links only its kind has.
    virtual std::unique_ptr<CInvoiceDetailsDlg> MakeDetails() = 0;
    virtual void SetKindMembers(CInvoiceDetailsDlg& dlg, const InvoiceRecord& record) { }
    virtual void ReadKindMembers(CInvoiceDetailsDlg& dlg, InvoiceRecord& record) { }
    // What the kind does after a save: the status it gives, the follow-up document it makes.
    virtual void AdjustStatusBeforeSave(CInvoiceDetailsDlg& dlg) { }
    virtual void FollowUp(CInvoiceDetailsDlg& dlg, long code) { }
    virtual void InitKindControls() { }

    void OnFilter();
    void OnClear();
    void OnSelect();
    void OnSelectModeClose();
    void OnHelp();
    void OnDblClick(const AfxNotify& notify) override;

    // Rows the follow-up commands read and write.
    void UnselectRow(int row);
    static const QString& CancelledName();

    CComboBox m_comboCustomer;
    CComboBox m_comboStatus;
    CComboBox m_comboOpenState;

private:
    void applyCaptions();
    void prepareNew(CInvoiceDetailsDlg& dlg, InvoiceRecord& record);
    void showSavedRow(bool isNew, long code, const CInvoiceDetailsDlg& dlg);

    CInvoiceStore m_store;
    int m_otherOffsets[3] = { 0, 0, 0 };
    bool m_offsetRead[3] = { false, false, false };
};
