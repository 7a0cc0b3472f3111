// The program's dialogs as a user sees them, measured on their offscreen rendering (never compared
// with stored pictures): list headings over their cells, every picture button with its picture,
// every label whole, and every dialog template's labels big enough for their texts.
#include "tests/app/SettingsFixture.h"

#include "app/BusinessDetailsDlg.h"
#include "common/ImageButton.h"
#include "common/MessageDlg.h"
#include "customers/ContactDlg.h"
#include "customers/CustomerDlg.h"
#include "customers/CustomerListDlg.h"
#include "platform/afx/DialogUnits.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Resources.h"
#include "quotes/QuoteDlg.h"
#include "resources/common/CommonResources.h"
#include "resources/main/MainResources.h"
#include "resources/main/resource.h"
#include "tests/support/Ink.h"
#include "works/WorkDlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace {
class DialogLookTest : public SettingsTest {
protected:
    // The program runs right to left as a whole (its application's layout direction), and so does this test.
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegisterMainResources();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        SettingsTest::TearDown();
    }
    void AddCustomer(const QString& name, const QString& phone)
    {
        Exec(
            QStringLiteral("INSERT INTO TblCustomer (Customer_Name, Customer_Phone, Customer_Status) VALUES (?, ?, 0)"),
            { name, phone });
    }
};

// Every label of a shown dialog holds its whole text in its rectangle (wrapped where it wraps).
void ExpectLabelsWhole(CDialog& d)
{
    for (QLabel* label : d.DialogWidget()->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->isHidden())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text());
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
    }
}

// The picture of a picture button shows: its place on the button holds more than the button face.
void ExpectPicture(CDialog& d, const QImage& shot, int id)
{
    SCOPED_TRACE(id);
    auto* button = qobject_cast<QAbstractButton*>(d.ControlWidget(id));
    ASSERT_TRUE(button);
    const CImageButton* image = CImageButton::FromButton(button);
    ASSERT_TRUE(image) << "a plain button, without a picture";
    const QRect area(button->mapTo(button->window(), QPoint(0, 0)), button->size());
    // The picture stands at the right edge, or in the middle of a button that draws no caption.
    const int size = 16;
    const bool centred = button->text().isEmpty() || !(image->m_nFlags & CImageButton::ShowCaption);
    const int left = centred ? area.center().x() - size / 2 : area.right() - 6 - size;
    const QRect picture(left, area.center().y() - size / 2, size, size);
    const QRgb face = button->palette().color(QPalette::Button).rgb();
    // Drawn lines, not an empty face nor a solid block (a disabled picture keeps its lines too).
    const int drawn = PixelsDifferingFrom(shot, picture, face);
    EXPECT_GT(drawn, 20) << "a blank picture";
    EXPECT_LT(drawn, 16 * 16 - 20) << "a solid block";
}

TEST_F(DialogLookTest, CustomersListShowsHeadingsOverCellsAndItsPictures)
{
    AddCustomer(QStringLiteral("משרד עורכי דין כהן, לוי ושות'"), QStringLiteral("03-5551234"));
    AddCustomer(QStringLiteral("אורן תרגומים בע\"מ"), QStringLiteral("02-6667788"));
    driver.Answer<CCustomerListDlg>([](CCustomerListDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        auto* view = qobject_cast<QTreeView*>(d.ControlWidget(IDC_LIST_ROWS));
        QHeaderView* header = view->header();
        int measured = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (header->sectionSize(column) < 30)
                continue;
            SCOPED_TRACE(column);
            const QRect heading = InkBounds(shot,
                QRect(header->viewport()->mapTo(view->window(), QPoint(header->sectionViewportPosition(column) + 2, 1)),
                    QSize(header->sectionSize(column) - 4, header->height() - 2)));
            const QRect cellRect = view->visualRect(view->model()->index(0, column));
            const QRect cell = InkBounds(shot,
                QRect(view->viewport()->mapTo(view->window(), cellRect.topLeft()), cellRect.size())
                    .adjusted(2, 1, -2, -1));
            if (heading.isEmpty() || cell.isEmpty())
                continue;
            ++measured;
            EXPECT_LE(std::abs(heading.right() - cell.right()), 3);
        }
        EXPECT_GE(measured, 2);
        for (int id : { IDC_LIST_ADD, IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_CUSTOMER_CONTACTS, IDC_CUSTOMER_QUOTES,
                 IDC_CUSTOMER_WORKS, IDC_CUSTOMER_TAX_INVOICES, IDC_CUSTOMER_RECEIPTS, IDC_CUSTOMER_DEAL_INVOICES,
                 IDCANCEL })
            ExpectPicture(d, shot, id);
        ExpectLabelsWhole(d);
        return d.Click(IDCANCEL);
    });
    CCustomerListDlg list;
    list.DoModal();
}

TEST_F(DialogLookTest, CustomerDetailsShowTheirPriceListLabelsWhole)
{
    driver.Answer<CCustomerDlg>([](CCustomerDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        for (int id : { IDC_DETAILS_SAVE, IDC_DETAILS_DELETE, IDCANCEL })
            ExpectPicture(d, shot, id);
        ExpectLabelsWhole(d);
        return d.Click(IDCANCEL);
    });
    CCustomerDlg details;
    details.DoModal();
}

TEST_F(DialogLookTest, ContactDetailsShowTheirTwoPictureOnlyButtons)
{
    driver.Answer<CContactDlg>([](CContactDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        for (int id : { IDC_CONTACT_OPEN_CUSTOMER, IDC_CONTACT_MAIL, IDC_CONTACT_EXPORT, IDC_DETAILS_SAVE })
            ExpectPicture(d, shot, id);
        ExpectLabelsWhole(d);
        return d.Click(IDCANCEL);
    });
    CContactDlg details;
    details.DoModal();
}

// The small buttons of the quote and work forms beside the customer, the quote, the work and the documents, and
// the one that copies the computed cost, show their pictures, as the same buttons of the other forms do.
TEST_F(DialogLookTest, QuoteAndWorkFormsShowThePicturesOfTheirSmallButtons)
{
    driver.Answer<CWorkDlg>([](CWorkDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        for (int id : { IDC_WORK_CUSTOMER_OPEN, IDC_WORK_QUOTE, IDC_WORK_DEAL_OPEN, IDC_WORK_TAX_OPEN,
                 IDC_WORK_RECEIPT_OPEN, IDC_WORK_COPY_COMPUTED })
            ExpectPicture(d, shot, id);
        return d.Click(IDCANCEL);
    });
    CWorkDlg work;
    work.DoModal();
    driver.Answer<CQuoteDlg>([](CQuoteDlg& d) {
        const QImage shot = RenderShown(d.DialogWidget());
        for (int id : { IDC_QUOTE_CUSTOMER_OPEN, IDC_QUOTE_WORK_BUTTON, IDC_QUOTE_COPY_COMPUTED })
            ExpectPicture(d, shot, id);
        return d.Click(IDCANCEL);
    });
    CQuoteDlg quote;
    quote.DoModal();
}

TEST_F(DialogLookTest, MessageBoxAndSettingsDialogShowTheirTextsWhole)
{
    driver.Answer<CMessageDlg>([](CMessageDlg& d) {
        RenderShown(d.DialogWidget());
        ExpectLabelsWhole(d);
        for (int id : { IDOK, IDCANCEL }) {
            auto* button = qobject_cast<QAbstractButton*>(d.ControlWidget(id));
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
        }
        return d.Click(IDOK);
    });
    ShowMessage(
        QStringLiteral("האם למחוק את הלקוח \"משרד עורכי דין כהן, לוי ושות'\" עם כל התעריפונים שלו?"), true, true);

    driver.Answer<CBusinessDetailsDlg>([](CBusinessDetailsDlg& d) {
        RenderShown(d.DialogWidget());
        ExpectLabelsWhole(d);
        return d.Click(IDCANCEL);
    });
    CBusinessDetailsDlg settings;
    settings.DoModal();
}

// Every static of every dialog template holds its text in the dialog's font: a label that needs
// more room than its rectangle shows cut.
TEST_F(DialogLookTest, EveryTemplateLabelHasRoomForItsText)
{
    ResourceTable& table = ResourceTable::Instance();
    int checked = 0;
    for (int id : table.DialogIds()) {
        const DlgTemplate* tpl = table.FindDialog(id);
        if (id > 9000) // dialogs of the platform's own tests
            continue;
        const QFont font = DialogFont(tpl->fontName, tpl->fontSize);
        const QFontMetrics metrics(font);
        const QSize base = DialogBaseUnits(font);
        for (const DlgItemTemplate& item : tpl->items) {
            const QString text = AfxStripMnemonic(item.text);
            if (item.kind != CtlKind::Static || text.isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << "dialog " << id << ": " << text.toStdString());
            const QRect rect = DluToPixels(QRect(item.x, item.y, item.cx, item.cy), base);
            const QRect needed = metrics.boundingRect(QRect(0, 0, rect.width(), 10000), Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), rect.width());
            EXPECT_LE(needed.height(), rect.height());
            ++checked;
        }
    }
    EXPECT_GE(checked, 100);
}

// Every bitmap a dialog's picture button names is a 16 by 16 picture of the program's resources.
TEST_F(DialogLookTest, EveryNamedBitmapIsAPicture)
{
    struct Bitmap {
        int id;
        const char* use;
    };
    const Bitmap bitmaps[] = {
        { IDB_SAVE, "save" },
        { IDB_ADD, "add" },
        { IDB_EDIT, "edit" },
        { IDB_CLOSE, "close and cancel" },
        { 144, "copy the computed cost" },
        { IDB_CUSTOMER_DETAILS, "customer details" },
        { IDB_DELETE, "delete" },
        { IDB_CONTACTS, "contacts" },
        { IDB_QUOTES, "quotes" },
        { IDB_WORKS, "works" },
        { IDB_INVOICES, "documents" },
        { 166, "print" },
        { IDB_MAIL, "mail" },
        { IDB_EXPORT_CONTACT, "copy a contact out" },
        { 211, "help" },
    };
    for (const Bitmap& bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.use);
        const QImage picture(QStringLiteral(":/pictures/%1.png").arg(bitmap.id));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(16, 16));
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += (picture.pixel(x, y) & RGB_MASK) != 0xFF00FF;
        EXPECT_GT(drawn, 30);
        CImageButton button;
        EXPECT_TRUE(button.SetBitmap(bitmap.id, 0xFF00FF));
    }
}
}
