#include "tests/app/SettingsFixture.h"

#include "app/BusinessDetailsDlg.h"
#include "platform/shell/OpenFilePicker.h"
#include "resources/main/resource.h"
#include "tests/support/CommitWhileWaited.h"
#include "tests/support/DbClientProcess.h"

#include <QDir>
#include <QFile>

namespace {
const QString kCompany = QStringLiteral("חברה (ח.פ.)");

class BusinessDetailsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        CopyShippedTemplates();
    }
    int Run(std::function<int(CBusinessDetailsDlg&)> script)
    {
        driver.Answer<CBusinessDetailsDlg>(std::move(script));
        CBusinessDetailsDlg dlg;
        return dlg.DoModal();
    }
    // Fills the fields the dialog requires.
    static void TypeRequired(CBusinessDetailsDlg& d)
    {
        d.Type(IDC_SETUP_NAME, QStringLiteral("אורן תרגומים"));
        d.SelectComboText(IDC_SETUP_BUSINESS_TYPE, QStringLiteral("עוסק מורשה (ע.מ.)"));
        d.Type(IDC_SETUP_ADDRESS, QStringLiteral("הרצל 1, חיפה"));
        d.Type(IDC_SETUP_BUSINESS_NUMBER, QStringLiteral("012345678"));
    }
    QString Header() { return ReadUtf16(TemplatesPath(QStringLiteral("header.htm"))); }
    QString Newest(const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM TblSetup ORDER BY Setup_Code DESC").arg(QLatin1String(column)))
            .toString();
    }
};
}

TEST_F(BusinessDetailsTest, AnEmptyTableOpensEmptyAndSavingAddsOneRowAndTheLetterhead)
{
    const int result = Run([](CBusinessDetailsDlg& d) {
        EXPECT_EQ(d.Text(IDC_SETUP_NAME), QString());
        EXPECT_EQ(d.m_comboBusinessType.GetCurSel(), -1);
        EXPECT_EQ(d.m_comboBusinessType.GetCount(), 4);
        TypeRequired(d);
        d.Type(IDC_SETUP_ENG_NAME, QStringLiteral("Oren Translations"));
        d.Type(IDC_SETUP_PHONE, QStringLiteral("04-1234567"));
        d.Type(IDC_SETUP_EMAIL, QStringLiteral("office@oren.co.il"));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 1);
    EXPECT_EQ(Newest("Setup_Name"), u"אורן תרגומים");
    EXPECT_EQ(Newest("Setup_BusinessType"), u"ע.מ.");
    EXPECT_EQ(Newest("Setup_Phone"), u"04-1234567");

    const QByteArray bytes = ReadBytes(TemplatesPath(QStringLiteral("header.htm")));
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    const QString header = Header();
    EXPECT_TRUE(header.contains(u"אורן תרגומים"));
    EXPECT_TRUE(header.contains(u"<bdi>ע.מ.</bdi> <bdi style='white-space: nowrap'>012345678</bdi>"));
    EXPECT_FALSE(QString(header).remove(QStringLiteral("[תאריך]")).contains(u'[')); // the document fills the date
    EXPECT_FALSE(header.contains(u"<img"));
    EXPECT_FALSE(header.contains(u'\n'));
}

// Another PC stores the first details into the empty table and commits while this save waits for it: the save
// finds that row in its own transaction and edits it; the table never holds two businesses.
TEST_F(BusinessDetailsTest, DetailsAnotherPcStoredFirstMeanwhileAreEditedNotDoubled)
{
    DbClientProcess other;
    ASSERT_EQ(other.Send(QStringLiteral("open DATA SOURCE=") + DatabasePath()), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("begin")), QStringLiteral("ok"));
    ASSERT_EQ(other.Send(QStringLiteral("INSERT INTO TblSetup (Setup_Name) VALUES ('other')")), QStringLiteral("ok"));
    {
        const CommitWhileWaited commit(other);
        EXPECT_EQ(Run([](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            return d.Click(IDOK);
        }),
            IDOK);
        EXPECT_TRUE(commit.Committed());
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 1);
    EXPECT_EQ(Newest("Setup_Name"), u"אורן תרגומים");
}

TEST_F(BusinessDetailsTest, TheNewestOfTwoRowsIsShownAndEdited)
{
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessType) VALUES ('ישן', 'ח.פ.')"));
    Exec(QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_BusinessType, Setup_Address, Setup_BusinessNumber) "
                        "VALUES ('חדש', 'ע.ר.', 'כתובת', '580000003')"));
    Run([](CBusinessDetailsDlg& d) {
        EXPECT_EQ(d.Text(IDC_SETUP_NAME), u"חדש");
        EXPECT_EQ(d.Text(IDC_SETUP_BUSINESS_TYPE), u"עמותה רשומה (ע.ר.)");
        d.Type(IDC_SETUP_NAME, QStringLiteral("חדש יותר"));
        d.SelectComboText(IDC_SETUP_BUSINESS_TYPE, kCompany);
        return d.Click(IDOK);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 2);
    EXPECT_EQ(Newest("Setup_Name"), u"חדש יותר");
    EXPECT_EQ(Newest("Setup_BusinessType"), u"ח.פ.");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Setup_Name FROM TblSetup ORDER BY Setup_Code")).toString(), u"ישן");
}

// The first failing check is shown and the dialog stays open; the accepted forms save.
TEST_F(BusinessDetailsTest, ValidationRefusesWhatTheChecksName)
{
    struct Case {
        int field;
        const char16_t* text;
        const char16_t* message; // nullptr: accepted
    };
    const Case cases[] = {
        { IDC_SETUP_NAME, u"", u"יש להזין את שם העסק" },
        { IDC_SETUP_NAME, u"   ", u"יש להזין את שם העסק" }, // blanks would be printed on the letterhead
        { IDC_SETUP_ADDRESS, u"", u"יש להזין את הכתובת" },
        { IDC_SETUP_ADDRESS, u" ", u"יש להזין את הכתובת" },
        { IDC_SETUP_BUSINESS_NUMBER, u"", u"יש להזין את מספר העסק" },
        { IDC_SETUP_BUSINESS_NUMBER, u"  ", u"יש להזין את מספר העסק" },
        { IDC_SETUP_DEDUCTION_ID, u"812345678", u"תיק ניכויים צריך להתחיל בספרה 9" },
        { IDC_SETUP_DEDUCTION_ID, u"912345678", nullptr },
        { IDC_SETUP_EMAIL, u"office.oren.co.il", u"כתובת הדואר האלקטרוני אינה תקינה" },
        { IDC_SETUP_EMAIL, u"office@oren", u"כתובת הדואר האלקטרוני אינה תקינה" },
        { IDC_SETUP_EMAIL, u"office@oren.co.il", nullptr },
        { IDC_SETUP_PHONE, u"", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        if (c.message)
            AnswerMessage(QString::fromUtf16(c.message));
        const int result = Run([&c](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            d.Type(c.field, QString::fromUtf16(c.text));
            const int clicked = d.Click(IDOK);
            return clicked ? clicked : d.Click(IDCANCEL);
        });
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
    }
    EXPECT_EQ(Messages().size(), 9);
}

// The business number goes into the tax files' nine-digit fields and names the open-format export's folder: only
// the authority's digits are stored. Anything else is refused with the rule, the dialog stays open and nothing is
// stored; a line break pasted inside the number is a space there, so it is refused too. What stands around a number
// pasted from a spreadsheet's cell or beside Hebrew text (blanks, its line break, a direction mark) is no part of it.
TEST_F(BusinessDetailsTest, TheBusinessNumberIsTheAuthoritysDigits)
{
    const QString refused[] = {
        QStringLiteral("../../x1"),
        QStringLiteral("../../.."),
        QStringLiteral("12/34/56"),
        Path(QStringLiteral("x1")), // an absolute path, inside the test's folder
        QStringLiteral("5123\n45678"),
        QStringLiteral("51-2345678"),
        QStringLiteral("1234567"),
        QStringLiteral("5123456789"),
    };
    for (const QString& number : refused) {
        SCOPED_TRACE(number.toStdString());
        AnswerMessage(QStringLiteral("מספר העסק צריך להכיל 9 ספרות בלבד"));
        const int result = Run([&number](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            d.Paste(IDC_SETUP_BUSINESS_NUMBER, number);
            const int clicked = d.Click(IDOK);
            return clicked ? clicked : d.Click(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_EQ(Messages().size(), qsizetype(std::size(refused)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 0);

    for (const char* number : { "512345678", "12345678" }) {
        EXPECT_EQ(Run([number](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            d.Type(IDC_SETUP_BUSINESS_NUMBER, QString::fromLatin1(number));
            return d.Click(IDOK);
        }),
            IDOK);
        EXPECT_EQ(Newest("Setup_BusinessNumber"), QString::fromLatin1(number));
    }

    const struct {
        QString pasted;
        const char* stored;
    } pasted[] = {
        { QStringLiteral(" 512345678\n"), "512345678" },
        { QStringLiteral("51234567\t"), "51234567" },
        { QStringLiteral("\r\n512345678\r\n"), "512345678" },
        { QStringLiteral("\u200F512345678\u00A0"), "512345678" },
        { QStringLiteral("\u2067\u200B012345678\u2069 "), "012345678" },
    };
    for (const auto& p : pasted) {
        SCOPED_TRACE(p.pasted.toStdString());
        EXPECT_EQ(Run([&p](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            d.Paste(IDC_SETUP_BUSINESS_NUMBER, p.pasted);
            return d.Click(IDOK);
        }),
            IDOK);
        EXPECT_EQ(Newest("Setup_BusinessNumber"), QString::fromLatin1(p.stored));
    }
    EXPECT_EQ(Messages().size(), qsizetype(std::size(refused)));
}

// A value copied from a web page, a spreadsheet or beside Hebrew text brings blanks, a line break or a direction mark
// around it; pasted, it comes in without them, before the field's limit takes any character: the nine-digit numbers
// keep their last digit, a phone as long as its column keeps its last character. Stored by a previous version with
// them, it shows without them.
TEST_F(BusinessDetailsTest, PastedOrStoredValuesAreReadWithoutWhatStandsAroundThem)
{
    const QString logo = Path(QStringLiteral("logo.png"));
    const struct {
        int id;
        const char* column;
        QString pasted;
        QString value;
    } values[] = {
        { IDC_SETUP_COMPANY_ID, "Setup_CompanyID", QStringLiteral(" 512345678"), QStringLiteral("512345678") },
        { IDC_SETUP_DEDUCTION_ID, "Setup_DeductionID", QStringLiteral("\t912345678"), QStringLiteral("912345678") },
        { IDC_SETUP_LOGO, "Setup_Logo", logo + u'\n', logo },
        { IDC_SETUP_EMAIL, "Setup_Email", QStringLiteral("\u200Foffice@oren.co.il"),
            QStringLiteral("office@oren.co.il") },
        // The phones: the phone and fax as long as their columns keep, the mobile of any length.
        { IDC_SETUP_PHONE, "Setup_Phone", QStringLiteral("+44 20 7946 0958 123\n"),
            QStringLiteral("+44 20 7946 0958 123") },
        { IDC_SETUP_FAX, "Setup_Fax", QStringLiteral("\u200F03-5551234 שלוחה 123"),
            QStringLiteral("03-5551234 שלוחה 123") },
        { IDC_SETUP_MOBILE, "Setup_Mobile", QStringLiteral("\t052-1234567 ext. 1234 (evenings)\r\n"),
            QStringLiteral("052-1234567 ext. 1234 (evenings)") },
    };
    EXPECT_EQ(Run([&values](CBusinessDetailsDlg& d) {
        TypeRequired(d);
        for (const auto& v : values) {
            d.Paste(v.id, v.pasted);
            EXPECT_EQ(d.Text(v.id), v.value) << v.column;
        }
        return d.Click(IDOK);
    }),
        IDOK);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    for (const auto& v : values)
        EXPECT_EQ(Newest(v.column), v.value) << v.column;
    EXPECT_TRUE(Header().contains(QStringLiteral("<img src='") + logo + QStringLiteral("'>")))
        << Header().toStdString();
    EXPECT_TRUE(Header().contains(QStringLiteral(">+44 20 7946 0958 123<"))) << Header().toStdString();

    // As a previous version stored them: each shows, and is saved again, as the value it stands for.
    for (const auto& v : values)
        Exec(QStringLiteral("UPDATE TblSetup SET %1 = ?").arg(QLatin1String(v.column)),
            { (v.id == IDC_SETUP_LOGO ? QStringLiteral("\u200F") : QString()) + v.value + QStringLiteral(" ") });
    EXPECT_EQ(Run([&values](CBusinessDetailsDlg& d) {
        for (const auto& v : values)
            EXPECT_EQ(d.Text(v.id), v.value) << v.column;
        return d.Click(IDOK);
    }),
        IDOK);
    for (const auto& v : values)
        EXPECT_EQ(Newest(v.column), v.value) << v.column;
}

TEST_F(BusinessDetailsTest, NoBusinessTypeIsRefused)
{
    AnswerMessage(QStringLiteral("יש להזין את סוג העסק"));
    Run([](CBusinessDetailsDlg& d) {
        d.Type(IDC_SETUP_NAME, QStringLiteral("שם"));
        d.Type(IDC_SETUP_ADDRESS, QStringLiteral("כתובת"));
        d.Type(IDC_SETUP_BUSINESS_NUMBER, QStringLiteral("1"));
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 0);
}

TEST_F(BusinessDetailsTest, TheLetterheadEscapesTheDetailsAndShowsTheLogoAsAnImage)
{
    AfxSetOpenFileAnswer([this](const OpenFileRequest& request) {
        EXPECT_EQ(request.defaultExtension, u"jpg");
        return Path(QStringLiteral("it's <logo>.png"));
    });
    Run([](CBusinessDetailsDlg& d) {
        TypeRequired(d);
        d.Type(IDC_SETUP_NAME, QStringLiteral("Smith & <Sons> \"A\""));
        d.Type(IDC_SETUP_TITLE, QStringLiteral("[טלפון]"));
        d.Type(IDC_SETUP_PHONE, QStringLiteral("050"));
        d.Click(IDC_SETUP_BROWSE_LOGO);
        return d.Click(IDOK);
    });
    const QString header = Header();
    EXPECT_TRUE(header.contains(u"Smith &amp; &lt;Sons&gt; &quot;A&quot;")) << header.toStdString();
    EXPECT_TRUE(header.contains(u"[טלפון]")); // a value is never taken for a placeholder
    const QString logo = Path(QStringLiteral("it&#39;s &lt;logo&gt;.png"));
    EXPECT_TRUE(header.contains(QStringLiteral("<img src='") + logo + QStringLiteral("'>"))) << header.toStdString();
    EXPECT_EQ(Newest("Setup_Logo"), Path(QStringLiteral("it's <logo>.png")));
}

// Each placeholder takes its own field, every occurrence is replaced, the lines are joined without their
// line ends, and the date placeholder stays for the document to fill. In the page's text each value reads
// in its own direction, and a number or an address that must not break at its hyphens stands on one line;
// inside a tag a value goes in as it is.
TEST_F(BusinessDetailsTest, EveryPlaceholderTakesItsOwnField)
{
    struct Field {
        int id;
        const char16_t* placeholder;
        const char16_t* value;
        bool unbroken;
    };
    const Field fields[] = {
        { IDC_SETUP_NAME, u"[שם העסק]", u"n1", false },
        { IDC_SETUP_ENG_NAME, u"[שם העסק בלועזית]", u"Global Lingo Inc.", false },
        { IDC_SETUP_ADDRESS, u"[כתובת]", u"a1", false },
        { IDC_SETUP_ENG_ADDRESS, u"[כתובת בלועזית]", u"Park Avenue 200", false },
        { IDC_SETUP_EMAIL, u"[דואר אלקטרוני]", u"e@x-y.il", true },
        { IDC_SETUP_HOMEPAGE, u"[כתובת אתר]", u"www.oren-translations.example", true },
        { IDC_SETUP_PHONE, u"[טלפון]", u"02-6251234", true },
        { IDC_SETUP_MOBILE, u"[טלפון נייד]", u"054-7654321", true },
        { IDC_SETUP_BUSINESS_NUMBER, u"[מספר עסק]", u"514000001", true },
        { IDC_SETUP_TITLE, u"[כותרת משנה]", u"t1", false },
        { IDC_SETUP_ENG_TITLE, u"[כותרת משנה בלועזית]", u"t2", false },
        { IDC_SETUP_FAX, u"[פקס]", u"02-6251235", true },
    };
    QString templateText;
    QString expected;
    for (const Field& field : fields) {
        templateText += QString::fromUtf16(field.placeholder) + u'|' + QStringLiteral("\r\n");
        expected += (field.unbroken ? QStringLiteral("<bdi style='white-space: nowrap'>") : QStringLiteral("<bdi>"))
            + QString::fromUtf16(field.value) + QStringLiteral("</bdi>|");
    }
    templateText += QStringLiteral("[סוג עסק]\n[קובץ לוגו][תאריך][שם העסק]<a href='http://[כתובת אתר]'>");
    expected += QStringLiteral("<bdi>ע.ר.</bdi><img src='/l.png'>[תאריך]<bdi>n1</bdi>"
                               "<a href='http://www.oren-translations.example'>");
    WriteTemplate(QStringLiteral("all.htm"), templateText);
    SetIni(QStringLiteral("Template"), QStringLiteral("all.htm"));

    const int result = Run([&fields](CBusinessDetailsDlg& d) {
        for (const Field& field : fields)
            d.Type(field.id, QString::fromUtf16(field.value));
        d.SelectComboText(IDC_SETUP_BUSINESS_TYPE, QStringLiteral("עמותה רשומה (ע.ר.)"));
        d.Type(IDC_SETUP_LOGO, QStringLiteral("/l.png"));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Header(), expected);
}

// The details are stored whatever becomes of their cached letterhead, and the dialog closes: a missing
// template is no error and keeps the previous letterhead; a letterhead that cannot be written is
// reported.
TEST_F(BusinessDetailsTest, TheDetailsAreSavedAndTheDialogClosesWhateverBecomesOfTheLetterhead)
{
    struct Case {
        const char* name;
        QString templateFile;
        bool headerIsAFolder;
        bool reported;
    };
    const Case cases[] = {
        { "template gone", QStringLiteral("gone.htm"), false, false },
        { "letterhead cannot be written", QStringLiteral("heb template 1.htm"), true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM TblSetup"));
        QDir(TemplatesPath(QStringLiteral("header.htm"))).removeRecursively();
        QFile::remove(TemplatesPath(QStringLiteral("header.htm")));
        if (c.headerIsAFolder)
            ASSERT_TRUE(QDir().mkpath(TemplatesPath(QStringLiteral("header.htm"))));
        else
            WriteTemplate(QStringLiteral("header.htm"), QStringLiteral("old"));
        ChooseTemplate(c.templateFile);
        const qsizetype shown = Messages().size();
        if (c.reported)
            AnswerMessage(c.templateFile);
        const int result = Run([](CBusinessDetailsDlg& d) {
            TypeRequired(d);
            return d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Messages().size() - shown, c.reported ? 1 : 0);
        EXPECT_EQ(Newest("Setup_Name"), u"אורן תרגומים");
        if (!c.headerIsAFolder) {
            EXPECT_EQ(Header(), u"old");
        }
    }
}

TEST_F(BusinessDetailsTest, CancelStoresNothing)
{
    WriteTemplate(QStringLiteral("header.htm"), QStringLiteral("old"));
    const int result = Run([](CBusinessDetailsDlg& d) {
        TypeRequired(d);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblSetup")).toInt(), 0);
    EXPECT_EQ(Header(), u"old");
}

TEST_F(BusinessDetailsTest, FieldsKeepToTheirColumnWidths)
{
    Run([](CBusinessDetailsDlg& d) {
        d.Type(IDC_SETUP_COMPANY_ID, QStringLiteral("1234567890"));
        d.Type(IDC_SETUP_MOBILE, QString(60, u'5'));
        EXPECT_EQ(d.Text(IDC_SETUP_COMPANY_ID), u"123456789");
        EXPECT_EQ(d.Text(IDC_SETUP_MOBILE).size(), 60);
        return d.Click(IDCANCEL);
    });
}
