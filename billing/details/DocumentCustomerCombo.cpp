/*
 * Lists the customers in a combo box, with each customer's code as the item data, and hands back
 * the currency, terms and abroad flag of the one selected. Fill makes a single pass over the query
 * and picks up those values on the way; Select and SelectedCode then work by the codes Fill
 * attached. The combo belongs to the caller and must outlive this object.
 */
#include "billing/details/DocumentCustomerCombo.h"

#include "common/DbOperation.h"
#include "common/DocumentAmounts.h"
#include "platform/afx/ComboBox.h"

DocumentCustomerCombo::DocumentCustomerCombo(CComboBox& combo)
    : m_combo(combo)
{
}

bool DocumentCustomerCombo::Fill(DbOperation& db, bool activeOnly, int customerCode, std::optional<Values>& chosen)
{
    m_combo.ResetContent();
    CADORecordset rs;
    // A customer saved without a currency (code 0) is billed in the home currency.
    QString sql
        = QStringLiteral("SELECT TblCustomer.Customer_Code, TblCustomer.Customer_Name, "
                         "TblCustomer.Customer_Shotef, TblCustomer.Customer_IsAbroad, TblCurrency.Currency_Code, "
                         "TblCurrency.Currency_Name FROM TblCustomer INNER JOIN TblCurrency ON ")
        + DocumentAmounts::CurrencySql(QStringLiteral("TblCustomer.Customer_CurrencyCode"))
        + QStringLiteral(" = TblCurrency.Currency_Code");
    if (activeOnly)
        sql += QStringLiteral(" WHERE TblCustomer.Customer_Status = 0");
    sql += QStringLiteral(" ORDER BY TblCustomer.Customer_Name");
    // The combo is already empty at this point, so a failed query leaves it without customers and
    // chosen as the caller passed it.
    if (!db.Query(rs, sql))
        return false;
    auto read = [&rs]() {
        Values v;
        rs.ReadIntField(QStringLiteral("Customer_IsAbroad"), v.abroad);
        rs.ReadIntField(QStringLiteral("Currency_Code"), v.currency);
        rs.ReadIntField(QStringLiteral("Customer_Shotef"), v.terms);
        rs.ReadTextField(QStringLiteral("Currency_Name"), v.currencyName);
        return v;
    };
    std::optional<Values> first;
    chosen.reset();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString name;
        rs.ReadLongField(QStringLiteral("Customer_Code"), code);
        rs.ReadTextField(QStringLiteral("Customer_Name"), name);
        if (!first)
            first = read();
        const int index = m_combo.AddString(name);
        m_combo.SetItemData(index, code);
        if (code == customerCode && customerCode != 0)
            chosen = read();
    }
    rs.CloseRecordset();
    // A customer code that is not in the list, such as an inactive customer under activeOnly,
    // selects nothing and leaves chosen empty; only code 0 falls back to the first row.
    if (chosen)
        Select(customerCode);
    else if (customerCode == 0 && first) {
        m_combo.SetCurSel(0);
        chosen = first;
    }
    return true;
}

void DocumentCustomerCombo::Select(int code)
{
    m_combo.SelectItemData(code);
}

long DocumentCustomerCombo::SelectedCode() const
{
    const int index = m_combo.GetCurSel();
    return index < 0 ? 0 : long(m_combo.GetItemData(index));
}
