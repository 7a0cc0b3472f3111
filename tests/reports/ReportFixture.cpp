/*
 * Sets up the data the report tests share and reads the finished report back for them. The page
 * helpers build on each other: bytes become text, text becomes table rows, and the searches run
 * over those rows. Nothing is cached, so each call reflects the report file as it is at that
 * moment.
 */
#include "tests/reports/ReportFixture.h"

#include "resources/main/MainResources.h"
#include "tests/support/HtmlTableRows.h"

#include <QFile>
#include <QRegularExpression>

void ReportTest::SetUp()
{
    VaroxTest::SetUp();
    // The business details the first run leaves behind.
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessType, Setup_BusinessNumber) VALUES "
                        "('דפנה תרגומים', 'עוסק מורשה', '123456782')"));
    writer.m_navigate = [this](const QString& path) { shown << path; };
}

QByteArray ReportTest::PageBytes() const
{
    QFile file(CReportWriter::ReportPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Skips the two-byte mark and counts in 16-bit units: a 10-byte file gives 4. Anything shorter
// than the mark gives an empty string.
QString ReportTest::Page() const
{
    const QByteArray bytes = PageBytes();
    if (bytes.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QList<QStringList> ReportTest::Rows() const
{
    return HtmlTableRows(Page());
}

// The value is the cell just before its label in the row, so {"22.66", label} gives 22.66. The
// first match wins.
QString ReportTest::ValueBeside(const QString& label) const
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    for (const QStringList& row : Rows())
        for (int i = 0; i + 1 < row.size(); ++i)
            if (row[i + 1].contains(label))
                return QString(row[i]).remove(tags);
    return {};
}

// Matches against the cells' inner HTML, so link targets and tags can be searched for too.
QList<QStringList> ReportTest::RowsWith(const QString& text) const
{
    QList<QStringList> found;
    for (const QStringList& row : Rows())
        if (row.join(u'|').contains(text))
            found << row;
    return found;
}

// Searches from the end, and the cells returned keep their <b> tags.
QStringList ReportTest::LastTotalsRow() const
{
    const QList<QStringList> rows = Rows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (!it->isEmpty() && it->join(u'|').contains(QStringLiteral("<b>")))
            return *it;
    return {};
}

// The table name cannot be a bound parameter, so it is put into the text. Second-currency amounts
// are left unset; tests that need them update the row by the returned code.
long ReportTest::AddDocument(
    const QString& table, long customer, const QString& issueDate, double net, double vat, int curr2, int status)
{
    Exec(
        QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_IssueDate, Invoice_DueDate, "
                       "Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_Curr1_Code, Invoice_Curr2_Code, "
                       "Invoice_StatusCode, Invoice_Desc) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 'תרגום')")
            .arg(table),
        { qlonglong(customer), issueDate, issueDate, net, vat, net + vat, curr2, status });
    return LastCode(table, QStringLiteral("Invoice_Code"));
}

long ReportTest::AddExpense(const QString& date, int type, double vat, double withVat, int notPaid)
{
    Exec(QStringLiteral("INSERT INTO TblExpense (Expense_Date, Expense_TypeCode, Expense_Vat, Expense_WithVat, "
                        "Expense_NotPaid, Expense_Desc) VALUES (?, ?, ?, ?, ?, 'הוצאה')"),
        { date, type, vat, withVat, notPaid });
    return LastCode(QStringLiteral("TblExpense"), QStringLiteral("Expense_Code"));
}

void ReportCommandsFixture::SetUp()
{
    ReportTest::SetUp();
    RegisterMainResources();
    // The commands have a writer of their own, so it is hooked as well; both record into the same
    // list.
    commands.Writer().m_navigate = [this](const QString& path) { shown << path; };
    m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
}
