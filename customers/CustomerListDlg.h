#pragma once

#include "common/RecordListDlg.h"
#include "platform/afx/ComboBox.h"

#include <functional>

class CCustomerDlg;
class DbOperation;

// The customers list: the customers of one status with their numbers of open works and open tax
// invoices. It adds, edits and deletes customers through CCustomerDlg, and opens the contacts of the
// selected customer. A caller constructs it, sets the mode members, runs it modally and destroys it.
class CCustomerListDlg : public CRecordListDlg {
public:
    CCustomerListDlg();
    ~CCustomerListDlg() override;

    long m_nOpenCode = 0; // in: open this customer's details at once; the list closes with them
    bool m_bAddNew = false; // in: open the details of a new customer at once
    long m_nCharsPerSheet = 0; // the business setting, read at the first edit (0: not read yet)
    int m_nWordsPerPage = 0; // the business setting, read at the first edit (0: not read yet)

    // The billing document lists of a customer belong to the billing subsystem: the program installs
    // how to open them; without it the three document buttons stay disabled.
    enum class Documents { TaxInvoices, Receipts, DealInvoices };
    using DocumentListOpener = std::function<void(Documents kind, long customerCode)>;
    static void SetDocumentListOpener(DocumentListOpener opener);
    // So do its works and its quotes, which build on the customers: each installs how to open its list
    // of one customer's records; without it that button stays disabled.
    using RecordListOpener = std::function<void(long customerCode)>;
    static void SetWorksOpener(RecordListOpener opener);
    static void SetQuotesOpener(RecordListOpener opener);

    // Runs the list on one customer's details, under the wait cursor: the list closes with them (code
    // 0: the plain list). The forms that name a customer open it so.
    static void OpenDetails(long code);

    // Whether the customer still has its row (none once deleted meanwhile, by another program or PC); false
    // when the lookup failed (its message shown). The saves of records that name a customer (a contact, a
    // work) ask it in their own transaction.
    static bool CustomerExists(DbOperation& db, long customerCode, bool& exists);
    // Tells the user that the customer no longer exists, so nothing can be saved under it.
    static void ShowCustomerGone();
    // Whether a customer has the name already, compared as it is stored (cut, without the blanks around it); false
    // when the lookup failed. The saves that make a customer ask it in their own transaction: another PC may have
    // stored the name since the form looked.
    static bool NameTaken(DbOperation& db, const QString& name, bool& taken);
    // Tells the user that a customer of that name exists already.
    static void ShowNameTaken();

    bool FillList(const QString& statusText);
    void EditCustomer(bool isNew);
    // Reads one customer into the dialog; no row leaves the dialog as it is, and exists (when given)
    // tells whether there was one. False when the connection or the statement failed.
    bool LoadCustomer(long code, CCustomerDlg& dlg, bool* exists = nullptr);
    long SaveCustomer(CCustomerDlg& dlg);
    void DeleteCustomer(bool ask, long code);
    int GetWordsPerPage();
    long GetCharsPerSheet();

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // Enter: in the status filter it filters; anywhere else it does what it always did.
    void OnOK() override;

    void EditRecord(bool isNew) override { EditCustomer(isNew); }
    void DeleteRecord(bool ask) override { DeleteCustomer(ask, GetSelectedCode()); }
    void updateRowButtons() override;

    void OnFilter();
    void OnClearFilter();
    void OnContacts();
    void OnWorks();
    void OnQuotes();
    void OnTaxInvoices();
    void OnReceipts();
    void OnDealInvoices();
    void OnShowAtStartup();

private:
    void FillStatusFilter();
    void openDocuments(Documents kind);
    // A row while the customer has works or billing documents.
    static QString CustomerInUseSql(long code);

    CComboBox m_comboStatus;
};
