/*
 * Creates a view's widget and takes a dying view out of its document.
 */
#include "platform/afx/View.h"

#include "platform/afx/Document.h"

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

bool CView::Create(QWidget* parent)
{
    SetWidget(new QWidget(parent));
    return true;
}
