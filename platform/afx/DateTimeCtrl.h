#pragma once

#include "platform/afx/Wnd.h"

#include <QDateTime>

class QDateTimeEdit;

// Date picker ("dd/MM/yyyy"). Setting the date from code sends no notification.
class CDateTimeCtrl : public CWnd {
public:
    bool GetTime(QDateTime& time) const;
    QDateTime GetTime() const;
    bool SetTime(const QDateTime& time);
    bool SetFormat(const QString& format);

private:
    QDateTimeEdit* edit() const;
};
