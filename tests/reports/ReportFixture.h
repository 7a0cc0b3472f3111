#pragma once

#include "reports/ReportCommands.h"
#include "reports/ReportWriter.h"
#include "tests/support/VaroxFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

// A program folder for the reports: the writer records the pages it has the view show, and the report file
// is read back as text, its table rows as the texts of their cells.
class ReportTest : public VaroxTest {
protected:
    void SetUp() override;

    // The report file as text (UTF-16LE after its byte-order mark); empty when there is none.
    QString Page() const;
    QByteArray PageBytes() const;
    // Every table row of the page (header, data and totals rows), each as its cells' inner HTML.
    QList<QStringList> Rows() const;
    // The rows whose cells contain the text.
    QList<QStringList> RowsWith(const QString& text) const;
    // The last row of the page that starts a totals row (a bold cell), its cells' inner HTML.
    QStringList LastTotalsRow() const;
    // The value that stands beside a label of the VAT report's calculation table, without its markup.
    QString ValueBeside(const QString& label) const;

    // A document of a kind table; its code.
    long AddDocument(const QString& table, long customer, const QString& issueDate, double net, double vat,
        int curr2 = 0, int status = 1);
    long AddExpense(const QString& date, int type, double vat, double withVat, int notPaid = 0);

    CReportWriter writer;
    QStringList shown;
};

// The reports as the user asks for them: the report commands, with the main program's dialogs, showing
// their pages through the recording view, and a customer.
class ReportCommandsFixture : public ReportTest {
protected:
    void SetUp() override;

    CReportCommands commands;
    long m_customer = 0;
};
