/*
 * Builds a dialog window from a template, turns what happens to its controls into notifications,
 * and runs it modally or embeds it in a parent widget. build makes the window and its controls,
 * marks the dialog as running and then calls OnInitDialog; teardown detaches the wrappers and
 * deletes the window. Qt signals, focus losses, Enter, Escape and the functions that act as the
 * user meet in Notify, which hands them to Dispatch. Notify drops whatever comes before m_running
 * is set or after m_ended is, so making the controls is silent and an ended dialog gets no more
 * calls. EndDialog only records the result and closes the window; the controls live on until
 * teardown.
 */
#include "platform/afx/Dialog.h"

#include "platform/afx/ComboBoxWidget.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/DialogUnits.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/ListModel.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/OneLineText.h"
#include "platform/afx/Resources.h"
#include "platform/afx/UiLanguage.h"
#include "platform/afx/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <QTreeView>
#include <algorithm>
#include <cxxabi.h>
#include <qdrawutil.h>

// The dialog's window: routes Enter to the dialog's push buttons and Escape and the close box to
// its cancel handling, and reports a control losing the focus (EN_KILLFOCUS) and the mouse button of
// a header click.
class CDialog::Widget : public QDialog {
public:
    explicit Widget(CDialog* owner)
        : m_owner(owner)
    {
    }

    // QDialog calls this for Escape. The base version is left out, so the window stays open unless
    // the handling of IDCANCEL ends the dialog.
    void reject() override { m_owner->escape(); }

    // The Enter of the numeric keypad carries KeypadModifier, so that one is masked out before the
    // test. With Shift, Ctrl or Alt held the key does not count as Enter.
    static bool isEnter(const QEvent* event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A dialog inside another window (a page in its sheet) leaves Enter and Escape to that window.
        if (m_child) {
            // Qt offers an ignored key event to the parent widget, so it climbs to the enclosing
            // window.
            event->ignore();
            return;
        }
        // Enter is taken before QDialog sees it, because QDialog would look for a default button
        // by itself and pass by the rules in enter().
        if (isEnter(event)) {
            m_owner->enter();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Ignored first, so that Qt does not close the window on its own; if the cancel handling
        // ends the dialog, EndDialog closes it.
        event->ignore();
        m_owner->escape();
    }

    // Watches the edits, the combo boxes and the header viewports of list views, as installed by
    // connectControl. Only an Enter meant for the dialog is swallowed; focus and mouse events are
    // noted and still reach their widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A multi-line edit without ES_WANTRETURN leaves Enter to the dialog.
        if (isEnter(event) && watched->property("afxEnterToDialog").toBool()) {
            // In a page the key goes to the top-level window, whose own keyPressEvent then
            // decides, just as for an Enter that climbs there by itself.
            if (m_child)
                QCoreApplication::sendEvent(window(), event);
            else
                m_owner->enter();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const int id = watched->property("afxId").toInt();
            // A watched object without this property, such as a header viewport, gives 0 here and
            // sends nothing.
            const int code = watched->property("afxKillFocus").toInt();
            if (code != 0)
                m_owner->Notify({ code, id });
        } else if (event->type() == QEvent::MouseButtonPress) {
            // The press comes before the header reports its click, so the button is kept for the
            // sectionClicked handler. Whatever is not the left button counts as the right one.
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_lastButton = mouse->button() == Qt::LeftButton ? AFX_LEFT_BUTTON : AFX_RIGHT_BUTTON;
        }
        return QDialog::eventFilter(watched, event);
    }

    int m_lastButton = AFX_LEFT_BUTTON;
    QHash<int, QList<int>> m_radioGroups;
    // Set by build when the dialog has a parent widget; Enter and Escape then belong to the
    // enclosing window.
    bool m_child = false;

private:
    // Not owned. The dialog holds this window in m_dialog and deletes it in teardown.
    CDialog* m_owner;
};

namespace {
// A group box drawn as Windows draws one: the frame line runs through the middle of the title, which
// stands at the reading start of the top edge; nothing is drawn inside, so the controls placed in
// the frame show through.
class GroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics fm(font());
        // The frame starts half a text line down, so its top edge meets the middle of the title:
        // with a font height of 16 the line is at y = 8 and the title covers 0 to 16.
        const QRect frame = rect().adjusted(0, fm.height() / 2, 0, 0);
        qDrawShadeRect(&painter, frame, palette(), true, 1);
        const QString text = title();
        if (text.isEmpty())
            return;
        const int indent = fm.averageCharWidth();
        // One average character is added to the text, half of it on each side, and an indent stays
        // free at both ends. With an indent of 6, a text of 80 and a box of 200, the width is
        // min(86, 188) = 86, and x is 200 - 6 - 86 = 108 right to left or 6 left to right.
        const int width = std::min(fm.horizontalAdvance(text) + indent, this->width() - 2 * indent);
        const int x = isRightToLeft() ? this->width() - indent - width : indent;
        const QRect titleRect(x, 0, width, fm.height());
        // Painted over the frame line that was just drawn, so that the line breaks at the title.
        painter.fillRect(titleRect, palette().window());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
};

// The date control's calendar speaks the interface's language: its month and day names, the week
// from Sunday, read from the right; Sunday is a working day, so only Saturday is painted as a rest day.
void setUpCalendar(QCalendarWidget* calendar)
{
    if (!calendar)
        return;
    const QLocale locale = AfxUiLocale();
    calendar->setLocale(locale);
    calendar->setLayoutDirection(Qt::RightToLeft);
    calendar->setFirstDayOfWeek(Qt::Sunday);
    QTextCharFormat restDay;
    restDay.setForeground(Qt::red);
    // Qt numbers the days from Monday = 1 to Sunday = 7. The empty format given to the other days
    // matters for Sunday, which QCalendarWidget paints red by default.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), day == Qt::Saturday ? restDay : QTextCharFormat());
}

// Gives the readable name of a type, or its raw name when demangling fails.
QString demangledName(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(type.name());
    // __cxa_demangle allocates the name with malloc, so it must go back through free; after a
    // failure the pointer is null, which free accepts.
    std::free(name);
    return result;
}

// Makes the widget for one template item and applies the styles of its kind. Place, enabled and
// hidden state, radio grouping and signals are left to buildControls and connectControl. The
// parent owns the widget.
QWidget* createWidget(const DlgItemTemplate& item, QWidget* parent)
{
    const QString text = item.text;
    switch (item.kind) {
    case CtlKind::Static: {
        // A static shows its text as plain text, never as markup; one that shows stored text (SS_NOPREFIX)
        // shows its '&' as well.
        const bool noPrefix = item.style & SS_NOPREFIX;
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setProperty(kNoPrefixProperty, noPrefix);
        label->setText(noPrefix ? text : AfxStripMnemonic(text));
        label->setWordWrap(true);
        Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
        if (item.style & SS_CENTER)
            align = Qt::AlignTop | Qt::AlignHCenter;
        else if (item.style & SS_RIGHT)
            align = Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute; // right whatever the direction
        // SS_LEFT stays Qt::AlignLeft: in the right-to-left dialog that is the reading start, the right.
        label->setAlignment(align);
        if (item.style & SS_SUNKEN)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case CtlKind::Picture: {
        auto* label = new QLabel(parent);
        // The item's text becomes the object name and is not shown; the label starts empty.
        label->setObjectName(text);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    case CtlKind::Edit: {
        // Edits stand right-aligned, as a Hebrew form reads, whatever they hold (digits, an address, an
        // empty field); each text keeps its own direction.
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
        if (item.style & ES_MULTILINE) {
            auto* edit = new QPlainTextEdit(parent);
            QTextOption paragraphs = edit->document()->defaultTextOption();
            paragraphs.setAlignment(right);
            paragraphs.setTextDirection(Qt::LayoutDirectionAuto);
            edit->document()->setDefaultTextOption(paragraphs);
            edit->setPlainText(text);
            edit->setReadOnly(item.style & ES_READONLY);
            // Otherwise Tab would put a tab character into the text and the user could not leave
            // the edit with it.
            edit->setTabChangesFocus(true);
            // Read by the window's eventFilter. Without it the edit would take Enter as a new
            // line.
            edit->setProperty("afxEnterToDialog", !(item.style & ES_WANTRETURN));
            return edit;
        }
        auto* edit = new QLineEdit(text, parent);
        AfxKeepOnOneLine(edit);
        edit->setAlignment(right);
        edit->setReadOnly(item.style & ES_READONLY);
        if (item.style & ES_PASSWORD)
            edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case CtlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(item.style & BS_DEFPUSHBUTTON);
        // Push buttons in a QDialog are auto-default unless told otherwise, and would take the
        // default mark on focus by Qt's rules. showDefaultAtFocus moves the mark here instead.
        button->setAutoDefault(false);
        return button;
    }
    case CtlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        // As a Windows check box paints its own background: one that heads a group box hides the frame
        // line behind it instead of being struck through.
        box->setAutoFillBackground(true);
        return box;
    }
    case CtlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        // All radio buttons have the dialog as parent, so auto-exclusion would make them one
        // single group. The QButtonGroups made in buildControls keep the template's groups apart.
        radio->setAutoExclusive(false);
        radio->setAutoFillBackground(true);
        return radio;
    }
    case CtlKind::GroupBox:
        return new GroupFrame(AfxStripMnemonic(text), parent);
    case CtlKind::ComboBox: {
        auto* combo = new ComboBoxWidget(parent);
        // The two styles share a bit: in the Windows values CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST
        // is 3. The style is therefore masked with 3 and compared, so 2 gives an editable box and
        // 3 does not.
        combo->setEditable((item.style & CBS_DROPDOWNLIST) == CBS_DROPDOWN);
        combo->setInsertPolicy(QComboBox::NoInsert); // Enter in its edit is the dialog's, as on Windows
        combo->setProperty("afxSorted", bool(item.style & CBS_SORT));
        return combo;
    }
    case CtlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(item.style & LBS_SORT);
        list->setSelectionMode(
            item.style & LBS_MULTIPLESEL ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        return list;
    }
    case CtlKind::ListView: {
        QTreeView* view = AfxCreateListView(parent, item.style & LVS_SINGLESEL);
        // A header that is not clickable emits no sectionClicked, so the user cannot cause
        // LVN_COLUMNCLICK in such a list.
        view->header()->setSectionsClickable(!(item.style & LVS_NOSORTHEADER));
        return view;
    }
    case CtlKind::DateTime: {
        QDateEdit* edit = AfxCreateDatePicker(parent);
        // Set left to right before the format, or a right-to-left dialog shows yyyy/MM/dd.
        edit->setLayoutDirection(Qt::LeftToRight);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setLocale(AfxUiLocale());
        // Must come before calendarWidget() below, which gives null while the popup is off;
        // setUpCalendar would then do nothing.
        edit->setCalendarPopup(true);
        edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        setUpCalendar(edit->calendarWidget());
        // The box has to exist by the time connectControl runs, since that is where its toggled
        // signal is connected.
        if (item.style & DTS_SHOWNONE)
            AfxAddNoDateBox(edit);
        return edit;
    }
    case CtlKind::Tab:
        return new QTabBar(parent);
    case CtlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case CtlKind::Custom:
        return new QWidget(parent);
    }
    return new QWidget(parent);
}

}

CDialog::CDialog(int templateId)
    : m_nIDTemplate(templateId)
{
}

// Does nothing more if DoModal or DestroyWindow has already torn the window down. On a dialog
// still running, OnDestroy is called from here, when the derived part is already gone, so a
// derived override is not reached.
CDialog::~CDialog()
{
    teardown();
}

QString CDialog::DescribeForLog() const
{
    const QString name = demangledName(typeid(*this));
    // Drops the namespace or outer class: in "ns::CFoo" the last colon is at 3, so the name from 4
    // on is "CFoo". Without a colon lastIndexOf gives -1 and the whole name stays.
    return name.mid(name.lastIndexOf(u':') + 1);
}

const DlgTemplate* CDialog::GetDialogTemplate() const
{
    return ResourceTable::Instance().FindDialog(m_nIDTemplate);
}

// Returns false only when the template is missing. True does not mean that the dialog is still
// open, as OnInitDialog may have ended it, so DoModal tests m_ended afterwards.
bool CDialog::build(QWidget* parent)
{
    const DlgTemplate* tpl = GetDialogTemplate();
    if (!tpl) {
        qWarning("dialog template %d is not registered", m_nIDTemplate);
        return false;
    }
    EnsureMessageMap();
    // Reset on each build, so that the same object can be run again after an earlier result.
    m_ended = false;
    m_nModalResult = -1;
    m_dialog = std::make_unique<Widget>(this);
    if (parent) {
        m_dialog->m_child = true;
        // The Qt::Widget flag takes away the dialog's own window frame, so that it lies inside the
        // parent as a plain child.
        m_dialog->setParent(parent, Qt::Widget);
        // At the parent's top-left corner: a dialog never moved is centred by Qt when it is shown.
        m_dialog->move(0, 0);
    }
    buildControls(*tpl);
    CWnd::Attach(m_dialog.get(), 0, this);
    // Set after the controls are filled, so their first signals are dropped by Notify, but before
    // OnInitDialog, because UpdateData refuses to work on a dialog that is not running.
    m_running = true;

    // As on Windows, an initialisation that returns true leaves the focus to the first tab stop.
    bool focusFirst = false;
    {
        const AfxUserActionScope opening;
        focusFirst = OnInitDialog();
    }
    if (focusFirst && !m_ended)
        focusFirstTabStop();
    if (!m_ended) {
        showTextStarts();
        showDefaultAtFocus();
        // The window is the context object of this connection, so Qt drops it when teardown
        // deletes the window and the lambda cannot run on a dialog without one.
        QObject::connect(qApp, &QApplication::focusChanged, m_dialog.get(), [this] { showDefaultAtFocus(); });
    }
    return true;
}

// Builds the dialog without a modal loop. The window then stays until DestroyWindow or the
// destructor.
bool CDialog::Create(QWidget* parent)
{
    return build(parent);
}

void CDialog::DestroyWindow()
{
    teardown();
}

// Returns -1 when the template is missing, otherwise the result given to EndDialog. A dialog that
// ends itself in OnInitDialog is never run, and its result is still returned.
int CDialog::DoModal()
{
    if (!build(nullptr))
        return -1;
    if (!m_ended) {
        const AfxUserWait userWait;
        const AfxWaitCursorPause cursorPause;
        if (ModalDriver* driver = ModalDriver::Active())
            driver->Run(*this);
        else
            m_dialog->exec();
    }
    // If the loop came back without a call of EndDialog, the answer is IDCANCEL.
    const int result = m_ended ? m_nModalResult : IDCANCEL;
    teardown();
    return result;
}

void CDialog::buildControls(const DlgTemplate& tpl)
{
    Widget* dlg = m_dialog.get();
    dlg->setLayoutDirection(Qt::RightToLeft);
    const QFont font = DialogFont(tpl.fontName, tpl.fontSize);
    dlg->setFont(font);
    dlg->setWindowTitle(tpl.caption);
    dlg->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Template sizes are in dialog units, which depend on the font, so the base is taken from the
    // very font the dialog uses.
    const QSize base = DialogBaseUnits(font);
    dlg->setFixedSize(DluToPixels(QSize(tpl.cx, tpl.cy), base));

    // The group of the current run of radio buttons; null means that the next radio button starts
    // a new one.
    QButtonGroup* radioGroup = nullptr;
    QList<int> groupIds;
    auto closeGroup = [&] {
        for (int id : groupIds)
            dlg->m_radioGroups.insert(id, groupIds);
        groupIds.clear();
        radioGroup = nullptr;
    };

    for (const DlgItemTemplate& item : tpl.items) {
        QWidget* widget = createWidget(item, dlg);
        QRect rect = DluToPixels(QRect(item.x, item.y, item.cx, item.cy), base);
        // The template's height of a combo box covers its dropped-down list too, so it is cut to
        // the closed box: a height of 100 with a size hint of 24 gives 24. A smaller height is
        // kept.
        if (item.kind == CtlKind::ComboBox)
            rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
        // Controls stand at the template's coordinates; the dialog is not mirrored.
        widget->setGeometry(rect);
        if (item.style & WS_DISABLED)
            widget->setEnabled(false);
        if (item.style & AFX_HIDDEN)
            widget->setVisible(false);
        // Put behind its siblings, or the frame would lie over controls made before it and take
        // their mouse clicks.
        if (item.kind == CtlKind::GroupBox)
            widget->lower();

        // A group ends at an item with WS_GROUP and at anything that is not a radio button. Radio
        // 10, radio 11, a static and radio 12 thus give the groups {10, 11} and {12}.
        if (item.style & WS_GROUP || item.kind != CtlKind::RadioButton)
            closeGroup();
        if (item.kind == CtlKind::RadioButton) {
            if (!radioGroup) {
                radioGroup = new QButtonGroup(dlg);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(static_cast<QAbstractButton*>(widget));
            groupIds.append(item.id);
        }

        // Kept in template order, which focusFirstTabStop relies on.
        if (item.style & WS_TABSTOP)
            m_tabStops.append(widget);
        // Items with IDC_STATIC share one id and cannot be told apart, so they are not entered for
        // lookup. With any other id that occurs twice, the later control replaces the earlier one
        // in the lookup.
        if (item.id != IDC_STATIC) {
            m_controls.insert(item.id, widget);
            auto wrapper = std::make_shared<CWnd>();
            wrapper->Attach(widget, item.id, this);
            m_items.insert(item.id, wrapper);
        }
        connectControl(widget, item.id);
    }
    closeGroup();
}

// Connects each kind of control to Notify under its Windows notification code. The window is the
// receiver of all connections, so they end with it.
void CDialog::connectControl(QWidget* widget, int id)
{
    Widget* dlg = m_dialog.get();
    // The event filter sees only the widget and reads the id from here.
    widget->setProperty("afxId", id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, dlg, [this, id] { Notify({ BN_CLICKED, id }); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged, dlg, [this, id] { Notify({ EN_CHANGE, id }); });
        edit->setProperty("afxKillFocus", int(EN_KILLFOCUS));
        edit->installEventFilter(dlg);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        QObject::connect(plain, &QPlainTextEdit::textChanged, dlg, [this, id] { Notify({ EN_CHANGE, id }); });
        plain->setProperty("afxKillFocus", int(EN_KILLFOCUS));
        plain->installEventFilter(dlg);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, dlg, [this, id] { Notify({ CBN_SELCHANGE, id }); });
        if (combo->isEditable()) {
            QObject::connect(combo, &QComboBox::editTextChanged, dlg, [this, id] { Notify({ CBN_EDITCHANGE, id }); });
        }
        combo->setProperty("afxKillFocus", int(CBN_KILLFOCUS));
        combo->installEventFilter(dlg);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::itemSelectionChanged, dlg, [this, id] { Notify({ LBN_SELCHANGE, id }); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, dlg, [this, id] { Notify({ LBN_DBLCLK, id }); });
    } else if (auto* view = qobject_cast<QTreeView*>(widget)) {
        auto* model = qobject_cast<ListModel*>(view->model());
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, dlg,
            [this, id](const QItemSelection& selected, const QItemSelection& deselected) {
                // Rows that lost the selection first, then the rows that gained it, as Windows reports them,
                // each row once and in order (a change may cover thousands of rows).
                auto rowsOf = [](const QItemSelection& selection) {
                    QList<int> rows;
                    for (const QItemSelectionRange& range : selection)
                        for (int row = range.top(); row <= range.bottom(); ++row)
                            rows.append(row);
                    // std::unique removes only neighbours that are equal, so the rows are sorted
                    // first: the ranges 4-5 and 2-4 give 4, 5, 2, 3, 4, then 2, 3, 4, 4, 5 and at
                    // last 2, 3, 4, 5.
                    std::sort(rows.begin(), rows.end());
                    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
                    return rows;
                };
                // The last two fields are the new and the old state, so a row that lost the
                // selection has LVIS_SELECTED as the old one and a row that gained it as the new
                // one.
                for (int row : rowsOf(deselected))
                    Notify({ LVN_ITEMCHANGED, id, row, 0, 0, 0, LVIS_SELECTED });
                for (int row : rowsOf(selected))
                    Notify({ LVN_ITEMCHANGED, id, row, 0, 0, LVIS_SELECTED, 0 });
            });
        QObject::connect(model, &ListModel::checkChanged, dlg, [this, id](int row, bool checked) {
            // 0x2000 stands for checked and 0x1000 for unchecked; the notification carries the new
            // value and then the opposite one as the old.
            const unsigned state = checked ? 0x2000u : 0x1000u;
            Notify({ LVN_ITEMCHANGED, id, row, 0, 0, state, checked ? 0x1000u : 0x2000u });
        });
        QObject::connect(view, &QTreeView::clicked, dlg, [this, id](const QModelIndex& index) {
            Notify({ NM_CLICK, id, index.row(), index.column() });
        });
        QObject::connect(view, &QTreeView::doubleClicked, dlg, [this, id](const QModelIndex& index) {
            Notify({ NM_DBLCLK, id, index.row(), index.column() });
        });
        // Qt delivers a header's mouse events to its viewport, so a filter on the header itself
        // would miss the presses.
        view->header()->viewport()->installEventFilter(dlg);
        QObject::connect(view->header(), &QHeaderView::sectionClicked, dlg, [this, dlg, id](int section) {
            // A header click belongs to no row, hence -1. The remembered button is then set back
            // to left, so that a right click does not colour a later one.
            Notify({ LVN_COLUMNCLICK, id, -1, section, dlg->m_lastButton });
            dlg->m_lastButton = AFX_LEFT_BUTTON;
        });
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
        QObject::connect(date, &QDateTimeEdit::dateTimeChanged, dlg, [this, id] {
            Notify({ DTN_DATETIMECHANGE, id });
        });
        // Toggling the box need not change the date, so it is reported in its own right.
        if (QCheckBox* box = AfxNoDateBox(date))
            QObject::connect(box, &QCheckBox::toggled, dlg, [this, id] { Notify({ DTN_DATETIMECHANGE, id }); });
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        QObject::connect(tabs, &QTabBar::currentChanged, dlg, [this, id] { Notify({ TCN_SELCHANGE, id }); });
    }
}

void CDialog::focusFirstTabStop()
{
    for (QWidget* widget : std::as_const(m_tabStops)) {
        // isHidden rather than !isVisible: before the dialog is shown none of its controls is
        // visible, but only those hidden on purpose are hidden.
        if (widget && widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::TabFocusReason);
            // An edit that takes the focus from the dialog has its text selected, shown from its start.
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                const int length = int(edit->text().size());
                // Selects backwards, which leaves the cursor at 0: for five characters the
                // selection starts at 5 and runs -5.
                edit->setSelection(length, -length);
            }
            return;
        }
    }
}

// Lends the default mark to the push button that has the focus and gives it back later. With OK as
// default, focus on another button takes the mark from OK; when an edit gets the focus, that
// button loses it and OK has it again. m_focusDefault is the borrower and m_lentDefault the button
// it came from.
void CDialog::showDefaultAtFocus()
{
    if (!m_dialog)
        return;
    auto* focused = qobject_cast<QPushButton*>(m_dialog->focusWidget());
    if (focused && std::find(m_controls.cbegin(), m_controls.cend(), focused) == m_controls.cend())
        focused = nullptr; // a button of a page inside this dialog draws in its own
    if (focused == m_focusDefault)
        return;
    // The old loan is undone before a new one starts, so that the search below finds the dialog's
    // real default button and not the last borrower.
    if (auto* lent = qobject_cast<QPushButton*>(m_focusDefault.data())) {
        lent->setDefault(false);
        if (auto* before = qobject_cast<QPushButton*>(m_lentDefault.data()))
            before->setDefault(true);
    }
    m_focusDefault = nullptr;
    m_lentDefault = nullptr;
    // A button that is the default one already has nothing to borrow.
    if (!focused || focused->isDefault())
        return;
    for (QWidget* widget : std::as_const(m_controls)) {
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isDefault()) {
            m_lentDefault = button;
            button->setDefault(false);
        }
    }
    focused->setDefault(true);
    m_focusDefault = focused;
}

void CDialog::showTextStarts()
{
    // As a Windows edit shows a text the program gives it: from its beginning (a long address shows
    // its street), also after its typing limit was set; a whole selected text stays selected.
    for (QWidget* widget : std::as_const(m_controls)) {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit)
            continue;
        const int length = int(edit->text().size());
        // The length is tested because in an empty edit the empty selection would count as the
        // whole text.
        if (length > 0 && edit->selectedText().size() == length)
            edit->setSelection(length, -length);
        else
            edit->setCursorPosition(0);
    }
}

// Takes the window down; a second call finds nothing left to do. The wrappers are detached before
// the window is deleted, so that none keeps a pointer to a deleted control.
void CDialog::teardown()
{
    // First of all, so that OnDestroy can still read the controls and their wrappers.
    if (m_running && m_dialog)
        OnDestroy();
    m_tabStops.clear();
    for (CWnd* wrapper : std::as_const(m_attached))
        wrapper->Detach();
    m_attached.clear();
    for (const auto& wrapper : std::as_const(m_items))
        wrapper->Detach();
    m_items.clear();
    m_controls.clear();
    CWnd::Detach();
    if (m_dialog) {
        m_dialog->hide();
        m_dialog.reset();
    }
    m_running = false;
}

// Binds a caller's wrapper to a control. Only its address is kept for teardown, so the wrapper
// must still exist then.
void CDialog::AttachControl(CWnd& wrapper, int id)
{
    // Already bound to this control; repeated calls for the same pair, as from repeated data
    // exchange, change nothing.
    if (wrapper.GetSafeHwnd() == ControlWidget(id))
        return;
    wrapper.Attach(ControlWidget(id), id, this);
    if (!m_attached.contains(&wrapper))
        m_attached.append(&wrapper);
}

// Records the result and closes the window if it is shown. m_beforeEndOK can refuse an IDOK by
// returning false, and the dialog then stays open; other results do not ask it.
void CDialog::EndDialog(int result)
{
    if (result == IDOK && m_beforeEndOK && !m_ended) {
        // While the hook runs, another IDOK is ignored, so the hook cannot start itself again. A
        // cancel still goes through.
        if (m_inBeforeEndOK)
            return;
        m_inBeforeEndOK = true;
        const bool go = m_beforeEndOK();
        m_inBeforeEndOK = false;
        if (!go)
            return;
    }
    m_nModalResult = result;
    m_ended = true;
    // When the dialog ends inside OnInitDialog there is no visible window to close; m_ended alone
    // keeps DoModal from showing it.
    if (m_dialog && m_dialog->isVisible())
        m_dialog->done(result);
}

// Fills the controls from the dialog's data. True asks build to focus the first tab stop; an
// override that has set the focus itself returns false.
bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // If the exchange fails, the dialog stays open with what the user entered.
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::escape()
{
    if (m_ended)
        return;
    // Escape and the close box do nothing while the Cancel button is disabled.
    if (QWidget* cancel = ControlWidget(IDCANCEL); cancel && !cancel->isEnabled())
        return;
    // Sent as a click on Cancel, whether or not there is such a button, so that a handler for
    // IDCANCEL comes before OnCancel.
    Notify({ BN_CLICKED, IDCANCEL });
}

// Tries the focused push button, then the default button, then the OK command, and stops at the
// first that applies. It goes through click() or Notify, so handlers see an ordinary button press.
void CDialog::enter()
{
    if (m_ended || !m_dialog)
        return;
    auto usable = [](const QWidget* widget) { return widget && widget->isEnabled() && !widget->isHidden(); };
    // The focused push button acts as the default one while it has the focus.
    if (auto* focused = qobject_cast<QPushButton*>(m_dialog->focusWidget()); usable(focused)) {
        focused->click();
        return;
    }
    for (QWidget* widget : std::as_const(m_controls)) {
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isDefault()) {
            if (usable(button))
                button->click();
            return; // a disabled default button takes Enter and does nothing
        }
    }
    // Without a default button Enter is the OK command, whether or not the dialog shows an OK button.
    if (QWidget* ok = ControlWidget(IDOK); ok && !usable(ok))
        return;
    Notify({ BN_CLICKED, IDOK });
}

// The one way from controls to handlers. Button clicks and commands are interchangeable: the code
// that came is tried first and then the other, so a handler entered under either is found. OnOK
// and OnCancel run only when neither attempt found a handler for IDOK or IDCANCEL.
void CDialog::Notify(const AfxNotify& notify)
{
    if (!m_running || m_ended)
        return;
    if (notify.code == BN_CLICKED || notify.code == AFX_COMMAND) {
        AfxNotify other = notify;
        other.code = notify.code == BN_CLICKED ? AFX_COMMAND : BN_CLICKED;
        if (Dispatch(notify) || Dispatch(other))
            return;
        if (notify.id == IDOK)
            OnOK();
        else if (notify.id == IDCANCEL)
            OnCancel();
        return;
    }
    Dispatch(notify);
}

// Moves data from the controls to the members when saveAndValidate is true, and the other way when
// it is false. Returns false if the exchange failed or the dialog is not running.
bool CDialog::UpdateData(bool saveAndValidate)
{
    if (!m_running)
        return false;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    if (!saveAndValidate)
        showTextStarts();
    return !dx.m_bFailed;
}

QWidget* CDialog::ControlWidget(int id) const
{
    return m_controls.value(id);
}

QDialog* CDialog::DialogWidget() const
{
    return m_dialog.get();
}

// Does not return null: an unknown id, or IDC_STATIC, gives the shared m_nullWnd, so callers can
// use the result without a test.
CWnd* CDialog::GetDlgItem(int id)
{
    if (id == IDC_STATIC)
        return &m_nullWnd;
    auto it = m_items.constFind(id);
    return it == m_items.constEnd() ? &m_nullWnd : it.value().get();
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    GetDlgItem(id)->SetWindowText(text);
}

QString CDialog::GetDlgItemText(int id)
{
    return GetDlgItem(id)->GetWindowText();
}

void CDialog::CheckDlgButton(int id, int check)
{
    // Any value but BST_UNCHECKED checks the button. setChecked emits no clicked signal, so no
    // BN_CLICKED follows.
    if (auto* button = qobject_cast<QAbstractButton*>(ControlWidget(id)))
        button->setChecked(check != BST_UNCHECKED);
}

int CDialog::IsDlgButtonChecked(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(ControlWidget(id));
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // Both ends are included, so the ids of the group must be consecutive; an id without a button
    // is passed over.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

// ---- acting as the user ----

int CDialog::Type(int id, const QString& text)
{
    // Like a user, this cannot reach a disabled or hidden control. As with the other functions of
    // this kind, the return value is Result(), whether or not anything was done.
    QWidget* widget = ControlWidget(id);
    if (!widget || !widget->isEnabled() || widget->isHidden())
        return Result();
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->isReadOnly())
        return Result();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            combo->setEditText(text);
        // The text change may have run a handler that ended the dialog. A box that is not editable
        // keeps its text but still reports the loss of focus.
        if (!m_ended)
            Notify({ CBN_KILLFOCUS, id });
        return Result();
    }
    GetDlgItem(id)->SetWindowText(text);
    // What a user does next: tabs away.
    if (!m_ended)
        Notify({ EN_KILLFOCUS, id });
    return Result();
}

int CDialog::Paste(int id, const QString& text)
{
    QWidget* widget = ControlWidget(id);
    if (m_ended || !widget || !widget->isEnabled() || widget->isHidden())
        return Result();
    // Replaces what the clipboard of the system held.
    QGuiApplication::clipboard()->setText(text);
    // The whole text is selected, so the paste replaces it instead of adding to it.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->selectAll();
    // A real Ctrl+V sends the text through the widget's own paste handling, which setting the text
    // directly would pass by.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    if (!m_ended)
        QCoreApplication::sendEvent(widget, &release);
    if (!m_ended)
        Notify({ EN_KILLFOCUS, id });
    return Result();
}

int CDialog::Click(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(ControlWidget(id));
    if (!button || button->isHidden())
        return Result();
    button->click(); // does nothing while the button is disabled
    return Result();
}

// Sends the key to the focused control, or to the window when none has the focus. A control that
// ignores it lets it climb to the window's keyPressEvent, the way a real key goes.
int CDialog::pressKey(int key)
{
    if (m_ended || !m_dialog)
        return Result();
    QWidget* target = m_dialog->focusWidget();
    if (!target)
        target = m_dialog.get();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // The press may already have ended the dialog; the release is then left out.
    if (!m_ended)
        QCoreApplication::sendEvent(target, &release);
    return Result();
}

int CDialog::PressEscape()
{
    return pressKey(Qt::Key_Escape);
}

int CDialog::PressEnter()
{
    return pressKey(Qt::Key_Return);
}

int CDialog::FocusControl(int id)
{
    if (QWidget* widget = ControlWidget(id); widget && widget->isEnabled() && !widget->isHidden())
        widget->setFocus(Qt::TabFocusReason);
    // A hidden dialog gets no focus events; a shown one has already drawn its default button anew.
    showDefaultAtFocus();
    return Result();
}

QWidget* CDialog::FocusedControl() const
{
    return m_dialog ? m_dialog->focusWidget() : nullptr;
}

int CDialog::SelectComboItem(int id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(ControlWidget(id));
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count())
        return Result();
    // Qt signals only a change of index, so choosing the current item again is reported by hand.
    if (combo->currentIndex() == index)
        Notify({ CBN_SELCHANGE, id });
    else
        combo->setCurrentIndex(index);
    return Result();
}

int CDialog::SelectComboText(int id, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(ControlWidget(id));
    // findText gives -1 for a text that is not in the list, and SelectComboItem refuses that as
    // out of range.
    return combo ? SelectComboItem(id, combo->findText(text, Qt::MatchExactly)) : Result();
}

int CDialog::SelectListBoxItem(int id, int index)
{
    auto* list = qobject_cast<QListWidget*>(ControlWidget(id));
    if (!list || !list->isEnabled() || index < 0 || index >= list->count())
        return Result();
    // In a list with multiple selection the earlier choices would otherwise stay. One call may
    // send LBN_SELCHANGE more than once.
    list->clearSelection();
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
    return Result();
}

int CDialog::SelectRow(int id, int row, bool addToSelection)
{
    auto* view = qobject_cast<QTreeView*>(ControlWidget(id));
    if (!view || !view->isEnabled() || row < 0 || row >= view->model()->rowCount())
        return Result();
    const QModelIndex index = view->model()->index(row, 0);
    // Adding to the selection is ignored in a list that allows only one selected row.
    const auto flags = (addToSelection && view->selectionMode() != QAbstractItemView::SingleSelection)
        ? QItemSelectionModel::Select
        : QItemSelectionModel::ClearAndSelect;
    // Moves the current row without touching the selection, so that the select call below alone
    // decides what is selected.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->selectionModel()->select(index, flags | QItemSelectionModel::Rows);
    // Sent after the selection has changed, so a click handler reads the new row.
    if (!m_ended)
        Notify({ NM_CLICK, id, row, 0 });
    return Result();
}

int CDialog::DoubleClickRow(int id, int row)
{
    // A double click starts with a click: the selection changes, NM_CLICK follows, and NM_DBLCLK
    // comes last unless a handler has ended the dialog by then.
    SelectRow(id, row);
    if (!m_ended)
        Notify({ NM_DBLCLK, id, row, 0 });
    return Result();
}

int CDialog::CheckRow(int id, int row, bool check)
{
    auto* view = qobject_cast<QTreeView*>(ControlWidget(id));
    if (!view || !view->isEnabled() || row < 0 || row >= view->model()->rowCount())
        return Result();
    // No Notify here: the report comes through the model's checkChanged signal, connected in
    // connectControl.
    view->model()->setData(view->model()->index(row, 0), check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return Result();
}

int CDialog::ClickHeader(int id, int column, int button)
{
    auto* view = qobject_cast<QTreeView*>(ControlWidget(id));
    if (!view || !view->isEnabled())
        return Result();
    // Goes straight to Notify with the button given, so the header and m_lastButton are not
    // involved.
    Notify({ LVN_COLUMNCLICK, id, -1, column, button });
    return Result();
}

int CDialog::SetDate(int id, const QDate& date)
{
    auto* edit = qobject_cast<QDateTimeEdit*>(ControlWidget(id));
    if (!edit || !edit->isEnabled())
        return Result();
    // Keeps the time of day the control holds. The notification comes from dateTimeChanged, so
    // setting the date it already has sends none.
    edit->setDateTime(QDateTime(date, edit->dateTime().time()));
    return Result();
}

int CDialog::SelectTab(int id, int index)
{
    auto* tabs = qobject_cast<QTabBar*>(ControlWidget(id));
    // Choosing the current tab again sends nothing, because currentChanged comes only with a
    // change.
    if (tabs && tabs->isEnabled() && index >= 0 && index < tabs->count())
        tabs->setCurrentIndex(index);
    return Result();
}

int CDialog::Command(int id)
{
    Notify({ AFX_COMMAND, id });
    return Result();
}

QString CDialog::Text(int id) const
{
    // GetDlgItem is not const, as it hands out a wrapper that can be changed; only the text is
    // read here.
    return const_cast<CDialog*>(this)->GetDlgItemText(id);
}

bool CDialog::IsEnabled(int id) const
{
    QWidget* widget = ControlWidget(id);
    return widget && widget->isEnabled();
}

bool CDialog::IsVisible(int id) const
{
    QWidget* widget = ControlWidget(id);
    // Tells whether the control itself is hidden, so the answer also holds before the dialog is on
    // the screen.
    return widget && !widget->isHidden();
}

bool CDialog::IsChecked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(ControlWidget(id));
    return button && button->isChecked();
}
