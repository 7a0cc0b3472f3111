#pragma once

#include "works/WorkRowListDlg.h"

#include <functional>

class CQuoteDlg;

// The quotes list: the quotes with their customers and statuses, filtered by customer, status, open
// or closed state and whether a work was made from them. Quotes are added, edited and deleted through
// CQuoteDlg, and turned into works. Other screens open it in a mode by setting the members below:
// add a new quote at once, open one quote at once, or pick a quote (select mode).
class CQuoteListDlg : public CWorkRowListDlg {
public:
    CQuoteListDlg();
    ~CQuoteListDlg() override;

    // Lets the customers list open a customer's quotes, and the work's form show its quote and pick one
    // (the main program calls it at start).
    static void InstallLinks();

    int m_bIsOffer = 0; // every opener sets 1: the list works on quotes
    bool m_bAddNew = false; // open a new quote at once; a quote form that ends without OK closes the list
    long m_nCustomerFilter = 0; // only this customer's quotes at start; also the customer of a new quote
    QString m_strOpenFilter; // "פתוחה" or "סגורה": only quotes whose status is open or closed
    bool m_bWorkFilter = false; // start with the with/without-a-work filter on
    QString m_strWorkFilter; // "עם" or "ללא"
    bool m_bSelectMode = false; // picker
    long m_nOpenCode = 0; // in: open this quote at once and close; out (picker): the chosen quote
    QString m_strSelectedNum; // out (picker): the chosen quote's number

    // Kept for one run (0: read again at the next quote)
    int m_nWordsPerPage = 0;
    long m_nCharsPerSheet = 0;
    bool m_bNoResults = false;

    bool FillList(long customer, long status, bool workFilter, const QString& withWithout);
    int FindItemByCode(long code) const { return FindRowByCode(code); }
    // The first selected row's code and number (column 4); both unchanged when no row is selected.
    void GetSelectedCodeAndNum(long& code, QString& num) const;

    void EditQuote(bool isNew);
    // The quote's print hand-off, installed by the program once the quote's pages can be built:
    // (list, quote code, customer, customer abroad, quote number). Without it the form offers no Print.
    using QuotePrinter = std::function<void(CQuoteListDlg&, long, long, int, long)>;
    static void SetQuotePrinter(QuotePrinter printer);
    bool DeleteQuote(bool ask);
    // Makes a work from the selected quote and opens it in the works list; false when refused or failed.
    bool CreateWorkFromQuote();
    // Gives the selected quote the closed status of quotes, in the table and in its row.
    bool SetQuoteClosedStatus();

protected:
    void DeclareMessageMap() override;
    bool OnInitDialog() override;
    void EditRecord(bool isNew) override { EditQuote(isNew); }
    void DeleteRecord(bool ask) override { DeleteQuote(ask); }
    void OnDblClick(const AfxNotify& notify) override;

    void OnFilter();
    void OnClear();
    void OnWorkCheck();
    void OnCreateWork();
    void OnSelect();
    void OnClosePicker();

private:
    void SelectAndClose();
    void ShowQuoteRow(bool isNew, const CQuoteDlg& dlg, long code);
};
