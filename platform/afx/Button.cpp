/*
 * Passes the check state and icon through to the attached Qt button; with no widget, or one that
 * is not a QAbstractButton, reads give BST_UNCHECKED and writes do nothing.
 */
#include "platform/afx/Button.h"

#include "platform/afx/AfxConst.h"

#include <QAbstractButton>

int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_widget.data());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget.data()))
        button->setChecked(check != BST_UNCHECKED);
}

void CButton::SetIcon(const QIcon& icon)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget.data()))
        button->setIcon(icon);
}
