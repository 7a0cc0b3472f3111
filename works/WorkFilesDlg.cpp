/*
 * Keeps the list of files attached to one work: rows are read by the work's code, split into a
 * folder cell and a name cell, and joined back into a path from those cells when a file is opened.
 * Adding and removing go to the database first and touch the list only after that succeeded, so
 * the list stays in step with what is stored. m_nWorkCode has to be set before the dialog runs,
 * because both the fill and a new row use it.
 */
#include "works/WorkFilesDlg.h"

#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"

#include "platform/afx/Resources.h"
#include "platform/shell/OpenFilePicker.h"
#include "platform/shell/Shell.h"
#include "resources/main/resource.h"
#include <QDialog>

namespace {
RecordListLayout filesLayout()
{
    RecordListLayout layout;
    layout.listId = IDC_LIST_ROWS;
    layout.addId = IDC_LIST_ADD;
    layout.editId = IDC_LIST_EDIT;
    layout.deleteId = IDC_LIST_DELETE;
    layout.rowButtons = { IDC_LIST_EDIT, IDC_LIST_DELETE };
    layout.imageButtons = { { IDC_LIST_ADD, IDB_ADD }, { IDC_LIST_EDIT, IDB_EDIT }, { IDC_LIST_DELETE, IDB_DELETE },
        { IDCANCEL, IDB_CLOSE } };
    layout.columns = {
        { QStringLiteral("תיקיה"), 0.4, SortKind::Text, true },
        { QStringLiteral("שם הקובץ"), -1, SortKind::Text, true },
    };
    // The no-results text goes into the name column. Folder and name stand at 1 and 2, the
    // positions GetSelectedPath and OnAddFile use, so a change of the column order has to be made
    // there too.
    layout.placeholderColumn = 2;
    layout.doubleClickEdits = false;
    return layout;
}

const QString kFileFilter
    = QStringLiteral("Word Files (*.doc*,*.rtf)|*.doc*; *.rtf|PowerPoint Files (*.ppt*)|*.ppt*|All Files (*.*)|*.*||");
}

CWorkFilesDlg::CWorkFilesDlg()
    : CRecordListDlg(IDD_WORK_FILES, filesLayout())
{
}

CWorkFilesDlg::~CWorkFilesDlg() = default;

bool CWorkFilesDlg::OnInitDialog()
{
    CRecordListDlg::OnInitDialog();
    FillFiles();
    return true;
}

std::pair<QString, QString> CWorkFilesDlg::SplitPath(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so the larger position is the last separator
    // of either kind and is negative when neither occurs. In "/home/a/x.doc" it is 7, which gives
    // "/home/a" and "x.doc".
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (separator < 0)
        return {};
    return { path.left(separator), path.mid(separator + 1) };
}

bool CWorkFilesDlg::FillFiles()
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open()
        || !db.Query(rs,
            QStringLiteral("SELECT TblWorkFile.WorkFile_Code, TblWorkFile.WorkFile_FileName FROM TblWorkFile WHERE "
                           "TblWorkFile.WorkFile_WorkCode = ")
                + LongToText(m_nWorkCode) + QStringLiteral(" ORDER BY TblWorkFile.WorkFile_FileName")))
        return false;
    // Reached only after the query succeeded, so a failed read leaves the list as it was.
    BeginFill();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        long code = 0;
        QString path;
        rs.ReadLongField(QStringLiteral("WorkFile_Code"), code);
        rs.ReadTextField(QStringLiteral("WorkFile_FileName"), path);
        // A record without a path has nothing to show or open and gets no row.
        if (path.isEmpty())
            continue;
        const auto [folder, name] = SplitPath(path);
        AddFillRow(code, { folder, name });
    }
    EndFill();
    m_bEmpty = m_bPlaceholder;
    return true;
}

long CWorkFilesDlg::AddFile(const QString& path)
{
    DbOperation db;
    CADORecordset rs;
    if (!db.Open() || !db.OpenForSave(rs, QStringLiteral("TblWorkFile"), QStringLiteral("WorkFile_Code"), 0))
        return 0;
    rs.WriteLongField(QStringLiteral("WorkFile_WorkCode"), m_nWorkCode);
    // Kept whole, as chosen: a path cut to a column's width would name another file, or none.
    rs.WriteTextField(QStringLiteral("WorkFile_FileName"), path);
    return long(db.FinishSave(rs, QStringLiteral("WorkFile_Code")));
}

// A file has no form of its own, so the base list's edit action opens the document instead.
void CWorkFilesDlg::EditRecord(bool isNew)
{
    if (isNew)
        OnAddFile();
    else
        OnOpenFile();
}

void CWorkFilesDlg::OnAddFile()
{
    const QString path = AfxGetOpenFileName(DialogWidget(), { QString(), QString(), kFileFilter });
    if (path.isEmpty())
        return;
    const long code = AddFile(path);
    // A file that could not be stored is not shown: it would be gone when the list is opened again.
    if (code == 0)
        return;
    const auto [folder, name] = SplitPath(path);
    ShowSavedRecord(true, code, { { 1, folder }, { 2, name } });
    m_bEmpty = false;
}

QString CWorkFilesDlg::GetSelectedPath()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || GetSelectedCode() == 0)
        return {};
    const QString folder = m_list.GetItemText(row, 1);
    const QString name = m_list.GetItemText(row, 2);
    if (folder.isEmpty() || name.isEmpty())
        return {};
    // The path is joined from the two cells with "/", whichever separator it was stored with.
    return folder + u'/' + name;
}

void CWorkFilesDlg::OnOpenFile()
{
    const QString path = GetSelectedPath();
    if (!path.isEmpty())
        Shell::OpenDocument(path);
}

void CWorkFilesDlg::DeleteFile(bool ask)
{
    const long code = GetSelectedCode();
    if (code == 0)
        return;
    if (ask
        && ShowMessage(QStringLiteral("האם למחוק את הקובץ מהרשימה?\nהקובץ לא ימחק מהמחשב, הוא רק יוסר מהרשימה כאן."),
               true, true)
            != IDOK)
        return;
    DbOperation db;
    if (!db.Open()
        || !db.ExecuteOrWarn(QStringLiteral("DELETE FROM TblWorkFile WHERE WorkFile_Code = ") + LongToText(code)))
        return;
    // The row goes only once the database has dropped the record.
    RemoveRecordRow(code);
}
