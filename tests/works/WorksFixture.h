#pragma once

#include "tests/support/VaroxFixture.h"

#include <QColor>
#include <QList>
#include <QStringList>

class CDialog;

// The works' tests: the main program's resources and small builders for customers, works and
// documents.
class WorksTest : public VaroxTest {
protected:
    void SetUp() override;

    long AddCurrency(const QString& name, double rate);
    // A work with a number, a status, a requested amount and a target date ("YYYY-MM-DD", empty for none).
    long AddWork(long customer, long num, long status = 1, double finalCost = 0, const QString& due = QString(),
        bool includesVat = false, const QString& desc = QStringLiteral("תרגום"));
    // A document of the table (TblInvoice, TblInvoiceRec, TblInvoiceDeal) linked to the works.
    long AddDocument(
        const QString& table, long customer, const QList<long>& works, long status = 1, bool printed = false);

    // Opens the works list with the kind preselected (0 deal invoice, 1 tax invoice, 2 receipt), marks
    // the rows and presses the issue button, answering its question with Yes.
    void Issue(int kind, const QList<int>& rows);

    static QList<QStringList> Rows(CDialog& dialog, int listId);
    // The (text, background) colours of a cell; invalid colours when none were set.
    static QPair<QColor, QColor> CellColors(CDialog& dialog, int listId, int row, int column);
    static int SelectedRows(CDialog& dialog, int listId);
    static QStringList Column(CDialog& dialog, int listId, int column);
};
