#pragma once

#include "platform/afx/Dialog.h"

class CPropertySheet;

// One page of a property sheet: a dialog template shown inside the sheet. The page's window is made
// the first time the page becomes active (OnInitDialog runs then) and lives until the sheet closes.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(int templateId);

    // The sheet the page was added to.
    CPropertySheet* GetParent() const { return m_pSheet; }
    // The page's own caption (the template's), which a wizard shows as its title.
    QString Caption() const;

    // The page becomes active: false keeps it from showing. By default the first activation does
    // nothing and later ones put the members back into the controls.
    virtual bool OnSetActive();
    // The page is about to be left for another one: false keeps it. By default the controls' values
    // are taken into the members and validated.
    virtual bool OnKillActive();
    // The wizard's Back and Next: 0 goes to the page before or after, -1 stays, another value is the
    // template id of the page to go to.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    // The wizard's Finish: true closes the sheet.
    virtual bool OnWizardFinish() { return true; }

private:
    friend class CPropertySheet;

    CPropertySheet* m_pSheet = nullptr;
    bool m_bFirstSetActive = true;
};
