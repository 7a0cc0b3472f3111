#include "common/NumericEdit.h"

CNumericEdit::CNumericEdit(int maxWholeDigits, int maxDecimals)
    : m_behavior(this, maxWholeDigits, maxDecimals)
{
}

QString CNumericEdit::FilterText() const
{
    return m_behavior.FilterText(GetWindowText());
}

bool CNumericEdit::OnKeyDown(QKeyEvent* event)
{
    return m_behavior.OnKeyDown(event) || CFilterEdit::OnKeyDown(event);
}

bool CNumericEdit::OnChar(QChar c)
{
    return m_behavior.OnChar(c);
}

// The filter drops group separators and never inserts one: the caret moves back by as many as
// stood before it.
int CNumericEdit::RefilteredPosition(const QString& before, const QString&, int position) const
{
    return position - m_behavior.GroupSeparatorsBefore(before, position);
}
