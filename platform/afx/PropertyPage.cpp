/*
 * Ties a page's activation to its data exchange: controls are refilled on a return and read back
 * on leaving.
 */
#include "platform/afx/PropertyPage.h"

#include "platform/afx/Resources.h"

CPropertyPage::CPropertyPage(int templateId)
    : CDialog(templateId)
{
}

QString CPropertyPage::Caption() const
{
    const DlgTemplate* tpl = GetDialogTemplate();
    return tpl ? tpl->caption : QString();
}

bool CPropertyPage::OnSetActive()
{
    // The sheet's OnDestroy sets this flag again for the next run.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}
