/*
 * Builds the Hebrew order sent to a subcontractor and checks its pages, the address handed back
 * for mailing and the case where the subcontractor is not found. The fixture adds a currency, a
 * vendor and a work that refers to both, and each test passes the columns that make its case. A
 * work with quantities is compared with golden pages, one with rates alone with a fragment of the
 * list.
 */
#include "documents/DocumentPages.h"
#include "documents/SubcontractorWorkOrderDocument.h"
#include "tests/documents/DocumentsFixture.h"

#include <QFile>

class SubcontractorOrderPagesTest : public DocumentsTest {
protected:
    // Subcontractor work 3, order number 17, in a currency named C.
    long AddSubcontractorWork(const QVariantMap& columns)
    {
        const long currency
            = Insert(QStringLiteral("TblCurrency"), { { QStringLiteral("Currency_Name"), QStringLiteral("C") } });
        const long vendor = Insert(QStringLiteral("TblVendor"),
            { { QStringLiteral("Vendor_Name"), QStringLiteral("דנה מתרגמת") },
                { QStringLiteral("Vendor_Address"), QStringLiteral("רחוב יפו 5, חיפה") },
                { QStringLiteral("Vendor_Email"), QStringLiteral("dana@example.org") } });
        QVariantMap values { { QStringLiteral("Work_Num"), 17 },
            { QStringLiteral("Work_ContractorCode"), qlonglong(vendor) },
            { QStringLiteral("Work_CurrencyCode"), qlonglong(currency) },
            { QStringLiteral("Work_Desc"), QStringLiteral("תרגום פרק") },
            { QStringLiteral("Work_IssueDate"), QStringLiteral("2026-12-08 00:00:00") },
            { QStringLiteral("Work_DueDate"), QStringLiteral("2026-12-20 00:00:00") },
            { QStringLiteral("Work_PayDate"), QStringLiteral("2027-01-15 00:00:00") } };
        // Columns from the caller replace the defaults above. The tests use this to clear the due
        // date with a null value and to point the work at another subcontractor.
        values.insert(columns);
        return Insert(QStringLiteral("TblWorkCont"), values);
    }
};

TEST_F(SubcontractorOrderPagesTest, AnOrderWithQuantitiesShowsThemInATable)
{
    // 1000 words at 0.12 make 120.00 and two hours at 50.00 make 100.00, which add up to the final
    // cost of 220.00.
    const long code = AddSubcontractorWork({ { QStringLiteral("Work_WordsCount"), 1000 },
        { QStringLiteral("Work_CostPerWord"), 0.12 }, { QStringLiteral("Work_HoursCount_Edit"), 2 },
        { QStringLiteral("Work_CostPerHour_Edit"), 50.0 }, { QStringLiteral("Work_FinalCost"), 220.0 },
        { QStringLiteral("Work_Comment"), QStringLiteral("שתי\r\nשורות") } });
    // Starts with a value that is not an address, so the check below proves that the build
    // replaced it with the vendor's.
    QString email = QStringLiteral("unchanged");
    ASSERT_TRUE(CSubcontractorWorkOrderDocument().BuildHebrewDocument(code, email));
    EXPECT_EQ(email, QStringLiteral("dana@example.org"));
    // The original and the copy are compared with the same file, so the two pages must not differ.
    ExpectGoldenPages(QStringLiteral("subcontractor-original.htm"), QStringLiteral("subcontractor-original.htm"),
        QStringLiteral("subcontractor-mail.htm"));
}

TEST_F(SubcontractorOrderPagesTest, WithoutQuantitiesTheRatesAreListed)
{
    struct Case {
        QVariantMap columns;
        QString list;
    };
    // Rates per character and per word show four decimals, rates per page and sums two. A final
    // cost of 0.0 and a null due date leave out their lines, as in the first case; the second has
    // both, and no minimum since none is stored.
    const QList<Case> cases {
        { { { QStringLiteral("Work_CostPerChar"), 0.0125 }, { QStringLiteral("Work_CostPerPage_Edit"), 30.0 },
              { QStringLiteral("Work_MinPayment"), 80.0 }, { QStringLiteral("Work_FinalCost"), 0.0 },
              { QStringLiteral("Work_DueDate"), QVariant() } },
            QStringLiteral("נושא: <bdi>תרגום פרק</bdi><br>מחיר לתו - תרגום: 0.0125 <bdi>C</bdi><br>מחיר לעמוד - עריכה: "
                           "30.00 <bdi>C</bdi><br>מחיר מינימום: "
                           "80.00 <bdi>C</bdi><br>תאריך לתשלום: 15/01/2027<br><br><br>חתימה:") },
        { { { QStringLiteral("Work_CostPerWord"), 0.1 }, { QStringLiteral("Work_FinalCost"), 99.5 } },
            QStringLiteral("נושא: <bdi>תרגום פרק</bdi><br>מחיר למילה - תרגום: 0.1000 <bdi>C</bdi><br>סה''כ: 99.50 "
                           "<bdi>C</bdi><br>תאריך יעד: 20/12/2026<br>תאריך "
                           "לתשלום: 15/01/2027<br><br><br>חתימה:") },
    };
    for (const Case& c : cases) {
        QString email;
        // Each case adds a currency, a vendor and a work of its own, so no rows need clearing
        // between the cases.
        ASSERT_TRUE(CSubcontractorWorkOrderDocument().BuildHebrewDocument(AddSubcontractorWork(c.columns), email));
        EXPECT_TRUE(Page(DocumentPages::OriginalPath()).contains(c.list))
            << Page(DocumentPages::OriginalPath()).toStdString();
    }
}

TEST_F(SubcontractorOrderPagesTest, AWorkWithoutItsSubcontractorIsReportedAndTheAddressStays)
{
    // The code 99 replaces that of the vendor just added, and no vendor is stored under it here.
    const long code = AddSubcontractorWork({ { QStringLiteral("Work_ContractorCode"), 99 } });
    QString email = QStringLiteral("kept@example.org");
    // The answer has to be registered before the build, which shows the message while it runs.
    AnswerMessage(QStringLiteral("המסמך לא נמצא"));
    EXPECT_FALSE(CSubcontractorWorkOrderDocument().BuildHebrewDocument(code, email));
    EXPECT_EQ(email, QStringLiteral("kept@example.org"));
    // The build gives up before it writes the original page.
    EXPECT_FALSE(QFile::exists(DocumentPages::OriginalPath()));
}
