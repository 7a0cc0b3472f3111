// The customers and contacts lists filled from a busy office's database, at two sizes, each beside its
// floor: the bare library preparing the same statement and stepping through the same rows and columns on
// a connection that is already open. Beside them, our database layer's read alone (open, query, typed
// reads), so a slow fill shows whether the time goes to the layer or to the list. A fill should stay within
// one and a half times its floor, and the ratio should not grow with the size.
#include "bench/BenchOffices.h"

#include "common/DbOperation.h"
#include "customers/ContactListDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/ModalDriver.h"

#include <benchmark/benchmark.h>

namespace {
const QString kCustomersSql = QStringLiteral(
    "SELECT Customer_Code, Customer_Name, Customer_OpenWorks, Customer_DueInvoices, Customer_Status FROM TblCustomer "
    " ORDER BY Customer_Name");
const QString kContactsSql = QStringLiteral(
    "SELECT TblCustomer.Customer_Name, TblContact.Contact_Code, TblContact.Contact_Name, TblContact.Contact_Phone, "
    "TblContact.Contact_Mobile, TblContact.Contact_Position FROM TblContact INNER JOIN TblCustomer ON "
    "TblContact.Contact_CustomerCode = TblCustomer.Customer_Code ORDER BY TblCustomer.Customer_Name, "
    "TblContact.Contact_Name");

// One operation of our layer reading the statement's rows as the fill does: integers as integers, texts as
// texts, each by its column name.
int LayerRead(const QString& sql, const QStringList& integers, const QStringList& texts)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open(true) || !db.QueryQuiet(rs, sql))
        return -1;
    int rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++rows) {
        for (const QString& name : integers) {
            long value = 0;
            rs.ReadLongField(name, value);
            benchmark::DoNotOptimize(value);
        }
        for (const QString& name : texts) {
            QString value;
            rs.ReadTextField(name, value);
            benchmark::DoNotOptimize(value);
        }
    }
    return rows;
}

void BM_CustomersFloor(benchmark::State& state)
{
    sqlite3* db = BenchOffices::BareConnection(int(state.range(0)));
    for (auto _ : state)
        state.counters["rows"] = BenchOffices::BareSelect(db, kCustomersSql);
}

void BM_CustomersLayerRead(benchmark::State& state)
{
    BenchOffices::Use(int(state.range(0)));
    const QStringList integers { QStringLiteral("Customer_Code"), QStringLiteral("Customer_OpenWorks"),
        QStringLiteral("Customer_DueInvoices"), QStringLiteral("Customer_Status") };
    const QStringList texts { QStringLiteral("Customer_Name") };
    for (auto _ : state)
        state.counters["rows"] = LayerRead(kCustomersSql, integers, texts);
}

void BM_CustomersListFill(benchmark::State& state)
{
    BenchOffices::Use(int(state.range(0)));
    ModalDriver driver;
    driver.Answer<CCustomerListDlg>([&state](CCustomerListDlg& d) {
        for (auto _ : state)
            d.FillList(QString()); // every status
        return d.PressEscape();
    });
    CCustomerListDlg list;
    list.DoModal();
}

void BM_ContactsFloor(benchmark::State& state)
{
    sqlite3* db = BenchOffices::BareConnection(int(state.range(0)));
    for (auto _ : state)
        state.counters["rows"] = BenchOffices::BareSelect(db, kContactsSql);
}

void BM_ContactsLayerRead(benchmark::State& state)
{
    BenchOffices::Use(int(state.range(0)));
    const QStringList integers { QStringLiteral("Contact_Code") };
    const QStringList texts { QStringLiteral("Customer_Name"), QStringLiteral("Contact_Name"),
        QStringLiteral("Contact_Phone"), QStringLiteral("Contact_Mobile"), QStringLiteral("Contact_Position") };
    for (auto _ : state)
        state.counters["rows"] = LayerRead(kContactsSql, integers, texts);
}

void BM_ContactsListFill(benchmark::State& state)
{
    BenchOffices::Use(int(state.range(0)));
    ModalDriver driver;
    driver.Answer<CContactListDlg>([&state](CContactListDlg& d) {
        for (auto _ : state)
            d.FillList(0); // every customer's contacts
        return d.PressEscape();
    });
    CContactListDlg list;
    list.DoModal();
}

// The cost of one small operation of its own (open, one statement, close) beside the same statement on an
// open connection: what every lookup of a dialog pays before it reads anything.
const QString kSmallSql = QStringLiteral("SELECT Value_IntValue FROM TblValue WHERE Value_Desc = 'WordsPerPage'");

void BM_SmallOperationFloor(benchmark::State& state)
{
    sqlite3* db = BenchOffices::BareConnection(int(state.range(0)));
    for (auto _ : state)
        state.counters["rows"] = BenchOffices::BareSelect(db, kSmallSql);
}

void BM_SmallOperation(benchmark::State& state)
{
    BenchOffices::Use(int(state.range(0)));
    for (auto _ : state)
        state.counters["rows"] = LayerRead(kSmallSql, { QStringLiteral("Value_IntValue") }, {});
}

BENCHMARK(BM_SmallOperationFloor)->ArgName("customers")->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmallOperation)->ArgName("customers")->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomersFloor)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_CustomersLayerRead)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_CustomersListFill)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_ContactsFloor)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_ContactsLayerRead)->Apply(BenchOffices::Sizes);
BENCHMARK(BM_ContactsListFill)->Apply(BenchOffices::Sizes);
}
