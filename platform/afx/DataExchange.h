#pragma once

#include <QDateTime>
#include <QString>

class CDialog;
class CWnd;

// One data exchange between a dialog's members and its controls. A failed parse or range check shows
// the class library's message, puts the focus on the control and ends the exchange: UpdateData then
// returns false and the dialog stays open.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate)
        , m_pDlgWnd(dialog)
    {
    }
    void Fail(const QString& message);

    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    bool m_bFailed = false;
    int m_idLastControl = 0;
};

void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, QString& value);
void DDX_CBStringExact(CDataExchange* pDX, int id, QString& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_DateTimeCtrl(CDataExchange* pDX, int id, QDateTime& value);
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minValue, long maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
