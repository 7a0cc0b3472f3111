/*
 * Drives the fixed remarks dialog through scripts and checks the remark rows of TblValue
 * afterwards. Each test queues a script, opens the dialog modally and lets the script type and
 * click; the stored remarks are then read straight from the database, so those checks don't depend
 * on what the dialog shows. The tests take it through a save that is reopened, a cancel and a save
 * the database refuses.
 */
#include "tests/app/SettingsFixture.h"

#include "app/FixedRemarksDlg.h"
#include "resources/main/resource.h"

namespace {
class FixedRemarksTest : public SettingsTest {
protected:
    int Run(std::function<int(CFixedRemarksDlg&)> script)
    {
        driver.Answer<CFixedRemarksDlg>(std::move(script));
        CFixedRemarksDlg dlg;
        return dlg.DoModal();
    }
    QString Remark(const char* name)
    {
        // A null value and an empty text both come back as an empty string, so a caller can't tell
        // them apart.
        return Value(QString::fromLatin1(name), QStringLiteral("Value_StrValue")).toString();
    }
};

const QString kQuote = QStringLiteral("המחיר בש\"ח, בתוקף לחודש.\nתנאי תשלום: שוטף+30, עפ\"י הסכם 'ב'");
}

TEST_F(FixedRemarksTest, RemarksWithQuotesAndLineBreaksAreStoredAndShownAgain)
{
    SetValue(QStringLiteral("InvoiceComment"), QStringLiteral("Value_StrValue"), QStringLiteral("תודה"));
    const int result = Run([](CFixedRemarksDlg& d) {
        EXPECT_EQ(d.Text(IDC_REMARK_INVOICE), u"תודה");
        EXPECT_EQ(d.Text(IDC_REMARK_OFFER), QString());
        d.Type(IDC_REMARK_OFFER, kQuote);
        // Emptying a remark that held text must overwrite it, not leave the old one.
        d.Type(IDC_REMARK_INVOICE, QString());
        d.Type(IDC_REMARK_RECEIPT, QStringLiteral("קבלה"));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Stored with the line ends a multi-line edit gives.
    EXPECT_EQ(Remark("OfferComment"), QString(kQuote).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    EXPECT_EQ(Remark("InvoiceComment"), QString());
    EXPECT_EQ(Remark("ReceiptComment"), u"קבלה");
    Run([](CFixedRemarksDlg& d) {
        EXPECT_EQ(d.Text(IDC_REMARK_OFFER), QString(kQuote).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        return d.Click(IDCANCEL);
    });
}

TEST_F(FixedRemarksTest, CancelLeavesTheRemarks)
{
    SetValue(QStringLiteral("ReceiptComment"), QStringLiteral("Value_StrValue"), QStringLiteral("קודם"));
    Run([](CFixedRemarksDlg& d) {
        d.Type(IDC_REMARK_RECEIPT, QStringLiteral("אחר"));
        d.Type(IDC_REMARK_OFFER, QStringLiteral("אחר"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Remark("ReceiptComment"), u"קודם");
    EXPECT_EQ(Remark("OfferComment"), QString());
}

TEST_F(FixedRemarksTest, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    AnswerMessage(QStringLiteral("רשומה"));
    Run([this](CFixedRemarksDlg& d) {
        d.Type(IDC_REMARK_OFFER, QStringLiteral("חדש"));
        // The table goes away only once the dialog is open, so the save is what fails, not the
        // loading.
        Exec(QStringLiteral("ALTER TABLE TblValue RENAME TO TblValueAway"));
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    // Remark reads TblValue, so the table needs its name back first.
    Exec(QStringLiteral("ALTER TABLE TblValueAway RENAME TO TblValue"));
    EXPECT_EQ(Remark("OfferComment"), QString());
}
