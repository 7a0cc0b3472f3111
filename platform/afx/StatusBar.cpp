#include "platform/afx/StatusBar.h"

#include "platform/afx/AfxCommands.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/Resources.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

bool CStatusBar::Create(CFrameWnd* parent)
{
    if (!parent || !parent->GetSafeWindow())
        return false;
    m_bar = new QStatusBar(parent->GetSafeWindow());
    m_bar->setObjectName(QStringLiteral("statusbar"));
    parent->GetSafeWindow()->setStatusBar(m_bar);
    parent->SetStatusBar(this);
    return true;
}

bool CStatusBar::SetIndicators(const QList<int>& ids)
{
    if (!m_bar)
        return false;
    for (Pane& pane : m_panes)
        delete pane.label.data();
    m_panes.clear();
    for (int id : ids) {
        Pane pane { id, new QLabel(m_bar) };
        if (id == ID_SEPARATOR) {
            // The message pane takes the free width; a prompt shows over it while it lasts.
            pane.label->setText(LoadString(AFX_IDS_IDLEMESSAGE));
            m_bar->addWidget(pane.label, 1);
        } else {
            // The state of the lock keys is not known to the toolkit: the indicators show their text
            // greyed, as a pane shows when its lock is off.
            pane.label->setText(LoadString(id));
            pane.label->setEnabled(false);
            pane.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane.label->setAlignment(Qt::AlignCenter);
            pane.label->setMinimumWidth(pane.label->fontMetrics().horizontalAdvance(QStringLiteral("SCRLW")));
            m_bar->addPermanentWidget(pane.label);
        }
        m_panes.append(pane);
    }
    return true;
}

int CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < m_panes.size() ? m_panes[index].id : -1;
}

QString CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= m_panes.size() || !m_panes[index].label)
        return {};
    return m_panes[index].label->text();
}

void CStatusBar::SetPaneText(int index, const QString& text)
{
    if (index >= 0 && index < m_panes.size() && m_panes[index].label)
        m_panes[index].label->setText(text);
}
