/*
 * Forwards range and position to the QProgressBar behind the window; without such a widget the
 * calls change nothing and positions read as 0.
 */
#include "platform/afx/ProgressCtrl.h"

#include <QProgressBar>

QProgressBar* CProgressCtrl::bar() const
{
    return qobject_cast<QProgressBar*>(m_widget.data());
}

void CProgressCtrl::SetRange(int lower, int upper)
{
    if (QProgressBar* b = bar())
        b->setRange(lower, upper);
}

int CProgressCtrl::SetPos(int position)
{
    QProgressBar* b = bar();
    if (!b)
        return 0;
    // Read first, because setValue overwrites it.
    const int previous = b->value();
    b->setValue(position); // repaints a shown bar at once when its picture changes
    return previous;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* b = bar();
    return b ? b->value() : 0;
}
