/*
 * Drives the document numbering dialog through scripted clicks and typing, then checks what it
 * left in the database. Each test prepares rows, opens the dialog with a script that runs while it
 * is modal, and afterwards reads the stored settings back by SQL. Two kinds of setting are
 * covered: the first number of five document kinds, and two switches that choose what a document
 * is called. Both lock once documents exist that rely on them. The tests therefore look at the
 * lock when the dialog opens and again at the save, since documents can be issued in between.
 */
#include "tests/app/SettingsFixture.h"

#include "app/DocNumberingDlg.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "resources/main/resource.h"

namespace {
// The first two buttons are the choices of "SecondDoc" (combined is 0, separate is 1), the last
// two those of "ProformaAsInvoice" (account term is 0, invoice term is 1).
const int kSwitchButtons[] = { IDC_NUMBERING_COMBINED_DOC, IDC_NUMBERING_SEPARATE_DOCS, IDC_NUMBERING_DEAL_INVOICE_TERM,
    IDC_NUMBERING_DEAL_ACCOUNT_TERM };
// The order matters: the lists returned by Editable() are compared by position, as tax invoice,
// deal, receipt, quote, work. So { true, false, true, true, true } means that only the deal number
// is locked.
const int kFields[] = { IDC_NUMBERING_FIRST_TAX_INVOICE, IDC_NUMBERING_FIRST_DEAL, IDC_NUMBERING_FIRST_RECEIPT,
    IDC_NUMBERING_FIRST_QUOTE, IDC_NUMBERING_FIRST_WORK };

class DocNumberingTest : public SettingsTest {
protected:
    // Returns the dialog's own result, so a test can tell a completed save (IDOK) from a cancel.
    // The script has to be handed to the driver before DoModal, which does not return until the
    // dialog has ended. Because the script runs inside this call, it may capture a test's locals
    // by reference.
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
        // Leaves through Cancel so that looking at the locks saves nothing, which lets a test call
        // this repeatedly between changes to the tables. A script that never ran would leave the
        // list empty, and the comparison with five values would fail.
        Run([&](CDocNumberingDlg& d) {
            for (int field : kFields)
                editable << d.IsEnabled(field);
            return d.Click(IDCANCEL);
        });
        return editable;
    }
    // Whether each switch ("SecondDoc", then "ProformaAsInvoice") can be changed, and what the dialog says.
    QPair<QList<bool>, QString> Switches()
    {
        QList<bool> changeable;
        QString word;
        Run([&](CDocNumberingDlg& d) {
            // A switch counts as changeable only when both of its buttons are enabled, so a
            // half-disabled pair reads as locked.
            changeable << (d.IsEnabled(IDC_NUMBERING_COMBINED_DOC) && d.IsEnabled(IDC_NUMBERING_SEPARATE_DOCS))
                       << (d.IsEnabled(IDC_NUMBERING_DEAL_INVOICE_TERM)
                              && d.IsEnabled(IDC_NUMBERING_DEAL_ACCOUNT_TERM));
            word = d.Text(IDC_NUMBERING_KINDS_LOCKED);
            return d.Click(IDCANCEL);
        });
        return { changeable, word };
    }
    qint64 First(const char* setting)
    {
        return Value(QString::fromLatin1(setting), QStringLiteral("Value_LngValue")).toLongLong();
    }
    // A document-kind switch as the database holds it; -1 while it has no row.
    int StoredKind(const char* name)
    {
        // The row may be absent, which differs from a stored 0: 0 is a real choice, while no row
        // means the database has not been given a kind yet. Tests that expect nothing to be
        // written rely on telling the two apart.
        const QVariant value = Scalar(
            QStringLiteral("SELECT Value_IntValue FROM TblValue WHERE Value_Desc = ?"), { QString::fromLatin1(name) });
        return value.isValid() ? value.toInt() : -1;
    }
};
}

TEST_F(DocNumberingTest, AFreshDatabaseShowsTheDefaultsWithEveryFirstNumberEditable)
{
    // 100 differs from the 1 shown for the other numbers, so the check below proves that the field
    // is loaded from its row.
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
    // With the row gone the dialog falls back to 1, and the typed 50 is dropped although OK is
    // clicked: saving a first number updates an existing row and does not insert one. The two
    // switches behave differently, as their rows are created by a save.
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
    // All three documents are unprinted, yet the deal number is already locked, while tax invoices
    // and receipts wait for printing. The parentheses around the list keep its commas from
    // splitting the macro's arguments.
    EXPECT_EQ(Editable(), (QList<bool> { true, false, true, true, true }));

    Exec(QStringLiteral("UPDATE TblInvoice SET Invoice_Printed = -1"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, true, true, true }));

    Exec(QStringLiteral("UPDATE TblInvoiceRec SET Invoice_Printed = -1"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, false, true, true }));
}

TEST_F(DocNumberingTest, QuotesAndWorksLockSeparately)
{
    // Quotes and works share TblWork and are told apart by Work_IsOffer: -1 is a quote and locks
    // the fourth field, 0 is a work and locks the fifth.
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
    // The stored 0 decides nothing by itself: the deal number is locked by its document, and the
    // quote number, also 0 but without a quote, stays editable.
    EXPECT_EQ(Editable(), (QList<bool> { true, false, true, true, true }));

    Exec(QStringLiteral("DROP TABLE TblInvoiceRec"));
    // The expected message is registered before the dialog opens, because it appears while the
    // dialog counts the documents. Losing one table locks that kind alone; the others can still be
    // counted and keep their state.
    AnswerMessage(QStringLiteral("רשומה"));
    EXPECT_EQ(Editable(), (QList<bool> { true, false, false, true, true }));
}

TEST_F(DocNumberingTest, ANumbersTableThatCannotBeReadLocksEveryFirstNumber)
{
    // No document exists here, so the locks come purely from the unreadable settings: a number
    // that could not be loaded must not be offered for editing.
    Exec(QStringLiteral("DROP TABLE TblValue"));
    AnswerMessage(QStringLiteral("רשומה"));
    EXPECT_EQ(Editable(), (QList<bool> { false, false, false, false, false }));
}

TEST_F(DocNumberingTest, SavesTheSwitchesAndTheTypedFirstNumbers)
{
    // The printed tax invoice locks its number, and 500 rather than the default 1 shows that the
    // save keeps the loaded value.
    Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Printed) VALUES (-1)"));
    SetValue(QStringLiteral("MinInvoice"), QStringLiteral("Value_LngValue"), 500);
    const int result = Run([](CDocNumberingDlg& d) {
        // The labels follow the switch at the click, before anything is saved, so the user sees
        // which document the number will belong to.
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
    // Neither switch had a row before, so this also shows that the save creates them.
    EXPECT_EQ(StoredKind("SecondDoc"), 0);
    EXPECT_EQ(StoredKind("ProformaAsInvoice"), 0);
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
    // Still -1: a cancelled choice must not even create the row.
    EXPECT_EQ(StoredKind("SecondDoc"), -1);
    EXPECT_EQ(First("MinInvoice"), 1);
}

TEST_F(DocNumberingTest, AFailedSaveKeepsTheDialogOpenAndChangesNothing)
{
    AnswerMessage(QStringLiteral("רשומה"));
    Run([this](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Type(IDC_NUMBERING_FIRST_TAX_INVOICE, QStringLiteral("900"));
        // The table is renamed from inside the script, after the dialog has loaded its values, so
        // that opening succeeds and the save is what fails. Click then gives 0 instead of IDOK, as
        // the dialog has not ended.
        Exec(QStringLiteral("ALTER TABLE TblValue RENAME TO TblValueAway"));
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredKind("SecondDoc"), -1);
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
        // The insert has to come after the dialog opened, or the field would start out locked.
        // Printed is 1 here and -1 in other tests; both count as printed.
        Exec(QStringLiteral("INSERT INTO TblInvoice (Invoice_Printed) VALUES (1)"));
        d.Click(IDOK);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(First("MinOffer"), 1) << "nothing saved";
        // The refused save puts the stored 1 back in place of the typed 5000 and locks the field.
        // The 300 typed for quotes stays in the dialog, which is why the second OK stores it
        // without retyping.
        EXPECT_EQ(d.Text(IDC_NUMBERING_FIRST_TAX_INVOICE), u"1");
        EXPECT_FALSE(d.IsEnabled(IDC_NUMBERING_FIRST_TAX_INVOICE));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(First("MinInvoice"), 1);
    EXPECT_EQ(First("MinOffer"), 300);
}

// A switch decides what its documents are called and what the tax file says they are: it locks once one of them
// was issued (a receipt printed or cancelled; a deal document once it exists, as a deal account prints without
// closing), and the dialog says which documents lock it.
TEST_F(DocNumberingTest, TheSwitchesLockOnceTheirDocumentsWereIssued)
{
    const QString lockedBy = QStringLiteral("כבר הופקו %1, ולכן לא ניתן לשנות את סוגם: כל מסמך נשאר מהסוג שבו הופק.");
    const struct {
        // Statements are separated by "; " and split on it below. A list must not end with the
        // separator, as the split would then yield an empty statement.
        const char* rows;
        int secondDoc, proformaAsInvoice;
        QList<bool> changeable;
        // Empty when neither switch is locked. Otherwise it names the documents as the current
        // switch values call them: locked receipts are "קבלות" with secondDoc 1 but "חשבוניות
        // מס/קבלה" with 0.
        QString word;
    } cases[] = {
        { "INSERT INTO TblInvoice (Invoice_Printed) VALUES (-1); INSERT INTO TblInvoiceRec (Invoice_Printed) VALUES "
          "(0)",
            1, 1, { true, true }, QString() },
        { "INSERT INTO TblInvoiceRec (Invoice_Printed) VALUES (-1)", 1, 1, { false, true },
            lockedBy.arg(QStringLiteral("קבלות")) },
        { "INSERT INTO TblInvoiceRec (Invoice_Printed, Invoice_StatusCode) VALUES (0, 3)", 0, 1, { false, true },
            lockedBy.arg(QStringLiteral("חשבוניות מס/קבלה")) },
        { "INSERT INTO TblInvoiceDeal (Invoice_Printed) VALUES (0)", 1, 0, { true, false },
            lockedBy.arg(QStringLiteral("חשבונות עסקה")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // A document left over from the previous case would keep its switch locked in the next
        // one.
        for (const char* table : { "TblInvoice", "TblInvoiceRec", "TblInvoiceDeal" })
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const QString& sql : QString::fromUtf8(c.rows).split(QStringLiteral("; ")))
            Exec(sql);
        SetDocumentKind(QStringLiteral("SecondDoc"), c.secondDoc);
        SetDocumentKind(QStringLiteral("ProformaAsInvoice"), c.proformaAsInvoice);
        EXPECT_EQ(Switches(), qMakePair(c.changeable, c.word));
    }
}

// A printed receipt and a printed deal invoice: the switches cannot be changed, the dialog says why, and their
// copies keep their titles.
TEST_F(DocNumberingTest, PrintedDocumentsKeepTheKindTheyWereIssuedAs)
{
    CopyShippedTemplates();
    SetDocumentKind(QStringLiteral("SecondDoc"), 1);
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 1);
    Exec(QStringLiteral("INSERT INTO TblCustomer (Customer_Name) VALUES ('אורן תרגומים')"));
    // The same row goes into both tables with consistent sums: 100 net at 18 percent gives 18 VAT
    // and 118 in total. The receipt locks its switch by being printed, the deal invoice by
    // existing.
    for (const char* table : { "TblInvoiceRec", "TblInvoiceDeal" })
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                            "Invoice_Printed, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue) "
                            "VALUES (1, '2026-12-01 00:00:00', 2, -1, 100, 18, 118, 18)")
                 .arg(QLatin1String(table)));
    const int result = Run([](CDocNumberingDlg& d) {
        for (int button : kSwitchButtons)
            EXPECT_FALSE(d.IsEnabled(button)) << button;
        EXPECT_EQ(d.Text(IDC_NUMBERING_KINDS_LOCKED),
            QStringLiteral("כבר הופקו קבלות וחשבוניות עסקה, ולכן לא ניתן לשנות את סוגם: כל מסמך נשאר מהסוג שבו הופק."));
        // Clicks on the disabled buttons must have no effect: OK still succeeds, and both kinds
        // stay at 1.
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Click(IDC_NUMBERING_DEAL_ACCOUNT_TERM);
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredKind("SecondDoc"), 1);
    EXPECT_EQ(StoredKind("ProformaAsInvoice"), 1);

    const struct {
        DocumentKind kind;
        QString title;
    } copies[] = { { DocumentKind::Receipt, QStringLiteral("קבלה מספר 1") },
        { DocumentKind::Deal, QStringLiteral("חשבונית עסקה מספר 1") } };
    for (const auto& copy : copies) {
        // Each copy is read straight after its own build, as CopyPath() is not told which kind is
        // wanted. The ASSERT ends the test when a build fails, so that the title is not looked for
        // in a file left by an earlier one.
        ASSERT_TRUE(CInvoiceDocuments(copy.kind).BuildDocument(1, 0, 2));
        EXPECT_TRUE(ReadUtf16(DocumentPages::CopyPath()).contains(copy.title)) << copy.title.toStdString();
    }
}

// A receipt printed while the dialog is open (on another computer) locks the switch at the save, which then
// changes nothing and says why.
TEST_F(DocNumberingTest, ADocumentPrintedWhileTheDialogIsOpenLocksItsSwitchAtTheSave)
{
    SetDocumentKind(QStringLiteral("SecondDoc"), 1);
    AnswerMessage(QStringLiteral("ההגדרות לא נשמרו"));
    const int result = Run([this](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Click(IDC_NUMBERING_DEAL_ACCOUNT_TERM);
        d.Type(IDC_NUMBERING_FIRST_QUOTE, QStringLiteral("300"));
        Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_Printed) VALUES (-1)"));
        d.Click(IDOK);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(First("MinOffer"), 1) << "nothing saved";
        // Only the locked switch falls back to its stored choice, and its label with it. The deal
        // choice and the quote number survive the refusal, so the second OK stores 0 and 300 while
        // "SecondDoc" stays 1.
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_SEPARATE_DOCS));
        EXPECT_EQ(d.Text(IDC_NUMBERING_RECEIPT_LABEL), u"מספר קבלה ראשונה:");
        EXPECT_FALSE(d.IsEnabled(IDC_NUMBERING_COMBINED_DOC));
        EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_DEAL_ACCOUNT_TERM)) << "the other switch is still free";
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredKind("SecondDoc"), 1);
    EXPECT_EQ(StoredKind("ProformaAsInvoice"), 0);
    EXPECT_EQ(First("MinOffer"), 300);
}

// A database of the previous version does not hold the office's kinds yet: switches that open locked are left
// unwritten by the save, so that the PC whose profile issued those documents still carries its own in.
TEST_F(DocNumberingTest, LockedSwitchesOfADatabaseWithoutTheKindsAreNotWritten)
{
    Exec(QStringLiteral("INSERT INTO TblInvoiceRec (Invoice_Printed) VALUES (-1)"));
    Exec(QStringLiteral("INSERT INTO TblInvoiceDeal (Invoice_Printed) VALUES (0)"));
    EXPECT_EQ(Run([](CDocNumberingDlg& d) {
        d.Type(IDC_NUMBERING_FIRST_QUOTE, QStringLiteral("7"));
        return d.Click(IDOK);
    }),
        IDOK);
    // The quote number proves that the save did go through, so the missing switch rows below are
    // left out on purpose and not lost to a failed save.
    EXPECT_EQ(First("MinOffer"), 7);
    EXPECT_EQ(StoredKind("SecondDoc"), -1);
    EXPECT_EQ(StoredKind("ProformaAsInvoice"), -1);
}
