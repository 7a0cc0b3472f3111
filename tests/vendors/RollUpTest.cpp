#include "tests/vendors/VendorsFixture.h"

#include "resources/main/resource.h"
#include "vendors/SourceWorkRollUp.h"
#include "vendors/SubcontractorWorkDlg.h"
#include "vendors/SubcontractorWorkListDlg.h"

// Carrying subcontractor quantities back into the source work and its unprinted documents.
class RollUpTest : public VendorsTest {
protected:
    void SetUp() override
    {
        VendorsTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("לקוח"));
        m_contractor = AddVendor(QStringLiteral("קבלן"));
    }
    QString SourceFigures(long work)
    {
        return Scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f|%.2f', Work_WordsCount, Work_WordsCount_Edit, "
                                     "Work_CalculatedCost, Work_FinalCost) FROM TblWork WHERE Work_Code = %1")
                          .arg(work))
            .toString();
    }
    // currency: the document's own currency, above 1 for a second currency.
    long AddDocument(const QString& table, const QList<long>& works, double extra, int extraType, double rate = 0,
        int currency = 1, int printed = 0, long status = 1)
    {
        Exec(QStringLiteral("INSERT INTO %1 (Invoice_CustomerCode, Invoice_StatusCode, Invoice_Printed, "
                            "Invoice_VatValue, Invoice_ExtraSum_Cost, Invoice_ExtraSum_Type, Invoice_CurrencyValue, "
                            "Invoice_Curr2_Code) VALUES (?, ?, ?, 17, ?, ?, ?, ?)")
                 .arg(table),
            { qint64(m_customer), qint64(status), printed, extra, extraType, rate, currency });
        const long code = LastCode(table, QStringLiteral("Invoice_Code"));
        for (long work : works)
            Exec(QStringLiteral("INSERT INTO %1Work (InvoiceWork_InvoiceCode, InvoiceWork_WorkCode) VALUES (%2, %3)")
                     .arg(table)
                     .arg(code)
                     .arg(work));
        return code;
    }
    QString DocumentFigures(const QString& table, long code)
    {
        return Scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', Invoice_FinalCost_Curr1, "
                                     "Invoice_Vat, Invoice_WithVat, Invoice_FinalCost_Curr2, Invoice_Vat_Curr2, "
                                     "Invoice_WithVat_Curr2) FROM %1 WHERE Invoice_Code = %2")
                          .arg(table)
                          .arg(code))
            .toString();
    }
    // A subcontractor work of 300 words saved with the roll-up into its source work, as its dialog saves it.
    long SaveRolledUpSubWork(long source)
    {
        CSubcontractorWorkDlg dlg;
        dlg.m_nSourceWorkCode = source;
        dlg.m_nContractorCode = m_contractor;
        dlg.m_fCount[0][0] = 300;
        dlg.m_bUpdateSource = true;
        return CSubcontractorWorkListDlg::SaveWork(dlg);
    }
    long m_customer = 0;
    long m_contractor = 0;
};

TEST_F(RollUpTest, SourceWorkGetsTheSumsAndItsCostFromItsOwnRatesWithTheMinimum)
{
    struct Case {
        QList<std::pair<double, double>> works; // translation words, editing words
        QString figures;
    };
    const QList<Case> cases = {
        { { { 300, 0 }, { 200, 500 } }, QStringLiteral("500.00|500.00|250.00|250.00") },
        { { { 60, 0 }, { 40, 0 } }, QStringLiteral("100.00|0.00|50.00|50.00") },
        { { { 125, 0 } }, QStringLiteral("125.00|0.00|50.00|50.00") }, // at the minimum
    };
    for (const Case& c : cases) {
        const long source = AddSourceWork(m_customer, 1, 0.40, 0.10, 50);
        for (const auto& [words, wordsEdit] : c.works)
            AddSubWork(source, m_contractor, words, wordsEdit);
        ASSERT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(source));
        EXPECT_EQ(SourceFigures(source), c.figures);
    }
}

TEST_F(RollUpTest, ARequestedAmountTheUserSetApartIsKept)
{
    const long source = AddSourceWork(m_customer, 1, 0.40, 0, 0, 180);
    Exec(QStringLiteral("UPDATE TblWork SET Work_FinalCost = 999 WHERE Work_Code = %1").arg(source));
    AddSubWork(source, m_contractor, 500);
    ASSERT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(source));
    EXPECT_EQ(SourceFigures(source), QStringLiteral("500.00|0.00|200.00|999.00"));
}

TEST_F(RollUpTest, MissingSourceWorkIsLeftAloneAndCountsAsDone)
{
    AddSubWork(4242, m_contractor, 500);
    EXPECT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(4242));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(RollUpTest, UnprintedDocumentsAreRetotalledByTheKindOfTheirExtraSum)
{
    // The source work's new cost is 1000; another work of 250 is on the same documents.
    const long source = AddSourceWork(m_customer, 1, 2, 0, 0, 0);
    const long other = AddSourceWork(m_customer, 2, 0, 0, 0, 250);
    AddSubWork(source, m_contractor, 500);
    const long tax = AddDocument(QStringLiteral("TblInvoice"), { source, other }, 100, 1);
    const long credit = AddDocument(QStringLiteral("TblInvoiceRec"), { source, other }, 100, 0);
    const long printed = AddDocument(QStringLiteral("TblInvoiceRec"), { other }, 0, 1, 0, 1, 1);
    ASSERT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(source));
    // The same in dollars, on a dollar deal invoice at its own rate: a document holds works in its own
    // currency only.
    const long dollarSource = AddSourceWork(m_customer, 3, 2, 0, 0, 0);
    const long dollarOther = AddSourceWork(m_customer, 4, 0, 0, 0, 250);
    Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = 2 WHERE Work_Code IN (%1, %2)")
             .arg(dollarSource)
             .arg(dollarOther));
    AddSubWork(dollarSource, m_contractor, 500);
    const long deal = AddDocument(QStringLiteral("TblInvoiceDeal"), { dollarSource, dollarOther }, 100, 1, 3.5, 2);
    ASSERT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(dollarSource));
    EXPECT_EQ(
        DocumentFigures(QStringLiteral("TblInvoice"), tax), QStringLiteral("1350.00|229.50|1579.50|0.00|0.00|0.00"));
    EXPECT_EQ(DocumentFigures(QStringLiteral("TblInvoiceDeal"), deal),
        QStringLiteral("4725.00|803.25|5528.25|1350.00|229.50|1579.50"));
    // A credit before VAT lowers the net.
    EXPECT_EQ(DocumentFigures(QStringLiteral("TblInvoiceRec"), credit),
        QStringLiteral("1150.00|195.50|1345.50|0.00|0.00|0.00"));
    EXPECT_EQ(
        DocumentFigures(QStringLiteral("TblInvoiceRec"), printed), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00"));
}

// A source work on a printed document, or on a cancelled one, keeps what that document was billed with: its
// quantities, computed cost and requested amount stay, and so does the document. A subcontractor work saved with
// the roll-up is still saved, and the user is told the source work was left as it was.
TEST_F(RollUpTest, ASourceWorkOfAnIssuedDocumentKeepsItsBilledFigures)
{
    for (const auto& [printed, status] : { std::pair { 1, 1 }, std::pair { 0, 3 } }) {
        SCOPED_TRACE(status);
        const long source = AddSourceWork(m_customer, 1, 0.40, 0, 0, 180);
        Exec(QStringLiteral("UPDATE TblWork SET Work_WordsCount = 450 WHERE Work_Code = ?"), { qint64(source) });
        AddSubWork(source, m_contractor, 500);
        const long document = AddDocument(QStringLiteral("TblInvoice"), { source }, 0, 1, 0, 1, printed, status);
        const QString figures = DocumentFigures(QStringLiteral("TblInvoice"), document);
        ASSERT_TRUE(CSourceWorkRollUp::RollUpToSourceWork(source));
        EXPECT_EQ(SourceFigures(source), QStringLiteral("450.00|0.00|180.00|180.00"));
        EXPECT_EQ(DocumentFigures(QStringLiteral("TblInvoice"), document), figures);

        AnswerMessage(QStringLiteral("הכמויות בעבודת המקור לא עודכנו"));
        EXPECT_NE(SaveRolledUpSubWork(source), 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblWorkCont WHERE Work_WorkCode = ?"), { qint64(source) })
                      .toInt(),
            2);
        EXPECT_EQ(SourceFigures(source), QStringLiteral("450.00|0.00|180.00|180.00"));
        EXPECT_EQ(DocumentFigures(QStringLiteral("TblInvoice"), document), figures);
    }
    EXPECT_EQ(Messages().filter(QStringLiteral("הכמויות בעבודת המקור לא עודכנו")).size(), 2);
}

TEST_F(RollUpTest, SavingAWorkWhoseQuantityChangedRollsUpWhenTheUserAgrees)
{
    const long source = AddSourceWork(m_customer, 7, 0.40, 0.10, 50);
    AddSubWork(source, m_contractor, 300);
    AddSubWork(source, m_contractor, 100);
    driver.Answer<CSubcontractorWorkDlg>([](CSubcontractorWorkDlg& d) {
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("200"));
        d.SelectTab(IDC_SW_TABS, 1);
        d.Type(IDC_SW_WORDS_COUNT, QStringLiteral("500"));
        return d.Click(IDC_SW_SAVE);
    });
    AnswerMessage(QStringLiteral("האם לעדכן את הכמויות בעבודת המקור?"), IDOK);
    driver.Answer<CSubcontractorWorkListDlg>([](CSubcontractorWorkListDlg& d) {
        d.SelectRow(IDC_LIST_ROWS, 0);
        d.Click(IDC_LIST_EDIT);
        return d.Click(IDCANCEL);
    });
    CSubcontractorWorkListDlg list;
    list.m_nSourceWorkCode = source;
    list.DoModal();
    EXPECT_EQ(SourceFigures(source), QStringLiteral("500.00|500.00|250.00|250.00"));
}

// A subcontractor work saved with the roll-up is one write: when the source work refuses the quantities,
// the work is not saved either, and the failure is told once.
TEST_F(RollUpTest, AFailedRollUpSavesNoSubcontractorWork)
{
    const long source = AddSourceWork(m_customer, 1, 0.40);
    Exec("CREATE TRIGGER RefuseSourceWork BEFORE UPDATE ON TblWork BEGIN SELECT RAISE(ABORT, 'no'); END");
    AnswerMessage(QStringLiteral("חלה שגיאה בפתיחה או שמירה של רשומה"), IDOK);
    EXPECT_EQ(SaveRolledUpSubWork(source), 0);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM TblWorkCont").toInt(), 0);
    EXPECT_EQ(SourceFigures(source), QStringLiteral("0.00|0.00|0.00|0.00"));
}
