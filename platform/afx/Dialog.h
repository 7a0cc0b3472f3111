#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Wnd.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class CDataExchange;
class QDialog;
struct DlgTemplate;

// A modal dialog built from a dialog template. DoModal makes one widget per control, runs
// OnInitDialog, runs the dialog (or, in tests, the modal driver's script) and returns the result
// given to EndDialog. Notifications of the controls reach the handlers of the message map.
class CDialog : public CCmdTarget, public CWnd {
public:
    explicit CDialog(int templateId);
    ~CDialog() override;

    int DoModal();
    void EndDialog(int result);
    // A step that runs when the dialog is about to end with IDOK, after the dialog's own handling (its data
    // exchange included): the caller's save. When it returns false the dialog does not end and stays as it
    // stands, with everything typed into it.
    void SetBeforeEndOK(std::function<bool()> step) { m_beforeEndOK = std::move(step); }
    bool IsRunning() const { return m_running; }
    bool HasEnded() const { return m_ended; }
    int ModalResult() const { return m_nModalResult; }
    int TemplateId() const { return m_nIDTemplate; }

    bool UpdateData(bool saveAndValidate = true);
    CWnd* GetDlgItem(int id);
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id);
    void GetDlgItemText(int id, QString& text) { text = GetDlgItemText(id); }
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id);
    void CheckRadioButton(int firstId, int lastId, int checkId);
    QWidget* ControlWidget(int id) const;
    // Binds a member control object to the control with that id (DDX_Control).
    void AttachControl(CWnd& wrapper, int id);
    QDialog* DialogWidget() const;
    // A name for the driver's log and its failure messages.
    virtual QString DescribeForLog() const;

    // Acting as the user (the modal driver's scripts call these). Each goes through the same path as
    // the user's action: signals, notifications, the message map. Each returns the modal result
    // once the dialog has ended, 0 while it runs.
    int Type(int id, const QString& text);
    // The text put on the clipboard and pasted over the edit's whole text with Ctrl+V; then the user tabs away.
    int Paste(int id, const QString& text);
    int Click(int id);
    int PressEscape(); // the Escape key, sent to the control with the focus
    int PressEnter(); // the Enter key, sent to the control with the focus
    int FocusControl(int id); // as a click or Tab would: the control takes the focus
    QWidget* FocusedControl() const;
    int SelectComboItem(int id, int index);
    int SelectComboText(int id, const QString& text);
    int SelectListBoxItem(int id, int index);
    int SelectRow(int id, int row, bool addToSelection = false);
    int DoubleClickRow(int id, int row);
    int CheckRow(int id, int row, bool check);
    int ClickHeader(int id, int column, int button = AFX_LEFT_BUTTON);
    int SetDate(int id, const QDate& date);
    int SelectTab(int id, int index);
    int Command(int id); // a menu or accelerator command inside the dialog
    int Result() const { return m_ended ? m_nModalResult : 0; }
    QString Text(int id) const;
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;

    // Reports a notification of a control to the message map (the widget signals call this).
    void Notify(const AfxNotify& notify);

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX) { }

    // The template the dialog is built from: the program's resource with the dialog's id. A dialog that
    // makes its own template (a property sheet, a message box) returns it here.
    virtual const DlgTemplate* GetDialogTemplate() const;
    // Builds the dialog as a child window of parent (a property page inside its sheet) and runs
    // OnInitDialog; false when there is no template. DestroyWindow ends it.
    bool Create(QWidget* parent);
    void DestroyWindow();
    // Called while the dialog's window and controls still stand, just before they go.
    virtual void OnDestroy() { }

    int m_nIDTemplate;

private:
    class Widget;
    friend class Widget;
    friend class CDataExchange;

    bool build(QWidget* parent);
    void buildControls(const DlgTemplate& tpl);
    void connectControl(QWidget* widget, int id);
    void teardown();
    void escape();
    void enter();
    void focusFirstTabStop();
    void showDefaultAtFocus();
    void showTextStarts();
    int pressKey(int key);

    std::unique_ptr<Widget> m_dialog;
    QHash<int, QWidget*> m_controls;
    QHash<int, std::shared_ptr<CWnd>> m_items;
    QList<CWnd*> m_attached;
    QList<QPointer<QWidget>> m_tabStops; // template order
    // While a push button has the focus it is drawn as the default one, as Enter presses it; the
    // button that was the default before gets its look back when the focus leaves.
    QPointer<QWidget> m_focusDefault;
    QPointer<QWidget> m_lentDefault;
    CWnd m_nullWnd;
    std::function<bool()> m_beforeEndOK;
    bool m_inBeforeEndOK = false;
    bool m_running = false;
    bool m_ended = false;
    int m_nModalResult = -1;
};
