#pragma once

#include "platform/afx/Wnd.h"

#include <QDateTime>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QWidget;

// Date picker ("dd/MM/yyyy"). Setting the date from code sends no notification.
// Made with DTS_SHOWNONE it carries a check box: unchecked, it holds no date, and GetTime gives a null
// QDateTime; SetTime with a null QDateTime clears it, with a date checks it again.
class CDateTimeCtrl : public CWnd {
public:
    bool GetTime(QDateTime& time) const;
    QDateTime GetTime() const;
    bool SetTime(const QDateTime& time);
    bool SetFormat(const QString& format);

private:
    QDateTimeEdit* edit() const;
};

// Makes the widget of a date picker: Tab and Shift+Tab leave it at once, as they leave a Windows date
// picker, rather than stepping through its day, month and year first.
QDateEdit* AfxCreateDatePicker(QWidget* parent);

// The DTS_SHOWNONE check box: added when the picker is made; Space on the picker toggles it, and a date the
// user picks checks it.
void AfxAddNoDateBox(QDateTimeEdit* edit);
QCheckBox* AfxNoDateBox(const QDateTimeEdit* edit); // null when the picker has none
bool AfxHasNoDate(const QDateTimeEdit* edit);
// Clears the picker or gives it its date back, without a notification; false when it has no check box.
bool AfxSetNoDate(QDateTimeEdit* edit, bool none);
