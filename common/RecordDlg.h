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

    // Runs a dialog or an action opened from this one that may write its record (see
    // RecordVersion::RunOwnStep): what it writes is this dialog's own, and TakeOwnWrites shows it.
    void RunOwnStep(const std::function<void()>& step);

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

    // After a step of the dialog's own changed its record: the record row's columns that changed, with their
    // values before and after (none when only rows that hang on it changed). The dialog shows the new values,
    // so that its save keeps what the step wrote, except in a field the user typed into (TakeText), and
    // returns true; false when it cannot take one of them (the save is then refused). The dialog alone takes
    // no column.
    virtual bool TakeOwnWrites(const RecordVersion::Changes& changedColumns) { return changedColumns.isEmpty(); }
    // Shows a column's new text in the field id, unless the user has typed into the field since it showed the
    // old one: the typed text is the newer intent, and the save writes it.
    void TakeText(int id, const RecordVersion::Change& change);

    // The dialog's picture buttons; a derived dialog adds them in its constructor.
    CImageButtonSet m_buttons;
};
