#pragma once

#include "platform/afx/Dialog.h"

#include <QList>
#include <optional>

// What the settings dialogs share: the wizard mode of the first-run wizard (OK reads "< הבא", Cancel
// "הקודם >") and saving on OK, where a save that fails keeps the dialog open.
class CSettingsDlg : public CDialog {
public:
    explicit CSettingsDlg(int templateId);

    // 1 while the dialog runs as a page of the first-run wizard; set before DoModal.
    int m_bWizard = 0;

protected:
    // The base initialisation, then the wizard captions.
    bool OnInitDialog() override;
    // Reads the fields (data exchange), runs Save, and ends the dialog with OK only when both succeeded.
    void OnOK() override;
    // Stores what the dialog holds; false (after telling the user) keeps the dialog open.
    virtual bool Save() = 0;

    // For a dialog whose stored settings could not be read as it opened (a busy or unreachable database):
    // their fields are disabled and OK no longer saves them, so what the dialog never read is never
    // written over. From then on OK runs SaveUnread instead of Save and never ends the dialog.
    void LockUnread(const QList<int>& fields);
    bool IsUnread() const { return m_bUnread; }
    // OK in a dialog whose settings were not read: by default nothing is stored and the user is told why.
    virtual void SaveUnread();

    // The number a numeric edit's text holds ("." or the user's decimal point, group separators
    // ignored); nothing for an empty or other text.
    static std::optional<double> NumberOf(const QString& text);
    // The same for a whole number.
    static std::optional<qint64> WholeNumberOf(const QString& text);
    // Tells the user that a value does not fit where it is stored.
    static void ShowTooWide(const QString& label, qint64 max);

private:
    bool m_bUnread = false;
};
