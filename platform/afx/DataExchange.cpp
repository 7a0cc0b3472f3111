/*
 * Moves values between a dialog's members and its controls: from control to member when
 * m_bSaveAndValidate is set, the other way otherwise. The CDataExchange passed along carries the
 * state, namely which control came last and whether something failed. After a failure the later
 * transfers and checks do nothing, so one message shows, while members read before it keep their
 * new values. A check must follow the transfer of its own control, because the control is found
 * through m_idLastControl.
 */
#include "platform/afx/DataExchange.h"

#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/TextLimit.h"
#include "platform/afx/WinApp.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

namespace {
const QString kIntegerMessage = QStringLiteral("נא להזין מספר שלם.");
const QString kNumberMessage = QStringLiteral("נא להזין מספר.");

// Gate for the value transfers: notes the control before any parsing, so that Fail and
// DDV_MaxChars know which one is meant. DDX_Control does not pass here and leaves the noted id
// alone.
bool active(CDataExchange* pDX, int id)
{
    if (pDX->m_bFailed)
        return false;
    pDX->m_idLastControl = id;
    return true;
}

// Takes an optional sign and digits with blanks around them; "12.5", an empty field and a number
// beyond 64 bits give nullopt.
std::optional<qint64> parseWhole(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> parseReal(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
}

void CDataExchange::Fail(const QString& message)
{
    m_bFailed = true;
    AfxMessageBox(message);
    if (QWidget* widget = m_pDlgWnd->ControlWidget(m_idLastControl))
        widget->setFocus(Qt::OtherFocusReason);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    if (!active(pDX, id))
        return;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

template <class T> static void exchangeWhole(CDataExchange* pDX, int id, T& value)
{
    if (!active(pDX, id))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::number(value));
        return;
    }
    const std::optional<qint64> parsed = parseWhole(pDX->m_pDlgWnd->GetDlgItemText(id));
    // Parsing is 64 bits wide, so 3000000000 for a 32-bit int is refused here rather than cut down
    // by the cast below, and value keeps its old content.
    if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max()) {
        pDX->Fail(kIntegerMessage);
        return;
    }
    value = T(*parsed);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    exchangeWhole(pDX, id, value);
}

void DDX_Text(CDataExchange* pDX, int id, long& value)
{
    exchangeWhole(pDX, id, value);
}

// The digits are as many as the type holds reliably: 0.1f widened to double prints as 0.1 with 6
// digits, but as 0.100000001490116 with 15.
template <class T> static void exchangeReal(CDataExchange* pDX, int id, T& value, int digits)
{
    if (!active(pDX, id))
        return;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::number(double(value), 'g', digits));
        return;
    }
    const std::optional<double> parsed = parseReal(pDX->m_pDlgWnd->GetDlgItemText(id));
    if (!parsed) {
        pDX->Fail(kNumberMessage);
        return;
    }
    value = T(*parsed);
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    exchangeReal(pDX, id, value, 15);
}

void DDX_Text(CDataExchange* pDX, int id, float& value)
{
    exchangeReal(pDX, id, value, 6);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    if (!active(pDX, id))
        return;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->IsDlgButtonChecked(id);
    else
        pDX->m_pDlgWnd->CheckDlgButton(id, value);
}

// The value is the button's position in the group's list, not its id, and -1 when none is checked.
// Without a group nothing is exchanged.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    if (!active(pDX, firstId))
        return;
    auto* first = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->ControlWidget(firstId));
    if (!first || !first->group())
        return;
    const QList<QAbstractButton*> buttons = first->group()->buttons();
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value = i;
        return;
    }
    // Unchecking in an exclusive group needs the group's exclusivity off for a moment.
    first->group()->setExclusive(false);
    // A value that matches no position, such as -1, ends with no button checked.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == value);
    first->group()->setExclusive(true);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    if (!active(pDX, id))
        return;
    auto* combo = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->ControlWidget(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        index = combo->currentIndex();
        return;
    }
    const QSignalBlocker block(combo);
    // An index outside the list clears the choice instead of being passed on.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// Loading takes the first entry that matches, without regard to case. With entries "North East"
// and "North", the value "North" picks the former by prefix and the latter when exact.
static void exchangeComboString(CDataExchange* pDX, int id, QString& value, bool exact)
{
    if (!active(pDX, id))
        return;
    auto* combo = qobject_cast<QComboBox*>(pDX->m_pDlgWnd->ControlWidget(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText();
        return;
    }
    const QSignalBlocker block(combo);
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        const QString item = combo->itemText(i);
        if (exact ? item.compare(value, Qt::CaseInsensitive) == 0 : item.startsWith(value, Qt::CaseInsensitive))
            found = i;
    }
    // Without a match an editable box shows the value as its text; a fixed one keeps the choice it
    // had.
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (combo->isEditable())
        combo->setEditText(value);
}

void DDX_CBString(CDataExchange* pDX, int id, QString& value)
{
    exchangeComboString(pDX, id, value, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value)
{
    exchangeComboString(pDX, id, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    if (!active(pDX, id))
        return;
    auto* list = qobject_cast<QListWidget*>(pDX->m_pDlgWnd->ControlWidget(id));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate) {
        index = list->currentRow();
        return;
    }
    const QSignalBlocker block(list);
    list->setCurrentRow(index);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, QDateTime& value)
{
    if (!active(pDX, id))
        return;
    auto* edit = qobject_cast<QDateTimeEdit*>(pDX->m_pDlgWnd->ControlWidget(id));
    if (!edit)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = AfxHasNoDate(edit) ? QDateTime() : edit->dateTime();
        return;
    }
    // An invalid date is not written to the picker, which keeps the date it holds; only the
    // no-date box changes, if there is one.
    if (value.isValid()) {
        const QSignalBlocker block(edit);
        edit->setDateTime(value);
    }
    // A picker with a no-date box shows a null date cleared and any other date checked.
    AfxSetNoDate(edit, !value.isValid());
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (pDX->m_bFailed)
        return;
    pDX->m_pDlgWnd->AttachControl(control, id);
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars)
{
    if (pDX->m_bFailed)
        return;
    // Loading hands the limit to the control noted last; saving compares the length, counted in
    // UTF-16 units.
    if (!pDX->m_bSaveAndValidate) {
        AfxLimitText(pDX->m_pDlgWnd->ControlWidget(pDX->m_idLastControl), maxChars);
        return;
    }
    if (value.size() > maxChars)
        pDX->Fail(QStringLiteral("נא להזין לא יותר מ-%1 תווים.").arg(maxChars));
}

// Both bounds are allowed values, and loading is not checked. A 32-bit int fits a double exactly,
// so the comparison loses nothing for it.
static void checkRange(CDataExchange* pDX, double value, double minValue, double maxValue, bool whole)
{
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate)
        return;
    if (value < minValue || value > maxValue) {
        const QString format
            = whole ? QStringLiteral("נא להזין מספר שלם בין %1 ל-%2.") : QStringLiteral("נא להזין מספר בין %1 ל-%2.");
        // With 15 digits a bound such as 1000000 stays readable; the default 6 would print 1e+06.
        pDX->Fail(format.arg(QString::number(minValue, 'g', 15), QString::number(maxValue, 'g', 15)));
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    checkRange(pDX, value, minValue, maxValue, true);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minValue, long maxValue)
{
    checkRange(pDX, double(value), double(minValue), double(maxValue), true);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue)
{
    checkRange(pDX, value, minValue, maxValue, false);
}
