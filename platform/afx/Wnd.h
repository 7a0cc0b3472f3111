#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class CDialog;

// A window handle as the program's code sees it: one control (or dialog) of a running dialog.
// A wrapper outlives its widget safely: once the dialog is gone every call does nothing.
class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Binds the wrapper to a control's widget (data exchange with DDX_Control does this).
    void Attach(QWidget* widget, int id, CDialog* owner);
    void Detach();
    QWidget* GetSafeHwnd() const { return m_widget.data(); }
    bool IsAttached() const { return !m_widget.isNull(); }
    int GetDlgCtrlID() const { return m_nID; }
    CDialog* GetOwnerDialog() const { return m_owner; }

    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void ShowWindow(int cmd);
    bool IsWindowVisible() const; // the control's own visible flag (the dialog may not be shown)
    virtual void SetWindowText(const QString& text);
    virtual QString GetWindowText() const;
    void SetFocus();
    void SetFont(const QFont& font);
    void MoveWindow(int x, int y, int width, int height); // pixels
    // The client area in pixels, from (0, 0): the window inside its frame. Known as soon as the control
    // has its place in the template, before the dialog is shown and laid out.
    QRect GetClientRect() const;
    // A plain message box of the class library (CMessageBox) with that text, caption and MB_ICON… icon;
    // returns IDOK.
    int MessageBox(const QString& text, const QString& caption = {}, unsigned type = 0);

protected:
    // Called once the widget is bound, for classes that add behaviour to their control.
    virtual void PreSubclassWindow() { }

    QPointer<QWidget> m_widget;
    int m_nID = 0;
    CDialog* m_owner = nullptr;
};

// Label text without the single '&' of mnemonics ("&&" stands for '&').
QString AfxStripMnemonic(const QString& text);
// A stored text (a name, an address) made ready for a caption that takes '&' as a mnemonic mark (a
// button, a menu item): each '&' doubled, so that it shows as itself. A static shows stored text
// through its SS_NOPREFIX style instead.
QString AfxNoMnemonic(const QString& text);
// The property that marks a static's label as SS_NOPREFIX.
inline constexpr char kNoPrefixProperty[] = "afxNoPrefix";
