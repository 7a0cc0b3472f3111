#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceDlg.h"
#include "billing/details/InvoiceRecDlg.h"
#include "billing/lists/InvoiceDealListDlg.h"
#include "billing/lists/InvoiceListDlg.h"
#include "resources/main/resource.h"

// A follow-up document's header is the user's choice through the list's order: it comes from the topmost
// marked row as the list shows it, newest first when it opens, or as a header click sorted it. Its figures
// are the sums of all the marked rows, whichever is on top.
namespace {
class FollowUpHeaderTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        Exec(QStringLiteral("UPDATE TblValue SET Value_SngValue = 17 WHERE Value_Desc = 'VAT'"));
        customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // Two sources of the table, "ישן" (the older, lower code) and "חדש", whose header fields all differ; no
    // extra sum holds an amount, so the topmost one's text stands ready in the new document.
    void AddSources(const QString& table)
    {
        const QString header = QStringLiteral(
            "Invoice_Desc = '%1', Invoice_DealTypeCode = %2, Invoice_VatValue = %3, Invoice_ExtraSum_Desc = '%4'");
        old = AddDocument(table, customer, 1000, 170, 1170,
            header.arg(QStringLiteral("ישן")).arg(2).arg(0).arg(QStringLiteral("הנחה ישנה")));
        fresh = AddDocument(table, customer, 500, 85, 585,
            header.arg(QStringLiteral("חדש")).arg(3).arg(17).arg(QStringLiteral("הנחה חדשה")));
        if (table == QLatin1String("TblInvoice")) {
            const long oldDeal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 0, 0, 0);
            const long newDeal = AddDocument(QStringLiteral("TblInvoiceDeal"), customer, 0, 0, 0);
            Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_InvoiceDealCode = ? WHERE Invoice_Code = ?"),
                { qlonglong(oldDeal), qlonglong(old) });
            Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_InvoiceDealCode = ? WHERE Invoice_Code = ?"),
                { qlonglong(newDeal), qlonglong(fresh) });
            dealOf[0] = oldDeal;
            dealOf[1] = newDeal;
        } else {
            dealOf[0] = old;
            dealOf[1] = fresh;
        }
    }

    template <class List> void MarkBothAndFollowUp(bool sorted, int button)
    {
        driver.Answer<List>([=](List& d) { return MarkTopTwoAndClick(d, sorted, button); });
        List list;
        list.DoModal();
    }

    long customer = 0;
    long old = 0;
    long fresh = 0;
    long dealOf[2] = {}; // the deal invoice each source stands for: [0] the old one's, [1] the new one's
};

int closeDetails(CDialog& d)
{
    d.EndDialog(IDCANCEL);
    return IDCANCEL;
}
}

TEST_F(FollowUpHeaderTest, TheHeaderComesFromTheTopmostMarkedRowInTheListsOrder)
{
    const struct {
        const char* name;
        const char* source;
        const char* target;
        int workInvoice; // the deal list's follow-up item; 0 for the tax invoices' receipt
    } cases[] = {
        { "a tax invoice from deal invoices", "TblInvoiceDeal", "TblInvoice", 1 },
        { "a receipt from deal invoices", "TblInvoiceDeal", "TblInvoiceRec", 2 },
        { "a receipt from tax invoices", "TblInvoice", "TblInvoiceRec", 0 },
    };
    for (const auto& c : cases) {
        for (const bool sorted : { false, true }) {
            SCOPED_TRACE(
                QStringLiteral("%1, %2").arg(QLatin1String(c.name), sorted ? "sorted" : "as opened").toStdString());
            for (const char* table : { "TblInvoiceDeal", "TblInvoice", "TblInvoiceRec", "TblInvoiceWork" })
                Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            const QString target = QLatin1String(c.target);
            AddSources(QLatin1String(c.source));
            driver.Answer<CInvoiceDlg>(closeDetails);
            driver.Answer<CInvoiceRecDlg>(closeDetails);
            if (c.workInvoice == 0) {
                AnswerMessage(QStringLiteral("האם ליצור קבלה לחשבוניות המסומנות?"));
                MarkBothAndFollowUp<CInvoiceListDlg>(sorted, IDC_INVOICES_RECEIPT_FROM_TAX);
            } else {
                SetIni(QStringLiteral("WorkInvoice"), c.workInvoice);
                AnswerMessage(c.workInvoice == 1 ? QStringLiteral("האם ליצור חשבונית מס חדשה?")
                                                 : QStringLiteral("האם ליצור קבלה חדשה?"));
                MarkBothAndFollowUp<CInvoiceDealListDlg>(sorted, IDC_INVOICES_FROM_DEALS);
            }
            ASSERT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + target).toInt(), 1);
            // Opened newest first, "חדש" is on top; sorted by number, "ישן".
            const QVariantList expected = sorted
                ? QVariantList { QStringLiteral("ישן"), 2, 0.0, QStringLiteral("הנחה ישנה"), qlonglong(dealOf[0]) }
                : QVariantList { QStringLiteral("חדש"), 3, 17.0, QStringLiteral("הנחה חדשה"), qlonglong(dealOf[1]) };
            EXPECT_EQ(Row(QStringLiteral("SELECT Invoice_Desc, Invoice_DealTypeCode, Invoice_VatValue, "
                                         "Invoice_ExtraSum_Desc, Invoice_InvoiceDealCode FROM ")
                          + target),
                expected);
            EXPECT_EQ(
                Row(QStringLiteral("SELECT Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat FROM ") + target),
                (QVariantList { 1500.0, 255.0, 1755.0 }));
            driver.ClearScripts();
            driver.ClearLog();
        }
    }
}
