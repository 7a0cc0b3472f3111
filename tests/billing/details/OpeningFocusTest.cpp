#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceDealDlg.h"
#include "billing/details/InvoiceDlg.h"
#include "resources/main/resource.h"

#include <QPushButton>

namespace {
class OpeningFocusTest : public DetailsTest {
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        SetVat(17);
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
    }

    // A stored document of the kind, opened as its list opens it, printed or not; Enter is pressed at once.
    template <class D> int EnterAtOpening(const QString& table, const QString& links, int printed)
    {
        const long code = AddDocument(table, QDate(2026, 12, 10), 1, m_customer);
        LinkWork(links, code, AddWork(1000, false, QStringLiteral("תרגום"), QDate(2026, 12, 1), m_customer));
        driver.Answer<D>([](D& d) {
            EXPECT_FALSE(qobject_cast<QPushButton*>(d.FocusedControl())) << "a button has the focus";
            return d.PressEnter();
        });
        D dlg;
        dlg.m_nCode = int(code);
        dlg.m_nCustomerCode = int(m_customer);
        dlg.m_nStatusCode = 1;
        dlg.m_nPrinted = printed;
        dlg.m_fVatRate = 17;
        dlg.m_fTotal = 1170;
        dlg.m_dtIssue = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
        return dlg.DoModal();
    }

    long m_customer = 0;
};
}

// The tax and deal invoice details open with the focus on a field, printed or not, so Enter saves; it never
// opens the customer's card.
TEST_F(OpeningFocusTest, EnterAtOpeningSavesTheDocument)
{
    for (int printed : { 0, 1 }) {
        SCOPED_TRACE(printed);
        EXPECT_EQ(
            EnterAtOpening<CInvoiceDlg>(QStringLiteral("TblInvoice"), QStringLiteral("TblInvoiceWork"), printed), IDOK);
        EXPECT_EQ(EnterAtOpening<CInvoiceDealDlg>(
                      QStringLiteral("TblInvoiceDeal"), QStringLiteral("TblInvoiceDealWork"), printed),
            IDOK);
    }
    EXPECT_FALSE(driver.Log().join(u' ').contains(QStringLiteral("CCustomerDlg")));
}
