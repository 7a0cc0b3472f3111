#include "tests/app/SettingsFixture.h"

#include "app/DocDesignDlg.h"
#include "common/Letterhead.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <sys/stat.h>

namespace {
class DocDesignTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        CopyShippedTemplates();
        WriteTemplate(QStringLiteral("header.htm"), QStringLiteral("old header"));
        WriteTemplate(QStringLiteral("temp.htm"), QStringLiteral("old temp"));
        Exec(
            QStringLiteral("INSERT INTO TblSetup (Setup_Name, Setup_EngName, Setup_BusinessType, Setup_BusinessNumber) "
                           "VALUES ('אורן', 'Oren', 'ע.מ.', '777')"));
    }
    int Run(std::function<int(CDocDesignDlg&)> script)
    {
        driver.Answer<CDocDesignDlg>(std::move(script));
        CDocDesignDlg dlg;
        return dlg.DoModal();
    }
    static QStringList Items(CDocDesignDlg& d)
    {
        QStringList items;
        for (int i = 0; i < d.m_listTemplates.GetCount(); ++i)
            items << d.m_listTemplates.GetText(i);
        return items;
    }
    // The preview's top-left pixel as drawn: the picture's white page, or the button face when there is none.
    static QColor PreviewCorner(CDocDesignDlg& d)
    {
        QWidget* control = d.ControlWidget(IDC_DESIGN_PREVIEW);
        if (!control)
            return {};
        return control->grab().toImage().pixelColor(control->contentsRect().topLeft() + QPoint(3, 3));
    }
    QString Header() { return ReadUtf16(TemplatesPath(QStringLiteral("header.htm"))); }
};
}

TEST_F(DocDesignTest, ListsTheTemplatesWithoutTheGeneratedLetterheadsAndSelectsTheChosenOne)
{
    Run([](CDocDesignDlg& d) {
        EXPECT_EQ(Items(d), (QStringList { QStringLiteral("eng template 1"), QStringLiteral("heb template 1") }));
        EXPECT_EQ(d.m_listTemplates.GetCurSel(), 1);
        EXPECT_EQ(PreviewCorner(d), QColor(Qt::white));
        // The preview keeps its bitmap within 177 by 150 pixels.
        const QSize kept = d.m_picturePreview.GetBitmapSize();
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_LE(kept.width(), 177);
        EXPECT_LE(kept.height(), 150);
        return d.Click(IDCANCEL);
    });
}

// The stored name picks the item it begins, whatever the case of its letters.
TEST_F(DocDesignTest, TheStoredTemplateIsFoundWhateverItsCase)
{
    SetIni(QStringLiteral("Template"), QStringLiteral("ENG Template 1.htm"));
    Run([](CDocDesignDlg& d) {
        EXPECT_EQ(d.m_listTemplates.GetCurSel(), 0);
        return d.Click(IDCANCEL);
    });
}

TEST_F(DocDesignTest, ChoosingATemplateStoresItAndRewritesTheLetterhead)
{
    const int result = Run([](CDocDesignDlg& d) {
        d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, 0);
        EXPECT_EQ(PreviewCorner(d), QColor(Qt::white));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Value(QStringLiteral("Template"), QStringLiteral("Value_StrValue")).toString(), u"eng template 1.htm");
    EXPECT_EQ(Ini(QStringLiteral("Template")), u"eng template 1.htm");
    const QString header = Header();
    EXPECT_TRUE(header.contains(u"Oren"));
    EXPECT_TRUE(header.contains(u"777"));
    EXPECT_FALSE(QString(header).remove(QStringLiteral("[תאריך]")).contains(u'[')); // the document fills the date
    EXPECT_EQ(ReadUtf16(TemplatesPath(QStringLiteral("temp.htm"))), u"old temp");
}

TEST_F(DocDesignTest, CancelLeavesTheChoiceAndTheLetterhead)
{
    Run([](CDocDesignDlg& d) {
        d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Ini(QStringLiteral("Template"), QStringLiteral("unset")), u"unset");
    // This PC's profile holds no choice, so nothing is carried into the office's database either.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'Template'")).toInt(), 0);
    EXPECT_EQ(Header(), u"old header");
}

TEST_F(DocDesignTest, AChosenTemplateThatIsGoneLeavesNoSelectionAndSavingStoresNothing)
{
    SetIni(QStringLiteral("Template"), QStringLiteral("gone.htm"));
    QFile::remove(TemplatesPath(QStringLiteral("eng template 1.bmp")));
    const int result = Run([](CDocDesignDlg& d) {
        EXPECT_EQ(d.m_listTemplates.GetCurSel(), -1);
        // The preview shows the first item, which has no picture.
        EXPECT_NE(PreviewCorner(d), QColor(Qt::white));
        return d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Ini(QStringLiteral("Template")), u"gone.htm");
    EXPECT_EQ(Value(QStringLiteral("Template"), QStringLiteral("Value_StrValue")).toString(), u"gone.htm");
    EXPECT_EQ(Header(), u"old header");
}

// A preview picture that is a named pipe (or a template beside the others that is one) would wait for a writer for
// good: the dialog, on its own and as a step of the first-run wizard, opens without that picture, shows the others'
// and stores the choice.
TEST_F(DocDesignTest, APreviewPictureThatIsAPipeIsLeftOut)
{
    for (const char* name : { "heb template 1.bmp", "pipe template.htm" }) {
        const QString path = TemplatesPath(QString::fromUtf8(name));
        QFile::remove(path);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
    }
    for (const bool wizard : { false, true }) {
        SCOPED_TRACE(wizard ? "in the wizard" : "on its own");
        driver.Answer<CDocDesignDlg>([](CDocDesignDlg& d) {
            EXPECT_EQ(Items(d), (QStringList { QStringLiteral("eng template 1"), QStringLiteral("heb template 1") }));
            EXPECT_EQ(d.m_listTemplates.GetCurSel(), 1);
            EXPECT_TRUE(d.m_picturePreview.GetBitmapSize().isEmpty());
            EXPECT_NE(PreviewCorner(d), QColor(Qt::white));
            d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, 0);
            EXPECT_EQ(PreviewCorner(d), QColor(Qt::white));
            d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, 1);
            EXPECT_TRUE(d.m_picturePreview.GetBitmapSize().isEmpty());
            return d.Click(IDOK);
        });
        CDocDesignDlg dlg;
        dlg.m_bWizard = wizard;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(Ini(QStringLiteral("Template")), u"heb template 1.htm");
    }
}

TEST_F(DocDesignTest, ALetterheadThatCannotBeWrittenIsReportedAndNothingIsStored)
{
    QFile::remove(TemplatesPath(QStringLiteral("header.htm")));
    QDir().mkpath(TemplatesPath(QStringLiteral("header.htm"))); // a folder where the file belongs
    AnswerMessage(QStringLiteral("eng template 1.htm"));
    Run([](CDocDesignDlg& d) {
        d.SelectListBoxItem(IDC_DESIGN_TEMPLATES, 0);
        EXPECT_EQ(d.Click(IDOK), 0);
        return d.Click(IDCANCEL);
    });
    EXPECT_EQ(Ini(QStringLiteral("Template"), QStringLiteral("unset")), u"unset");
    // This PC's profile holds no choice, so nothing is carried into the office's database either.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TblValue WHERE Value_Desc = 'Template'")).toInt(), 0);
}

// Every shipped template holds only placeholders the letterhead fills, besides the date that each
// document fills in later, and has its preview picture.
TEST_F(DocDesignTest, ShippedTemplatesFillCompletelyAndHavePreviews)
{
    const QDir shipped(ShippedTemplatesFolder());
    const QStringList templates = shipped.entryList({ QStringLiteral("*.htm") }, QDir::Files);
    EXPECT_TRUE(templates.contains(u"heb template 1.htm"));
    EXPECT_TRUE(templates.contains(u"eng template 1.htm"));
    CLetterhead::Details details;
    details.name = details.engName = QStringLiteral("n");
    details.logo = QStringLiteral("logo.png");
    for (const QString& file : templates) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(CLetterhead::WriteHeader(file, details));
        const QString header = Header();
        EXPECT_FALSE(header.isEmpty());
        EXPECT_EQ(header.count(QStringLiteral("[תאריך]")), 1);
        EXPECT_FALSE(QString(header)
                         .remove(QStringLiteral("[תאריך]"))
                         .contains(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]"))));
        EXPECT_TRUE(header.contains(u"<img src='logo.png'>"));
        QString preview = file;
        preview.replace(QStringLiteral(".htm"), QStringLiteral(".bmp"));
        EXPECT_FALSE(QImage(shipped.filePath(preview)).isNull());
    }
}
