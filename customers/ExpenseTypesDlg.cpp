/*
 * Edits the expense types of TblExpenseType in one dialog, a list beside a form. The form's code
 * field is the shared state: LoadType fills it from the selected entry, OnNew sets it to 0, and
 * OnSave and DeleteType act on the type it names. A save or delete reaches the list only after the
 * database has accepted it.
 */
#include "customers/ExpenseTypesDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "resources/main/resource.h"

CExpenseTypesDlg::CExpenseTypesDlg()
    : CDialog(IDD_EXPENSE_TYPES)
{
}

CExpenseTypesDlg::~CExpenseTypesDlg() = default;

void CExpenseTypesDlg::DeclareMessageMap()
{
    Map(LBN_SELCHANGE, IDC_EXPTYPE_LIST, &CExpenseTypesDlg::LoadType);
    MapClicked(IDC_EXPTYPE_SAVE, &CExpenseTypesDlg::OnSave);
    MapClicked(IDC_EXPTYPE_NEW, &CExpenseTypesDlg::OnNew);
    MapClicked(IDC_EXPTYPE_DELETE, &CExpenseTypesDlg::OnDelete);
}

void CExpenseTypesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPTYPE_LIST, m_listTypes);
    DDX_Control(pDX, IDC_EXPTYPE_PERCENT, m_editPercent);
}

bool CExpenseTypesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editPercent.SetMaxDecimalPlaces(2);
    m_editPercent.AllowNegative(false);
    // The form is set to its defaults before the fill, so it is usable even when the types cannot
    // be read or there are none.
    ClearForm();
    FillList();
    return true;
}

long CExpenseTypesDlg::FormCode()
{
    return GetDlgItemText(IDC_EXPTYPE_CODE).toLong();
}

// Code 0 marks the form as a new type for OnSave. Both radio buttons are set, because
// CheckDlgButton changes only the one it is given and would leave the other checked.
void CExpenseTypesDlg::ClearForm()
{
    SetDlgItemText(IDC_EXPTYPE_NAME, QString());
    SetDlgItemText(IDC_EXPTYPE_CODE, QStringLiteral("0"));
    SetDlgItemText(IDC_EXPTYPE_PERCENT, QStringLiteral("100"));
    CheckDlgButton(IDC_EXPTYPE_EXPENSE, BST_CHECKED);
    CheckDlgButton(IDC_EXPTYPE_ASSET, BST_UNCHECKED);
}

bool CExpenseTypesDlg::FillList()
{
    DbOperation db;
    CADORecordset rs;
    // Types 0 and 1 are left out, so they cannot be selected here for a change or a delete.
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT ExpenseType_Code, ExpenseType_Desc FROM TblExpenseType "
                           "WHERE ExpenseType_Code > 1 ORDER BY ExpenseType_Desc")))
        return false;
    m_listTypes.ResetContent();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("ExpenseType_Code"), code);
        rs.ReadTextField(QStringLiteral("ExpenseType_Desc"), name);
        m_listTypes.AddRecord(code, name);
    }
    // Selecting an entry from code sends no LBN_SELCHANGE, so the form has to be loaded by a
    // direct call.
    if (m_listTypes.GetCount() > 0) {
        m_listTypes.SetCurSel(0);
        LoadType();
    }
    return true;
}

// The form is cleared first, so a type that cannot be read leaves a form with code 0 and not the
// details of the entry shown before.
void CExpenseTypesDlg::LoadType()
{
    ClearForm();
    DbOperation db;
    CADORecordset rs;
    // With no entry selected there is no type to show; code 0 would find the reserved type 0.
    if (m_listTypes.GetCurSel() >= 0 && db.Open()
        && db.Query(rs,
            QStringLiteral("SELECT ExpenseType_Code, ExpenseType_Desc, ExpenseType_VATPercent, "
                           "ExpenseType_IsProperty FROM TblExpenseType WHERE ExpenseType_Code = ")
                + LongToText(m_listTypes.SelectedCode()))
        && !rs.IsEOF()) {
        long code = 0;
        QString name;
        float percent = 0;
        int isProperty = 0;
        rs.ReadLongField(QStringLiteral("ExpenseType_Code"), code);
        rs.ReadTextField(QStringLiteral("ExpenseType_Desc"), name);
        rs.ReadFloatField(QStringLiteral("ExpenseType_VATPercent"), percent);
        rs.ReadIntField(QStringLiteral("ExpenseType_IsProperty"), isProperty);
        SetDlgItemText(IDC_EXPTYPE_NAME, name);
        SetDlgItemText(IDC_EXPTYPE_CODE, LongToText(code));
        SetDlgItemText(IDC_EXPTYPE_PERCENT, FloatToText(percent, 2));
        CheckDlgButton(isProperty != 0 ? IDC_EXPTYPE_ASSET : IDC_EXPTYPE_EXPENSE, BST_CHECKED);
        CheckDlgButton(isProperty != 0 ? IDC_EXPTYPE_EXPENSE : IDC_EXPTYPE_ASSET, BST_UNCHECKED);
    }
    // Enabled even when nothing was loaded; the form then holds code 0, for which DeleteType
    // returns at once.
    GetDlgItem(IDC_EXPTYPE_DELETE)->EnableWindow(true);
}

void CExpenseTypesDlg::OnNew()
{
    ClearForm();
    GetDlgItem(IDC_EXPTYPE_DELETE)->EnableWindow(false);
}

void CExpenseTypesDlg::OnSave()
{
    const QString name = TrimAndCut(GetDlgItemText(IDC_EXPTYPE_NAME), 50);
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("חובה להקליד שם לסוג ההוצאה"));
        return;
    }
    // An empty percentage is refused here because toFloat would turn it into 0, a value the user
    // never typed.
    const QString percentText = GetDlgItemText(IDC_EXPTYPE_PERCENT);
    if (percentText.isEmpty()) {
        ShowMessage(QStringLiteral("חובה להקליד ערך לאחוז ההכרה במע''מ"));
        return;
    }
    const int isProperty = IsDlgButtonChecked(IDC_EXPTYPE_ASSET) ? 1 : 0;
    const float percent = percentText.toFloat();
    const long formCode = FormCode();

    DbOperation db;
    CADORecordset rs;
    // A type that another program deleted meanwhile is added again: looked for in the save's transaction.
    if (!db.Open() || !db.BeginTransaction()
        || !db.Query(
            rs, QStringLiteral("SELECT * FROM TblExpenseType WHERE ExpenseType_Code = ") + LongToText(formCode)))
        return;
    // Code 0 is tested before the row, because the table has a reserved type 0: the query for a
    // new type may find it, and BeginEdit would then overwrite it.
    if ((formCode == 0 || rs.IsEOF()) ? !rs.BeginAddNew() : !rs.BeginEdit())
        return;
    rs.WriteTextField(QStringLiteral("ExpenseType_Desc"), name);
    rs.WriteFloatField(QStringLiteral("ExpenseType_VATPercent"), percent);
    rs.WriteIntField(QStringLiteral("ExpenseType_IsProperty"), isProperty);
    const long code = long(db.FinishSave(rs, QStringLiteral("ExpenseType_Code")));
    if (code == 0 || !db.Commit())
        return;
    // A code that differs from the form's means a row was added: a form with 0 saved as 12 is new,
    // while type 7 saved as 7 is an edit.
    const bool isNew = code != formCode;
    m_listTypes.PutSaved(isNew, code, name);
    // With the new code in the form, a second save edits this type and does not add another.
    SetDlgItemText(IDC_EXPTYPE_CODE, LongToText(code));
    GetDlgItem(IDC_EXPTYPE_DELETE)->EnableWindow(true);
}

void CExpenseTypesDlg::OnDelete()
{
    if (ShowMessage(QStringLiteral("האם למחוק את הפריט?"), true, true) == IDOK)
        DeleteType();
}

// The delete goes by the form's code but the list drops its selected entry, so the two must name
// the same type. LoadType then shows whatever is selected afterwards, or the empty form.
void CExpenseTypesDlg::DeleteType()
{
    const long code = FormCode();
    if (code == 0)
        return;
    const QString n = LongToText(code);
    if (!DeleteUnlessInUse(QStringLiteral("SELECT Expense_Code FROM TblExpense WHERE Expense_TypeCode = ") + n,
            QStringLiteral("לא ניתן למחוק את סוג ההוצאה, קיימות הוצאות במערכת שמשוייכות לסוג ההוצאה הנבחר."),
            QStringLiteral("DELETE FROM TblExpenseType WHERE ExpenseType_Code = ") + n))
        return;
    m_listTypes.RemoveSelected();
    ClearForm();
    LoadType();
}
