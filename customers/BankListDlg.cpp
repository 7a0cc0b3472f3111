/*
 * Lists the banks of TblBank and adds, edits and deletes them. FillList puts each bank's code
 * behind its row and its Bank_CanEdit into a hidden column; IsBuiltIn reads that column, so
 * whether a bank may be edited or deleted is decided from the list, without another query.
 * EditBank runs CBankDlg and hands its values to SaveBank before the dialog closes, or turns to
 * DeleteBank after it has closed.
 */
#include "customers/BankListDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/BankDlg.h"
#include "customers/StandardListLayout.h"
#include "resources/main/resource.h"

namespace {
// The numbers count from 1 and follow the order of layout.columns below and of the texts given to
// AddFillRow: name 1, number 2, Bank_CanEdit 3. A column that moves has to move in all three
// places.
constexpr int kNameColumn = 1;
constexpr int kNumberColumn = 2;
constexpr int kCanEditColumn = 3;

RecordListLayout bankListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.columns = {
        { QStringLiteral("שם"), -1, SortKind::Text }, { QStringLiteral("מספר בנק"), 0.3, SortKind::Number },
        { QString(), 0, SortKind::Text }, // Bank_CanEdit, hidden
    };
    layout.placeholderColumn = kNameColumn;
    return layout;
}
}

CBankListDlg::CBankListDlg()
    : CRecordListDlg(IDD_BANK_LIST, bankListLayout())
{
}

CBankListDlg::~CBankListDlg() = default;

bool CBankListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillList();
    if (m_bAddNew)
        EditBank(true);
    return true;
}

bool CBankListDlg::FillList()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(
            rs, QStringLiteral("SELECT Bank_Code, Bank_Num, Bank_Name, Bank_CanEdit FROM TblBank ORDER BY Bank_Num")))
        return false;
    // Begun only once the query has succeeded, so a failed one returns with the fill not started.
    BeginFill();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        int canEdit = 0;
        QString number, name;
        rs.ReadLongField(QStringLiteral("Bank_Code"), code);
        rs.ReadTextField(QStringLiteral("Bank_Num"), number);
        rs.ReadTextField(QStringLiteral("Bank_Name"), name);
        rs.ReadIntField(QStringLiteral("Bank_CanEdit"), canEdit);
        AddFillRow(code, { name, number, IntToText(canEdit) });
    }
    EndFill();
    // A bank's number is stored as text, which orders 10 before 4: the list reads its numbers in their
    // order as numbers, as its header sorts them.
    SortListColumn(m_list, kNumberColumn, true, SortKind::Number);
    return true;
}

// Goes by the hidden column's text: "0" is built in, other text is not. A bank just saved is shown
// with "1", so it can be edited or deleted at once.
bool CBankListDlg::IsBuiltIn(int row) const
{
    return m_list.GetItemText(row, kCanEditColumn) == QLatin1String("0");
}

void CBankListDlg::EditBank(bool isNew)
{
    CBankDlg dlg;
    dlg.m_nCode = 0;
    if (!isNew) {
        const int row = FindRowByCode(GetSelectedCode());
        if (row < 0)
            return;
        if (IsBuiltIn(row)) {
            ShowMessage(QStringLiteral("לא ניתן לערוך את הפריט הזה"));
            return;
        }
        // The dialog shows the row as the list has it.
        dlg.m_nCode = long(m_list.GetItemData(row));
        dlg.m_strName = m_list.GetItemText(row, kNameColumn);
        dlg.m_strNum = m_list.GetItemText(row, kNumberColumn);
    }
    // The dialog saves before it closes: a save that is refused or fails leaves it open with what was typed.
    long code = 0;
    // Runs while the dialog is still open. True lets it close: at once for a delete, which
    // DeleteBank does afterwards, and for a save only with a code other than 0.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveBank(dlg.m_nCode, dlg.m_strNum, dlg.m_strName);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_bDelete) {
        // The dialog has asked already, so no second question here.
        DeleteBank(false);
        return;
    }
    ShowSavedRecord(isNew, code,
        { { kNumberColumn, dlg.m_strNum }, { kNameColumn, dlg.m_strName }, { kCanEditColumn, QStringLiteral("1") } });
}

long CBankListDlg::SaveBank(long code, const QString& number, const QString& name)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblBank"), QStringLiteral("Bank_Code"), code))
        return 0;
    rs.WriteTextField(QStringLiteral("Bank_Num"), number);
    rs.WriteTextField(QStringLiteral("Bank_Name"), TrimAndCut(name, 50));
    // A saved bank is marked 1, the value EditBank also gives to the hidden column of its row.
    rs.WriteIntField(QStringLiteral("Bank_CanEdit"), 1);
    return long(db.FinishSave(rs, QStringLiteral("Bank_Code")));
}

bool CBankListDlg::DeleteBank(bool ask)
{
    const long code = GetSelectedCode();
    const int row = FindRowByCode(code);
    if (row < 0)
        return false;
    if (IsBuiltIn(row)) {
        ShowMessage(QStringLiteral("לא ניתן למחוק את הפריט הזה"));
        return false;
    }
    if (ask && ShowMessage(QStringLiteral("האם למחוק את הבנק?"), true, true) != IDOK)
        return false;
    // For code 7, a payment with Pay_BankCode = 7 keeps the bank; without one the row with
    // Bank_Code = 7 goes.
    const QString n = LongToText(code);
    if (!DeleteUnlessInUse(QStringLiteral("SELECT Pay_Code FROM TblPay WHERE Pay_BankCode = ") + n,
            QStringLiteral("לא ניתן למחוק בנק שנעשה בו שימוש במערכת."),
            QStringLiteral("DELETE FROM TblBank WHERE Bank_Code = ") + n))
        return false;
    RemoveRecordRow(code);
    return true;
}
