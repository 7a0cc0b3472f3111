#pragma once

#include "common/RecordListDlg.h"

#include <utility>

// The files attached to one work: their full paths in TblWorkFile, listed by folder and name. A file
// is attached from a file dialog, opened with the desktop's program for it, and removed from the list
// (the file itself stays on disk).
class CWorkFilesDlg : public CRecordListDlg {
public:
    CWorkFilesDlg();
    ~CWorkFilesDlg() override;

    long m_nWorkCode = 0;
    bool m_bEmpty = false; // the list shows only the no-results row

    bool FillFiles();
    // Attaches the path; the new row's code, 0 after a failure (shown).
    long AddFile(const QString& path);
    void DeleteFile(bool ask);
    // The path's folder and file name: split at its last separator ("/", or "\" of a path stored
    // elsewhere); a path without one has neither.
    static std::pair<QString, QString> SplitPath(const QString& path);
    QString GetSelectedPath();

    void OnAddFile();
    void OnOpenFile();

protected:
    bool OnInitDialog() override;
    void EditRecord(bool isNew) override;
    void DeleteRecord(bool ask) override { DeleteFile(ask); }
};
