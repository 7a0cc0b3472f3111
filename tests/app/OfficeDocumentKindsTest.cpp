// The document kinds are the office's: a PC whose own profile holds nothing of them, or other values, shows,
// prints and numbers the office's documents as the office issued them.
#include "tests/app/SettingsFixture.h"

#include "app/DocNumberingDlg.h"
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "printing/PrintKind.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QFile>

namespace {
class OfficeDocumentKindsTest : public SettingsTest {
protected:
    // The page of the office's first document of the kind, as this PC builds it (mode 1 the original, 2 a copy).
    QString Page(DocumentKind kind, int mode)
    {
        EXPECT_TRUE(CInvoiceDocuments(kind).BuildDocument(1, 0, mode));
        return ReadUtf16(mode == 2 ? DocumentPages::CopyPath() : DocumentPages::OriginalPath());
    }
    // The letterhead templates in this PC's own program folder.
    void CopyTemplatesHere()
    {
        const QDir shipped(ShippedTemplatesFolder());
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("templates")));
        for (const QString& file : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), QStringLiteral("templates/") + file));
    }
    int StoredKind(const QString& name)
    {
        const QVariant value = Value(name, QStringLiteral("Value_IntValue"));
        return value.isValid() ? value.toInt() : -1;
    }
};
}

TEST_F(OfficeDocumentKindsTest, AnotherPcShowsPrintsAndNumbersTheOfficesDocumentsAsTheOfficeIssuedThem)
{
    // PC A chooses the combined tax invoice/receipt and deal accounts, and issues and prints one of each.
    CopyShippedTemplates();
    driver.Answer<CDocNumberingDlg>([](CDocNumberingDlg& d) {
        d.Click(IDC_NUMBERING_COMBINED_DOC);
        d.Click(IDC_NUMBERING_DEAL_ACCOUNT_TERM);
        return d.Click(IDOK);
    });
    CDocNumberingDlg choice;
    ASSERT_EQ(choice.DoModal(), IDOK);
    AddCustomer(QStringLiteral("אורן תרגומים"));
    for (const char* table : { "TblInvoiceRec", "TblInvoiceDeal" })
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_IssueDate, Invoice_StatusCode, "
                            "Invoice_Printed, Invoice_FinalCost_Curr1, Invoice_Vat, Invoice_WithVat, Invoice_VatValue) "
                            "VALUES (1, '2026-12-01 00:00:00', 2, -1, 100, 18, 118, 18)")
                 .arg(QLatin1String(table)));
    const QString receiptTitle = QStringLiteral("חשבונית מס/קבלה מספר 1");
    const QString dealTitle = QStringLiteral("חשבון עסקה מספר 1");
    EXPECT_TRUE(Page(DocumentKind::Receipt, 1).contains(receiptTitle));
    EXPECT_TRUE(Page(DocumentKind::Deal, 1).contains(dealTitle));

    // PC B, with a fresh profile, and PC C, whose profile still holds the defaults an earlier version wrote there.
    for (const QString& pc : { QStringLiteral("pc-b"), QStringLiteral("pc-c") }) {
        SCOPED_TRACE(pc.toStdString());
        UseOtherPc(pc);
        if (pc == QStringLiteral("pc-c")) {
            SetIni(QStringLiteral("SecondDoc"), 1);
            SetIni(QStringLiteral("ProformaAsInvoice"), 1);
        }
        CopyTemplatesHere();
        EXPECT_TRUE(Page(DocumentKind::Receipt, 2).contains(receiptTitle));
        EXPECT_TRUE(Page(DocumentKind::Deal, 2).contains(dealTitle));
        EXPECT_EQ(PrintKind::Receipt().Title(false), QStringLiteral("חשבונית מס/קבלה"));
        EXPECT_EQ(PrintKind::Deal().Title(false), QStringLiteral("חשבון עסקה"));

        // Its first-run wizard's numbering page shows the office's choice, locked, names the kinds issued, and
        // its Next leaves the choice as it is.
        driver.Answer<CDocNumberingDlg>([](CDocNumberingDlg& d) {
            EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_COMBINED_DOC));
            EXPECT_TRUE(d.IsChecked(IDC_NUMBERING_DEAL_ACCOUNT_TERM));
            EXPECT_EQ(d.Text(IDC_NUMBERING_RECEIPT_LABEL), u"מס' חשבונית מס/קבלה ראשונה:");
            EXPECT_EQ(d.Text(IDC_NUMBERING_DEAL_LABEL), u"מספר חשבון עסקה ראשון:");
            for (int button : { IDC_NUMBERING_COMBINED_DOC, IDC_NUMBERING_SEPARATE_DOCS,
                     IDC_NUMBERING_DEAL_INVOICE_TERM, IDC_NUMBERING_DEAL_ACCOUNT_TERM })
                EXPECT_FALSE(d.IsEnabled(button)) << button;
            EXPECT_EQ(d.Text(IDC_NUMBERING_KINDS_LOCKED),
                QStringLiteral("כבר הופקו חשבוניות מס/קבלה וחשבונות עסקה, ולכן לא ניתן לשנות את סוגם: כל מסמך נשאר "
                               "מהסוג שבו הופק."));
            return d.Click(IDOK);
        });
        CDocNumberingDlg wizardPage;
        wizardPage.m_bWizard = 1;
        EXPECT_EQ(wizardPage.DoModal(), IDOK);
        EXPECT_EQ(StoredKind(QStringLiteral("SecondDoc")), 0);
        EXPECT_EQ(StoredKind(QStringLiteral("ProformaAsInvoice")), 0);
    }
}
