#include "vendors/ExpenseFromWorks.h"

#include "common/DbOperation.h"
#include "common/ExpenseTypeCodes.h"
#include "common/TextHelpers.h"
#include "works/WorkStore.h"

double CExpenseFromWorks::GetVatPercent()
{
    return CWorkStore::GetVatPercent();
}

long CExpenseFromWorks::CreateExpense(const QList<long>& workCodes)
{
    const QString list = CWorkStore::CodeList(workCodes);
    if (list.isEmpty())
        return 0;
    const QString vat = FloatToText(GetVatPercent(), 2);
    DbOperation db;
    if (!db.Open() || !db.BeginTransaction())
        return 0;
    // The subcontractors' type row ships with every database and counts the whole VAT, so the expense
    // counts where the reports sum the recognised VAT.
    db.Execute(QStringLiteral("INSERT INTO TblExpense(Expense_Date, Expense_TypeCode, Expense_Vat, Expense_WithVat, "
                              "Expense_VendorCode, Expense_InvoiceNo, Expense_NotPaid) "
                              "SELECT max(Work_PayDate), %1, %2 * sum(Work_FinalCost) / 100 AS Expense_Vat, "
                              "(100 + %2) * sum(Work_FinalCost) / 100 AS Expense_WithVat, Work_ContractorCode, '', 0 "
                              "FROM TblWorkCont WHERE Work_Code in (%3) GROUP BY Work_ContractorCode")
                   .arg(LongToText(ExpenseTypeCodes::kSubcontractors), vat, list));
    const long code = long(db.LastIdentity());
    if (code == 0) {
        db.Rollback();
        return 0;
    }
    db.Execute(QStringLiteral("UPDATE TblWorkCont SET Work_ExpenseCode = %1 WHERE Work_Code in (%2)")
                   .arg(LongToText(code), list));
    if (workCodes.size() > 1)
        db.Execute(QStringLiteral("UPDATE TblExpense SET Expense_Desc = ? WHERE TblExpense.Expense_Code = ")
                + LongToText(code),
            { QStringLiteral("עבודות תרגום ועריכה") });
    else
        db.Execute(QStringLiteral("UPDATE TblExpense SET Expense_Desc = TblWorkCont.Work_Desc FROM TblWorkCont "
                                  "WHERE TblWorkCont.Work_ExpenseCode = TblExpense.Expense_Code "
                                  "AND TblExpense.Expense_Code = ")
            + LongToText(code));
    return db.Commit() ? code : 0;
}
