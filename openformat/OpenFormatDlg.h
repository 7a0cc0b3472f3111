#pragma once

#include "openformat/OpenFormatRecords.h"
#include "platform/afx/DateTimeCtrl.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/ProgressCtrl.h"

#include <QStringList>

// The open-format export program's window: the period, the run button, the status line with a
// progress bar, and the run itself, which writes a new run folder under "<program folder>/openfrmt".
class COpenFormatDlg : public CDialog {
public:
    COpenFormatDlg();

    // The folder all run folders go under.
    static QString OutputRoot();
    // Settles what runs cut short (the program killed, the computer stopped) left in the run folders: each run
    // folder then holds one whole set, and nothing of a run is left hidden.
    static void FinishInterruptedRuns();

    // The last run's folder and whether it finished (for the caller and the tests).
    QString m_strLastFolder;
    bool m_bLastRunOk = false;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void OnRun();
    void OnSysCommand(const AfxNotify& notify);
    bool PrepareHeaderValues();
    // The business number is there, long enough and the authority's digits (BusinessNumber), or the run is refused
    // with a message before anything is written.
    bool CheckBusinessNumber();
    bool CheckDateRange();
    QString MakeOutputFolder();
    bool RunExport(const QString& folder);
    void RemoveMadeFolders();
    void SetStatus(const QString& text);

    CDateTimeCtrl m_dtpFrom;
    CDateTimeCtrl m_dtpTo;
    CProgressCtrl m_progress;
    OpenFormatHeader m_header;
    QStringList m_madeFolders; // by this run, the innermost first
};
