// The subcontractor works list (about 20,000 works) and the expenses list (about 20,000 expenses of
// every date) filled from a busy office's database, each beside the bare SQLite statement of the same
// rows and columns on a connection opened once: each fill should stay within one and a half times its
// bare statement.
#include "bench/OneOfficeMain.h"
#include "common/ExpenseTypeCodes.h"

#include "platform/afx/ModalDriver.h"
#include "vendors/ExpenseListDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// The lists' statements as the database runs them (the list's own text goes through the Jet rewriter, its Nz
// standing for ifnull).
const char* const kWorksSql
    = "SELECT TblWorkStatus.Status_IsOpen, TblWorkStatus.Status_Name, TblCustomer.Customer_Name, "
      "TblWorkCont.Work_Code, TblWork.Work_Num, TblWorkCont.Work_Desc, TblWorkCont.Work_DueDate, "
      "TblVendor.Vendor_Name, TblExpense.Expense_Code, TblWorkCont.Work_ContractorCode, TblWorkCont.Work_CurrencyCode, "
      "TblWorkCont.Work_FinalCost, iif(ifnull(TblWorkCont.Work_CurrencyCode, 0) <= 1, 1, "
      "iif(TblWork.Work_CurrencyCode = TblWorkCont.Work_CurrencyCode AND ifnull(TblWork.Work_CurrencyValue, 0) > 0, "
      "TblWork.Work_CurrencyValue, ifnull((SELECT WorkContCurrency.Currency_ToShekel FROM TblCurrency AS "
      "WorkContCurrency WHERE WorkContCurrency.Currency_Code = TblWorkCont.Work_CurrencyCode), 0))) AS WorkRate "
      "FROM ((((TblWorkCont LEFT JOIN TblWork ON TblWorkCont.Work_WorkCode = TblWork.Work_Code) "
      "LEFT JOIN TblVendor ON TblWorkCont.Work_ContractorCode = TblVendor.Vendor_Code) "
      "LEFT JOIN TblWorkStatus ON TblWorkCont.Work_StatusCode = TblWorkStatus.Status_Code) "
      "LEFT JOIN TblCustomer ON TblCustomer.Customer_Code = TblWork.Work_CustomerCode) "
      "LEFT JOIN TblExpense ON TblWorkCont.Work_ExpenseCode = TblExpense.Expense_Code WHERE 1=1 "
      "ORDER BY TblWorkCont.Work_Code desc";
const char* const kExpensesSql
    = "SELECT TblExpense.Expense_Date, TblExpense.Expense_Code, TblExpense.Expense_Desc, "
      "TblExpense.Expense_WithVat, TblExpense.Expense_Vat, TblExpenseType.ExpenseType_Desc, TblVendor.Vendor_Name "
      "FROM (TblExpense LEFT JOIN TblExpenseType ON TblExpenseType.ExpenseType_Code = TblExpense.Expense_TypeCode) "
      "LEFT JOIN TblVendor ON TblExpense.Expense_VendorCode = TblVendor.Vendor_Code WHERE 1=1 "
      "ORDER BY TblExpense.Expense_Date DESC";

void BM_SubcontractorWorksSelect(benchmark::State& state)
{
    OneOfficeFloor(state, QString::fromUtf8(kWorksSql));
}

void BM_SubcontractorWorksListFill(benchmark::State& state)
{
    ModalDriver driver;
    driver.Answer<CSubcontractorWorkListDlg>([&state](CSubcontractorWorkListDlg& d) {
        for (auto _ : state)
            d.FillList(0, 0, 0, QString(), true);
        return d.PressEscape();
    });
    CSubcontractorWorkListDlg list;
    list.m_bNoSource = true;
    list.DoModal();
}

void BM_ExpensesSelect(benchmark::State& state)
{
    OneOfficeFloor(state, QString::fromUtf8(kExpensesSql));
}

// What the database layer alone costs: the same statement through it, every value read.
void BM_ExpensesLayerRead(benchmark::State& state)
{
    OneOfficeLayerRead(state, QString::fromUtf8(kExpensesSql));
}

void BM_ExpensesListFill(benchmark::State& state)
{
    OneOfficeListFill<CExpenseListDlg>(
        state, [](CExpenseListDlg& d) { d.FillList(ExpenseTypeCodes::kAll, QDate(), QDate(), 0); });
}

BENCHMARK(BM_SubcontractorWorksSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubcontractorWorksListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesLayerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesListFill)->Unit(benchmark::kMillisecond);
}
