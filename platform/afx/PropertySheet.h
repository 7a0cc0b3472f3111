#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/Resources.h"

#include <QList>

class CPropertyPage;

// A property sheet in wizard mode: its pages one at a time above the buttons Back, Next (or Finish in
// its place), Cancel and, with PSH_HASHELP, Help. The window shows the active page's caption. Next and
// Back ask the active page (OnWizardNext/OnWizardBack, then OnKillActive) before the other page becomes
// active (OnSetActive); Finish asks OnWizardFinish and then ends the run with ID_WIZFINISH; Cancel ends
// it with IDCANCEL. Only the wizard form is built. The modal driver runs a sheet like any dialog: a
// script clicks the sheet's buttons and acts on its pages' controls.
class CPropertySheet : public CDialog {
public:
    // The caption is a string table entry; a wizard shows its pages' captions instead.
    explicit CPropertySheet(int captionId);
    ~CPropertySheet() override;

    // Pages belong to the caller and stay in the order added.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    // Leaves the active page (OnKillActive) and activates that one (OnSetActive); false when either refuses.
    bool SetActivePage(int index);

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // PSWIZB_BACK and PSWIZB_NEXT enable those buttons; PSWIZB_FINISH shows Finish in Next's place,
    // PSWIZB_DISABLEDFINISH shows it disabled.
    void SetWizardButtons(unsigned flags);

    struct Header {
        unsigned dwFlags = 0;
    };
    Header m_psh;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    const DlgTemplate* GetDialogTemplate() const override;
    void DeclareMessageMap() override;

private:
    void OnWizBack();
    void OnWizNext();
    void OnWizFinish();
    void go(int answer, int step);
    bool showPage(int index);

    int m_nIDCaption;
    QList<CPropertyPage*> m_pages;
    int m_nActive = -1;
    mutable DlgTemplate m_template;
};
