#pragma once

#include "platform/afx/CmdTarget.h"

#include <QList>
#include <QString>

class CView;
class QFile;

// The data a single-document program shows, receiving the commands its views pass on. New and Open
// reinitialise the one document; Save writes it through Serialize.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    virtual void DeleteContents() { }
    // Reads (storing false) or writes (storing true) the document's data.
    virtual void Serialize(QFile& file, bool storing) { }

    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    CView* GetFirstView() const { return m_viewList.isEmpty() ? nullptr : m_viewList.first(); }
    const QList<CView*>& Views() const { return m_viewList; }

    // The standard Save command: asks for a file name when the document has none, then writes it.
    void OnFileSave();

protected:
    void DeclareMessageMap() override;

private:
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    QList<CView*> m_viewList;
};
