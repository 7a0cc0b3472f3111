/*
 * Checks how the picture control of a test dialog loads a bitmap file, fits it into its own size
 * with the proportions kept, and paints what is left over in the button colour. Each test writes
 * its bitmap files first and then hands a script to run(), which opens the dialog modally and
 * plays the script inside it. The scripts compare the sizes the control reports, or pixels grabbed
 * from its widget.
 */
#include "tests/common/ControlsTestDlg.h"
#include "tests/support/VaroxFixture.h"

#include <QDialog>
#include <QFile>
#include <QImage>

namespace {
const int IDC_PICTURE = CControlsTestDlg::IDC_PICTURE;

class PictureStaticTest : public VaroxTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the template is registered before run() creates a
        // dialog.
        VaroxTest::SetUp();
        CControlsTestDlg::RegisterTemplate();
    }

    // RGB32 has no transparency and BMP loses nothing, so pixels can later be compared exactly
    // with the fill colour. A failed save is reported, but the path is still returned.
    QString bitmap(const QString& name, QSize size, const QColor& color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // The answer has to be in place before DoModal, which does not return until the dialog closes.
    // A failed ASSERT inside a script leaves only the script: the click on Cancel still follows
    // and ends the dialog.
    void run(std::function<void(CControlsTestDlg&)> script)
    {
        driver.Answer<CControlsTestDlg>([&](CControlsTestDlg& d) {
            script(d);
            return d.Click(IDCANCEL);
        });
        CControlsTestDlg dlg;
        dlg.DoModal();
    }

    static QImage grab(CControlsTestDlg& d) { return d.ControlWidget(IDC_PICTURE)->grab().toImage(); }
    // The expected background is asked of the widget's own palette, so the tests do not depend on
    // a fixed colour.
    static QColor face(CControlsTestDlg& d) { return d.ControlWidget(IDC_PICTURE)->palette().color(QPalette::Button); }
    static bool allOf(const QImage& image, const QColor& color)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) != color)
                    return false;
        return true;
    }
};

TEST_F(PictureStaticTest, PictureIsFittedWithItsProportions)
{
    struct Case {
        QSize bitmap;
        QSize control;
        QSize shown;
    };
    // The smaller of the two scales decides. For 400x300 in 200x200 they are 0.5 and 0.67, which
    // gives 200x150; for 100x50 in 300x300 they are 3 and 6, which gives 300x150.
    const Case cases[] = {
        { { 400, 300 }, { 200, 200 }, { 200, 150 } }, { { 100, 50 }, { 300, 300 }, { 300, 150 } }, // it grows too
        { { 3, 1000 }, { 200, 200 }, { 1, 200 } }, // rounded: 0.6 becomes 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitmap.width() << "x" << c.bitmap.height());
        const QString path = bitmap(QStringLiteral("fit.bmp"), c.bitmap, Qt::red);
        run([&](CControlsTestDlg& d) {
            d.m_picture.MoveWindow(0, 0, c.control.width(), c.control.height());
            ASSERT_TRUE(d.m_picture.LoadBitmapFile(path));
            EXPECT_EQ(d.m_picture.GetDisplaySize(), c.shown);
        });
    }
    // A zero side of either the bitmap or the control gives the default QSize, which is -1 x -1
    // and not 0 x 0.
    EXPECT_EQ(CPictureStatic::FitRect(QSize(0, 10), QSize(10, 10)), QSize());
    EXPECT_EQ(CPictureStatic::FitRect(QSize(10, 10), QSize(0, 10)), QSize());
}

TEST_F(PictureStaticTest, RestOfTheControlIsButtonFace)
{
    const QString path = bitmap(QStringLiteral("wide.bmp"), { 400, 300 }, Qt::red);
    run([&](CControlsTestDlg& d) {
        d.m_picture.MoveWindow(0, 0, 200, 200);
        d.m_picture.LoadBitmapFile(path);
        // The picture takes 200x150 at the top left, so row 149 is its last and row 150 the first
        // of the background. Were it centred, it would cover rows 25 to 174 and the pixel at (100,
        // 150) would be red.
        const QImage image = grab(d);
        EXPECT_EQ(QColor(image.pixel(100, 75)), QColor(Qt::red));
        EXPECT_EQ(QColor(image.pixel(199, 149)), QColor(Qt::red));
        EXPECT_EQ(QColor(image.pixel(100, 150)), face(d));
        EXPECT_EQ(QColor(image.pixel(199, 199)), face(d));
    });
}

TEST_F(PictureStaticTest, FileThatIsNoBitmapLeavesTheControlEmpty)
{
    const QString red = bitmap(QStringLiteral("red.bmp"), { 400, 300 }, Qt::red);
    QFile text(Path(QStringLiteral("text.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    run([&](CControlsTestDlg& d) {
        d.m_picture.MoveWindow(0, 0, 200, 200);
        for (const QString& path : { Path(QStringLiteral("missing.bmp")), Path(QStringLiteral("text.bmp")) }) {
            SCOPED_TRACE(path.toStdString());
            // A good picture is loaded before each bad path, so that the failed load has something
            // to clear.
            ASSERT_TRUE(d.m_picture.LoadBitmapFile(red));
            EXPECT_FALSE(d.m_picture.LoadBitmapFile(path)); // the first picture goes as well
            EXPECT_TRUE(d.m_picture.GetBitmapSize().isEmpty());
            EXPECT_TRUE(allOf(grab(d), face(d)));
        }
    });
}

TEST_F(PictureStaticTest, SecondFileReplacesTheFirst)
{
    const QString red = bitmap(QStringLiteral("red.bmp"), { 400, 300 }, Qt::red);
    const QString blue = bitmap(QStringLiteral("blue.bmp"), { 100, 200 }, Qt::blue);
    run([&](CControlsTestDlg& d) {
        // Red would fill 200x150 and so cover (150, 10); blue fits at its own size, 100x200, and
        // leaves that point free.
        d.m_picture.MoveWindow(0, 0, 200, 200);
        d.m_picture.LoadBitmapFile(red);
        d.m_picture.LoadBitmapFile(blue);
        const QImage image = grab(d);
        EXPECT_EQ(d.m_picture.GetDisplaySize(), QSize(100, 200));
        EXPECT_EQ(QColor(image.pixel(50, 100)), QColor(Qt::blue));
        EXPECT_EQ(QColor(image.pixel(150, 10)), face(d)); // nothing of the red one
    });
}

TEST_F(PictureStaticTest, ShrinkToLimitsOnlyBigPictures)
{
    const QString big = bitmap(QStringLiteral("big.bmp"), { 354, 200 }, Qt::red);
    const QString small = bitmap(QStringLiteral("small.bmp"), { 100, 100 }, Qt::red);
    run([&](CControlsTestDlg& d) {
        d.m_picture.MoveWindow(0, 0, 200, 200);
        d.m_picture.LoadBitmapFile(big);
        const QSize shown = d.m_picture.GetDisplaySize();
        // The limits give scales of 0.5 and 0.75, so 354x200 becomes 177x100. The displayed size
        // stays as it was, although the stored bitmap is now the smaller one.
        d.m_picture.ShrinkTo(177, 150);
        EXPECT_EQ(d.m_picture.GetBitmapSize(), QSize(177, 100));
        EXPECT_EQ(d.m_picture.GetDisplaySize(), shown); // not rebuilt
        d.m_picture.LoadBitmapFile(small);
        d.m_picture.ShrinkTo(177, 150);
        EXPECT_EQ(d.m_picture.GetBitmapSize(), QSize(100, 100));
        // A zero limit leaves the bitmap alone instead of emptying it.
        d.m_picture.ShrinkTo(0, 150);
        EXPECT_EQ(d.m_picture.GetBitmapSize(), QSize(100, 100));
    });
}

TEST_F(PictureStaticTest, ResizingRefitsOnlyWhenThePictureNoLongerFits)
{
    const QString path = bitmap(QStringLiteral("wide.bmp"), { 400, 300 }, Qt::red);
    run([&](CControlsTestDlg& d) {
        d.DialogWidget()->show(); // a shown control gets its size changes at once
        d.m_picture.MoveWindow(0, 0, 200, 200);
        d.m_picture.LoadBitmapFile(path);
        EXPECT_EQ(d.m_picture.GetDisplaySize(), QSize(200, 150));
        d.m_picture.MoveWindow(0, 0, 200, 300); // still fits and fills the width
        EXPECT_EQ(d.m_picture.GetDisplaySize(), QSize(200, 150));
        d.m_picture.MoveWindow(0, 0, 100, 300); // too wide now
        EXPECT_EQ(d.m_picture.GetDisplaySize(), QSize(100, 75));
        // At 100x75 the picture would still fit, but it touches neither edge of 300x300, so it is
        // fitted anew.
        d.m_picture.MoveWindow(0, 0, 300, 300); // smaller both ways
        EXPECT_EQ(d.m_picture.GetDisplaySize(), QSize(300, 225));
    });
}
}
