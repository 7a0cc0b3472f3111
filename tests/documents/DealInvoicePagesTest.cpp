/*
 * Builds deal invoices from rows put in the test database and checks the original, copy and mail
 * pages that the build leaves on disk. AddSampleDeal supplies one full invoice to the tests that
 * compare whole pages with stored files and to the one that changes the document's name; the works
 * table test makes its own two works. Rows and settings have to be in place before a build, and a
 * page has to be read before the next build writes to the same paths.
 */
#include "documents/DocumentPages.h"
#include "documents/InvoiceDocuments.h"
#include "tests/documents/DocumentsFixture.h"

class DealInvoicePagesTest : public DocumentsTest {
protected:
    // Deal invoice 5 (shown as 1004 from the first number 1000) with a words work and an editing
    // sheets work, and a charge after VAT.
    long AddSampleDeal(const QVariantMap& customer = {})
    {
        // Code 5 counts from this first number: 1000 + 5 - 1 = 1004. An UPDATE that matches no row
        // changes nothing, so the MinInvoiceDeal row has to exist already.
        Exec(QStringLiteral("UPDATE TblValue SET Value_LngValue = 1000 WHERE Value_Desc = 'MinInvoiceDeal'"));
        const long customerCode = AddCustomer(QStringLiteral("חברת בטא"), customer);
        const long words = AddWork(customerCode, QStringLiteral("2026-12-02"),
            { { QStringLiteral("Work_Desc"), QStringLiteral("אתר אינטרנט") },
                { QStringLiteral("Work_WordsCount"), 1500 }, { QStringLiteral("Work_CostPerWord"), 0.1234 },
                { QStringLiteral("Work_FinalCost"), 185.1 } });
        const long sheets = AddWork(customerCode, QStringLiteral("2026-12-05"),
            { { QStringLiteral("Work_Desc"), QStringLiteral("עריכת חוברת") },
                { QStringLiteral("Work_SheetsCount_Edit"), 2 }, { QStringLiteral("Work_CostPerSheet_Edit"), 80.0 },
                { QStringLiteral("Work_FinalCost"), 160.0 } });
        // The sums are stored, not worked out here: 185.1 + 160.0 = 345.1, 18% of it is 62.118,
        // stored as 62.12, and 345.1 + 62.12 + 30.0 = 437.22. A change to one work's cost means
        // changing these by hand too.
        const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), customerCode,
            { { QStringLiteral("Invoice_Code"), 5 }, { QStringLiteral("Invoice_Desc"), QStringLiteral("תרגום ועריכה") },
                { QStringLiteral("Invoice_FinalCost_Curr1"), 345.1 }, { QStringLiteral("Invoice_Vat"), 62.12 },
                { QStringLiteral("Invoice_ExtraSum_Type"), 3 }, { QStringLiteral("Invoice_ExtraSum_Cost"), 30.0 },
                { QStringLiteral("Invoice_ExtraSum_Desc"), QStringLiteral("משלוח") },
                { QStringLiteral("Invoice_WithVat"), 437.22 }, { QStringLiteral("Invoice_TaxInvoiceCode"), 9 },
                { QStringLiteral("Invoice_RecCode"), 4 } });
        Link(QStringLiteral("TblInvoiceDealWork"), code, words);
        Link(QStringLiteral("TblInvoiceDealWork"), code, sheets);
        return code;
    }
};

TEST_F(DealInvoicePagesTest, AHebrewDealInvoiceWritesItsThreePages)
{
    const long code = AddSampleDeal();
    CInvoiceDocuments documents(DocumentKind::Deal);
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    ExpectGoldenPages(QStringLiteral("deal-hebrew-original.htm"), QStringLiteral("deal-hebrew-copy.htm"),
        QStringLiteral("deal-hebrew-mail.htm"));
}

TEST_F(DealInvoicePagesTest, ACustomerAbroadGetsTheEnglishProFormaCopyAndMailPage)
{
    // The row marks the customer as abroad and the 1 passed to BuildDocument asks for the English
    // half. The original still comes out in Hebrew; the copy and the mail page are the English
    // ones.
    const long code = AddSampleDeal({ { QStringLiteral("Customer_IsAbroad"), -1 } });
    CInvoiceDocuments documents(DocumentKind::Deal);
    ASSERT_TRUE(documents.BuildDocument(code, 1, 1));
    ExpectGoldenPages(QStringLiteral("deal-abroad-hebrew-original.htm"), QStringLiteral("deal-abroad-english-copy.htm"),
        QStringLiteral("deal-abroad-english-mail.htm"));
}

TEST_F(DealInvoicePagesTest, ADealAccountCarriesNoMarks)
{
    // Has to be set before the build. With 0 the title reads as a deal account, and the span that
    // holds a page's mark stays in the page but empty.
    SetDocumentKind(QStringLiteral("ProformaAsInvoice"), 0);
    const long code = AddSampleDeal();
    CInvoiceDocuments documents(DocumentKind::Deal);
    ASSERT_TRUE(documents.BuildDocument(code, 0, 1));
    const QString original = Page(DocumentPages::OriginalPath());
    EXPECT_TRUE(original.contains(QStringLiteral("<span class='title'></span></div>לכבוד")));
    EXPECT_TRUE(original.contains(QStringLiteral("חשבון עסקה מספר 1004</span>")));
    // With no mark to tell them apart the two pages are equal, so the loop below need not look at
    // the copy again.
    EXPECT_EQ(original, Page(DocumentPages::CopyPath()));
    for (const QString& path : { DocumentPages::OriginalPath(), DocumentPages::MailPath() }) {
        EXPECT_FALSE(Page(path).contains(QStringLiteral("מקור")));
        EXPECT_FALSE(Page(path).contains(QStringLiteral("העתק")));
    }
    // The same invoice is built again over the same files, now with the English half, though the
    // customer was added without Customer_IsAbroad.
    ASSERT_TRUE(documents.BuildDocument(code, 1, 1));
    const QString english = Page(DocumentPages::CopyPath());
    EXPECT_TRUE(english.contains(QStringLiteral("<span class='title'></span></div>To<br>")));
    EXPECT_TRUE(english.contains(QStringLiteral("Pro-Forma Invoice Number 1004</span>")));
}

// The columns stand for every unit any work of the document uses, also a work whose total is 0 and
// which is not listed; the miscellaneous unit is named by the first work in date order.
TEST_F(DealInvoicePagesTest, TheWorksTableColumnsFollowAllTheDocumentsWorks)
{
    const long customerCode = AddCustomer(QStringLiteral("לקוח"));
    const long first = AddWork(customerCode, QStringLiteral("2026-12-01"),
        { { QStringLiteral("Work_Desc"), QStringLiteral("ראשונה") }, { QStringLiteral("Work_MiscCount"), 1 },
            { QStringLiteral("Work_CostPerMisc"), 40.0 }, { QStringLiteral("Work_FinalCost"), 40.0 } });
    // Two pages at 10.0 would come to 20, but the stored total is 0: the work is left out of the
    // list and still brings in the pages columns. Its own name for the miscellaneous unit must not
    // reach the heading.
    const long free = AddWork(customerCode, QStringLiteral("2026-12-02"),
        { { QStringLiteral("Work_Desc"), QStringLiteral("ללא חיוב") },
            { QStringLiteral("Work_MiscTitle"), QStringLiteral("אפוסטיל") }, { QStringLiteral("Work_PagesCount"), 2 },
            { QStringLiteral("Work_CostPerPage"), 10.0 }, { QStringLiteral("Work_FinalCost"), 0.0 } });
    const long code = AddDocument(QStringLiteral("TblInvoiceDeal"), customerCode, {});
    // Linked in reverse of their dates, so a heading taken from the first link instead of the
    // earliest work would show the other unit name.
    Link(QStringLiteral("TblInvoiceDealWork"), code, free);
    Link(QStringLiteral("TblInvoiceDealWork"), code, first);
    ASSERT_TRUE(CInvoiceDocuments(DocumentKind::Deal).BuildDocument(code, 0, 1));
    const QString page = Page(DocumentPages::OriginalPath());
    EXPECT_TRUE(
        page.contains(QStringLiteral("<td rowspan=2>תיאור</td><td colspan=3>תרגום - שונות</td><td colspan=3>תרגום - "
                                     "עמודים</td><td rowspan=2>סה''כ סכום</td>")));
    // The first work fills its three miscellaneous cells (1.00 at 40.00 is 40.00) and leaves the
    // three pages cells blank, so the total stays under its own heading.
    EXPECT_TRUE(page.contains(
        QStringLiteral("<bdi>ראשונה</bdi>&nbsp;</td><td style='direction: ltr;'>1.00</td><td style='direction: "
                       "ltr;'>40.00</td><td style='direction: ltr;'>40.00</td><td style='direction: "
                       "ltr;'>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td style='direction: "
                       "ltr;'>40.00</td></tr>")));
    EXPECT_FALSE(page.contains(QStringLiteral("ללא חיוב")));
    // The closing row spans the whole table: description 1, miscellaneous 3, pages 3 and total 1
    // make 8.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td style='text-align: left;' colspan=8>")));
}
