#pragma once

#include "common/ImageButtonSet.h"
#include "common/ListSorter.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ListCtrl.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <initializer_list>

class DbOperation;

// One column of a record list: its heading, its share of the list's width (a negative share takes
// what the other columns leave), how a header click sorts it, and whether it holds paths or file names
// (read left to right whatever their letters).
struct RecordListColumn {
    QString heading;
    double share = 0;
    SortKind sort = SortKind::Text;
    bool paths = false;
};

// What tells one record list from another: its control ids and its columns. Column 0 is always the
// hidden code column.
struct RecordListLayout {
    int listId = 0;
    int addId = 0;
    int editId = 0;
    int deleteId = 0;
    int countLabelId = 0; // 0: the list shows no count
    QList<int> rowButtons; // enabled only while a record's row is selected (edit and delete among them)
    QList<std::pair<int, int>> imageButtons; // (control id, bitmap id) of the picture buttons
    QList<RecordListColumn> columns;
    int placeholderColumn = 1; // where "אין תוצאות" stands when the list is empty
    bool doubleClickEdits = true; // a double click on a row runs Edit
};

// The list half of the list-and-details pattern: a report list whose hidden column 0 and item data
// hold each row's record code, filled from a statement, with a placeholder row when it is empty, the
// header-click sort, and Add / Edit / double-click / Delete routed to the record's own operations.
// Edit and Delete act only on a selected record: with nothing selected (or only the placeholder
// row) their buttons are disabled and the commands do nothing.
class CRecordListDlg : public CDialog {
public:
    int m_nSortColumn = -1; // no column sorted yet
    bool m_bSortAscending = true;
    bool m_bPlaceholder = false; // the list holds only the "no results" row

    // Makes a list's columns: full-row selection, the hidden code column 0, then the given columns with
    // their shares of the list's client width less 20 (each cut to whole pixels; a negative share
    // takes what the others leave).
    static void MakeColumns(CListCtrl& list, const QList<RecordListColumn>& columns);

    // The record code of the first selected row; 0 when none is selected.
    long GetSelectedCode() const;
    // The first row whose item data is the code; -1 when no row holds it.
    int FindRowByCode(long code) const;
    // Deselects every row, then selects the code's row (none when the list does not show it).
    void SelectItemByCode(long code);

protected:
    CRecordListDlg(int templateId, RecordListLayout layout);

    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Binds the controls, sets up the picture buttons and makes the columns.
    bool OnInitDialog() override;

    // The record's own operations, run by the buttons and the double-click.
    virtual void EditRecord(bool isNew) = 0;
    virtual void DeleteRecord(bool ask) = 0;

    // Opening: full-row selection and the columns, widths from the list's client width less 20.
    void InitColumns();

    // Filling from a statement: BeginFill starts a new content; AddFillRow takes one record's row
    // (texts of columns 1..; column 0 holds the code unless a text of its own is given) and returns it;
    // the texts may be the stored UTF-8 a record set reads (ReadTextField into a QUtf8StringView), which
    // the row keeps as it is. EndFill puts the rows into the list in one pass, or the placeholder row
    // when there were none, and selects the first row.
    void BeginFill();
    CListCtrl::Row& AddFillRow(
        long code, std::initializer_list<QAnyStringView> texts, QAnyStringView hiddenText = QAnyStringView());
    void EndFill();
    // Ends a fill whose reading stopped, allRead false when a row could not be read (MoveNext failed):
    // then the rows read so far are dropped, the list keeps what it showed and db shows the failure
    // (61446). Returns allRead.
    bool FinishFill(DbOperation& db, bool allRead);
    // Appends one record's row at once (texts of columns 1..); returns the row.
    int AppendRow(long code, const QStringList& texts);
    // The count label: "כמות תוצאות: " and the number of rows (0 with the placeholder).
    void ShowRowCount();

    // After a save: a new record (or one the list does not show) gets a row at the end, replacing the
    // placeholder, and is selected; an existing record's row is found. The given columns' texts are
    // set, the row is scrolled into view and the count follows. Returns the row.
    int ShowSavedRecord(bool isNew, long code, const QMap<int, QString>& texts);
    // After a delete: removes the code's row, selects the row before it (the first when it was the
    // first) and shows the count.
    void RemoveRecordRow(long code);

    // Disables (true) or enables (false) the buttons that act on the selected record.
    void EnableRowButtons(bool empty);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    virtual void OnDblClick(const AfxNotify& notify); // opens the record; a select mode chooses it
    void OnHeaderClick(const AfxNotify& notify);
    void OnItemChanged(const AfxNotify& notify);

    // Enables the row buttons while a record's row is selected (run whenever the selection changes).
    virtual void updateRowButtons();

    CListCtrl m_list;
    RecordListLayout m_layout;
    CImageButtonSet m_buttons;

private:
    QList<CListCtrl::Row> m_fillRows; // the rows of the fill under way, as the list will hold them
    ListCells::Arena m_fillArena; // their texts
};
