#include "tests/works/WorksFixture.h"

#include "resources/main/resource.h"
#include "works/WorkDlg.h"
#include "works/WorkListDlg.h"

#include <functional>

// A work that a printed or cancelled document holds keeps everything that document's lines show of it, its
// customer and its status; a work on any document keeps that document's currency. A refused save leaves the
// form open with what was typed.
class HeldWorkTest : public WorksTest {
protected:
    void SetUp() override
    {
        WorksTest::SetUp();
        m_customer = AddCustomer(QStringLiteral("אורן תרגומים"));
        m_other = AddCustomer(QStringLiteral("בית הספר"));
        m_work = AddWork(m_customer, 1, 1, 110);
        Exec("UPDATE TblWork SET Work_MiscTitle = 'הקלטה', Work_MiscCount = 1, Work_CostPerMisc = 100, "
             "Work_ExtraSum_Desc = 'דחוף', Work_ExtraSum_Cost = 10, Work_CalculatedCost = 110 WHERE Work_Code = ?",
            { qint64(m_work) });
    }
    void EditWork(std::function<int(CWorkDlg&)> script)
    {
        driver.Answer<CWorkDlg>(std::move(script));
        CWorkListDlg list;
        list.m_nWorkCode = m_work;
        list.DoModal();
    }
    QString Stored()
    {
        return Scalar("SELECT Work_Desc || '/' || Work_IssueDate || '/' || Work_MiscTitle || '/' || "
                      "Work_ExtraSum_Desc || '/' || Work_StatusCode || '/' || Work_CustomerCode || '/' || "
                      "Work_CurrencyCode || '/' || Work_FinalCost || '/' || ifnull(Work_Comment, '') FROM TblWork "
                      "WHERE Work_Code = ?",
            { qint64(m_work) })
            .toString();
    }
    long m_customer = 0;
    long m_other = 0;
    long m_work = 0;
};

TEST_F(HeldWorkTest, AWorkOfAPrintedDocumentKeepsWhatItsLinesShow)
{
    AddDocument("TblInvoice", m_customer, { m_work }, 1, true);
    const QString before = Stored();
    const QString texts = QStringLiteral("לא ניתן לשנות את התיאור, תאריך העבודה");
    const struct {
        const char* what;
        std::function<void(CWorkDlg&)> edit;
        int field; // keeps what was typed after the refusal
        QString refusal;
    } cases[] = {
        { "description", [](CWorkDlg& d) { d.Type(IDC_WORK_DESC, QStringLiteral("תרגום דחוף")); }, IDC_WORK_DESC,
            texts },
        { "work date", [](CWorkDlg& d) { d.SetDate(IDC_WORK_ISSUE_DATE, QDate(2026, 6, 15)); }, IDC_WORK_ISSUE_DATE,
            texts },
        { "miscellaneous unit's title", [](CWorkDlg& d) { d.Type(IDC_WORK_MISC_TITLE, QStringLiteral("הקלדה")); },
            IDC_WORK_MISC_TITLE, texts },
        { "extra charge's description", [](CWorkDlg& d) { d.Type(IDC_WORK_EXTRA_DESC, QStringLiteral("הנחה מיוחדת")); },
            IDC_WORK_EXTRA_DESC, texts },
        // The works list's own words.
        { "cancelled status", [](CWorkDlg& d) { d.SelectComboText(IDC_WORK_STATUS, QStringLiteral("מבוטל")); },
            IDC_WORK_STATUS, QStringLiteral("לא ניתן לבטל עבודה שהופקה עבורה חשבונית.") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype told = Messages().size();
        AnswerMessage(c.refusal);
        EditWork([&](CWorkDlg& d) {
            d.Type(IDC_WORK_COMMENT, QStringLiteral("נמסר ללקוח"));
            c.edit(d);
            const QString typed = d.Text(c.field);
            d.Click(IDC_DETAILS_SAVE);
            EXPECT_FALSE(d.HasEnded());
            EXPECT_EQ(d.Text(c.field), typed);
            EXPECT_EQ(d.Text(IDC_WORK_COMMENT), QStringLiteral("נמסר ללקוח"));
            return d.Click(IDCANCEL);
        });
        ASSERT_EQ(Messages().size(), told + 1);
        EXPECT_TRUE(Messages().last().contains(c.refusal)) << Messages().last().toStdString();
        EXPECT_EQ(Stored(), before);
    }
}

// Moving a held work to another customer is refused as the customer is chosen, before any question, and
// the form shows its customer again; a document printed by another computer while the form was open refuses
// the move in the save.
TEST_F(HeldWorkTest, AHeldWorkIsNotMovedToAnotherCustomer)
{
    const long invoice = AddDocument("TblInvoice", m_customer, { m_work }, 1, true);
    const QString before = Stored();
    AnswerMessage(QStringLiteral("לא ניתן להעביר אותה ללקוח אחר"));
    EditWork([](CWorkDlg& d) {
        d.SelectComboText(IDC_WORK_CUSTOMER, QStringLiteral("בית הספר"));
        EXPECT_EQ(d.Text(IDC_WORK_CUSTOMER), QStringLiteral("אורן תרגומים"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Stored(), before);

    Exec("UPDATE TblInvoice SET Invoice_Printed = 0 WHERE Invoice_Code = ?", { qint64(invoice) });
    AnswerMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח"));
    AnswerMessage(QStringLiteral("האם לעדכן את תעריפי הלקוח"), IDCANCEL);
    AnswerMessage(QStringLiteral("לא ניתן להעביר אותה ללקוח אחר. השינוי לא נשמר."));
    EditWork([&](CWorkDlg& d) {
        d.SelectComboText(IDC_WORK_CUSTOMER, QStringLiteral("בית הספר"));
        Exec("UPDATE TblInvoice SET Invoice_Printed = 1 WHERE Invoice_Code = ?", { qint64(invoice) });
        d.Click(IDC_DETAILS_SAVE);
        EXPECT_FALSE(d.HasEnded());
        EXPECT_EQ(d.Text(IDC_WORK_CUSTOMER), QStringLiteral("בית הספר"));
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Messages().size(), 4);
    EXPECT_EQ(Stored(), before);
}

// A document holds works in its own currency only: a work on an unprinted tax invoice moved to a customer who
// pays in dollars keeps its currency, its rates and its amount.
TEST_F(HeldWorkTest, AWorkOnAnUnprintedDocumentKeepsItsCurrency)
{
    const long dollar = AddCurrency(QStringLiteral("דולר"), 3.5);
    Exec("UPDATE TblCustomer SET Customer_CurrencyCode = ? WHERE Customer_Code = ?",
        { qint64(dollar), qint64(m_other) });
    Exec("INSERT INTO TblTariff (Tariff_CustomerCode, Tariff_Name, Tariff_CostPerMisc) VALUES (?, 'רגיל', 110)",
        { qint64(m_other) });
    AddDocument("TblInvoice", m_customer, { m_work });
    AnswerMessage(QStringLiteral("האם אתה בטוח שברצונך לשנות את הלקוח"));
    AnswerMessage(QStringLiteral("האם לעדכן את תעריפי הלקוח"));
    AnswerMessage(QStringLiteral("לא ניתן לשנות את המטבע שלה או להעביר אותה ללקוח במטבע אחר"));
    EditWork([](CWorkDlg& d) {
        const QString shekels = d.Text(IDC_WORK_CURRENCY_REQUESTED);
        d.SelectComboText(IDC_WORK_CUSTOMER, QStringLiteral("בית הספר"));
        EXPECT_EQ(d.Text(IDC_WORK_CURRENCY_REQUESTED), shekels);
        EXPECT_EQ(d.Text(IDC_WORK_MISC_RATE), QStringLiteral("100.00"));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_EQ(Messages().size(), 3);
    EXPECT_EQ(
        Scalar("SELECT Work_CurrencyCode || '/' || Work_CostPerMisc || '/' || Work_FinalCost FROM TblWork").toString(),
        QStringLiteral("1/100.0/110.0"));
}

// What the form shows otherwise than it is stored (a description with a line break, a work without a date) and
// gives back untouched keeps the stored text and date; the fields no line shows save.
TEST_F(HeldWorkTest, AHeldWorksTextsShownOtherwiseThanStoredAreKept)
{
    Exec("UPDATE TblWork SET Work_Desc = ?, Work_IssueDate = NULL WHERE Work_Code = ?",
        { QStringLiteral("חוזה\nשכירות"), qint64(m_work) });
    AddDocument("TblInvoiceRec", m_customer, { m_work }, 3); // cancelled
    EditWork([](CWorkDlg& d) {
        EXPECT_EQ(d.Text(IDC_WORK_DESC), QStringLiteral("חוזה שכירות"));
        d.Type(IDC_WORK_COMMENT, QStringLiteral("נמסר ללקוח"));
        d.SetDate(IDC_WORK_DUE_DATE, QDate(2027, 1, 10));
        return d.Click(IDC_DETAILS_SAVE);
    });
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(Scalar("SELECT Work_Desc || '/' || quote(Work_IssueDate) || '/' || Work_Comment || '/' || "
                     "date(Work_DueDate) FROM TblWork")
                  .toString(),
        QStringLiteral("חוזה\nשכירות/NULL/נמסר ללקוח/2027-01-10"));
}
