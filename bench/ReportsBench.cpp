// The reports on a busy office's database (ten years of documents, payments and expenses): a year's tax
// invoices report and the two-month VAT report, each beside the bare library selecting the same rows and
// writing them to one file. The report should stay within twice the bare work.
#include "bench/OneOfficeMain.h"

#include "common/DocumentAmounts.h"

#include "reports/InvoicesReport.h"
#include "reports/ReportWriter.h"
#include "reports/VatReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
const QDateTime kYearFrom(QDate(2025, 1, 1), QTime(0, 0));
const QDateTime kYearTo(QDate(2025, 12, 31), QTime(0, 0));
const QDateTime kVatFrom(QDate(2025, 9, 1), QTime(0, 0));
const QDateTime kVatTo(QDate(2025, 10, 31), QTime(0, 0));
const QString kStatuses = QStringLiteral("1,2");

// The year's tax invoices as the report lists them, in SQLite's own words.
const char* kYearInvoices
    = "SELECT c.Currency_Name, i.Invoice_WithVat, $VAT$, $NET$, CASE "
      "i.Invoice_ExtraSum_Type WHEN 0 THEN -i.Invoice_ExtraSum_Cost WHEN 1 THEN i.Invoice_ExtraSum_Cost WHEN 2 THEN "
      "-i.Invoice_ExtraSum_Cost ELSE i.Invoice_ExtraSum_Cost END, i.Invoice_DueDate, i.Invoice_IssueDate, "
      "s.Status_Name, i.Invoice_Desc, iif(i.Invoice_RecCode = 0 OR i.Invoice_RecCode IS NULL, "
      "iif(d.Invoice_RecCode = 0, '', d.Invoice_RecCode), i.Invoice_RecCode), i.Invoice_Code, cu.Customer_Name "
      "FROM TblInvoice i JOIN TblCustomer cu ON i.Invoice_CustomerCode = cu.Customer_Code LEFT JOIN TblCurrency c ON "
      "c.Currency_Code = 1 LEFT JOIN TblInvoiceStatus s ON i.Invoice_StatusCode = s.Status_Code "
      "LEFT JOIN TblInvoiceDeal d ON i.Invoice_InvoiceDealCode = d.Invoice_Code WHERE i.Invoice_StatusCode IN (1,2) "
      "AND i.Invoice_IssueDate >= '%1 00:00:00' AND i.Invoice_IssueDate <= '%2 23:59:59' ORDER BY c.Currency_Name, "
      "i.Invoice_Code DESC";
// The VAT report's other statements: the documents without VAT, the foreign-currency documents and the
// paid expenses of the period.
const char* kZeroVat = "SELECT sum($NET$) FROM TblInvoice i WHERE $VAT$ = 0 AND Invoice_StatusCode IN (1,2) AND "
                       "Invoice_IssueDate >= '%1 00:00:00' AND Invoice_IssueDate <= '%2 23:59:59'";
const char* kForeign = "SELECT i.Invoice_WithVat, $VAT$, $NET$, c.Currency_Name, "
                       "i.Invoice_Code, cu.Customer_Name FROM TblInvoice i JOIN TblCustomer cu ON "
                       "i.Invoice_CustomerCode = cu.Customer_Code JOIN TblCurrency c ON i.Invoice_Curr2_Code = "
                       "c.Currency_Code WHERE i.Invoice_Curr2_Code > 1 AND i.Invoice_StatusCode IN (1,2) AND "
                       "i.Invoice_IssueDate >= '%1 00:00:00' AND i.Invoice_IssueDate <= '%2 23:59:59'";
const char* kExpenses = "SELECT t.ExpenseType_VATPercent * e.Expense_Vat / 100.0, e.Expense_WithVat, e.Expense_Vat, "
                        "e.Expense_WithVat - e.Expense_Vat, t.ExpenseType_IsProperty, e.Expense_NotPaid, "
                        "t.ExpenseType_Desc, e.Expense_InvoiceNo, v.Vendor_Name, e.Expense_Desc, e.Expense_Date FROM "
                        "TblExpense e LEFT JOIN TblExpenseType t ON t.ExpenseType_Code = e.Expense_TypeCode LEFT JOIN "
                        "TblVendor v ON e.Expense_VendorCode = v.Vendor_Code WHERE e.Expense_NotPaid = 0 AND "
                        "e.Expense_Date >= '%1 00:00:00' AND e.Expense_Date <= '%2 23:59:59' ORDER BY e.Expense_Date "
                        "DESC";

// $NET$ and $VAT$ stand for a document's shekel net and VAT as every reader selects them.
QByteArray Statement(const char* sql, const QDateTime& from, const QDateTime& to)
{
    return QString::fromUtf8(sql)
        .arg(from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd")))
        .replace(QStringLiteral("$NET$"), DocumentAmounts::ShekelNetSql(QStringLiteral("i.")))
        .replace(QStringLiteral("$VAT$"), DocumentAmounts::ShekelVatSql(QStringLiteral("i.")))
        .toUtf8();
}

// The floor: the statements prepared and stepped on an open connection, every value read as text and put
// into one text, written to one file.
void BareSelects(benchmark::State& state, const QList<QByteArray>& statements)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(OneOfficeDatabase().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bare.htm"));
    for (auto _ : state) {
        QString text;
        int rows = 0;
        for (const QByteArray& sql : statements) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
            for (; sqlite3_step(statement) == SQLITE_ROW; ++rows)
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            sqlite3_finalize(statement);
        }
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        file.write(bytes);
        file.close();
        state.counters["rows"] = rows;
    }
    sqlite3_close(db);
}

void BM_YearInvoicesBare(benchmark::State& state)
{
    BareSelects(state, { Statement(kYearInvoices, kYearFrom, kYearTo) });
}

void BM_YearInvoicesReport(benchmark::State& state)
{
    CReportWriter writer;
    for (auto _ : state) {
        double net = 0, vat = 0, withVat = 0;
        if (!CInvoicesReport(writer).BuildInvoicesReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"), 0,
                QString(), kYearFrom, kYearTo, kStatuses, QStringLiteral("מפורט"), true, false, &net, &vat, &withVat,
                false, false))
            state.SkipWithError("the report was not written");
        state.counters["net"] = net;
    }
}

void BM_VatBare(benchmark::State& state)
{
    BareSelects(state,
        { Statement(kYearInvoices, kVatFrom, kVatTo), Statement(kZeroVat, kVatFrom, kVatTo),
            Statement(kForeign, kVatFrom, kVatTo), Statement(kExpenses, kVatFrom, kVatTo) });
}

void BM_VatReport(benchmark::State& state)
{
    CReportWriter writer;
    for (auto _ : state)
        if (!CVatReport(writer).BuildVatIncomeTaxReport(QStringLiteral("DESC"), QStringLiteral("חשבוניות מס"), kVatFrom,
                kVatTo, kStatuses, QStringLiteral("מפורט"), false))
            state.SkipWithError("the report was not written");
}

BENCHMARK(BM_YearInvoicesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearInvoicesReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VatBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VatReport)->Unit(benchmark::kMillisecond);
}
