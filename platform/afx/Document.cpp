/*
 * Keeps a document's path, title, modified flag and views, and moves its data to and from files
 * through Serialize. Views are linked in both directions without ownership, so each link has to be
 * cut when either side goes.
 */
#include "platform/afx/Document.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/RegularFile.h"
#include "platform/afx/View.h"

#include <QFile>
#include <QFileInfo>

CDocument::~CDocument()
{
    // A view may outlive its document; clearing the pointer keeps it from using a destroyed one.
    for (CView* view : std::as_const(m_viewList))
        view->m_pDocument = nullptr;
}

void CDocument::DeclareMessageMap()
{
    MapCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path)
{
    QFile file(path);
    // The file is opened before DeleteContents, so one that can't be opened leaves the present
    // data untouched.
    if (!AfxOpenRegularFile(file))
        return false;
    DeleteContents();
    Serialize(file, false);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Serialize(file, true);
    // Closing flushes what is still buffered, so a failure at that point reaches the error check
    // below.
    file.close();
    SetModifiedFlag(false);
    return file.error() == QFile::NoError;
}

void CDocument::SetPathName(const QString& path)
{
    m_strPathName = path;
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::AddView(CView* view)
{
    if (!view || m_viewList.contains(view))
        return;
    m_viewList.append(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_viewList.removeAll(view);
    // The view may have been added to another document since; that newer link is kept.
    if (view && view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::OnFileSave()
{
    QString path = m_strPathName;
    if (path.isEmpty())
        path = AfxPromptFileName(false);
    if (path.isEmpty())
        return;
    // A failed save records no path, so a document without a name stays unnamed and the next Save
    // asks again.
    if (OnSaveDocument(path))
        SetPathName(path);
}
