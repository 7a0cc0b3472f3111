#pragma once

#include "common/ImageButtonSet.h"
#include "common/RecordVersion.h"
#include "platform/afx/Dialog.h"

#include <QList>

// The details half of the list-and-details pattern: a dialog that shows one record, which its list
// loads before the run and saves or deletes after IDOK. A delete request is reported through
// m_bDelete, and the list deletes without asking again.
class CRecordDlg : public CDialog {
public:
    bool m_bDelete = false; // out: the user asked to delete this record
    // What the list read of the record when it loaded it; the list's save checks it in its transaction.
    RecordVersion m_version;

protected:
    explicit CRecordDlg(int templateId);

    void DoDataExchange(CDataExchange* pDX) override;
    // Binds the controls and sets up the picture buttons.
    bool OnInitDialog() override;

    // A field that must not be empty, and the message shown when it is.
    struct RequiredField {
        int id;
        QString message;
    };
    // Checks the fields' texts as typed, in order (blanks alone count as empty); shows the first
    // failing field's message.
    bool CheckRequired(const QList<RequiredField>& fields);

    // Asks the question (yes/no); on Yes sets m_bDelete and ends through the class library's OK
    // (the data exchange runs, the required-field checks do not). Returns true when it ended.
    bool AskDeleteAndClose(const QString& question);

    // Ends through the class library's OK. When the data exchange refuses (a number that does not
    // read), the dialog stays open and m_bDelete is cleared again, so that the next Save saves; a
    // dialog that sets flags of its own before ending clears them the same way when this is false.
    bool EndThroughOK();

    // The dialog's picture buttons; a derived dialog adds them in its constructor.
    CImageButtonSet m_buttons;
};
