#include "platform/afx/DateTimeCtrl.h"

#include "platform/afx/WinApp.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <climits>

namespace {
const char* const kBoxName = "afxNoDateBox";

QLineEdit* lineOf(QDateTimeEdit* edit)
{
    // Direct children only: the calendar popup holds line edits of its own.
    return edit->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A cleared picker keeps its last date on show, greyed, as the Windows control does.
void showState(QDateTimeEdit* edit, bool none)
{
    QLineEdit* line = lineOf(edit);
    if (!line)
        return;
    if (!none) {
        line->setPalette(QPalette());
        return;
    }
    QPalette greyed = edit->palette();
    const QColor grey = greyed.color(QPalette::Disabled, QPalette::Text);
    greyed.setColor(QPalette::Active, QPalette::Text, grey);
    greyed.setColor(QPalette::Inactive, QPalette::Text, grey);
    line->setPalette(greyed);
}

// Digits typed go into the part of the date they are typed in, as in a Windows date picker: a part
// whose digits are complete hands over to the next one (day, month, year), and a day that the month
// does not have yet waits for the month typed after it (31, then 12). A date that does not exist
// once the typing ends (31/02) is refused with a message, and the picker keeps its date.
class DatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // The picker's own version moves to the next field of the date first. A typed date that is refused
    // keeps the focus here.
    bool focusNextPrevChild(bool next) override
    {
        if (m_typing && !finishTyping())
            return true;
        return QWidget::focusNextPrevChild(next);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
        if (plain && text.size() == 1 && text.front().isDigit() && hasParts()) {
            typeDigit(text.front().digitValue());
            return;
        }
        if (m_typing) {
            // Moving between the parts keeps what was typed: a day may wait for its month.
            const int step = event->key() == Qt::Key_Right || text == QLatin1String("/") ? 1
                : event->key() == Qt::Key_Left                                           ? -1
                                                                                         : 0;
            if (step != 0) {
                m_part = Part(std::clamp(m_part + step, int(Day), int(Year)));
                m_digits.clear();
                selectPart(m_part);
                return;
            }
            const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
            if (!finishTyping() && enter)
                return; // a refused date is not handed to the dialog
        }
        QDateEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        if (m_typing)
            finishTyping();
        QDateEdit::focusOutEvent(event);
    }

private:
    enum Part { Day, Month, Year };

    bool hasParts() const
    {
        const QString format = displayFormat();
        return format.contains(QLatin1String("dd")) && format.contains(QLatin1String("MM"))
            && format.contains(QLatin1String("yyyy"));
    }

    // The part at the cursor: in the formats the program uses every part is as wide as its letters.
    Part partAtCursor() const
    {
        const QString format = displayFormat();
        const int cursor = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
        const struct {
            Part part;
            QLatin1String letters;
        } parts[] = { { Day, QLatin1String("dd") }, { Month, QLatin1String("MM") }, { Year, QLatin1String("yyyy") } };
        Part found = Day;
        int nearest = INT_MAX;
        for (const auto& p : parts) {
            const int start = int(format.indexOf(p.letters));
            const int end = start + int(p.letters.size());
            const int distance = cursor < start ? start - cursor : cursor > end ? cursor - end : 0;
            if (distance < nearest) {
                nearest = distance;
                found = p.part;
            }
        }
        return found;
    }

    static QDateTimeEdit::Section sectionOf(Part part)
    {
        return part == Day  ? QDateTimeEdit::DaySection
            : part == Month ? QDateTimeEdit::MonthSection
                            : QDateTimeEdit::YearSection;
    }

    void typeDigit(int digit)
    {
        const Part part = partAtCursor();
        if (!m_typing) {
            m_before = date();
            m_beforeNone = AfxHasNoDate(this);
            m_typed = { m_before.day(), m_before.month(), m_before.year() };
            m_typing = true;
        }
        if (part != m_part || m_digits.isEmpty()) {
            m_part = part;
            m_digits.clear();
        }
        m_digits += QChar(u'0' + digit);
        const int value = m_digits.toInt();
        m_typed[m_part] = value;
        const bool complete = m_part == Day ? m_digits.size() == 2 || value > 3
            : m_part == Month               ? m_digits.size() == 2 || value > 1
                                            : m_digits.size() == 4;
        if (complete && m_part == Year) {
            finishTyping();
            return;
        }
        const QDate typed(m_typed[Year], m_typed[Month], m_typed[Day]);
        if (m_part != Year && typed.isValid())
            setDate(typed);
        showTyped();
        if (complete) {
            m_part = Part(m_part + 1);
            m_digits.clear();
        }
        selectPart(m_part);
    }

    // The typed parts as the picker shows them, a day its month does not have included.
    void showTyped()
    {
        const QString format = displayFormat();
        QString text = format;
        auto put = [&](QLatin1String letters, int value, int width) {
            const int start = int(text.indexOf(letters));
            if (start >= 0)
                text.replace(start, letters.size(), QStringLiteral("%1").arg(value, width, 10, QChar(u'0')));
        };
        put(QLatin1String("yyyy"), m_typed[Year], m_part == Year ? int(m_digits.size()) : 4);
        put(QLatin1String("MM"), m_typed[Month], 2);
        put(QLatin1String("dd"), m_typed[Day], 2);
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(text);
    }

    void selectPart(Part part)
    {
        setCurrentSection(sectionOf(part));
        const QString format = displayFormat();
        const QLatin1String letters = part == Day ? QLatin1String("dd")
            : part == Month                       ? QLatin1String("MM")
                                                  : QLatin1String("yyyy");
        const int start = int(format.indexOf(letters));
        const int end = part == Year ? int(lineEdit()->text().size()) : start + int(letters.size());
        lineEdit()->setSelection(start, end - start);
    }

    // Ends the typing: the typed date is taken, or refused with a message when it does not exist.
    // False when it was refused.
    bool finishTyping()
    {
        m_typing = false;
        const Part typedPart = m_part;
        m_digits.clear();
        int year = m_typed[Year];
        if (year < 100)
            year += 2000; // a year of two digits is this century's, as the picker shows it
        const QDate typed(year, m_typed[Month], m_typed[Day]);
        if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
            setDate(typed);
            selectPart(typedPart);
            return true;
        }
        const QString wrong = QStringLiteral("%1/%2/%3")
                                  .arg(m_typed[Day], 2, 10, QChar(u'0'))
                                  .arg(m_typed[Month], 2, 10, QChar(u'0'))
                                  .arg(m_typed[Year]);
        // The picker shows the date it held before the typing again, then the message tells why.
        setDate(m_before);
        if (m_beforeNone)
            AfxSetNoDate(this, true);
        lineEdit()->setText(textFromDateTime(dateTime()));
        selectPart(Day);
        AfxMessageBox(QStringLiteral("התאריך %1 אינו קיים. נא להזין תאריך תקין.").arg(wrong));
        return false;
    }

    bool m_typing = false;
    QDate m_before; // the date held when the typing began
    bool m_beforeNone = false; // and whether the picker held no date then
    Part m_part = Day;
    QString m_digits; // typed into the current part so far
    std::array<int, 3> m_typed {}; // day, month, year as typed
};

// Keeps the box at the picker's left edge and gives it the Space key.
class NoDateBoxFilter : public QObject {
public:
    NoDateBoxFilter(QDateTimeEdit* edit, QCheckBox* box)
        : QObject(edit)
        , m_box(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = static_cast<QDateTimeEdit*>(watched);
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const QSize size = m_box->sizeHint();
            m_box->setGeometry(3, (edit->height() - size.height()) / 2, size.width(), size.height());
            m_box->raise();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
            && edit->isEnabled()) {
            m_box->toggle();
            return true;
        }
        return false;
    }

private:
    QCheckBox* m_box;
};
}

QDateEdit* AfxCreateDatePicker(QWidget* parent)
{
    return new DatePicker(parent);
}

void AfxAddNoDateBox(QDateTimeEdit* edit)
{
    if (!edit || AfxNoDateBox(edit))
        return;
    auto* box = new QCheckBox(edit);
    box->setObjectName(QLatin1String(kBoxName));
    box->setFocusPolicy(Qt::NoFocus); // the picker keeps the focus; Space toggles the box
    box->setChecked(true);
    if (QLineEdit* line = lineOf(edit))
        line->setTextMargins(box->sizeHint().width() + 2, 0, 0, 0);
    edit->installEventFilter(new NoDateBoxFilter(edit, box));
    QObject::connect(box, &QCheckBox::toggled, edit, [edit](bool checked) { showState(edit, !checked); });
    // A date the user picks on a cleared picker is a date again. Dates set from code block the signal and say
    // themselves whether the box is checked.
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, box, [edit, box] {
        if (box->isChecked())
            return;
        const QSignalBlocker block(box);
        box->setChecked(true);
        showState(edit, false);
    });
}

QCheckBox* AfxNoDateBox(const QDateTimeEdit* edit)
{
    return edit ? edit->findChild<QCheckBox*>(QLatin1String(kBoxName), Qt::FindDirectChildrenOnly) : nullptr;
}

bool AfxHasNoDate(const QDateTimeEdit* edit)
{
    const QCheckBox* box = AfxNoDateBox(edit);
    return box && !box->isChecked();
}

bool AfxSetNoDate(QDateTimeEdit* edit, bool none)
{
    QCheckBox* box = AfxNoDateBox(edit);
    if (!box)
        return false;
    const QSignalBlocker block(box);
    box->setChecked(!none);
    showState(edit, none);
    return true;
}

QDateTimeEdit* CDateTimeCtrl::edit() const
{
    return qobject_cast<QDateTimeEdit*>(m_widget.data());
}

bool CDateTimeCtrl::GetTime(QDateTime& time) const
{
    QDateTimeEdit* e = edit();
    if (!e)
        return false;
    // The picker shows a day; the time of day it keeps is the one it was given.
    time = AfxHasNoDate(e) ? QDateTime() : e->dateTime();
    return true;
}

QDateTime CDateTimeCtrl::GetTime() const
{
    QDateTime time;
    GetTime(time);
    return time;
}

bool CDateTimeCtrl::SetTime(const QDateTime& time)
{
    QDateTimeEdit* e = edit();
    if (!e)
        return false;
    if (!time.isValid())
        return AfxSetNoDate(e, true);
    {
        const QSignalBlocker block(e);
        e->setDateTime(time);
    }
    AfxSetNoDate(e, false);
    return true;
}

bool CDateTimeCtrl::SetFormat(const QString& format)
{
    QDateTimeEdit* e = edit();
    if (!e)
        return false;
    e->setDisplayFormat(format);
    return true;
}
