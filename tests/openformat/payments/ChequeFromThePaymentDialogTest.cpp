/*
 * Enters a receipt with one cheque through the dialogs, then exports the data and reads the cheque
 * back from the file. The three answers are registered before the list's DoModal, because the
 * dialogs open nested: the list leads to the receipt, whose add-payment click opens the payment
 * dialog. The export then runs over what the dialogs stored, so the test covers the path from
 * typed text to fixed-width record.
 */
#include "billing/details/InvoiceRecDlg.h"
#include "billing/details/PaymentDlg.h"
#include "billing/lists/InvoiceRecListDlg.h"
#include "common/DbOperation.h"
#include "openformat/OpenFormatExport.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "tests/support/VaroxFixture.h"

#include <QDir>
#include <QFile>

// A cheque entered through the receipt's payment dialog, drawn on bank 12 of the bank table with the branch and
// account typed there: its payment record carries that bank, branch and account.
TEST_F(VaroxTest, AChequeFromThePaymentDialogCarriesItsBankBranchAndAccount)
{
    RegisterMainResources();
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessNumber) VALUES ('ורוקס', '512345678')"));
    const long customer = AddCustomer(QStringLiteral("אורן תרגומים"));

    driver.Answer<CPaymentDlg>([](CPaymentDlg& p) {
        p.SelectComboText(IDC_PAY_TYPE, CPaymentDlg::Cheque());
        p.Type(IDC_PAY_SUM, QStringLiteral("500"));
        p.SelectComboText(IDC_PAY_BANK, QStringLiteral("12 | בנק הפועלים"));
        p.Type(IDC_PAY_BRANCH, QStringLiteral("645"));
        p.Type(IDC_PAY_ACCOUNT, QStringLiteral("123456"));
        p.Type(IDC_PAY_CHECK_NO, QStringLiteral("8001"));
        return p.Click(IDC_PAY_SAVE);
    });
    driver.Answer<CInvoiceRecDlg>([](CInvoiceRecDlg& d) {
        d.SelectComboItem(IDC_DOC_EXTRA_TYPE, 3);
        d.Type(IDC_DOC_EXTRA_SUM, QStringLiteral("500"));
        d.Click(IDC_REC_ADD_PAYMENT);
        return d.Click(IDC_DOC_SAVE);
    });
    driver.Answer<CInvoiceRecListDlg>([](CInvoiceRecListDlg& d) { return d.Click(IDCANCEL); });
    CInvoiceRecListDlg list;
    list.m_bAddNew = true;
    list.m_nCustomerCode = int(customer);
    list.DoModal();
    // No message may have come up on the way; a warning here would mean the receipt was not
    // entered as scripted.
    ASSERT_EQ(Messages(), QStringList());

    OpenFormatHeader header;
    header.vatNumber = QStringLiteral("512345678");
    // The range reaches a year to either side of the fixed clock.
    header.from = FixedNow().date().addYears(-1);
    header.to = FixedNow().date().addYears(1);
    const QString folder = Path(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(folder));
    OpenFormatExport run(header, true, true);
    DbOperation db;
    ASSERT_TRUE(run.Run(db, folder));
    QFile data(QDir(folder).filePath(OpenFormatExport::DataFileName()));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    QList<QByteArray> payments;
    // The slice starts at zero-based offset 49 and is 46 characters long: 1 + 10 + 10 + 15 + 10
    // for the five fields.
    for (const QByteArray& line : data.readAll().split('\n'))
        if (line.startsWith("D120"))
            payments << line.mid(49, 46); // means, bank, branch, account, cheque
    // Comparing the whole list also fails on a missing or second payment record.
    EXPECT_EQ(payments,
        QList<QByteArray> { "2"
                            "0000000012"
                            "0000000645"
                            "000000000123456"
                            "0000008001" });
}
