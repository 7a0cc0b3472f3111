#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class CFrameWnd;
#include <QLabel>
#include <QStatusBar>

// The frame's status bar: the message pane (ID_SEPARATOR), which shows the idle message or the prompt
// of the menu item or button under the mouse, and indicator panes whose texts come from the string table.
class CStatusBar {
public:
    CStatusBar() = default;
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    bool Create(CFrameWnd* parent);
    bool SetIndicators(const QList<int>& ids);

    int GetCount() const { return int(m_panes.size()); }
    int GetItemID(int index) const;
    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);
    QStatusBar* GetStatusBarCtrl() const { return m_bar.data(); }

private:
    struct Pane {
        int id = 0;
        QPointer<QLabel> label;
    };
    QPointer<QStatusBar> m_bar;
    QList<Pane> m_panes;
};
