#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class CFrameWnd;
class QAction;
#include <QToolBar>

// A toolbar resource: the button size and the command of each item in order, 0 for a separator.
struct ToolBarTemplate {
    int id = 0;
    QSize buttonSize { 16, 16 };
    QList<int> commands;
};

// Toolbar resources and the picture strips of toolbars, registered with the program's resources.
// A strip is given as its pictures in order (one file per picture); LoadToolBarBitmap joins them.
void RegisterToolBar(const ToolBarTemplate& toolbar);
const ToolBarTemplate* FindToolBar(int id);
void RegisterToolBarBitmap(int id, const QStringList& pictureFiles);
// The strip of one bitmap id: the pictures side by side; a null pixmap when the id or a file is missing.
QPixmap LoadToolBarBitmap(int id);

// Button styles of SetButtonInfo.
constexpr unsigned TBBS_BUTTON = 0x0000;
constexpr unsigned TBBS_SEPARATOR = 0x0001;

// Which picture set a toolbar message replaces.
constexpr int TB_SETIMAGELIST = 0x0430;
constexpr int TB_SETHOTIMAGELIST = 0x0434;
constexpr int TB_SETDISABLEDIMAGELIST = 0x0436;

// A toolbar of the frame window: one action per button, carrying its command id; tooltip and status
// prompt from the string table entry of the command ("prompt\ntooltip"). Positions count separators.
class CToolBar {
public:
    CToolBar() = default;
    virtual ~CToolBar() = default;
    CToolBar(const CToolBar&) = delete;
    CToolBar& operator=(const CToolBar&) = delete;

    // Creates the toolbar window in the frame (movable, with a gripper, at the top).
    bool CreateEx(CFrameWnd* parent);
    bool LoadToolBar(int id);

    int GetCount() const;
    int GetItemID(int position) const; // 0 for a separator
    int CommandToIndex(int id) const; // -1 when no button carries it
    void GetButtonInfo(int position, int& id, unsigned& style, int& image) const;
    // Gives the button at a position another command (and with it tooltip, prompt and handler) and picture.
    void SetButtonInfo(int position, int id, unsigned style, int image);
    QAction* ButtonAction(int position) const;

    // Replaces one picture set (normal, hot or disabled) with pictures cut from a strip, one button
    // width each; false when the strip holds none.
    bool SetImages(int toolbarMessage, const QPixmap& strip, int buttonWidth);
    int ImageCount() const { return int(m_normal.size()); }

    QToolBar* GetToolBarCtrl() const { return m_bar.data(); }
    QSize CalcFixedLayout() const; // the size the toolbar needs, not stretched
    bool IsVisible() const;

private:
    struct Button {
        int id = 0;
        int image = -1;
        QAction* action = nullptr;
    };
    void applyCommand(Button& button);
    void applyIcon(Button& button);

    QPointer<QToolBar> m_bar;
    CFrameWnd* m_frame = nullptr;
    QList<Button> m_buttons;
    QList<QPixmap> m_normal, m_hot, m_disabled;
};
