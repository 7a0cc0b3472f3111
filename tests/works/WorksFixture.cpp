/*
 * Seeds the database for tests of works and documents, and drives the works list dialog as a user
 * would. The builders insert rows directly and return the new row's code, which later calls take
 * as a key: a customer's code goes into a work, and the works' codes into a document. The
 * remaining helpers read rows, colours and selection from an open dialog.
 */
#include "tests/works/WorksFixture.h"

#include "platform/afx/Dialog.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "tests/support/ListRows.h"
#include "works/WorkListDlg.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

void WorksTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
}

long WorksTest::AddCurrency(const QString& name, double rate)
{
    Exec(QStringLiteral(
             "INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES (?, 'X', ?)"),
        { name, rate });
    return LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"));
}

// An empty due date is stored as NULL, VAT included as -1, and the currency is always code 1, so a
// test needing another must update the row.
long WorksTest::AddWork(
    long customer, long num, long status, double finalCost, const QString& due, bool includesVat, const QString& desc)
{
    Exec(QStringLiteral("INSERT INTO TblWork (Work_Num, Work_CustomerCode, Work_StatusCode, Work_FinalCost, "
                        "Work_DueDate, Work_IssueDate, Work_IncludesVAT, Work_Desc, Work_CurrencyCode) "
                        "VALUES (%1, %2, %3, ?, ?, '2026-12-01 00:00:00', %4, ?, 1)")
             .arg(num)
             .arg(customer)
             .arg(status)
             .arg(includesVat ? -1 : 0),
        { finalCost, due.isEmpty() ? QVariant() : QVariant(due + QStringLiteral(" 00:00:00")), desc });
    return LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
}

// The VAT rate is 17 and the amounts are not filled in, whatever the works cost.
long WorksTest::AddDocument(const QString& table, long customer, const QList<long>& works, long status, bool printed)
{
    Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_StatusCode, Invoice_Printed, Invoice_VatValue, "
                        "Invoice_IssueDate, Invoice_DueDate) VALUES (%2, %3, %4, 17, '2026-12-01 00:00:00', "
                        "'2026-12-31 00:00:00')")
             .arg(table)
             .arg(customer)
             .arg(status)
             .arg(printed ? 1 : 0));
    const long code = LastCode(table, QStringLiteral("Invoice_Code"));
    // Links go to the table named after the document's own: TblInvoiceRec uses TblInvoiceRecWork.
    // An empty list leaves the document without works.
    for (long work : works)
        Exec(QStringLiteral("INSERT INTO %1Work (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%2, %3)")
                 .arg(table)
                 .arg(code)
                 .arg(work));
    return code;
}

void WorksTest::Issue(int kind, const QList<int>& rows)
{
    SetIni(QStringLiteral("WorkInvoice"), kind);
    // Both answers are queued before DoModal, which returns only once the list closes.
    AnswerMessage(QStringLiteral("מהעבודות המסומנות?"));
    driver.Answer<CWorkListDlg>([rows](CWorkListDlg& d) {
        // Rows {2, 0} pass false, then true, so the second adds to the first.
        for (int row : rows)
            d.SelectRow(IDC_LIST_ROWS, row, row != rows.first());
        d.Click(IDC_WORKS_ISSUE);
        return d.Click(IDCANCEL);
    });
    CWorkListDlg list;
    list.DoModal();
}

QList<QStringList> WorksTest::Rows(CDialog& dialog, int listId)
{
    return ListRows(dialog, listId);
}

QPair<QColor, QColor> WorksTest::CellColors(CDialog& dialog, int listId, int row, int column)
{
    return ListCellColors(dialog, listId, row, column);
}

QStringList WorksTest::Column(CDialog& dialog, int listId, int column)
{
    return ListColumn(dialog, listId, column);
}

int WorksTest::SelectedRows(CDialog& dialog, int listId)
{
    auto* view = qobject_cast<QAbstractItemView*>(dialog.ControlWidget(listId));
    // Qt's selectedRows counts only rows selected across all columns; a control that isn't an item
    // view gives 0.
    return view ? int(view->selectionModel()->selectedRows().size()) : 0;
}
