#include "common/MessageDlg.h"

#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/common/CommonResources.h"

#include <QDialog>
#include <QLabel>

CMessageDlg::CMessageDlg()
    : CDialog(IDD_MESSAGE)
{
    RegisterCommonResources();
}

QString CMessageDlg::DescribeForLog() const
{
    return QStringLiteral("CMessageDlg: ") + m_strText;
}

void CMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strText);
}

bool CMessageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDCANCEL)->EnableWindow(m_bCancel);
    if (!m_bCancel)
        showOkAlone();
    if (m_bYesNo) {
        GetDlgItem(IDCANCEL)->SetWindowText(QStringLiteral("לא"));
        GetDlgItem(IDOK)->SetWindowText(QStringLiteral("כן"));
    }
    readFromTheRight();
    fitText();
    GetDlgItem(IDOK)->SetFocus();
    return true;
}

// A message that only informs shows its OK button alone, in the middle of the box: a second button
// that can never be pressed is not shown at all.
void CMessageDlg::showOkAlone()
{
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    QWidget* ok = ControlWidget(IDOK);
    QDialog* dialog = DialogWidget();
    if (ok && dialog)
        ok->move((dialog->width() - ok->width()) / 2, ok->y());
}

// Every line of the message starts at the right edge and reads right to left, as Hebrew does, whatever
// direction the box's parents were given, also a line that holds or ends in Latin letters ("…קובץ PDF.").
void CMessageDlg::readFromTheRight()
{
    if (auto* label = qobject_cast<QLabel*>(ControlWidget(IDC_MESSAGE_TEXT))) {
        label->setLayoutDirection(Qt::RightToLeft);
        label->setAlignment(Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    }
}

// A text longer than the box holds (the repair's count of rows per table) makes the box taller, never cut off.
void CMessageDlg::fitText()
{
    auto* label = qobject_cast<QLabel*>(ControlWidget(IDC_MESSAGE_TEXT));
    QDialog* dialog = DialogWidget();
    if (!label || !dialog)
        return;
    const int extra = label->heightForWidth(label->width()) - label->height();
    if (extra <= 0)
        return;
    label->resize(label->width(), label->height() + extra);
    for (const int id : { IDOK, IDCANCEL }) {
        if (QWidget* button = ControlWidget(id))
            button->move(button->x(), button->y() + extra);
    }
    dialog->setFixedSize(dialog->width(), dialog->height() + extra);
}

int ShowMessage(const QString& text, bool cancel, bool yesNo)
{
    CMessageDlg dlg;
    dlg.m_strText = text;
    dlg.m_bCancel = cancel;
    dlg.m_bYesNo = yesNo;
    return dlg.DoModal();
}

void InstallMessageBox()
{
    RegisterCommonResources();
    AfxSetMessageBoxHandler([](const QString& text) { return ShowMessage(text); });
}
