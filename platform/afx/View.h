#pragma once

#include "platform/afx/CmdTarget.h"

#include <QPointer>
#include <QWidget>

class CDocument;

// The client of a frame window that shows a document. Commands reach the active view first, then its
// document, the frame and the application.
class CView : public CCmdTarget {
public:
    CView() = default;
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    CDocument* GetDocument() const { return m_pDocument; }
    // Makes the view's window as a child of parent; a plain view is an empty widget.
    virtual bool Create(QWidget* parent);
    QWidget* GetSafeWidget() const { return m_widget.data(); }

    // Called when the document is new, reopened or reinitialised, before the frame shows.
    virtual void OnInitialUpdate() { OnUpdate(); }
    virtual void OnUpdate() { }

protected:
    void SetWidget(QWidget* widget) { m_widget = widget; }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    QPointer<QWidget> m_widget;
};
