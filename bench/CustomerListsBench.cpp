// The customers and contacts lists filled from a busy office's database, side by side with the bare
// SELECT of the same rows: the list fill should stay within twice the bare statement.
#include "bench/OfficeGenerator.h"

#include "common/DbOperation.h"
#include "customers/ContactListDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "resources/main/MainResources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
const QString kCustomersSql = QStringLiteral(
    "SELECT Customer_Code, Customer_Name, Customer_OpenWorks, Customer_DueInvoices, Customer_Status FROM TblCustomer "
    " ORDER BY Customer_Name");
const QString kContactsSql = QStringLiteral(
    "SELECT TblCustomer.Customer_Name, TblContact.Contact_Code, TblContact.Contact_Name, TblContact.Contact_Phone, "
    "TblContact.Contact_Mobile, TblContact.Contact_Position FROM TblContact INNER JOIN TblCustomer ON "
    "TblContact.Contact_CustomerCode = TblCustomer.Customer_Code ORDER BY TblCustomer.Customer_Name, "
    "TblContact.Contact_Name");

// Opens the connection, runs the statement and reads every row's columns as text: what a fill does
// before it touches the list.
int ReadAll(const QString& sql)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open(true) || !db.QueryQuiet(rs, sql))
        return -1;
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        for (int column = 0; column < rs.GetFieldCount(); ++column) {
            QString text;
            rs.ReadTextField(rs.GetFieldName(column), text);
            benchmark::DoNotOptimize(text);
        }
    }
    return rows;
}

void BM_CustomersSelect(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["rows"] = ReadAll(kCustomersSql);
}

void BM_CustomersListFill(benchmark::State& state)
{
    ModalDriver driver;
    driver.Answer<CCustomerListDlg>([&state](CCustomerListDlg& d) {
        for (auto _ : state)
            d.FillList(QString()); // every status
        return d.PressEscape();
    });
    CCustomerListDlg list;
    list.DoModal();
}

void BM_ContactsSelect(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["rows"] = ReadAll(kContactsSql);
}

void BM_ContactsListFill(benchmark::State& state)
{
    ModalDriver driver;
    driver.Answer<CContactListDlg>([&state](CContactListDlg& d) {
        for (auto _ : state)
            d.FillList(0);
        return d.PressEscape();
    });
    CContactListDlg list;
    list.DoModal();
}

BENCHMARK(BM_CustomersSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomersListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContactsListFill)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    AfxSetProgramFolder(folder.path());
    CWinApp winApp;
    winApp.SetProfilePath(folder.filePath(QStringLiteral("varox.ini")));
    const QString database = folder.filePath(QStringLiteral("vc_db.sqlite"));
    winApp.WriteProfileString(QStringLiteral("General"), QStringLiteral("MDBFile"), database + u';');
    QString error;
    if (!GenerateOffice(database, {}, &error)) {
        std::fprintf(stderr, "the office database was not made: %s\n", qPrintable(error));
        return 1;
    }
    RegisterMainResources();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
