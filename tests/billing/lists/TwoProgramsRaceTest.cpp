#include "common/DbOperation.h"
#include "tests/billing/lists/BillingFixture.h"
#include "tests/support/DbClientProcess.h"

#include <QRegularExpression>
#include <algorithm>

// Two programs on one database given the same follow-up document or the same issue at the same moment,
// 200 times over: exactly one of them makes the document, the other is refused and says so, and nothing
// is written twice or by halves. Each program is a real process running the program's own code.
namespace {
constexpr int kRounds = 200;

class TwoProgramsRaceTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // Each round's sources, "a,b": two documents of the table, each billing a work of its own, or (no
    // table) two works; all rounds in one transaction.
    QStringList Arrange(const QString& documentTable)
    {
        DbOperation db;
        EXPECT_TRUE(db.Open(true) && db.BeginTransaction());
        auto insert = [&db](const QString& sql) {
            EXPECT_TRUE(db.Execute(sql)) << sql.toStdString();
            return long(db.LastIdentity());
        };
        QStringList rounds;
        for (int round = 0; round < kRounds; ++round) {
            QStringList codes;
            for (int i = 0; i < 2; ++i) {
                const long work = insert(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_StatusCode, "
                                                        "Work_FinalCost, Work_Desc) VALUES (%1, 1, 100, 'תרגום')")
                                             .arg(m_customer));
                if (documentTable.isEmpty()) {
                    codes << QString::number(work);
                    continue;
                }
                const long document = insert(
                    QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_FinalCost_Curr1, Invoice_Vat, "
                                   "Invoice_WithVat, Invoice_VatValue, Invoice_StatusCode, Invoice_Curr1_Code, "
                                   "Invoice_Curr2_Code, Invoice_IssueDate) VALUES (%2, 100, 17, 117, 17, 1, 1, 1, "
                                   "'2026-12-01 00:00:00')")
                        .arg(documentTable)
                        .arg(m_customer));
                insert(QStringLiteral("INSERT INTO %1Work (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES "
                                      "(%2, %3)")
                           .arg(documentTable)
                           .arg(document)
                           .arg(work));
                codes << QString::number(document);
            }
            rounds << codes.join(u',');
        }
        EXPECT_TRUE(db.Commit());
        return rounds;
    }

    // Both programs get each round's line at once: in every round one of them makes the document and the
    // other shows the refusal.
    void Race(const QString& command, const QStringList& rounds, const QString& refusal)
    {
        const QStringList folder { m_dir.path() };
        DbClientProcess first(QStringLiteral("varox-test-billing-writer"), folder);
        DbClientProcess second(QStringLiteral("varox-test-billing-writer"), folder);
        const QRegularExpression made(QStringLiteral("^made \\d+$"));
        QStringList odd;
        for (const QString& sources : rounds) {
            const QString line = command + u' ' + sources;
            first.Post(line);
            second.Post(line);
            const QStringList answers { first.Answer(), second.Answer() };
            const bool oneMade = answers.filter(made).size() == 1;
            const bool otherRefused = std::count_if(answers.begin(), answers.end(), [&refusal](const QString& answer) {
                return answer.startsWith(QLatin1String("none | ")) && answer.contains(refusal);
            }) == 1;
            if (!oneMade || !otherRefused)
                odd << line + QStringLiteral(": ") + answers.join(QStringLiteral(" / "));
        }
        EXPECT_EQ(odd.size(), 0) << odd.mid(0, 3).join(u'\n').toStdString();
    }

    // Every document of the table is whole: two work links and, made from documents of the source table,
    // both its sources pointing to it through the link column. No work is in two documents of the table.
    void ExpectOneWholeDocumentARound(
        const QString& table, const QString& sourceTable = QString(), const QString& backLink = QString())
    {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), kRounds);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1 d WHERE (SELECT count(*) FROM %1Work l WHERE "
                                        "l.InvoiceWork_InvoiceCode = d.Invoice_Code) <> 2")
                             .arg(table))
                      .toInt(),
            0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM (SELECT InvoiceWork_WorkCode FROM %1Work GROUP BY "
                                        "InvoiceWork_WorkCode HAVING count(*) > 1)")
                             .arg(table))
                      .toInt(),
            0);
        if (!sourceTable.isEmpty()) {
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1 d WHERE (SELECT count(*) FROM %2 s WHERE s.%3 = "
                                            "d.Invoice_Code) <> 2")
                                 .arg(table, sourceTable, backLink))
                          .toInt(),
                0);
        }
    }

    long m_customer = 0;
};
}

TEST_F(TwoProgramsRaceTest, OneReceiptForTheSameTaxInvoices)
{
    const QStringList rounds = Arrange(QStringLiteral("TblInvoice"));
    Race(QStringLiteral("receipt"), rounds, QStringLiteral("לחשבונית זו יש כבר קבלה"));
    ExpectOneWholeDocumentARound(
        QStringLiteral("TblInvoiceRec"), QStringLiteral("TblInvoice"), QStringLiteral("Invoice_RecCode"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblInvoice WHERE Invoice_StatusCode <> 2")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")).toInt(), 0);
}

TEST_F(TwoProgramsRaceTest, OneTaxInvoiceForTheSameDealInvoices)
{
    Race(QStringLiteral("fromdeals TblInvoice"), Arrange(QStringLiteral("TblInvoiceDeal")),
        QStringLiteral("קיימת כבר חשבונית מהסוג שבחרת"));
    ExpectOneWholeDocumentARound(
        QStringLiteral("TblInvoice"), QStringLiteral("TblInvoiceDeal"), QStringLiteral("Invoice_TaxInvoiceCode"));
}

TEST_F(TwoProgramsRaceTest, OneTaxInvoiceForTheSameWorks)
{
    Race(QStringLiteral("issue TblInvoice"), Arrange(QString()), QStringLiteral("כבר נכללת בחשבונית מסוג זה"));
    ExpectOneWholeDocumentARound(QStringLiteral("TblInvoice"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWork WHERE Work_StatusCode <> 2")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Customer_DueInvoices FROM TblCustomer")).toInt(), kRounds);
}
