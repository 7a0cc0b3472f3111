#include "tests/billing/lists/BillingFixture.h"

#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/details/ProvisionalPayments.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "resources/main/resource.h"

// A receipt being entered keeps the payments entered for it, whatever another computer saves or opens
// meanwhile; only what a receipt entry that never ended left behind long ago is cleared.
namespace {
class ReceiptEntryTest : public BillingTest {
protected:
    void SetUp() override
    {
        BillingTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // The receipts list adding a receipt at once, as its menu command opens it; the list is then closed.
    void AddReceipt()
    {
        driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) { return d.Click(IDCANCEL); });
        CInvoiceRecListDlg list;
        list.m_bAddNew = true;
        list.m_nCustomerCode = int(m_customer);
        list.DoModal();
    }

    // The details of a new receipt: its total (a charge including VAT), one payment in cash per sum, and
    // whatever else happens while it is open; then Save.
    void AnswerReceipt(const QString& total, const QStringList& sums, std::function<void()> meanwhile = {})
    {
        for (const QString& sum : sums)
            driver.Answer<CPaymentDlg>([sum](CPaymentDlg& p) {
                p.SelectComboText(IDC_PAY_TYPE, QStringLiteral("מזומן"));
                p.Type(IDC_PAY_SUM, sum);
                return p.Click(IDC_PAY_SAVE);
            });
        driver.Answer<CInvoiceRecDlg>([=](CInvoiceRecDlg& d) {
            d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
            d.Type(IDC_DOC_EXTRA_SUM, total);
            for (int i = 0; i < sums.size(); ++i)
                d.Click(IDC_REC_ADD_PAYMENT);
            if (meanwhile)
                meanwhile();
            return d.Click(IDC_DOC_SAVE);
        });
    }

    QString Payments(long receipt)
    {
        return Scalar(QStringLiteral("SELECT group_concat(Pay_Sum, '+') FROM (SELECT Pay_Sum FROM TblPay WHERE "
                                     "Pay_InvoiceCode = ? AND Pay_Provisional = 0 ORDER BY Pay_Code)"),
            { qlonglong(receipt) })
            .toString();
    }

    long m_customer = 0;
};
}

// A receipt of 300 gets two payments; meanwhile another receipt is saved, taking the number shown while
// the first is entered, and a receipts list opens. The first receipt keeps both payments.
TEST_F(ReceiptEntryTest, AReceiptKeepsItsPaymentsWhileAnotherIsSavedAndAListOpens)
{
    AnswerReceipt(QStringLiteral("300"), { QStringLiteral("100"), QStringLiteral("200") }, [this] {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay WHERE Pay_Provisional = -1")).toInt(), 2);
        AnswerReceipt(QStringLiteral("50"), { QStringLiteral("50") });
        AddReceipt(); // another computer's receipt takes the number shown here
        driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) { return d.Click(IDCANCEL); });
        CInvoiceRecListDlg().DoModal(); // a list opens anywhere
    });
    AddReceipt();
    EXPECT_EQ(Messages(), QStringList()) << "nothing refused, nothing failed";
    EXPECT_EQ(Payments(1), QStringLiteral("50.0"));
    EXPECT_EQ(Payments(2), QStringLiteral("100.0+200.0"));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Invoice_WithVat FROM TblInvoiceRec WHERE Invoice_Code = 2")).toDouble(), 300);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblPay")).toInt(), 3);
}

// Opening the receipts list clears the payments of no receipt and those a receipt entry left behind more
// than 30 days ago; a receipt entry of yesterday, on whatever computer, may still be running.
TEST_F(ReceiptEntryTest, OnlyOldPaymentsOfAnUnfinishedEntryAreCleared)
{
    auto pay = [this](qint64 invoiceCode, int provisional) {
        Exec(QStringLiteral("INSERT INTO TblPay (Pay_Sum, Pay_InvoiceCode, Pay_Provisional) VALUES (1, ?, ?)"),
            { invoiceCode, provisional });
        return LastCode(QStringLiteral("TblPay"));
    };
    const QDateTime now = FixedNow();
    pay(CProvisionalPayments::RunKey(1, now.addDays(-31)), -1);
    pay(0, 0);
    const long yesterday = pay(CProvisionalPayments::RunKey(3, now.addDays(-1)), -1);
    const long lastMonth = pay(CProvisionalPayments::RunKey(4, now.addDays(-29)), -1);
    const long saved = pay(AddDocument(QStringLiteral("TblInvoiceRec"), m_customer, 1, 0, 1), 0);
    driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) { return d.Click(IDCANCEL); });
    CInvoiceRecListDlg().DoModal();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Pay_Code) FROM TblPay")).toString(),
        QStringLiteral("%1,%2,%3").arg(yesterday).arg(lastMonth).arg(saved));
}

// A run's key stays negative, and later runs stay below earlier ones, long after 2038.
TEST(ProvisionalPaymentsKeyTest, KeysKeepTheirOrderPastTheYear2038)
{
    const QDateTime first(QDate(2037, 12, 31), QTime(23, 59), Qt::UTC);
    const QDateTime later(QDate(2090, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 a = CProvisionalPayments::RunKey(4'000'000'000, first);
    const qint64 b = CProvisionalPayments::RunKey(1, later);
    EXPECT_LT(a, 0);
    EXPECT_LT(b, a);
}
