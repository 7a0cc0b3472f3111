#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

// A saved change of a work's requested amount re-totals the unprinted, not cancelled documents
// that hold it.
class WorkRetotalTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("לקוח"));
    }
    void ChangeCost(long work, const QString& cost)
    {
        driver.Answer<CWorkDlg>([cost](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, cost);
            return d.Click(IDC_DETAILS_SAVE);
        });
        CWorkListDlg list;
        list.m_nWorkCode = work;
        list.DoModal();
    }
    // A document in a second currency has a currency code above 1; the amounts it held before are stale.
    void SetDocument(const QString& table, long code, double rate, int currency, double extra = 0, int extraType = 0)
    {
        Exec(QStringLiteral("UPDATE %1 SET Invoice_CurrencyValue = ?, Invoice_Curr2_Code = ?, "
                            "Invoice_FinalCost_Curr2 = 25, Invoice_FinalCost_Curr1 = 1, Invoice_Vat = 2, "
                            "Invoice_WithVat = 3, Invoice_Vat_Curr2 = 4, Invoice_WithVat_Curr2 = 5, "
                            "Invoice_ExtraSum_Cost = ?, Invoice_ExtraSum_Type = ? WHERE Invoice_Code = ?")
                 .arg(table),
            { rate, currency, extra, extraType, qint64(code) });
    }
    // The works' currency: a document holds works in its own currency only.
    void SetWorksCurrency(const QList<long>& works, int currency)
    {
        for (long work : works)
            Exec(QStringLiteral("UPDATE TblWork SET Work_CurrencyCode = ? WHERE Work_Code = ?"),
                { currency, qint64(work) });
    }
    QString Amounts(const QString& table, long code)
    {
        return Scalar(QStringLiteral("SELECT quote(Invoice_FinalCost_Curr1) || '/' || quote(Invoice_Vat) || '/' || "
                                     "quote(Invoice_WithVat) || '/' || quote(Invoice_FinalCost_Curr2) || '/' || "
                                     "quote(Invoice_Vat_Curr2) || '/' || quote(Invoice_WithVat_Curr2) FROM %1 WHERE "
                                     "Invoice_Code = %2")
                          .arg(table)
                          .arg(code))
            .toString();
    }
    long m_customer = 0;
};

TEST_F(WorkRetotalTest, UnprintedDocumentsFollowWhilePrintedAndCancelledOnesKeepTheirAmounts)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    const long other = AddWork(m_customer, 2, 2, 50);
    SetWorksCurrency({ work, other }, 2);
    const long tax = AddDocument("TblInvoice", m_customer, { work, other });
    const long deal = AddDocument("TblInvoiceDeal", m_customer, { work });
    SetDocument("TblInvoice", tax, 1, 2);
    SetDocument("TblInvoiceDeal", deal, 4, 2);

    ChangeCost(work, QStringLiteral("100.40"));
    EXPECT_EQ(Amounts("TblInvoice", tax), QStringLiteral("150.4/25.57/175.97/150.4/25.57/175.97"));
    // In the document's own rate, 4, not the currency's rate of today; each amount at that rate (the VAT
    // in shekels is 17.07 × 4, not 17% of 401.60).
    EXPECT_EQ(Amounts("TblInvoiceDeal", deal), QStringLiteral("401.6/68.28/469.88/100.4/17.07/117.47"));

    // Once a printed document holds the work, and still once that document is cancelled, the work keeps the
    // amount it was billed at: the change is refused, and no document moves.
    const long printed = AddDocument("TblInvoiceRec", m_customer, { work }, 1, true);
    SetDocument("TblInvoiceRec", printed, 1, 2);
    const QStringList before
        = { Amounts("TblInvoice", tax), Amounts("TblInvoiceDeal", deal), Amounts("TblInvoiceRec", printed) };
    for (const char* issued : { "", "UPDATE TblInvoiceRec SET Invoice_Printed = 0, Invoice_StatusCode = 3" }) {
        SCOPED_TRACE(issued);
        if (*issued)
            Exec(QString::fromUtf8(issued));
        AnswerMessage(QStringLiteral("כבר הודפס או בוטל"));
        driver.Answer<CWorkDlg>([](CWorkDlg& d) {
            d.Type(IDC_WORK_REQUESTED, QStringLiteral("120"));
            d.Click(IDC_DETAILS_SAVE);
            EXPECT_FALSE(d.HasEnded());
            return d.Click(IDCANCEL);
        });
        CWorkListDlg list;
        list.m_nWorkCode = work;
        list.DoModal();
        EXPECT_EQ(Scalar("SELECT Work_FinalCost FROM TblWork WHERE Work_Code = ?", { qint64(work) }).toDouble(), 100.4);
        EXPECT_EQ((QStringList {
                      Amounts("TblInvoice", tax), Amounts("TblInvoiceDeal", deal), Amounts("TblInvoiceRec", printed) }),
            before);
    }
}

// The rest of a work on a printed document is saved as ever; its amount, shown to the agora, keeps the figure it
// was billed at.
TEST_F(WorkRetotalTest, AWorkOfAPrintedDocumentSavesItsOtherFields)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    Exec("UPDATE TblWork SET Work_FinalCost = 100.004 WHERE Work_Code = ?", { qint64(work) });
    AddDocument("TblInvoice", m_customer, { work }, 1, true);
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_REQUESTED), QStringLiteral("100.00"));
        d.Type(IDC_WORK_COMMENT, QStringLiteral("נמסר ללקוח"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    CWorkListDlg list;
    list.m_nWorkCode = work;
    list.DoModal();
    EXPECT_EQ(Scalar("SELECT Work_Comment || '/' || Work_FinalCost FROM TblWork").toString(),
        QStringLiteral("נמסר ללקוח/100.004"));
}

// Figures of a work on a printed document that hold more decimals than its form shows (a count to two decimals,
// a price per word to four, an amount to the agora, rounded from the figure itself) are kept as stored when the
// form gives them back as it shows them, on either tab, and so is the computed cost that a count typed again
// recomputes: the rest of the work is saved.
TEST_F(WorkRetotalTest, AWorkOfAPrintedDocumentKeepsTheFiguresItsFormShowsRounded)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    Exec("UPDATE TblWork SET Work_FinalCost = 100.005, Work_WordsCount = 10.004, Work_CostPerWord = 0.12345, "
         "Work_CalculatedCost = 1.2, Work_HoursCount_Edit = 1.005, Work_CostPerHour_Edit = 0.004, "
         "Work_ExtraSum_Cost = 0.001 WHERE Work_Code = ?",
        { qint64(work) });
    AddDocument("TblInvoice", m_customer, { work }, 1, true);
    const QString figures = Scalar("SELECT Work_WordsCount || '/' || Work_CostPerWord || '/' || Work_HoursCount_Edit "
                                   "|| '/' || Work_CostPerHour_Edit || '/' || Work_ExtraSum_Cost || '/' || "
                                   "Work_CalculatedCost || '/' || Work_FinalCost FROM TblWork")
                                .toString();
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_REQUESTED), QStringLiteral("100.00"));
        d.Type(IDC_WORK_WORDS_COUNT, QStringLiteral("10.001"));
        EXPECT_EQ(d.Text(IDC_WORK_COMPUTED), QStringLiteral("1.23")) << "recomputed from the figures as shown";
        d.SelectTab(IDC_WORK_TABS, 1);
        d.SelectTab(IDC_WORK_TABS, 0);
        d.Type(IDC_WORK_COMMENT, QStringLiteral("נמסר ללקוח"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    CWorkListDlg list;
    list.m_nWorkCode = work;
    list.DoModal();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Scalar("SELECT Work_Comment FROM TblWork").toString(), QStringLiteral("נמסר ללקוח"));
    EXPECT_EQ(Scalar("SELECT Work_WordsCount || '/' || Work_CostPerWord || '/' || Work_HoursCount_Edit || '/' || "
                     "Work_CostPerHour_Edit || '/' || Work_ExtraSum_Cost || '/' || Work_CalculatedCost || '/' || "
                     "Work_FinalCost FROM TblWork")
                  .toString(),
        figures);
}

// A document in another currency follows the one rule whatever its rate, also one issued before it with
// nothing in its second-currency columns: its shekels are its own amounts at its own rate, never its own
// amounts taken as shekels.
TEST_F(WorkRetotalTest, ADocumentInACurrencyBelowTheShekelKeepsBothCurrencies)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    SetWorksCurrency({ work }, 2);
    const long doc = AddDocument("TblInvoice", m_customer, { work });
    SetDocument("TblInvoice", doc, 0.5, 2);
    Exec("UPDATE TblInvoice SET Invoice_FinalCost_Curr2 = 0, Invoice_Vat_Curr2 = 0, Invoice_WithVat_Curr2 = 0");
    ChangeCost(work, QStringLiteral("100.01"));
    EXPECT_EQ(Amounts("TblInvoice", doc), QStringLiteral("50.01/8.5/58.51/100.01/17.0/117.01"));
}

TEST_F(WorkRetotalTest, PricesWithVatAndTheExtraAmountsKindCountAsOnTheDocument)
{
    struct Case {
        int extraType;
        double extra;
        const char* amounts; // home currency: net, VAT, total
    };
    // Works 117 with VAT (net 100) and 40 without, which becomes 50; VAT 17.
    const Case cases[] = {
        { 0, 10, "140.0/23.8/163.8/" }, // credit before VAT
        { 1, 10, "160.0/27.2/187.2/" }, // charge before VAT
        { 2, 10, "150.0/25.5/165.5/" }, // credit after VAT
        { 3, 10, "150.0/25.5/185.5/" }, // charge after VAT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extraType);
        Exec("DELETE FROM TblWork");
        const long withVat = AddWork(m_customer, 1, 2, 117, QString(), true);
        AddWork(m_customer, 2, 2, 40);
        const long other = LastCode("TblWork", "Work_Code");
        const long doc = AddDocument("TblInvoice", m_customer, { withVat, other });
        SetDocument("TblInvoice", doc, 1, 1, c.extra, c.extraType);
        ChangeCost(other, QStringLiteral("50.00"));
        EXPECT_EQ(Amounts("TblInvoice", doc), QString::fromLatin1(c.amounts) + QStringLiteral("0.0/0.0/0.0"));
    }
}

// With nothing left of its works, a charge that includes VAT is split into net and VAT, as the
// document's own dialog splits it.
TEST_F(WorkRetotalTest, ADocumentWithoutWorkAmountsSplitsItsChargeWithVat)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    const long doc = AddDocument("TblInvoice", m_customer, { work });
    SetDocument("TblInvoice", doc, 1, 1, 117, 3);
    ChangeCost(work, QStringLiteral("0"));
    EXPECT_EQ(Amounts("TblInvoice", doc), QStringLiteral("100.0/17.0/117.0/0.0/0.0/0.0"));
}

TEST_F(WorkRetotalTest, AnUnchangedAmountTouchesNoDocument)
{
    const long work = AddWork(m_customer, 1, 2, 100);
    const long tax = AddDocument("TblInvoice", m_customer, { work });
    SetDocument("TblInvoice", tax, 1, 1);
    ChangeCost(work, QStringLiteral("100"));
    EXPECT_EQ(Amounts("TblInvoice", tax), QStringLiteral("1.0/2.0/3.0/25.0/4.0/5.0"));
}

// A document holds works in its own currency only; one that an earlier version gave a work in another
// currency keeps the amounts it has, as they cannot be added up without a rate, and the user is told. The
// other documents of the work follow as before.
TEST_F(WorkRetotalTest, ADocumentHoldingWorksInAnotherCurrencyKeepsItsAmounts)
{
    Exec("INSERT INTO TblCurrency (Currency_Code, Currency_Name, Currency_ToShekel) VALUES (2, 'דולר', 4)");
    const struct {
        const char* what;
        int workCurrency; // of the work that is not changed
        int documentCurrency;
        bool follows;
        const char* receipt; // the amounts of a receipt that holds the changed work alone
    } cases[] = {
        { "a shekel invoice with a dollar work", 2, 1, false, "200.0/34.0/234.0/0.0/0.0/0.0" },
        { "a dollar invoice with a work in no currency", 0, 2, false, "800.0/136.0/936.0/200.0/34.0/234.0" },
        { "a shekel invoice with works in no currency and in shekels", 0, 1, true, "200.0/34.0/234.0/0.0/0.0/0.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : { "TblWork", "TblInvoice", "TblInvoiceWork", "TblInvoiceRec", "TblInvoiceRecWork" })
            Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const long work = AddWork(m_customer, 1, 2, 100);
        const long other = AddWork(m_customer, 2, 2, 50);
        SetWorksCurrency({ work }, c.documentCurrency);
        SetWorksCurrency({ other }, c.workCurrency);
        const long tax = AddDocument("TblInvoice", m_customer, { work, other });
        SetDocument("TblInvoice", tax, c.documentCurrency == 1 ? 0 : 4, c.documentCurrency);
        const long receipt = AddDocument("TblInvoiceRec", m_customer, { work });
        SetDocument("TblInvoiceRec", receipt, c.documentCurrency == 1 ? 0 : 4, c.documentCurrency);
        const QString before = Amounts("TblInvoice", tax);
        const qsizetype told = Messages().size();
        if (!c.follows)
            AnswerMessageWithDatabaseFree(QStringLiteral("חשבונית מס מספר")); // the work saved, its transaction over

        ChangeCost(work, QStringLiteral("200"));
        if (c.follows) {
            EXPECT_EQ(Amounts("TblInvoice", tax), QStringLiteral("250.0/42.5/292.5/0.0/0.0/0.0"));
            EXPECT_EQ(Messages().size(), told);
        } else {
            EXPECT_EQ(Amounts("TblInvoice", tax), before);
            ASSERT_EQ(Messages().size(), told + 1);
            EXPECT_TRUE(Messages().last().contains(QStringLiteral("לא חושבו מחדש ונשארו כפי שנשמרו")))
                << Messages().last().toStdString();
        }
        EXPECT_EQ(Amounts("TblInvoiceRec", receipt), QLatin1String(c.receipt));
    }
}
