#pragma once

#include "platform/afx/AfxConst.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"

// The class library's plain message box: a text, a caption, the icon that MB_ICON… names and one OK
// button; sized to its text. It runs as a modal dialog, so the modal driver answers it by its text.
// CWnd::MessageBox shows one.
class CMessageBox : public CDialog {
public:
    CMessageBox(const QString& text, const QString& caption, unsigned type = MB_OK);

    QString DescribeForLog() const override; // "CMessageBox: " + the text

    QString m_strText;
    QString m_strCaption;
    unsigned m_nType;

protected:
    const DlgTemplate* GetDialogTemplate() const override;
    bool OnInitDialog() override;

private:
    mutable DlgTemplate m_template;
};
