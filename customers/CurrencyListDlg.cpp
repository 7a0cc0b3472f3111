/*
 * Lists the currencies and lets the user add, edit and delete them. To edit one, the texts of its
 * row go to CCurrencyDlg, whose hook calls SaveCurrency while the dialog is still open; the row is
 * then refreshed from the dialog's members, without reading the table again. A deletion asked for
 * in the list or in the dialog ends in DeleteCurrency, which works on the selected row.
 */
#include "customers/CurrencyListDlg.h"

#include "common/DbOperation.h"
#include "common/DeleteUnlessInUse.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "customers/CurrencyDlg.h"
#include "customers/StandardListLayout.h"
#include "resources/main/resource.h"

namespace {
// These indexes follow the order of layout.columns below. EditCurrency reads and writes cells by
// them, so a column moved there must be moved here too.
constexpr int kRateColumn = 1;
constexpr int kEngNameColumn = 2;
constexpr int kNameColumn = 3;

RecordListLayout currencyListLayout()
{
    RecordListLayout layout = StandardListLayout();
    layout.columns = {
        { QStringLiteral("שער המרה"), 0.3, SortKind::Amount },
        { QStringLiteral("שם בלועזית"), 0.3, SortKind::Text },
        { QStringLiteral("שם בעברית"), -1, SortKind::Text },
    };
    layout.placeholderColumn = kNameColumn;
    return layout;
}

// Every record that names a currency (its table, key and currency columns): a currency that any of them
// names stays, or the amounts of that record would no longer say in which currency they are.
const struct {
    const char* table;
    const char* key;
    const char* condition; // %1 is the currency's code
} kCurrencyUses[] = {
    { "TblCustomer", "Customer_Code", "Customer_CurrencyCode = %1" },
    { "TblWork", "Work_Code", "Work_CurrencyCode = %1" }, // works and quotes
    { "TblWorkCont", "Work_Code", "Work_CurrencyCode = %1" },
    { "TblVendor", "Vendor_Code", "Vendor_CurrencyCode = %1" },
    { "TblInvoice", "Invoice_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
    { "TblInvoiceRec", "Invoice_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
    { "TblInvoiceDeal", "Invoice_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
    { "TblInvoiceRev", "InvoiceRev_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
    { "TblInvoiceRecRev", "InvoiceRev_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
    { "TblInvoiceDealRev", "InvoiceRev_Code", "Invoice_Curr1_Code = %1 OR Invoice_Curr2_Code = %1" },
};

// Builds one SELECT for each entry of kCurrencyUses, names its key ItemCode and joins them with
// UNION. UNION merges equal keys, so the number of rows is not the number of uses; what counts is
// whether there is a row. For code 5 a document's condition becomes "Invoice_Curr1_Code = 5 OR
// Invoice_Curr2_Code = 5", since arg replaces both places of %1.
QString currencyInUseSql(long code)
{
    QStringList lookups;
    // The condition gets its code before it is appended. Joined first, its %1 would be replaced by
    // the key column along with the %1 of the SELECT.
    for (const auto& use : kCurrencyUses)
        lookups << QStringLiteral("SELECT %1 AS ItemCode FROM %2 WHERE ")
                       .arg(QLatin1String(use.key), QLatin1String(use.table))
                + QString::fromLatin1(use.condition).arg(LongToText(code));
    return lookups.join(QStringLiteral(" UNION "));
}

const QString kSelectCurrency
    = QStringLiteral("SELECT TblCurrency.Currency_Code, TblCurrency.Currency_Name, TblCurrency.Currency_ToShekel, "
                     "TblCurrency.Currency_CanEdit, TblCurrency.Currency_EngName FROM TblCurrency ");
}

CCurrencyListDlg::CCurrencyListDlg()
    : CRecordListDlg(IDD_CURRENCY_LIST, currencyListLayout())
{
}

CCurrencyListDlg::~CCurrencyListDlg() = default;

bool CCurrencyListDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillList();
    return true;
}

// The query comes before BeginFill, so when it fails the rows already listed stay.
bool CCurrencyListDlg::FillList()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            kSelectCurrency + QStringLiteral("WHERE TblCurrency.Currency_Code > 1 ORDER BY TblCurrency.Currency_Name")))
        return false;
    BeginFill();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        float rate = 0;
        QString name, engName;
        rs.ReadLongField(QStringLiteral("Currency_Code"), code);
        rs.ReadTextField(QStringLiteral("Currency_Name"), name);
        rs.ReadFloatField(QStringLiteral("Currency_ToShekel"), rate);
        rs.ReadTextField(QStringLiteral("Currency_EngName"), engName);
        AddFillRow(code, { FloatToText(rate, 2), engName, name });
    }
    EndFill();
    return true;
}

void CCurrencyListDlg::EditCurrency(bool isNew)
{
    CCurrencyDlg dlg;
    dlg.m_nCode = 0;
    if (!isNew) {
        // With no row selected there is nothing to edit, and the dialog is not opened.
        const int row = FindRowByCode(GetSelectedCode());
        if (row < 0)
            return;
        // The dialog shows the row as the list has it: the rate with its 2 decimals.
        dlg.m_nCode = long(m_list.GetItemData(row));
        dlg.m_fToShekel = m_list.GetItemText(row, kRateColumn).toFloat();
        dlg.m_strEngName = m_list.GetItemText(row, kEngNameColumn);
        dlg.m_strName = m_list.GetItemText(row, kNameColumn);
    }
    // The dialog saves before it closes: a save that is refused or fails leaves it open with what was typed.
    long code = 0;
    // A deletion passes without saving, so a currency about to go is not written first. Otherwise
    // the code returned by SaveCurrency is kept for ShowSavedRecord, and 0 holds the dialog open.
    dlg.SetBeforeEndOK([&] {
        if (dlg.m_bDelete)
            return true;
        code = SaveCurrency(dlg.m_nCode, dlg.m_strEngName, dlg.m_fToShekel, dlg.m_strName);
        return code != 0;
    });
    if (dlg.DoModal() != IDOK)
        return;
    if (dlg.m_bDelete) {
        // The user has already answered the question in the dialog, so it is not asked again.
        DeleteCurrency(false);
        return;
    }
    ShowSavedRecord(isNew, code,
        { { kRateColumn, FloatToText(dlg.m_fToShekel, 2) }, { kEngNameColumn, dlg.m_strEngName },
            { kNameColumn, dlg.m_strName } });
}

long CCurrencyListDlg::SaveCurrency(long code, const QString& engName, float toShekel, const QString& name)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"), code))
        return 0;
    // The names are cut to the 50 characters the dialog accepts, so a caller that does not come
    // through the dialog is held to the same limit.
    rs.WriteTextField(QStringLiteral("Currency_Name"), TrimAndCut(name, 50));
    rs.WriteTextField(QStringLiteral("Currency_EngName"), TrimAndCut(engName, 50));
    rs.WriteFloatField(QStringLiteral("Currency_ToShekel"), toShekel);
    rs.WriteIntField(QStringLiteral("Currency_CanEdit"), 1);
    return long(db.FinishSave(rs, QStringLiteral("Currency_Code")));
}

// Returns false when no row is selected, when the user declines or when the deletion does not go
// through. The row leaves the list only after DeleteUnlessInUse has succeeded, so the list does
// not lose a currency that is still stored.
bool CCurrencyListDlg::DeleteCurrency(bool ask)
{
    const long code = GetSelectedCode();
    if (code == 0)
        return false;
    if (ask && ShowMessage(QStringLiteral("האם למחוק את המטבע?"), true, true) != IDOK)
        return false;
    if (!DeleteUnlessInUse(currencyInUseSql(code), QStringLiteral("לא ניתן למחוק מטבע שנעשה בו שימוש במערכת."),
            QStringLiteral("DELETE FROM TblCurrency WHERE Currency_Code = ") + LongToText(code)))
        return false;
    RemoveRecordRow(code);
    return true;
}
