/*
 * Makes the document and its frame on the first OpenDocumentFile call and reuses both on later
 * ones. The document is made before the frame, because the frame's creation context carries it
 * together with the view factory; it is then filled, and the frame updates its views and title.
 * The file-name prompt is separate state shared by the whole program.
 */
#include "platform/afx/DocTemplate.h"

#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"

#include <QFileDialog>
#include <QMainWindow>

namespace {
// The static is built on first use, so a prompt can be installed at any point, even during static
// initialisation.
std::function<QString(bool)>& filePrompt()
{
    static std::function<QString(bool)> prompt;
    return prompt;
}
}

CSingleDocTemplate::CSingleDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId)
    , m_newDocument(std::move(document))
    , m_newFrame(std::move(frame))
    , m_newView(std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The frame (and its view) go before the document they show.
    m_frame.reset();
    m_document.reset();
}

bool CSingleDocTemplate::createFrame()
{
    m_frame = m_newFrame();
    CCreateContext context;
    context.m_pCurrentDoc = m_document.get();
    context.m_newView = m_newView;
    // The context can be a local because LoadFrame drops its pointer to it before returning.
    if (!m_frame || !m_frame->LoadFrame(m_nIDResource, &context)) {
        m_frame.reset();
        return false;
    }
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    const bool created = !m_document;
    if (created) {
        m_document = m_newDocument();
        if (!m_document || !createFrame()) {
            m_document.reset();
            return nullptr;
        }
    }
    const bool ready = path.isEmpty() ? newDocument() : openDocument(path);
    if (!ready) {
        // A document that never got ready goes with its frame; one that was already shown stays.
        if (created) {
            m_frame.reset();
            m_document.reset();
        }
        return nullptr;
    }
    m_frame->InitialUpdateFrame(m_document.get(), makeVisible);
    return m_document.get();
}

bool CSingleDocTemplate::newDocument()
{
    // The title is cleared first, so an OnNewDocument override can still set one of its own.
    m_document->SetTitle(QString());
    return m_document->OnNewDocument();
}

bool CSingleDocTemplate::openDocument(const QString& path)
{
    if (!m_document->OnOpenDocument(path))
        return false;
    // The path is recorded only after a successful read; a failed open keeps the previous path and
    // title.
    m_document->SetPathName(path);
    return true;
}

QString AfxPromptFileName(bool open)
{
    if (filePrompt())
        return filePrompt()(open);
    return open ? QFileDialog::getOpenFileName(nullptr) : QFileDialog::getSaveFileName(nullptr);
}

void AfxSetFilePrompt(std::function<QString(bool)> prompt)
{
    filePrompt() = std::move(prompt);
}
