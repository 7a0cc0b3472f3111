#pragma once

#include "tests/support/VaroxFixture.h"

#include <QByteArray>
#include <QStringList>

class CVatExportDlg;

// A program folder with the business's VAT number, and helpers that arrange documents and expenses
// as the main program stores them.
class VatExportTest : public VaroxTest {
protected:
    void SetUp() override;

    qint64 AddCustomer(const QString& businessId);
    qint64 AddDocument(
        const QString& table, qint64 customer, const QString& issueDate, double net, double vat, int dealTypeCode = 0);
    // The negated copy that cancelling writes, issued on the day of the cancellation.
    void AddReversal(const QString& table, qint64 code, const QString& issueDate);
    qint64 AddVendor(const QString& businessId);
    qint64 AddExpenseType(double vatPercent, int isProperty);
    void AddExpense(const QString& date, qint64 type, qint64 vendor, double total, double vat, const QString& invoiceNo,
        int notPaid = 0, int dealTypeCode = 0);

    // Opens the program's dialog, picks the kind (its index) and the month by its text unless empty,
    // presses "בצע" and closes; gives back the status line after the run.
    QString Run(int kind, const QString& month);
    QByteArray ResultBytes() const;
    QStringList ResultLines() const;
};
