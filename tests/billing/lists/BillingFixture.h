#pragma once

#include "billing/lists/InvoiceRecord.h"
#include "tests/support/VaroxFixture.h"

#include <QList>
#include <QStringList>

// The billing lists' tests: the main program's resources, and builders for the rows they need.
class BillingTest : public VaroxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lets the details dialogs print, and records the mode of every document the lists hand to printing
    // in m_printModes (until the test ends).
    void RecordPrints();

    long AddCustomer(const QString& name, int currencyCode = 1);
    long AddCurrency(const QString& name, double toShekel);
    long AddWork(long customerCode);
    // A document row of the table with its amounts in the home currency; status 1 (unpaid).
    long AddDocument(
        const QString& table, long customerCode, double net, double vat, double total, const QString& more = QString());
    void Link(const QString& linkTable, long documentCode, long workCode);
    long LastCode(const QString& table);
    // A home-currency record as a details dialog hands it back.
    InvoiceRecord Record(long customerCode, double net, double vat, double total) const;
    QVariantList Row(const QString& sql);
    // A follow-up command as a user gives it in a documents list: marks the two top rows, in the order the
    // list opened in (newest first) or, sorted, after a click on the number's header (oldest first), clicks
    // the button and closes the list.
    static int MarkTopTwoAndClick(CDialog& list, bool sorted, int button);

    QList<int> m_printModes;
    QList<bool> m_locks; // whether each print was to lock its document once printed
};
