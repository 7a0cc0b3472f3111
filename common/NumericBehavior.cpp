#include "common/NumericBehavior.h"

#include "common/FilterEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <cstdlib>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The locale's character for a value such as the negative sign; direction marks around it (the
// Hebrew locale writes its minus as LEFT-TO-RIGHT MARK and '-') are not part of it.
QChar localeChar(const QString& value, QChar fallback)
{
    for (const QChar c : value)
        if (c.category() != QChar::Other_Format)
            return c;
    return fallback;
}
}

CNumericBehavior::CNumericBehavior(CFilterEdit* edit, int maxWholeDigits, int maxDecimalPlaces)
    : CEditBehavior(edit)
    , m_maxWholeDigits(std::abs(maxWholeDigits))
    , m_maxDecimalPlaces(std::max(0, maxDecimalPlaces))
{
    if (maxWholeDigits < 0)
        m_flags |= CannotBeNegative;
    readLocale();
}

void CNumericBehavior::readLocale()
{
    const QLocale locale;
    m_negativeSign = localeChar(locale.negativeSign(), m_negativeSign);
    m_decimalPoint = localeChar(locale.decimalPoint(), m_decimalPoint);
    m_groupSeparator = localeChar(locale.groupSeparator(), m_groupSeparator);
    if (m_groupSeparator == m_decimalPoint)
        m_groupSeparator = m_decimalPoint == u',' ? u'.' : u',';
}

void CNumericBehavior::SetMaxDecimalPlaces(int count)
{
    count = std::max(0, count);
    if (count == m_maxDecimalPlaces)
        return;
    m_maxDecimalPlaces = count;
    Refilter();
}

void CNumericBehavior::AllowNegative(bool allow)
{
    if (allow)
        ModifyFlags(0, CannotBeNegative);
    else
        ModifyFlags(CannotBeNegative, 0);
}

int CNumericBehavior::GroupSeparatorsBefore(const QString& text, int position) const
{
    return int(QStringView(text).left(position).count(m_groupSeparator));
}

QString CNumericBehavior::FilterText(const QString& text) const
{
    QString whole;
    QString decimals;
    bool negative = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == m_negativeSign) {
            negative = negative || IsNegativeAllowed(); // wherever it stands; it never stays in place
        } else if (isDigit(c) && !point) {
            if (whole.size() < m_maxWholeDigits)
                whole += c; // further whole digits are dropped and the scan goes on
        } else if (isDigit(c)) {
            if (decimals.size() >= m_maxDecimalPlaces)
                break; // the rest of the text is dropped
            decimals += c;
        } else if (c == m_decimalPoint && !point) {
            if (m_maxDecimalPlaces == 0)
                break;
            point = true;
        }
        // Anything else goes: group separators, a second point, blanks, letters.
    }
    QString result;
    if (negative)
        result += m_negativeSign;
    result += whole;
    if (point)
        result += m_decimalPoint + decimals;
    return result;
}

bool CNumericBehavior::OnKeyDown(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::NoModifier)
        return false;
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const QString text = m_edit->GetWindowText();
    if (start == end && start < text.size() && text[start] == m_groupSeparator)
        m_edit->SetSel(start + 1, start + 1);
    return false; // the control deletes; the change is re-filtered
}

bool CNumericBehavior::OnChar(QChar c)
{
    if (m_edit->IsReadOnly())
        return false; // the control ignores typing itself
    const QString text = m_edit->GetWindowText();
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    if (c == m_negativeSign && IsNegativeAllowed())
        return onNegativeSign(text, start, end);
    if (c == m_decimalPoint && m_maxDecimalPlaces > 0)
        return onDecimalPoint(text, start, end);
    if (isDigit(c))
        return onDigit(c, text, start, end);
    return true; // any other character is ignored
}

bool CNumericBehavior::onNegativeSign(const QString& text, int start, int end)
{
    const bool hasSign = text.startsWith(m_negativeSign);
    if (start == 0) {
        if (!hasSign)
            return false;
        // The typed sign takes the place of the one there (or of the whole text when it is selected).
        if (end != text.size())
            m_edit->SetSel(0, 1);
        m_edit->ReplaceSel(QString(m_negativeSign));
        return true;
    }
    // Elsewhere the sign toggles; the digits and the selection stay as they are.
    if (hasSign) {
        m_edit->SetSel(0, 1);
        m_edit->ReplaceSel(QString());
        m_edit->SetSel(start - 1, end - 1);
    } else {
        m_edit->SetSel(0, 0);
        m_edit->ReplaceSel(QString(m_negativeSign));
        m_edit->SetSel(start + 1, end + 1);
    }
    return true;
}

bool CNumericBehavior::onDecimalPoint(const QString& text, int start, int end)
{
    const int point = int(text.indexOf(m_decimalPoint));
    if (point < 0 || (start <= point && point < end))
        return false;
    m_edit->SetSel(point + 1, point + 1);
    return true;
}

bool CNumericBehavior::onDigit(QChar digit, const QString& text, int start, int end)
{
    const int point = int(text.indexOf(m_decimalPoint));
    if (point >= 0 && point < start) {
        const int decimals = int(text.size()) - point - 1;
        if (decimals < m_maxDecimalPlaces)
            return false;
        if (start <= point + m_maxDecimalPlaces)
            overwrite(digit, text, start, end);
        return true; // beyond the last decimal place it is ignored
    }

    const int sign = text.startsWith(m_negativeSign) ? 1 : 0;
    if (start == m_maxWholeDigits + sign)
        return true; // right after a full whole part
    const QStringView wholePart = QStringView(text).left(point >= 0 ? point : text.size());
    const int wholeDigits = int(std::count_if(wholePart.begin(), wholePart.end(), isDigit));
    if (wholeDigits < m_maxWholeDigits)
        return false;
    if (start < text.size() && text[start] == m_groupSeparator)
        ++start;
    overwrite(digit, text, start, std::max(start, end));
    return true;
}

// The digit takes the place of the character at the caret, or of the whole selection when that runs
// to the end of the text.
void CNumericBehavior::overwrite(QChar digit, const QString& text, int start, int end)
{
    m_edit->SetSel(start, end == text.size() && end > start ? end : start + 1);
    m_edit->ReplaceSel(QString(digit));
}
