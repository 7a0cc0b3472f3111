#pragma once

#include "tests/support/VaroxFixture.h"

#include <QList>

// The vendors' tests: VAT 17%, 250 words a page, the main program's resources, and small builders for vendors, source
// works, subcontractor works and expenses.
class VendorsTest : public VaroxTest {
protected:
    void SetUp() override;

    // A vendor of the kind (0 subcontractor, 1 supplier); code 0 lets the table number it.
    long AddVendor(const QString& name, int isVendor = 0, int status = 0, long expenseType = 1, long code = 0);
    // A source work of the customer with a translation and an editing word rate and a minimum.
    long AddSourceWork(long customer, long num, double wordRate = 0, double wordRateEdit = 0, double minimum = 0,
        double finalCost = 0);
    // A subcontractor work of the source work with its words (translation, editing), requested sum and pay date.
    long AddSubWork(long source, long contractor, double words = 0, double wordsEdit = 0, double finalCost = 0,
        const QString& payDate = QStringLiteral("2026-12-20"), const QString& desc = QStringLiteral("תרגום"),
        long status = 1, long currency = 1);
    // An expense of the date ("YYYY-MM-DD"), net amount and VAT.
    long AddExpense(const QString& date, const QString& desc, double net, double vat, long type = 1, long vendor = 0);
    void SetVat(double percent);
};
