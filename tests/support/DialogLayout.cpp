/*
 * Measures widgets with the fonts and style metrics they draw with, and describes each misplaced,
 * overlapping or cut one in a line of text. DialogLayoutFaults gathers the dialog's shown controls
 * once, compares their places with one another, then passes each through the caption, heading and
 * text checks, which append to one shared list. These checks skip a widget of a kind they do not
 * know. The lists become test failures just in the Expect functions, so a test can also call the
 * measuring functions directly and examine what they return.
 */
#include "tests/support/DialogLayout.h"

#include "common/ImageButton.h"
#include "common/MenuButton.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Resources.h"
#include "platform/afx/Wnd.h"
#include "tests/support/Ink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextLayout>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Buttons and group boxes lose their mnemonic marker, which is not drawn as a character and would
// make the caption measure too wide. A label's text is taken as it stands. Other widgets give an
// empty text, which checkCaption takes as nothing to measure.
QString captionOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return AfxStripMnemonic(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return AfxStripMnemonic(group->title());
    return {};
}

// A control as a fault names it: its kind, its id and its caption.
QString describe(const QWidget* widget)
{
    // A widget without the afxId property is named with the id 0.
    QString text = QStringLiteral("%1 %2").arg(
        QString::fromLatin1(widget->metaObject()->className()), QString::number(widget->property("afxId").toInt()));
    if (const QString caption = captionOf(widget); !caption.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(caption);
    return text;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls the user sees: the dialog's own child widgets that are shown and have a size.
QList<QWidget*> shownControls(QWidget* dialog)
{
    QList<QWidget*> controls;
    // isVisibleTo asks whether the control would show with the dialog, so a control is not dropped
    // merely because the dialog itself is hidden. Children of children are left out: their
    // geometry is in their own parent's coordinates and could not be compared with the others.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(dialog) && !child->geometry().isEmpty())
            controls.append(child);
    return controls;
}

// A frame (a group box, a tab control) holds controls: the part of it they may stand on, in the dialog's
// coordinates, and the strip they must keep clear of (its title, its tabs).
struct FrameArea {
    QRect inside;
    QRect title;
};

// Nothing for a widget that is no frame; holds then answers false for it, and an overlap with it
// counts as a fault.
std::optional<FrameArea> frameArea(const QWidget* widget)
{
    const QRect g = widget->geometry();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        // As the group box draws itself: a two-pixel line through the middle of the title's line, the
        // title at the reading start of the top edge.
        const QFontMetrics fm(group->font());
        // With a font 16 high the line runs 8 below the top edge, so the inside starts at 8 + 2 =
        // 10.
        const int line = fm.height() / 2;
        const QString title = AfxStripMnemonic(group->title());
        QRect titleRect;
        if (!title.isEmpty()) {
            const int indent = fm.averageCharWidth();
            // The width is capped so that one indent stays free at each end. In a frame 200 wide
            // with an indent of 6, a title of 50 takes 56 pixels: from 6 when read from the left,
            // from 200 - 6 - 56 = 138 when read from the right.
            const int width = std::min(fm.horizontalAdvance(title) + indent, g.width() - 2 * indent);
            const int x = group->isRightToLeft() ? g.width() - indent - width : indent;
            titleRect = QRect(g.x() + x, g.y(), width, fm.height());
        }
        return FrameArea { g.adjusted(2, line + 2, -2, -2), titleRect };
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        // Without tabs there is no tab to measure, so the size hint stands in for the strip's
        // height.
        const int strip = tabs->count() > 0 ? tabs->tabRect(0).height() : tabs->sizeHint().height();
        // A tab bar counts as a frame only when it is higher than its tabs: at 200 high with tabs
        // of 24, the lower 176 may hold controls. A bar just as high as its tabs holds nothing.
        if (g.height() > strip)
            return FrameArea { g.adjusted(0, strip, 0, 0), QRect(g.topLeft(), QSize(g.width(), strip)) };
    }
    return std::nullopt;
}

bool holds(const QWidget* frame, const QWidget* control)
{
    const std::optional<FrameArea> area = frameArea(frame);
    const QRect r = control->geometry();
    // The title's lower half reaches into the inside area, hence the second test: a control may
    // stand beside the title there, but not on it.
    return area && area->inside.contains(r) && !area->title.intersects(r);
}

// A control that paints its own background may head a group box without a title: it stands on the frame's
// top line, inside its width, and hides the line behind it.
bool heads(const QWidget* frame, const QWidget* control)
{
    // A control that does not fill its background would let the frame's line run through it, and
    // in a group box with a title it could cover that title. Neither may head the frame.
    const auto* group = qobject_cast<const QGroupBox*>(frame);
    if (!group || !group->title().isEmpty() || !control->autoFillBackground())
        return false;
    const QRect g = group->geometry();
    const QRect r = control->geometry();
    const int line = g.top() + QFontMetrics(group->font()).height() / 2;
    return r.top() <= line && r.bottom() > line && r.left() > g.left() && r.right() < g.right();
}

void checkPlaces(QWidget* dialog, const QList<QWidget*>& controls, QStringList& faults)
{
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* a = controls[i];
        if (!dialog->rect().contains(a->geometry()))
            faults << QStringLiteral("%1 %2 stands outside the dialog %3")
                          .arg(describe(a), rectText(a->geometry()), rectText(dialog->rect()));
        // Starting at i + 1 meets each pair once, so one overlap gives one fault. The frame may be
        // either of the two, which is why holds and heads are asked both ways round.
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* b = controls[j];
            if (!a->geometry().intersects(b->geometry()) || holds(a, b) || holds(b, a) || heads(a, b) || heads(b, a))
                continue;
            faults << QStringLiteral("%1 %2 overlaps %3 %4")
                          .arg(describe(a), rectText(a->geometry()), describe(b), rectText(b->geometry()));
        }
    }
}

// How wide the caption of a button may be: the caption area an owner-drawn button draws in, the contents
// of a plain push button, what the indicator leaves of a check box or a radio button. Nothing for a
// picture button that draws no caption.
std::optional<int> captionRoom(QAbstractButton* button, bool& shrinks)
{
    // Set on every path, so the caller never reads a value left from another button.
    shrinks = false;
    if (const CImageButton* image = CImageButton::FromButton(button)) {
        if (!(image->m_nFlags & CImageButton::ShowCaption))
            return std::nullopt;
        // GetCaptionRect gets a copy of the font that it may change. A copy that differs
        // afterwards means the caption is drawn in another font than the button's own, which
        // checkCaption reports even when the width suffices.
        QFont font = button->font();
        const int room = image->GetCaptionRect(button->text(), font).width();
        shrinks = font != button->font();
        return room;
    }
    if (const CMenuButton* menu = CMenuButton::FromButton(button))
        return menu->GetCaptionRect().width();
    QStyle* style = button->style();
    if (qobject_cast<QCheckBox*>(button))
        return button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
            - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    if (qobject_cast<QRadioButton*>(button))
        return button->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
            - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    // The remaining buttons are measured as plain push buttons: the style tells what its frame and
    // margins leave for the contents.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

void checkCaption(QWidget* widget, QStringList& faults)
{
    const QString caption = captionOf(widget);
    if (caption.isEmpty())
        return;
    const QFontMetrics fm(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The width is the label's own and the height practically unlimited, so a wrapped text
        // grows downwards as far as it needs. A text of three lines of 16 needs 48 and is a fault
        // in a label 32 high. Without word wrap a long text shows up as too wide instead.
        const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, caption);
        if (needed.width() > room.width() || needed.height() > room.height())
            faults << QStringLiteral("%1 needs %2x%3 and has %4x%5")
                          .arg(describe(widget))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height());
        return;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        // This is the same limit as in frameArea: the title with its indent, and one more indent
        // at each end. A caption of 60 with an average character of 6 needs 60 + 18 = 78.
        const int needed = fm.horizontalAdvance(caption) + 3 * fm.averageCharWidth();
        if (needed > group->width())
            faults << QStringLiteral("%1 needs %2 and has %3").arg(describe(widget)).arg(needed).arg(group->width());
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        bool shrinks = false;
        const std::optional<int> room = captionRoom(button, shrinks);
        // A picture button without a caption may still have a text set, but none of it is drawn,
        // so there is nothing to cut.
        if (!room)
            return;
        const int needed = fm.horizontalAdvance(caption);
        if (shrinks || needed > *room)
            faults << QStringLiteral("%1 needs %2 and has %3%4")
                          .arg(describe(widget))
                          .arg(needed)
                          .arg(*room)
                          .arg(shrinks ? QStringLiteral(" (its caption is drawn smaller)") : QString());
        // Measured apart from the width, so one button can give two faults.
        if (fm.height() > button->height())
            faults << QStringLiteral("%1 is lower than its caption").arg(describe(widget));
    }
}

// A heading shows whole when its column holds its text and the header's margins on both sides.
void checkHeadings(QWidget* widget, QStringList& faults)
{
    auto* view = qobject_cast<QTreeView*>(widget);
    // A view without a model has no headings to ask for, and a hidden header shows none.
    if (!view || view->header()->isHidden() || !view->model())
        return;
    QHeaderView* header = view->header();
    const QFontMetrics fm(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
        const int width = header->sectionSize(column);
        // A column of no width is hidden on purpose and would otherwise always count as cut.
        if (heading.isEmpty() || header->isSectionHidden(column) || width == 0)
            continue;
        // With a margin of 4, a heading of 52 needs 52 + 8 = 60; a column of exactly 60 passes.
        const int needed = fm.horizontalAdvance(heading) + 2 * margin;
        if (width < needed)
            faults << QStringLiteral("%1: column %2 \"%3\" is %4 wide and needs %5")
                          .arg(describe(widget))
                          .arg(column)
                          .arg(heading)
                          .arg(width)
                          .arg(needed);
    }
}

// The cells a list shows and the entries a combo box offers show their texts whole.
void checkTexts(QWidget* widget, const FreeText& freeText, QStringList& faults)
{
    QStringList cut;
    // A list is passed on with its free headings, since just some of its columns may be free. A
    // combo box holds one kind of text, so its id exempts it as a whole.
    if (auto* list = qobject_cast<QTreeView*>(widget); list && list->model())
        cut = CutCells(list, freeText.headings);
    else if (auto* combo = qobject_cast<QComboBox*>(widget);
             combo && !freeText.combos.contains(combo->property("afxId").toInt()))
        cut = CutComboEntries(combo);
    for (const QString& text : cut)
        faults << QStringLiteral("%1 cuts %2").arg(describe(widget), text);
}
}

QStringList DialogLayoutFaults(QWidget* dialog, const FreeText& freeText)
{
    QStringList faults;
    const QList<QWidget*> controls = shownControls(dialog);
    // The places need the whole list of controls at once, so they are checked before the loop that
    // takes one control at a time.
    checkPlaces(dialog, controls, faults);
    for (QWidget* control : controls) {
        checkCaption(control, faults);
        checkHeadings(control, faults);
        checkTexts(control, freeText, faults);
    }
    return faults;
}

QStringList CutCells(QTreeView* list, const QStringList& freeTextHeadings)
{
    QStringList cut;
    const QFontMetrics fm(list->font());
    // The margin is taken off both sides: with a focus margin of 2 it is 3, and a column 100 wide
    // has room for 94.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QAbstractItemModel* model = list->model();
    // The rows a user sees without scrolling: all of them, up to a screenful below the viewport's height.
    const int shownRows = std::min(model->rowCount(), 1 + list->viewport()->height() / std::max(1, fm.height()));
    // A viewport 200 high with a font of 16 gives at most 1 + 200 / 16 = 13 rows, the extra one
    // for a row partly in view. Only top-level rows are visited, because the indexes are made
    // without a parent.
    for (int row = 0; row < shownRows; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const int room = list->visualRect(index).width() - 2 * margin;
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            // Columns are judged by their heading in the model, so the free headings must match it
            // exactly.
            const bool shown = !list->isColumnHidden(column) && list->header()->sectionSize(column) > 0
                && !freeTextHeadings.contains(heading);
            if (!text.isEmpty() && shown && fm.horizontalAdvance(text) > room)
                cut << QStringLiteral("%1, %2 \"%3\": %4 (%5 wide, room for %6)")
                           .arg(row)
                           .arg(column)
                           .arg(heading)
                           .arg(text)
                           .arg(fm.horizontalAdvance(text))
                           .arg(room);
        }
    }
    return cut;
}

QStringList CutComboEntries(QComboBox* combo)
{
    QStringList cut;
    QStyleOptionComboBox option;
    // initFrom copies what any widget has, such as its rectangle, state and direction. Whether the
    // box is editable is not part of that and is set by hand, since a style may place the edit
    // field differently for it.
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // As the box draws its chosen entry: in its edit field, less a pixel on each side.
    const int room
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    const QFontMetrics fm(combo->font());
    // Every entry is measured, not just the current one, as the user may choose any of them.
    for (int i = 0; i < combo->count(); ++i)
        if (const QString text = combo->itemText(i); fm.horizontalAdvance(text) > room)
            cut << QStringLiteral("entry %1: %2 (%3 wide, room for %4)")
                       .arg(i)
                       .arg(text)
                       .arg(fm.horizontalAdvance(text))
                       .arg(room);
    return cut;
}

QStringList ReadingOrderFaults(const QLabel* label, const QStringList& parts, Qt::LayoutDirection reading)
{
    // As the label draws its text: in its font, in its own direction, on one line.
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option(label->alignment());
    option.setTextDirection(label->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the text does not wrap; a second line would not be laid out, and its parts
    // would have no glyphs. An alignment within this width shifts the parts together and leaves
    // their order alone.
    line.setLineWidth(100000);
    layout.endLayout();

    QStringList faults;
    // Used in the messages alone. The search below runs on the full text, because the layout
    // counts its positions in that one.
    const QString shown = IsolatedText::Stripped(text);
    // Each search starts behind the part found before, so a part given twice must also stand in
    // the text twice.
    qsizetype from = 0;
    std::optional<qreal> previous;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qsizetype at = text.indexOf(parts[i], from);
        if (at < 0) {
            faults << QStringLiteral("\"%1\" is not in \"%2\" after \"%3\"")
                          .arg(parts[i], shown, i > 0 ? parts[i - 1] : QString());
            continue;
        }
        from = at + parts[i].size();
        QRectF box;
        // A part can be split into several glyph runs, for instance where the font or the
        // direction changes, so their boxes are united.
        for (const QGlyphRun& run : line.glyphRuns(int(at), int(parts[i].size())))
            box |= run.boundingRect();
        const qreal middle = box.center().x();
        // Middles at 20 and then 55 are in order from the left and a fault from the right. Equal
        // middles are a fault in both directions, as neither part then follows the other.
        if (previous && (reading == Qt::RightToLeft ? middle >= *previous : middle <= *previous))
            faults << QStringLiteral("\"%1\" does not read after \"%2\" in \"%3\" (%4)")
                          .arg(parts[i], parts[i - 1], shown,
                              reading == Qt::RightToLeft ? QStringLiteral("right to left")
                                                         : QStringLiteral("left to right"));
        previous = middle;
    }
    return faults;
}

QStringList PagePlacementFaults(const QList<QWidget*>& pages)
{
    QStringList faults;
    if (pages.isEmpty())
        return faults;
    // Positions are relative to each page's parent, so the comparison is meaningful for pages that
    // share one area.
    const QPoint first = pages.first()->pos();
    for (int i = 0; i < pages.size(); ++i) {
        const QWidget* page = pages[i];
        // A page without a parent has no area to leave and is only compared with the first page's
        // position.
        if (page->parentWidget() && !page->parentWidget()->rect().contains(page->geometry()))
            faults << QStringLiteral("page %1 %2 stands outside its area %3")
                          .arg(i + 1)
                          .arg(rectText(page->geometry()), rectText(page->parentWidget()->rect()));
        if (page->pos() != first)
            faults << QStringLiteral("page %1 stands at (%2,%3), the first page at (%4,%5)")
                          .arg(i + 1)
                          .arg(page->x())
                          .arg(page->y())
                          .arg(first.x())
                          .arg(first.y());
    }
    return faults;
}

QString SaveDialogPicture(QWidget* dialog, const QString& program, const QString& name)
{
    QString root = qEnvironmentVariable("VAROX_DIALOG_PICTURES");
    // A variable that is set but empty counts as not set, so the pictures do not land in the
    // working folder.
    if (root.isEmpty())
        root = QStringLiteral(VAROX_DIALOG_PICTURES_DIR);
    const QDir folder(QDir(root).filePath(program));
    // mkpath also succeeds when the folder is already there, so later pictures go into the same
    // one.
    if (!QDir().mkpath(folder.path()))
        return {};
    QString file = name;
    // A slash would name a subfolder that was not created: "a/b" is written as "a-b.png".
    file.replace(u'/', u'-');
    const QString path = folder.filePath(file + QStringLiteral(".png"));
    return RenderShown(dialog).save(path, "PNG") ? path : QString();
}

void ExpectLaidOut(CDialog& dialog, const QString& program, const QString& name, const FreeText& freeText)
{
    // Adds the dialog's name to each failure below, which matters when one test goes through many
    // dialogs.
    SCOPED_TRACE(name.toStdString());
    // The picture is written before the layout is judged, and EXPECT does not stop the test, so a
    // faulty dialog has its picture too and a failed picture does not hide the faults.
    EXPECT_FALSE(SaveDialogPicture(dialog.DialogWidget(), program, name).isEmpty()) << "no picture written";
    const QStringList faults = DialogLayoutFaults(dialog.DialogWidget(), freeText);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

void ExpectEveryTemplateSeen(const QSet<int>& seen)
{
    QStringList unseen;
    // Runs over the registered templates, not over the ids seen, so an id in seen that is not
    // registered goes unnoticed.
    for (int id : ResourceTable::Instance().DialogIds())
        if (!seen.contains(id))
            unseen << QString::number(id);
    EXPECT_TRUE(unseen.isEmpty()) << "templates no dialog showed: " << unseen.join(u", ").toStdString();
}
