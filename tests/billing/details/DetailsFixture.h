#pragma once

#include "tests/support/VaroxFixture.h"

#include <QDate>
#include <QList>
#include <QStringList>

class CDialog;
class CInvoiceDetailsDlg;

// The document details tests: the dialogs are run as the document lists run them (members set, a
// modal run, members read back), against a database with the rows each test arranges.
class DetailsTest : public VaroxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetVat(double percent);
    long AddCurrency(const QString& name, const QString& engName, double toShekel);
    long AddCustomer(const QString& name, long currency = 1, int abroad = 0, int terms = 0, int status = 0);
    long AddWork(double finalCost, bool includesVat = false, const QString& desc = QStringLiteral("תרגום"),
        const QDate& issued = QDate(2026, 12, 1), long customer = 0);
    void LinkWork(const QString& linkTable, long documentCode, long workCode);
    // A stored document of a kind: its code, day and status (1 unpaid, 3 cancelled).
    long AddDocument(const QString& table, const QDate& issued, int status = 1, long customer = 0);
    long AddPayment(long receiptCode, double sum, const QString& type = QStringLiteral("מזומן"));
    long LastCode(const QString& table, const QString& keyColumn);

    // What a list sets before running a dialog for a new document.
    static void PrepareNew(CInvoiceDetailsDlg& dlg, int code, long customer = 0, double vat = 17);
    // What a list sets before running a dialog for a stored, unpaid document in shekels.
    static void PrepareStored(
        CInvoiceDetailsDlg& dlg, long code, long customer, double vat, double net, double vatSum, double total);

    static QList<QStringList> Rows(CDialog& dialog, int listId);
    static QStringList Column(CDialog& dialog, int listId, int column);
};
