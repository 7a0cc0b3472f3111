/*
 * Runs a list whose rows are identified by a record code kept as item data, where code 0 stands
 * for no record. A fill goes through BeginFill, AddFillRow for each record, then EndFill or
 * FinishFill; the rows gather in m_fillRows, their texts come from m_fillArena, and the list
 * receives them in one replacement. After a save or a delete a single row is changed in place,
 * without a new fill. The row buttons follow the selected code, so the placeholder row, which
 * holds code 0, counts as no selection.
 */
#include "common/RecordListDlg.h"

#include "common/DbOperation.h"
#include "common/ListNumberText.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"

#include <algorithm>
#include <utility>

namespace {
const QString kNoResults = QStringLiteral("אין תוצאות");
const QString kCountPrefix = QStringLiteral("כמות תוצאות: ");
}

CRecordListDlg::CRecordListDlg(int templateId, RecordListLayout layout)
    : CDialog(templateId)
    , m_layout(std::move(layout))
{
    // The loop reads the member because the parameter has already been moved from.
    for (const auto& [controlId, bitmapId] : m_layout.imageButtons)
        m_buttons.Add(controlId, bitmapId);
}

void CRecordListDlg::DeclareMessageMap()
{
    MapClicked(m_layout.addId, &CRecordListDlg::OnAdd);
    MapClicked(m_layout.editId, &CRecordListDlg::OnEdit);
    MapClicked(m_layout.deleteId, &CRecordListDlg::OnDelete);
    // OnDblClick is virtual, so the member pointer mapped here reaches a derived class's override.
    Map(NM_DBLCLK, m_layout.listId, &CRecordListDlg::OnDblClick);
    Map(LVN_COLUMNCLICK, m_layout.listId, &CRecordListDlg::OnHeaderClick);
    Map(LVN_ITEMCHANGED, m_layout.listId, &CRecordListDlg::OnItemChanged);
}

void CRecordListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_layout.listId, m_list);
    m_buttons.Bind(pDX);
}

bool CRecordListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_buttons.Setup();
    InitColumns();
    return true;
}

void CRecordListDlg::InitColumns()
{
    MakeColumns(m_list, m_layout.columns);
}

void CRecordListDlg::MakeColumns(CListCtrl& list, const QList<RecordListColumn>& columns)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const int w = list.GetClientRect().width() - 20;

    // With a client width of 520, w is 500; shares of 0.3, 0.25 and -1 give 150, 125 and the
    // remaining 225. Each negative share takes the whole remainder, so the widths add up to w only
    // with a single one.
    int given = 0;
    for (const RecordListColumn& column : columns)
        if (column.share >= 0)
            given += int(column.share * w);
    // This zero-width column shifts the others by one: list column n is described by columns[n -
    // 1].
    list.InsertColumn(0, QString(), LVCFMT_RIGHT, 0);
    int index = 1;
    for (const RecordListColumn& column : columns) {
        const int width = column.share >= 0 ? int(column.share * w) : w - given;
        list.InsertColumn(index++, column.heading, LVCFMT_RIGHT | (column.paths ? LVCFMT_PATHS : 0), width);
    }
}

long CRecordListDlg::GetSelectedCode() const
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? 0 : long(m_list.GetItemData(row));
}

int CRecordListDlg::FindRowByCode(long code) const
{
    // The placeholder row's item data is 0, so a search for 0 would find it as if it were a
    // record.
    return code == 0 ? -1 : m_list.FindItemData(code);
}

void CRecordListDlg::SelectItemByCode(long code)
{
    // Each search goes on from the row just cleared, so the loop ends after the last selected row.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        m_list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    const int row = FindRowByCode(code);
    if (row >= 0)
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    updateRowButtons();
}

void CRecordListDlg::BeginFill()
{
    // A list is filled again with about as many rows as it shows: room for them at once, not grown step by step.
    m_fillRows.clear();
    m_fillRows.reserve(m_list.GetItemCount());
}

CListCtrl::Row& CRecordListDlg::AddFillRow(
    long code, std::initializer_list<QAnyStringView> texts, QAnyStringView hiddenText)
{
    // The row is made once, hidden column 0 first, its texts in one block, and handed to the list as it is.
    CListCtrl::Row& row = m_fillRows.emplaceBack();
    row.data = code;
    // The named object keeps the digits alive while Make reads its view. Only a null hiddenText
    // falls back to them; an empty one that is not null is used as given.
    const ListNumberText codeText(code);
    row.texts = m_fillArena.Make(hiddenText.isNull() ? codeText.View() : hiddenText, texts);
    return row;
}

bool CRecordListDlg::FinishFill(DbOperation& db, bool allRead)
{
    if (allRead) {
        EndFill();
        return true;
    }
    // These rows have not reached the list, so dropping them leaves its former content, selection
    // and count as they were.
    m_fillRows = {};
    m_fillArena.Release();
    db.ShowRecordError();
    return false;
}

int CRecordListDlg::AppendRow(long code, const QStringList& texts)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), LongToText(code));
    m_list.SetItemData(row, code);
    for (int column = 0; column < texts.size(); ++column)
        m_list.SetItemText(row, column + 1, texts[column]);
    return row;
}

void CRecordListDlg::EndFill()
{
    m_fillArena.Release();
    // The rows the list held go, and their room is kept for the next fill: a fill of tens of thousands of
    // rows then writes into memory it has used before, not into pages new to it.
    QList<CListCtrl::Row> held = m_list.ReplaceAllItems(std::exchange(m_fillRows, {}));
    held.clear();
    m_fillRows = std::move(held);
    m_bPlaceholder = m_list.GetItemCount() == 0;
    if (m_bPlaceholder) {
        const int row = m_list.InsertItem(0, QStringLiteral("0"));
        // Code 0 makes GetSelectedCode return 0 even when the user clicks this row, so Edit and
        // Delete stay without effect.
        m_list.SetItemData(row, 0);
        m_list.SetItemText(row, m_layout.placeholderColumn, kNoResults);
    } else {
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    ShowRowCount();
    updateRowButtons();
}

void CRecordListDlg::ShowRowCount()
{
    if (m_layout.countLabelId == 0)
        return;
    // The placeholder is an item of the list too and would otherwise be counted as one result.
    const int rows = m_bPlaceholder ? 0 : m_list.GetItemCount();
    SetDlgItemText(m_layout.countLabelId, kCountPrefix + IntToText(rows));
}

int CRecordListDlg::ShowSavedRecord(bool isNew, long code, const QMap<int, QString>& texts)
{
    int row = FindRowByCode(code);
    if (isNew || row < 0) {
        if (m_bPlaceholder) {
            // The placeholder goes before the append, so that the new record becomes row 0 and the
            // count starts at 1.
            m_list.DeleteAllItems();
            m_bPlaceholder = false;
        }
        row = AppendRow(code, {});
        SelectItemByCode(code);
    }
    // The keys are list column numbers, with 0 the hidden code column. A column missing from the
    // map keeps its text, which in a row just appended is empty.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        m_list.SetItemText(row, it.key(), it.value());
    m_list.EnsureVisible(row);
    ShowRowCount();
    updateRowButtons();
    return row;
}

void CRecordListDlg::RemoveRecordRow(long code)
{
    const int row = FindRowByCode(code);
    if (row < 0)
        return;
    m_list.DeleteItem(row);
    // Later rows have moved up by one: deleting row 3 selects row 2, and deleting row 0 selects
    // the row that was 1. After the last record goes, nothing is selected, the count shows 0 and
    // the row buttons are disabled.
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(row > 0 ? row - 1 : 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ShowRowCount();
    updateRowButtons();
}

void CRecordListDlg::EnableRowButtons(bool empty)
{
    for (int id : m_layout.rowButtons)
        GetDlgItem(id)->EnableWindow(!empty);
}

void CRecordListDlg::updateRowButtons()
{
    EnableRowButtons(GetSelectedCode() == 0);
}

void CRecordListDlg::OnAdd()
{
    EditRecord(true);
}

void CRecordListDlg::OnEdit()
{
    // A double click arrives here without passing through the Edit button, so the disabled button
    // alone would not stop it.
    if (GetSelectedCode() != 0)
        EditRecord(false);
}

void CRecordListDlg::OnDelete()
{
    if (GetSelectedCode() != 0)
        DeleteRecord(true);
}

void CRecordListDlg::OnDblClick(const AfxNotify&)
{
    if (m_layout.doubleClickEdits)
        OnEdit();
}

void CRecordListDlg::OnHeaderClick(const AfxNotify& notify)
{
    const int column = notify.subItem;
    // A click on column 2 takes the sort of columns[1]. Column 0 and numbers past the layout have
    // no entry to index and sort as text.
    const SortKind kind
        = column >= 1 && column <= m_layout.columns.size() ? m_layout.columns[column - 1].sort : SortKind::Text;
    CListSorter::OnHeaderClick(m_list, notify, m_nSortColumn, m_bSortAscending, kind);
}

void CRecordListDlg::OnItemChanged(const AfxNotify& notify)
{
    // The exclusive or keeps only the bits that changed, so a notice about focus alone does not
    // touch the buttons.
    if ((notify.newState ^ notify.oldState) & LVIS_SELECTED)
        updateRowButtons();
}
