#include "tests/billing/details/DetailsFixture.h"

#include "billing/details/InvoiceRecDlg.h"
#include "resources/main/resource.h"
#include "tests/support/DialogLayout.h"
#include "tests/support/Ink.h"

#include <QDialog>
#include <QTreeView>

// A receipt paid by card, cheque and transfer, opened as the receipts list opens it: every heading and
// every cell of its payments reads whole, however the dialog's list was sized when its columns were made.
TEST_F(DetailsTest, ReceiptShowsEachPaymentWhole)
{
    const long customer = AddCustomer(QStringLiteral("משרד עורכי דין כהן, לוי ושות'"));
    const long receipt = AddDocument(QStringLiteral("TblInvoiceRec"), QDate(2026, 12, 16), 1, customer);
    Exec(QStringLiteral("INSERT INTO TblPay (Pay_InvoiceCode, Pay_Date, Pay_PayType, Pay_Sum, Pay_CardNo) VALUES "
                        "(%1, '2026-12-16 00:00:00', 'כרטיס אשראי', 1283.3, '4580123412341234'), "
                        "(%1, '2027-01-16 00:00:00', 'המחאה', 500, ''), (%1, '2026-12-18 00:00:00', 'העברה "
                        "בנקאית', 500, '')")
             .arg(receipt));
    Exec(QStringLiteral("UPDATE TblPay SET Pay_CheckNo = '300125' WHERE Pay_PayType = 'המחאה'"));
    Exec(QStringLiteral("UPDATE TblPay SET Pay_Reference = '88231907' WHERE Pay_PayType = 'העברה בנקאית'"));
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        auto* payments = qobject_cast<QTreeView*>(d.ControlWidget(IDC_REC_PAYMENTS));
        RenderShown(d.DialogWidget());
        EXPECT_EQ(Rows(d, IDC_REC_PAYMENTS).size(), 3);
        const QStringList faults = DialogLayoutFaults(d.DialogWidget()) + CutCells(payments);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        return d.Click(IDCANCEL);
    });
    CInvoiceRecDlg dlg;
    dlg.m_nCode = int(receipt);
    dlg.m_nCustomerCode = int(customer);
    dlg.m_nStatusCode = 1;
    dlg.m_fTotal = 2283.3;
    dlg.DoModal();
}
