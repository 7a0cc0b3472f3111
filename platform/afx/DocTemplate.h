#pragma once

#include <QString>
#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// The single-document template: which document, frame and view classes make up the program's one
// document, under one resource id (menu, accelerators, toolbar, and the document string whose first field
// is the window's title). The first New makes the document, the frame with its view, runs the document's
// OnNewDocument while the frame is still hidden, gives the view its first update and shows the frame;
// later New and Open reinitialise the same document in place.
class CSingleDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CSingleDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    template <class D, class F, class V> static std::unique_ptr<CSingleDocTemplate> Make(int resourceId)
    {
        return std::make_unique<CSingleDocTemplate>(
            resourceId, [] { return std::make_unique<D>(); }, [] { return std::make_unique<F>(); },
            [] { return std::make_unique<V>(); });
    }
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    // An empty path makes a new document; a path opens that file. Null when the frame or the document
    // could not be made (or the file not read).
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    int ResourceId() const { return m_nIDResource; }

private:
    bool createFrame();
    bool newDocument();
    bool openDocument(const QString& path);

    int m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};

// The file dialog of Open (open true) and Save; an empty text when the user cancelled. Tests install their
// own answer with AfxSetFilePrompt.
QString AfxPromptFileName(bool open);
void AfxSetFilePrompt(std::function<QString(bool open)> prompt);
