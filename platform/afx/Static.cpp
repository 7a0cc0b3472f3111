/*
 * Puts a picture on the window's QLabel, or does nothing without one.
 */
#include "platform/afx/Static.h"

#include <QLabel>

void CStatic::SetBitmap(const QPixmap& picture)
{
    if (auto* label = qobject_cast<QLabel*>(m_widget.data()))
        label->setPixmap(picture);
}
