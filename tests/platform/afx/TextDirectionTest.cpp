// Texts that read in their own direction inside the right-to-left dialog: a Latin name in a list cell and
// in a combo box, a folder and a file name in a column of paths. Checked on the very text a cell or a box
// draws, laid out as a right-to-left line lays it out: the letters a reader meets from the left.
#include "platform/afx/ComboBox.h"
#include "platform/afx/ComboBoxWidget.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListItemDelegate.h"
#include "platform/afx/Resources.h"
#include "tests/support/VaroxFixture.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTreeView>

namespace {
constexpr int IDD_DIRECTIONS = 9211;
constexpr int IDC_ROWS = 1001;
constexpr int IDC_NAMES = 1002;

const QString kLatinName = QStringLiteral("Global Lingo Inc.");
const QString kHebrewName = QStringLiteral("משרד כהן ושות' בע\"מ.");
const QString kFolder = QStringLiteral("/home/office/לקוחות/26/");
const QString kFileName = QStringLiteral("עבודה 59530.docx");

class CDirectionsDlg : public CDialog {
public:
    CDirectionsDlg()
        : CDialog(IDD_DIRECTIONS)
    {
        ResourceTable& table = ResourceTable::Instance();
        if (!table.FindDialog(IDD_DIRECTIONS))
            table.AddDialog({ IDD_DIRECTIONS, QStringLiteral("כיוונים"), 300, 140,
                {
                    { IDC_ROWS, CtlKind::ListView, {}, 7, 7, 286, 80, LVS_SINGLESEL | WS_BORDER },
                    { IDC_NAMES, CtlKind::ComboBox, {}, 150, 95, 143, 80, CBS_DROPDOWNLIST | WS_VSCROLL },
                    { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 120, 50, 14, WS_TABSTOP },
                } });
    }
    CListCtrl m_list;
    CComboBox m_names;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_ROWS, m_list);
        DDX_Control(pDX, IDC_NAMES, m_names);
    }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, QStringLiteral("שם"), LVCFMT_RIGHT, 140);
        m_list.InsertColumn(1, QStringLiteral("קובץ"), LVCFMT_RIGHT | LVCFMT_PATHS, 300);
        const QStringList names = { kLatinName, kHebrewName, kLatinName, kLatinName };
        const QStringList files = { kFolder, kFileName, kFolder + kFileName, QStringLiteral("C:\\לקוחות\\26\\") };
        for (int row = 0; row < names.size(); ++row) {
            m_list.InsertItem(row, names[row]);
            m_list.SetItemText(row, 1, files[row]);
        }
        m_names.AddString(kHebrewName);
        m_names.AddString(kLatinName);
        m_names.SetCurSel(1);
        return true;
    }
};

// The horizontal middle of each character of the text as a right-to-left line of that font lays it out
// (-1 for a character that draws nothing).
QList<qreal> characterMiddles(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    QList<qreal> middles;
    for (int i = 0; i < text.size(); ++i) {
        const QList<QGlyphRun> glyphs = line.glyphRuns(i, 1);
        middles << (glyphs.isEmpty() ? qreal(-1) : glyphs.first().boundingRect().center().x());
    }
    return middles;
}

// Empty when the pieces stand from left to right in the order given, each found in the drawn text;
// else what a reader meets instead.
QString readingOrderFault(const QString& drawn, const QFont& font, const QStringList& leftToRight)
{
    const QList<qreal> middles = characterMiddles(drawn, font);
    qreal previous = -1e9;
    QString previousPiece;
    for (const QString& piece : leftToRight) {
        const qsizetype at = drawn.indexOf(piece);
        if (at < 0)
            return QStringLiteral("\"%1\" is not drawn").arg(piece);
        const qreal x = middles[at];
        if (x <= previous)
            return QStringLiteral("\"%1\" stands left of \"%2\"").arg(piece, previousPiece);
        previous = x;
        previousPiece = piece;
    }
    return {};
}

class TextDirectionTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        VaroxTest::TearDown();
    }
};
}

TEST_F(TextDirectionTest, ListCellsDrawTheirTextsInTheirOwnOrder)
{
    driver.Answer<CDirectionsDlg>([](CDirectionsDlg& d) {
        QTreeView* view = d.m_list.view();
        const QFont font = view->font();
        struct Case {
            int row, column;
            QStringList leftToRight; // as a reader meets the pieces on the screen
        };
        // A Hebrew text reads from the right: its last word and full stop stand at the left.
        const Case cases[] = {
            { 0, 0, { QStringLiteral("Global"), QStringLiteral("Lingo"), QStringLiteral("Inc"), QStringLiteral(".") } },
            { 1, 0, { QStringLiteral("."), QStringLiteral("ושות"), QStringLiteral("כהן"), QStringLiteral("משרד") } },
            { 0, 1,
                { QStringLiteral("home"), QStringLiteral("office"), QStringLiteral("לקוחות"), QStringLiteral("26") } },
            { 1, 1, { QStringLiteral("ה"), QStringLiteral("59530"), QStringLiteral(".docx") } },
            { 2, 1,
                { QStringLiteral("home"), QStringLiteral("office"), QStringLiteral("לקוחות"), QStringLiteral("26"),
                    QStringLiteral("עבודה"), QStringLiteral("59530"), QStringLiteral(".docx") } },
            { 3, 1, { QStringLiteral("C:"), QStringLiteral("לקוחות"), QStringLiteral("26") } },
        };
        for (const Case& c : cases) {
            const QModelIndex index = view->model()->index(c.row, c.column);
            SCOPED_TRACE(index.data().toString().toStdString());
            const QString drawn = ListItemDelegate::DrawnText(index, QFontMetrics(font), 10000);
            EXPECT_EQ(IsolatedText::Stripped(drawn), index.data().toString()) << "the text itself is drawn whole";
            EXPECT_EQ(readingOrderFault(drawn, font, c.leftToRight), QString());
        }
        return d.Click(IDCANCEL);
    });
    CDirectionsDlg dialog;
    dialog.DoModal();
}

TEST_F(TextDirectionTest, ComboEntriesDrawTheirTextsInTheirOwnOrder)
{
    driver.Answer<CDirectionsDlg>([](CDirectionsDlg& d) {
        auto* combo = static_cast<ComboBoxWidget*>(d.ControlWidget(IDC_NAMES));
        const QFont font = combo->font();
        const QStringList latin = { QStringLiteral("Global"), QStringLiteral("Inc"), QStringLiteral(".") };
        const QStringList hebrew = { QStringLiteral("."), QStringLiteral("כהן"), QStringLiteral("משרד") };
        EXPECT_EQ(readingOrderFault(combo->DrawnText(), font, latin), QString()) << "the chosen entry in the box";
        EXPECT_EQ(readingOrderFault(combo->DrawnEntryText(1), font, latin), QString()) << "in the dropped list";
        EXPECT_EQ(readingOrderFault(combo->DrawnEntryText(0), font, hebrew), QString()) << "a Hebrew entry";
        EXPECT_EQ(d.m_names.GetLBText(1), kLatinName) << "the entry itself stays as given";
        return d.Click(IDCANCEL);
    });
    CDirectionsDlg dialog;
    dialog.DoModal();
}
