/*
 * Passes edit-control calls on to the Qt widget behind the object; selecting and inserting act on
 * a QLineEdit alone and do nothing for other widgets.
 */
#include "platform/afx/Edit.h"

#include "platform/afx/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

QLineEdit* CEdit::lineEdit() const
{
    return qobject_cast<QLineEdit*>(m_widget.data());
}

void CEdit::SetLimitText(int maxChars)
{
    AfxLimitText(m_widget.data(), maxChars);
}

void CEdit::SetReadOnly(bool readOnly)
{
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(readOnly);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget.data()))
        plain->setReadOnly(readOnly);
}

void CEdit::SetSel(int start, int end)
{
    if (QLineEdit* edit = lineEdit()) {
        // Qt wants a start and a length, not an end: for "hello", SetSel(1, -1) gives last = 5 and
        // selects 4 characters from position 1.
        const int last = end < 0 ? int(edit->text().size()) : end;
        edit->setSelection(start, last - start);
    }
}

void CEdit::ReplaceSel(const QString& text)
{
    if (QLineEdit* edit = lineEdit())
        edit->insert(text);
}

int CEdit::LineLength() const
{
    return int(GetWindowText().size());
}
