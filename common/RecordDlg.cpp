/*
 * Carries the steps shared by dialogs that edit one record: button binding, taking over values
 * written by nested steps, required-field checks, and an ending that may ask for a delete.
 */
#include "common/RecordDlg.h"

#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

#include <limits>

CRecordDlg::CRecordDlg(int templateId)
    : CDialog(templateId)
{
}

void CRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_buttons.Bind(pDX);
}

bool CRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_buttons.Setup();
    return true;
}

void CRecordDlg::RunOwnStep(const std::function<void()>& step)
{
    m_version.RunOwnStep(step, [this](const RecordVersion::Changes& changed) { return TakeOwnWrites(changed); });
}

void CRecordDlg::TakeText(int id, const RecordVersion::Change& change)
{
    // A null column value converts to an empty text, so it matches a field left empty.
    if (GetDlgItemText(id) == change.was.toString())
        SetDlgItemText(id, change.now.toString());
}

bool CRecordDlg::CheckRequired(const QList<RequiredField>& fields)
{
    for (const RequiredField& field : fields) {
        // Blanks alone would be stored as an empty text.
        if (TrimAndCut(GetDlgItemText(field.id), std::numeric_limits<int>::max()).isEmpty()) {
            ShowMessage(field.message);
            return false;
        }
    }
    return true;
}

bool CRecordDlg::AskDeleteAndClose(const QString& question)
{
    if (ShowMessage(question, true, true) != IDOK)
        return false;
    m_bDelete = true;
    return EndThroughOK();
}

bool CRecordDlg::EndThroughOK()
{
    // The qualified call skips a derived class's own OnOK and the checks made there. Only HasEnded
    // tells whether the dialog really closed.
    CDialog::OnOK();
    if (HasEnded())
        return true;
    m_bDelete = false;
    return false;
}
