#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "common/UnicodeTextFile.h"
#include "reports/InvoicesReport.h"
#include "reports/PlannedIncomeReport.h"
#include "reports/ReportWriter.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "tests/support/HtmlTableRows.h"
#include "tests/support/VaroxFixture.h"
#include "works/DocumentIssuer.h"

#include <QFile>
#include <QStringDecoder>
#include <functional>

// A figure of a report stands under the name of the currency it is in, and a document falls in the same
// group whichever screen made it: a dollar customer at rate 4, one document added from the customer's list
// and one issued from its works, 100 $ net each (468 shekels with VAT).
namespace {
const QString kShekel = QStringLiteral("ש&quot;ח");
const QString kDollar = QStringLiteral("דולר");

class DocumentCurrencyReportsTest : public VaroxTest {
public:
    void SetUp() override
    {
        VaroxTest::SetUp();
        RegisterMainResources();
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        Exec(QStringLiteral("INSERT INTO TblCurrency (Currency_Name, Currency_EngName, Currency_ToShekel) VALUES "
                            "('דולר', 'USD', 4)"));
        dollar = LastCode(QStringLiteral("TblCurrency"), QStringLiteral("Currency_Code"));
        Exec(
            QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_CurrencyCode) VALUES ('לקוח בדולרים', ?)"),
            { qlonglong(dollar) });
        customer = LastCode(QStringLiteral("TblCustomer"), QStringLiteral("Customer_Code"));
    }

    // A new document of 100 $ net through the customer's list of the kind.
    template <class List, class Details> long AddThroughList(const QString& table)
    {
        driver.Answer<Details>([](Details& d) {
            d.Type(IDC_DOC_RATE, QStringLiteral("4"));
            d.SelectComboText(IDC_DOC_EXTRA_TYPE, QStringLiteral("חיוב ללא מע'מ"));
            d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("100"));
            return d.Click(IDC_DOC_SAVE);
        });
        driver.Answer<List>([](List& d) { return d.Click(IDCANCEL); });
        List list;
        list.m_bAddNew = true;
        list.m_nCustomerCode = int(customer);
        list.DoModal();
        return LastCode(table, QStringLiteral("Invoice_Code"));
    }
    // A document issued from a work of 100 $ of the customer.
    long IssueFromWorks(const QString& table)
    {
        Exec(QStringLiteral("INSERT INTO TblWork (Work_CustomerCode, Work_StatusCode, Work_FinalCost, "
                            "Work_CurrencyCode) VALUES (?, 1, 100, ?)"),
            { qlonglong(customer), qlonglong(dollar) });
        const long work = LastCode(QStringLiteral("TblWork"), QStringLiteral("Work_Code"));
        return CDocumentIssuer::IssueDocument(table, { work }, 2);
    }

    // Every table row of the report file, each as its cells' inner HTML.
    static QList<QStringList> ReportRows()
    {
        QFile file(CReportWriter::ReportPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return HtmlTableRows(utf16(file.readAll().mid(2)));
    }

    // A row's figures: one document's, or the month's two documents' together.
    static QStringList Figures(int rows, double withVat, double vat, double net)
    {
        QStringList figures;
        for (const double figure : { withVat, vat, net })
            figures << QString::number(figure * 2 / rows, 'f', 2);
        return figures;
    }

    // The shekel figures (with VAT, VAT, net) of the rows and of the one group they stand in: every row and
    // the group under the home currency, the group's figures the sums of its documents' shekels.
    static void ExpectOneShekelGroup(const QList<QStringList>& rows, int documents)
    {
        QList<QStringList> data, totals;
        for (const QStringList& row : rows) {
            if (row.size() < 4 || row[0] == QStringLiteral("מטבע"))
                continue;
            (row[0].startsWith(QStringLiteral("<b>")) ? totals : data) << row;
        }
        ASSERT_EQ(data.size(), documents);
        for (const QStringList& row : data) {
            EXPECT_EQ(row[0], kShekel);
            EXPECT_EQ(row.mid(1, 3), Figures(documents, 468, 68, 400));
        }
        ASSERT_EQ(totals.size(), 1);
        EXPECT_EQ(totals[0].mid(0, 4),
            (QStringList { QStringLiteral("<b>") + kShekel + QStringLiteral("</b>"), "<b>936.00</b>", "<b>136.00</b>",
                "<b>800.00</b>" }));
    }

    long dollar = 0;
    long customer = 0;
    CReportWriter writer;
};
}

TEST_F(DocumentCurrencyReportsTest, DocumentsFromTheCustomersListAndFromWorksStandInOneGroup)
{
    const struct {
        const char* kind;
        const char* table;
        std::function<long(DocumentCurrencyReportsTest&)> add;
    } kinds[] = {
        { "חשבוניות מס", "TblInvoice",
            [](DocumentCurrencyReportsTest& t) {
                return t.AddThroughList<CInvoiceListDlg, CInvoiceDlg>(QStringLiteral("TblInvoice"));
            } },
        { "חשבוניות עסקה", "TblInvoiceDeal",
            [](DocumentCurrencyReportsTest& t) {
                return t.AddThroughList<CInvoiceDealListDlg, CInvoiceDealDlg>(QStringLiteral("TblInvoiceDeal"));
            } },
    };
    const QString formats[] = { QStringLiteral("מפורט"), QStringLiteral("מסוכם חודשי") };
    for (const auto& k : kinds) {
        const QString kind = QString::fromUtf8(k.kind);
        const QString table = QString::fromLatin1(k.table);
        const long fromList = k.add(*this);
        ASSERT_NE(IssueFromWorks(table), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Invoice_Curr1_Code FROM %1 WHERE Invoice_Code = ?").arg(table),
                      { qlonglong(fromList) })
                      .toInt(),
            1);
        // Rows stored before every new document held 1 as its first currency read the same: the customer's
        // currency (added from its list), or 0 (added from a list filtered without a customer).
        for (const qlonglong first : { qlonglong(1), qlonglong(dollar), qlonglong(0) }) {
            Exec(QStringLiteral("UPDATE %1 SET Invoice_Curr1_Code = ? WHERE Invoice_Code = ?").arg(table),
                { first, qlonglong(fromList) });
            for (const QString& format : formats) {
                SCOPED_TRACE((kind + u' ' + format + QStringLiteral(", first currency ") + QString::number(first))
                                 .toStdString());
                const int documents = format == formats[0] ? 2 : 1; // the monthly form: one row for the month
                // (the rows of a group are documents or months)

                ASSERT_TRUE(CPlannedIncomeReport(writer).BuildPlannedIncomeReport(
                    QStringLiteral("DESC"), kind, QString(), 0, QDateTime(), QDateTime(), format, false));
                ExpectOneShekelGroup(ReportRows(), documents);

                double net = 0, vat = 0, withVat = 0;
                ASSERT_TRUE(CInvoicesReport(writer).BuildInvoicesReport(QStringLiteral("DESC"), kind, 0, QString(),
                    QDateTime(), QDateTime(), QString(), format, true, true, &net, &vat, &withVat, false, false));
                ExpectOneShekelGroup(ReportRows(), documents);
                EXPECT_EQ(QStringList({ QString::number(net, 'f', 2), QString::number(vat, 'f', 2),
                              QString::number(withVat, 'f', 2) }),
                    (QStringList { "800.00", "136.00", "936.00" }));

                // Foreign currencies apart: both in the dollar section with their own amounts, which total
                // under the dollar; their shekels total under the home currency.
                CInvoicesReport(writer).BuildInvoicesReport(QStringLiteral("DESC"), kind, 0, QString(), QDateTime(),
                    QDateTime(), QString(), format, true, false, &net, &vat, &withVat, true, false);
                ASSERT_TRUE(CInvoicesReport(writer).BuildForeignCurrencyReport(QStringLiteral("DESC"), kind, 0,
                    QString(), QDateTime(), QDateTime(), QString(), format, false, true, &net, &vat, &withVat, false));
                int dollarRows = 0, dollarTotals = 0;
                for (const QStringList& row : ReportRows()) {
                    if (row.size() < 8)
                        continue;
                    if (row[4] == kDollar) {
                        ++dollarRows;
                        EXPECT_EQ(row.mid(1, 3), Figures(documents, 468, 68, 400));
                        EXPECT_EQ(row.mid(5, 3), Figures(documents, 117, 17, 100));
                    } else if (row[4] == QStringLiteral("<b>") + kDollar + QStringLiteral("</b>")) {
                        ++dollarTotals;
                        EXPECT_EQ(row.mid(5, 3), (QStringList { "<b>234.00</b>", "<b>34.00</b>", "<b>200.00</b>" }));
                    }
                }
                EXPECT_EQ(dollarRows, documents);
                EXPECT_EQ(dollarTotals, 1);
                EXPECT_EQ(QStringList({ QString::number(net, 'f', 2), QString::number(withVat, 'f', 2) }),
                    (QStringList { "800.00", "936.00" }));
            }
        }
    }
}
