#pragma once

#include "platform/afx/Dialog.h"

// The program's own message box: a text and two buttons, the second shown only when asked, both
// relabelled yes and no when asked. Returns IDOK (1) for the first button, IDCANCEL (2) for the second.
class CMessageDlg : public CDialog {
public:
    CMessageDlg();

    QString DescribeForLog() const override;

    QString m_strText;
    bool m_bYesNo = false;
    bool m_bCancel = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void showOkAlone();
    void fitText();
    void readFromTheRight();
};

// Shows a message and returns the button pressed: (text, false, false) informs, (text, true, true) asks.
int ShowMessage(const QString& text, bool cancel = false, bool yesNo = false);

// Routes the class library's own messages (a failed data exchange) through the program's message box.
void InstallMessageBox();
