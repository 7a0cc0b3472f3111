#pragma once

#include "common/MenuButton.h"
#include "works/WorkRowListDlg.h"

#include <QList>
#include <functional>

class CWorkDlg;

// The work whose subcontractor works the work's form asked for, as it was saved.
struct SourceWork {
    long code = 0;
    long num = 0;
    double finalCost = 0;
    QString customerName;
    long customerCode = 0;
    long currencyCode = 0;
};

// The list of translation works: filters by customer, status, state, documents and archive; open
// works past their target date are marked; works are added, edited and cancelled through CWorkDlg,
// and billing documents are issued from the marked works, one per customer. Other screens open it in
// a mode by setting the members below before the run.
class CWorkListDlg : public CWorkRowListDlg {
public:
    CWorkListDlg();
    ~CWorkListDlg() override;

    // Opening members
    long m_nCustomerCode = 0; // only this customer's works; also the customer of a new work
    bool m_bSelectMode = false; // picker: "בחר עבודה" returns the chosen works
    int m_bWithoutDoc = 0; // only works without a document of the kind m_nDocType
    int m_nDocType = 0; // 0 tax invoice, 1 receipt, 2 deal invoice
    long m_nWorkCode = 0; // in: open this work at once and close; out (picker): the first chosen work
    QString m_strPickedCodes; // out (picker)
    QString m_strPickedNum; // out (picker)
    bool m_bAddOnOpen = false; // open the form of a new work at once
    bool m_bUnpaid = false; // only works on a tax invoice with the unpaid status
    QString m_strState; // "פתוחה", "סגורה" or empty (all)
    bool m_bIssueAll = false; // mark every row, issue documents, close
    QString m_strCodeList; // the first fill shows only these works
    int m_bShowArchived = 0;
    int m_bOfferStatuses = 0;

    // Kept for one run (0: not read yet)
    int m_nWordsPerPage = 0;
    long m_nCharsPerSheet = 0;
    long m_nTaxNumberOffset = 0;
    long m_nRecNumberOffset = 0;
    long m_nDealNumberOffset = 0;
    bool m_bNoResultsRow = false;

    bool FillList(long customer, long status, const QString& withWithout, long docStatus, bool onlyWorks,
        const QString& kind, const QString& codeList, bool showArchived);
    QString GetMarkedCodes() const;
    QList<long> MarkedCodes() const;
    int FindItemByCode(long code) const { return FindRowByCode(code); }
    void SelectAll();
    static int GetUnpaidStatusCode() { return 1; }
    // The seven shown columns of a works list (the task dashboard's lists show the same).
    static QList<RecordListColumn> Columns();
    // The document marks: "עס", " מס", " קב" for the kinds that hold the work, in that order.
    static QString MarksOf(long deal, long tax, long receipt);
    // An open work whose target day ("dd/mm/yyyy") has begun by now.
    static bool IsOverdue(const QString& dueDate, const QString& openFlag);

    // Lets the customers list open a customer's works (the main program calls it at start).
    static void InstallLinks();

    // Runs the subcontractor works of a saved work (the main program installs it).
    using SubcontractorWorksOpener = std::function<void(const SourceWork&)>;
    static void SetSubcontractorWorksOpener(SubcontractorWorksOpener opener);

    // Works
    void EditWork(bool add);
    // The work order's print hand-off, installed by the program once the order's pages can be built:
    // (list, work code, customer, customer abroad, work number).
    using OrderPrinter = std::function<void(CWorkListDlg&, long, long, int, long)>;
    static void SetOrderPrinter(OrderPrinter printer);
    void EditWorkCode(long code);
    bool CancelMarked(bool ask);
    bool CancelWorks(const QList<long>& codes);

    // Issuing documents from the marked works
    void CreateFromMarked();
    bool ValidateSelection(const QString& mark);
    void UpdateRowsAfterIssue(const QList<long>& works, long status, const QString& statusName, const QString& mark);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // Enter: the picker picks the highlighted works as "בחר עבודה" does, or nothing when none is.
    void OnOK() override;
    void EditRecord(bool isNew) override { EditWork(isNew); }
    void DeleteRecord(bool ask) override { CancelMarked(ask); }
    void updateRowButtons() override;

    void OnFilter();
    void OnClear();
    void OnSelectWork();
    void OnCreateFromMarked();
    void OnShowOnlyWorks();
    void OnSelchangeWithWithout();

private:
    void FillFilterCombos();
    void FillIssueButton();
    void ReadCachedValues();
    void EnableDocumentStatusFilter(bool on);
    void ColourRow(int row);
    void ShowWorkRow(bool isNew, const CWorkDlg& dlg, long code);

    CComboBox m_comboKind;
    CComboBox m_comboDocStatus;
    CMenuButton m_btnIssue;
};
