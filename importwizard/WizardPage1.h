#pragma once

#include "common/ValueEdit.h"
#include "platform/afx/PropertyPage.h"

// The wizard's first page: the path of the CSV file.
class CWizardPage1 : public CPropertyPage {
public:
    CWizardPage1();

    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowse();
    void OnInstructions();

private:
    CValueEdit m_editPath;
};
