#include "tests/app/SettingsFixture.h"

#include "app/DocNumberingDlg.h"
#include "resources/main/resource.h"

namespace {
const int kFields[] = { IDC_NUMBERING_FIRST_TAX_INVOICE, IDC_NUMBERING_FIRST_DEAL, IDC_NUMBERING_FIRST_RECEIPT,
    IDC_NUMBERING_FIRST_QUOTE, IDC_NUMBERING_FIRST_WORK };

class DocNumberingTest : public SettingsTest {
protected:
    int Run(std::function<int(CDocNumberingDlg&)> script)
    {
        driver.Answer<CDocNumberingDlg>(std::move(script));
        CDocNumberingDlg dlg;
        return dlg.DoModal();
    }
    // Which of the five first numbers can be edited, in the order of kFields.
    QList<bool> Editable()
    {
        QList<bool> editable;
        Run([&](CDocNumberingDlg& d) {
            for (int field : kFields)
                editable << d.IsEnabled(field);
            return d.Click(IDCANCEL);
        });
        return editable;
    }
    qint64 First(const char* setting)
    {
        return Value(QString::fromLatin1(setting), QStringLiteral("Value_LngValue")).toLongLong();
    }
};
}

TEST_F(DocNumberingTest, AFreshDatabaseShowsTheDefaultsWithEveryFirstNumberEditable)
{
    SetValue(QStringLiteral("MinWork"), QStringLiteral("Value_LngValue"), 100);
    Run([](CDocNumberingDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_SEPARATE_DOCS));
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_DEAL_INVOICE_TERM));
        EXPECT_EQ(d.Text(IDC_NUMBERING_RECEIPT_LABEL), u"מספר קבלה ראשונה:");
        EXPECT_EQ(d.Text(IDC_NUMBERING_DEAL_LABEL), u"מספר חשבונית עסקה ראשונה:");
        EXPECT_EQ(d.Text(IDC_NUMBERING_FIRST_WORK), u"100");
        EXPECT_EQ(d.Text(IDC_NUMBERING_FIRST_TAX_INVOICE), u"1");
        for (int field : kFields)
            EXPECT_TRUE(d.IsEnabled(field)) << field;
        return d.Click(IDCANCEL);
    });
}

TEST_F(DocNumberingTest, AMissingRowShowsOneAndIsNotCreated)
{
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'MinOffer'"));
    Run([](CDocNumberingDlg& d) {
        EXPECT_EQ(d.Text(IDC_NUMBERING_FIRST_QUOTE), u"1");
        d.Type(IDC_NUMBERING_FIRST_QUOTE, QStringLiteral("50"));
        return d.Click(IDOK);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'MinOffer'")).toInt(), 0);
}

TEST_F(DocNumberingTest, TaxInvoicesLockOncePrintedDealDocumentsOnceAny)
{
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Printed) VALUES (0)"));
    Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_Printed) VALUES (0)"));
    Exec(QStringLiteral("INSERT INTO TblInvoiceDeal (Invoice_Printed) VALUES (0)"));
    EXPECT_EQ(Editable(), (QList<bool> { true, false, true, true, true }));

    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Printed = -1"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, true, true, true }));

    Exec(QStringLiteral("UPDATE TblInvoiceRec SET Invoice_Printed = -1"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, false, true, true }));
}

TEST_F(DocNumberingTest, QuotesAndWorksLockSeparately)
{
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer) VALUES (-1)"));
    EXPECT_EQ(Editable(), (QList<bool> { true, true, true, false, true }));
    Exec(QStringLiteral("INSERT INTO TblWork (Work_IsOffer) VALUES (0)"));
    EXPECT_EQ(Editable(), (QList<bool> { true, true, true, false, false }));
}

// Issued documents are never renumbered: a first number of 0 is still checked, and a kind whose
// documents cannot be counted is locked.
TEST_F(DocNumberingTest, LocksFailClosed)
{
    SetValue(QStringLiteral("MinInvoiceDeal"), QStringLiteral("Value_LngValue"), 0);
    SetValue(QStringLiteral("MinOffer"), QStringLiteral("Value_LngValue"), 0);
    Exec(QStringLiteral("INSERT INTO TblInvoiceDeal (Invoice_Printed) VALUES (0)"));
    EXPECT_EQ(Editable(), (QList<bool> { true, false, true, true, true }));

    Exec(QStringLiteral("DROP TABLE TblInvoiceRec"));
    AnswerMessage(QStringLiteral("רשומה"));
    EXPECT_EQ(Editable(), (QList<bool> { true, false, false, true, true }));
}

TEST_F(DocNumberingTest, ANumbersTableThatCannotBeReadLocksEveryFirstNumber)
{
    Exec(QStringLiteral("DROP TABLE TblValue"));
    AnswerMessage(QStringLiteral("רשומה"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, false, false, false }));
}

TEST_F(DocNumberingTest, SavesTheSwitchesAndTheTypedFirstNumbers)
{
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Printed) VALUES (-1)"));
    SetValue(QStringLiteral("MinInvoice"), QStringLiteral("Value_LngValue"), 500);
    const int result = Run([](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        EXPECT_EQ(d.Text(IDC_NUMBERING_RECEIPT_LABEL), u"מס' חשבונית מס/קבלה ראשונה:");
        d.Click(IDC_NUMBERING_DEAL_ACCOUNT_TERM);
        EXPECT_EQ(d.Text(IDC_NUMBERING_DEAL_LABEL), u"מספר חשבון עסקה ראשון:");
        EXPECT_FALSE(d.IsChecked(IDC_NUMBERING_SEPARATE_DOCS));
        d.Type(IDC_NUMBERING_FIRST_RECEIPT, QStringLiteral("3001"));
        d.Type(IDC_NUMBERING_FIRST_DEAL, QStringLiteral("40"));
        d.Type(IDC_NUMBERING_FIRST_QUOTE, QStringLiteral("7"));
        d.Type(IDC_NUMBERING_FIRST_WORK, QString());
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(IniInt(QStringLiteral("SecondDoc"), -1), 0);
    EXPECT_EQ(IniInt(QStringLiteral("ProformaAsInvoice"), -1), 0);
    EXPECT_EQ(First("MinInvoice"), 500); // locked, written back as loaded
    EXPECT_EQ(First("MinInvoiceRec"), 3001);
    EXPECT_EQ(First("MinInvoiceDeal"), 40);
    EXPECT_EQ(First("MinOffer"), 7);
    EXPECT_EQ(First("MinWork"), 1); // emptied: unchanged

    // The dialog shows what was saved.
    Run([](CDocNumberingDlg& d) {
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_COMBINED_DOC));
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_DEAL_ACCOUNT_TERM));
        EXPECT_EQ(d.Text(IDC_NUMBERING_RECEIPT_LABEL), u"מס' חשבונית מס/קבלה ראשונה:");
        EXPECT_EQ(d.Text(IDC_NUMBERING_DEAL_LABEL), u"מספר חשבון עסקה ראשון:");
        return d.Click(IDCANCEL);
    });
}

TEST_F(DocNumberingTest, CancelChangesNeitherSwitchesNorNumbers)
{
    Run([](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Type(IDC_NUMBERING_FIRST_TAX_INVOICE, QStringLiteral("900"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(IniInt(QStringLiteral("SecondDoc"), -1), -1);
    EXPECT_EQ(First("MinInvoice"), 1);
}

TEST_F(DocNumberingTest, AFailedSaveKeepsTheDialogOpenAndChangesNothing)
{
    AnswerMessage(QStringLiteral("רשומה"));
    Run([this](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Type(IDC_NUMBERING_FIRST_TAX_INVOICE, QStringLiteral("900"));
        Exec(QStringLiteral("ALTER TABLE TblValue RENAME TO TblValueAway"));
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(IniInt(QStringLiteral("SecondDoc"), -1), -1);
}

// A dialog opened before any tax invoice was printed: one printed meanwhile (on another computer) locks
// its first number at the save, which then changes nothing and says why; saved again, the other numbers
// go in and the tax invoices keep theirs.
TEST_F(DocNumberingTest, DocumentsIssuedWhileTheDialogIsOpenLockTheirFirstNumberAtTheSave)
{
    AnswerMessage(QStringLiteral("לא ניתן לשנות את \"מספר חשבונית מס ראשונה\""));
    const int result = Run([this](CDocNumberingDlg& d) {
        EXPECT_TRUE(d.IsEnabled(IDC_NUMBERING_FIRST_TAX_INVOICE));
        d.Type(IDC_NUMBERING_FIRST_TAX_INVOICE, QStringLiteral("5000"));
        d.Type(IDC_NUMBERING_FIRST_QUOTE, QStringLiteral("300"));
        Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Printed) VALUES (1)"));
        d.Click(IDOK);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(First("MinOffer"), 1) << "nothing saved";
        EXPECT_EQ(d.Text(IDC_NUMBERING_FIRST_TAX_INVOICE), u"1");
        EXPECT_FALSE(d.IsEnabled(IDC_NUMBERING_FIRST_TAX_INVOICE));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(First("MinInvoice"), 1);
    EXPECT_EQ(First("MinOffer"), 300);
}
