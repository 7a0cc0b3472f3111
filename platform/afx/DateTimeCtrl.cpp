#include "platform/afx/DateTimeCtrl.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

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
    time = e->dateTime();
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
    if (!e || !time.isValid())
        return false;
    const QSignalBlocker block(e);
    e->setDateTime(time);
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
