#include "platform/afx/DateTimeCtrl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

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

class DatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // The picker's own version moves to the next field of the date first.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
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
