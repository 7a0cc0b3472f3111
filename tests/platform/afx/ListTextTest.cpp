// The texts of list cells and combo entries inside the right-to-left dialog. Each reads in its own
// direction: a Latin name in a cell and in a combo box, a folder and a file name in a column of paths,
// checked on the very text a cell or a box draws, laid out as a right-to-left line lays it out (the
// letters a reader meets from the left). And the layout check of the dialog tests finds a cell and an
// entry that show their text cut, and passes them once their column and box hold them.
#include "platform/afx/ComboBox.h"
#include "platform/afx/ComboBoxWidget.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListItemDelegate.h"
#include "platform/afx/Resources.h"
#include "tests/platform/afx/RightToLeftTest.h"
#include "tests/support/DialogLayout.h"

#include <QApplication>
#include <QDialog>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTreeView>

namespace {
constexpr int IDD_LIST_TEXTS = 9211;
constexpr int IDC_ROWS = 1001;
constexpr int IDC_NAMES = 1002;

const QString kLatinName = QStringLiteral("Global Lingo Inc.");
const QString kHebrewName = QStringLiteral("משרד כהן ושות' בע\"מ.");
const QString kFolder = QStringLiteral("/home/office/לקוחות/26/");
const QString kFileName = QStringLiteral("עבודה 59530.docx");
const QString kReason = QStringLiteral("ספרת הביקורת של מספר העוסק שגויה");
const QString kKind = QStringLiteral("חשבונית מס/קבלה מבוטלת");

// A list of names and files and a combo box of names; the names column as wide as asked.
class CListTextsDlg : public CDialog {
public:
    CListTextsDlg(QStringList names, QStringList files, QStringList entries, int namesWidth = 140)
        : CDialog(IDD_LIST_TEXTS)
        , m_names(std::move(names))
        , m_files(std::move(files))
        , m_entries(std::move(entries))
        , m_namesWidth(namesWidth)
    {
        ResourceTable& table = ResourceTable::Instance();
        if (!table.FindDialog(IDD_LIST_TEXTS))
            table.AddDialog({ IDD_LIST_TEXTS, QStringLiteral("טקסטים"), 300, 140,
                {
                    { IDC_ROWS, CtlKind::ListView, {}, 7, 7, 286, 80, LVS_SINGLESEL | WS_BORDER },
                    { IDC_NAMES, CtlKind::ComboBox, {}, 150, 95, 143, 80, CBS_DROPDOWNLIST | WS_VSCROLL },
                    { IDCANCEL, CtlKind::PushButton, QStringLiteral("סגור"), 7, 120, 50, 14, WS_TABSTOP },
                } });
    }
    CListCtrl m_list;
    CComboBox m_combo;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_ROWS, m_list);
        DDX_Control(pDX, IDC_NAMES, m_combo);
    }
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, QStringLiteral("שם"), LVCFMT_RIGHT, m_namesWidth);
        m_list.InsertColumn(1, QStringLiteral("קובץ"), LVCFMT_RIGHT | LVCFMT_PATHS, 300);
        for (int row = 0; row < m_names.size(); ++row) {
            m_list.InsertItem(row, m_names[row]);
            m_list.SetItemText(row, 1, m_files.value(row));
        }
        for (const QString& entry : m_entries)
            m_combo.AddString(entry);
        m_combo.SetCurSel(int(m_entries.size()) - 1);
        return true;
    }

private:
    QStringList m_names;
    QStringList m_files;
    QStringList m_entries;
    int m_namesWidth;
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

class ListTextTest : public RightToLeftTest {
protected:
    // Runs the dialog and hands it to the check while it is shown.
    void RunShown(CListTextsDlg& dialog, const std::function<void(CListTextsDlg&)>& check)
    {
        driver.Answer<CListTextsDlg>([&](CListTextsDlg& d) {
            check(d);
            return d.Click(IDCANCEL);
        });
        dialog.DoModal();
    }
};
}

TEST_F(ListTextTest, ListCellsDrawTheirTextsInTheirOwnOrder)
{
    CListTextsDlg dialog({ kLatinName, kHebrewName, kLatinName, kLatinName },
        { kFolder, kFileName, kFolder + kFileName, QStringLiteral("C:\\לקוחות\\26\\") }, {});
    RunShown(dialog, [](CListTextsDlg& d) {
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
    });
}

TEST_F(ListTextTest, ComboEntriesDrawTheirTextsInTheirOwnOrder)
{
    CListTextsDlg dialog({}, {}, { kHebrewName, kLatinName });
    RunShown(dialog, [](CListTextsDlg& d) {
        auto* combo = static_cast<ComboBoxWidget*>(d.ControlWidget(IDC_NAMES));
        const QFont font = combo->font();
        const QStringList latin = { QStringLiteral("Global"), QStringLiteral("Inc"), QStringLiteral(".") };
        const QStringList hebrew = { QStringLiteral("."), QStringLiteral("כהן"), QStringLiteral("משרד") };
        EXPECT_EQ(readingOrderFault(combo->DrawnText(), font, latin), QString()) << "the chosen entry in the box";
        EXPECT_EQ(readingOrderFault(combo->DrawnEntryText(1), font, latin), QString()) << "in the dropped list";
        EXPECT_EQ(readingOrderFault(combo->DrawnEntryText(0), font, hebrew), QString()) << "a Hebrew entry";
        EXPECT_EQ(d.m_combo.GetLBText(1), kLatinName) << "the entry itself stays as given";
    });
}

TEST_F(ListTextTest, TheLayoutCheckFindsACutCellAndACutEntryAndPassesWholeOnes)
{
    const QFontMetrics fm(QApplication::font());
    const auto faultsOf = [&](int reasonWidth, int comboWidth) {
        QStringList faults;
        CListTextsDlg dialog({ kReason }, { kFolder }, { QStringLiteral("מס"), kKind }, reasonWidth);
        RunShown(dialog, [&](CListTextsDlg& d) {
            QWidget* combo = d.ControlWidget(IDC_NAMES);
            combo->setGeometry(d.DialogWidget()->width() - comboWidth - 10, combo->y(), comboWidth, combo->height());
            faults = DialogLayoutFaults(d.DialogWidget());
        });
        return faults;
    };
    const QStringList cut = faultsOf(fm.horizontalAdvance(kReason) / 2, fm.horizontalAdvance(kKind) / 2);
    ASSERT_EQ(cut.size(), 2) << cut.join(u'\n').toStdString();
    EXPECT_TRUE(cut[0].contains(QStringLiteral("0, 0 \"שם\": ") + kReason)) << cut[0].toStdString();
    EXPECT_TRUE(cut[1].contains(QStringLiteral("entry 1: ") + kKind)) << cut[1].toStdString();

    const QStringList whole = faultsOf(fm.horizontalAdvance(kReason) + 40, fm.horizontalAdvance(kKind) + 80);
    EXPECT_TRUE(whole.isEmpty()) << whole.join(u'\n').toStdString();
}
