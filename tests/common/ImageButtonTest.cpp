/*
 * Tests a button that shows a picture beside its caption, by placing it in a test dialog,
 * rendering it to an image and examining the pixels. The fixture writes a small picture with known
 * colours to a temporary folder, from which the button loads it by number. Each test hands a
 * script to run, which opens the dialog modally, lets the script work on the live button and then
 * cancels the dialog. The flags set on the button decide the layout, and the pixel positions in
 * the later tests follow from that layout.
 */
#include "tests/common/ControlsTestDlg.h"
#include "tests/support/VaroxFixture.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
constexpr int kPictureId = 9901;
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kBlue(0x00, 0x00, 0xFF);

// The bounds are loose so that smoothed edges of red letters count too. Blue and the magenta of
// the mask both fail on their blue part.
bool isReddish(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
}

// Counts the pixels of the image inside the rectangle for which the test holds.
template <class Test> int countPixels(const QImage& image, const QRect& rect, Test test)
{
    // The right and bottom of a QRect are its last pixels, hence the inclusive loops. The
    // rectangle has to lie inside the image; an empty one counts 0.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

class ImageButtonTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        CControlsTestDlg::RegisterTemplate();
        // A 16 by 16 picture: magenta (transparent) around a blue square from 4 to 11.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(kMagenta);
        // The painter is a temporary that ends with this statement, so the drawing is complete
        // before the picture is saved.
        QPainter(&picture).fillRect(QRect(4, 4, 8, 8), kBlue);
        ASSERT_TRUE(picture.save(Path(QStringLiteral("%1.png").arg(kPictureId))));
        // Lets a file name with the prefix "bitmap:" be found in the test's folder, where the
        // picture was saved under its number.
        QDir::addSearchPath(QStringLiteral("bitmap"), m_dir.path());
    }

    void run(std::function<void(CControlsTestDlg&)> script)
    {
        // The answer has to be registered before DoModal, which does not return until the dialog
        // is closed. The script therefore runs inside that call, and its captured references stay
        // valid.
        driver.Answer<CControlsTestDlg>([&](CControlsTestDlg& d) {
            script(d);
            return d.Click(IDCANCEL);
        });
        CControlsTestDlg dlg;
        dlg.DoModal();
    }

    // The button as the system's buttons are set: flags 7, black text, magenta mask, 80 by 24 pixels.
    static void setUpButton(CControlsTestDlg& d, quint32 textColor = 0)
    {
        d.m_btnImage.MoveWindow(10, 10, 80, 24);
        d.m_btnImage.SetFlags(7);
        d.m_btnImage.SetTextColor(textColor);
        ASSERT_TRUE(d.m_btnImage.SetBitmap(kPictureId, 0xFF00FF));
    }

    static QImage grab(CControlsTestDlg& d) { return d.ControlWidget(CControlsTestDlg::IDC_IMAGE)->grab().toImage(); }
};

TEST_F(ImageButtonTest, LayoutFollowsTheFlags)
{
    struct Case {
        unsigned flags;
        QSize size;
        QRect picture;
        int textLeft, textTop, textRight, textBottom;
    };
    // The margin is 6 pixels, and so is the gap between picture and text. With flags 0x07 the
    // picture starts at 80 - 6 - 16 = 58 and at (24 - 16) / 2 = 4, and the text ends at 58 - 6 =
    // 52. With 0x11 the text starts below the picture, at 6 + 16 + 6 = 28.
    const Case cases[] = {
        { 0x07, { 80, 24 }, { 58, 4, 16, 16 }, 6, 6, 52, 18 }, // the system's buttons
        { 0x25, { 80, 40 }, { 6, 12, 16, 16 }, 28, 6, 74, 34 }, // the initial flags
        { 0x11, { 80, 40 }, { 32, 6, 16, 16 }, 6, 28, 74, 34 }, // centred above the caption
        { 0x09, { 80, 40 }, { 6, 18, 16, 16 }, 6, 6, 74, 12 }, // at the bottom, the caption above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        run([&](CControlsTestDlg& d) {
            d.m_btnImage.MoveWindow(0, 0, c.size.width(), c.size.height());
            EXPECT_EQ(d.m_btnImage.SetFlags(c.flags), 1);
            ASSERT_TRUE(d.m_btnImage.SetBitmap(kPictureId, 0xFF00FF));
            EXPECT_EQ(d.m_btnImage.GetPictureRect(), c.picture);
            const QRect text = d.m_btnImage.GetTextRect();
            EXPECT_EQ(text.left(), c.textLeft);
            EXPECT_EQ(text.top(), c.textTop);
            // The edge is computed from the width because QRect::right() is one pixel less.
            EXPECT_EQ(text.left() + text.width(), c.textRight);
            EXPECT_EQ(text.top() + text.height(), c.textBottom);
        });
    }
}

TEST_F(ImageButtonTest, PictureIsDrawnWithItsMaskTransparent)
{
    run([](CControlsTestDlg& d) {
        setUpButton(d, 0x0000FF); // red caption
        const QImage image = grab(d);
        const QColor face = d.ControlWidget(CControlsTestDlg::IDC_IMAGE)->palette().color(QPalette::Button);
        // The picture starts at (58, 4). Its pixel (8, 8) lies in the blue square and (1, 1) in
        // the magenta border.
        EXPECT_EQ(QColor(image.pixel(58 + 8, 4 + 8)), kBlue);
        EXPECT_EQ(QColor(image.pixel(58 + 1, 4 + 1)), face); // magenta shows the face
        EXPECT_EQ(countPixels(image, image.rect(), [](QRgb p) { return QColor(p) == kMagenta; }), 0);
        EXPECT_GT(countPixels(image, d.m_btnImage.GetTextRect(), isReddish), 0);
        EXPECT_EQ(countPixels(image, d.m_btnImage.GetPictureRect(), isReddish), 0);
    });
}

TEST_F(ImageButtonTest, DisabledButtonIsEmbossedAndGrey)
{
    run([](CControlsTestDlg& d) {
        setUpButton(d, 0x0000FF);
        d.m_btnImage.EnableWindow(false);
        const QImage image = grab(d);
        const QPalette palette = d.ControlWidget(CControlsTestDlg::IDC_IMAGE)->palette();
        EXPECT_EQ(countPixels(image, image.rect(), [](QRgb p) { return QColor(p) == kBlue; }), 0);
        EXPECT_EQ(QColor(image.pixel(58 + 8, 4 + 8)), palette.color(QPalette::Dark));
        // The square ends at pixel 11, so (12, 12) lies just outside it. It is light because the
        // shadow is the same shape moved one pixel right and down.
        EXPECT_EQ(QColor(image.pixel(58 + 12, 4 + 12)), palette.color(QPalette::Light)); // the shadow
        const QRect text = d.m_btnImage.GetTextRect();
        EXPECT_EQ(countPixels(image, text, isReddish), 0);
        // The caption must have lost its red but still be drawn: some pixels differ from the plain
        // face.
        EXPECT_GT(countPixels(image, text, [&](QRgb p) { return QColor(p) != palette.color(QPalette::Button); }), 0);
    });
}

TEST_F(ImageButtonTest, ALongCaptionIsNeverCut)
{
    struct Case {
        const char* caption;
        bool fitsTheTextRect;
    };
    const Case cases[] = { { "סגור", true }, { "חשבוניות מס/קבלה", false }, { "חשבוניות עסקה", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        run([&](CControlsTestDlg& d) {
            setUpButton(d, 0x0000FF);
            QWidget* button = d.ControlWidget(CControlsTestDlg::IDC_IMAGE);
            d.m_btnImage.MoveWindow(10, 10, 96, 27); // 64 by 18 units, as the list dialogs' buttons
            d.m_btnImage.RecalcLayout(); // a hidden widget hears of its new size only once shown
            const QString caption = QString::fromUtf8(c.caption);
            d.m_btnImage.SetWindowText(caption);
            QFont font = button->font();
            const QRect rect = d.m_btnImage.GetCaptionRect(caption, font);
            EXPECT_EQ(rect == d.m_btnImage.GetTextRect(), c.fitsTheTextRect);
            // Measured with the font as it stands after GetCaptionRect. A long caption may spread
            // beyond the text rectangle into the margin, but it has to stop before the picture and
            // keep 2 pixels free on the left.
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(caption), rect.width());
            EXPECT_LT(rect.right(), d.m_btnImage.GetPictureRect().left());
            EXPECT_GE(rect.left(), 2);
            // The red caption is drawn inside that rectangle.
            const QImage image = grab(d);
            EXPECT_GT(countPixels(image, rect, isReddish), 0);
            // Equal counts mean that no red pixel lies outside the caption's rectangle.
            EXPECT_EQ(countPixels(image, image.rect(), isReddish), countPixels(image, rect, isReddish));
        });
    }
}

TEST_F(ImageButtonTest, MissingPictureLoadsNothingAndTheButtonStillClicks)
{
    run([](CControlsTestDlg& d) {
        EXPECT_FALSE(d.m_btnImage.SetBitmap(4242, 0xFF00FF));
        EXPECT_FALSE(d.m_btnImage.IsLoaded());
        ASSERT_TRUE(d.m_btnImage.SetBitmap(kPictureId, 0xFF00FF));
        // A failed load does not keep the earlier picture, so a caller cannot count on the old one
        // after a false result.
        EXPECT_FALSE(d.m_btnImage.SetBitmap(4242, 0xFF00FF)); // the old picture is gone too
        EXPECT_FALSE(d.m_btnImage.IsLoaded());
        d.Click(CControlsTestDlg::IDC_IMAGE);
        EXPECT_EQ(d.m_nImageClicks, 1);
    });
}
}
