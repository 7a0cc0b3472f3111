#pragma once

#include "app/SettingsDlg.h"
#include "common/Letterhead.h"
#include "common/PictureStatic.h"
#include "platform/afx/ListBox.h"

// The office's choice of the letterhead template (CLetterhead::ChosenTemplate) from this PC's templates folder, with
// a preview picture of each; saving rewrites the letterhead with the current business details.
class CDocDesignDlg : public CSettingsDlg {
public:
    CDocDesignDlg();

    CListBox m_listTemplates;
    CPictureStatic m_picturePreview;

    void FillTemplates();
    void ShowPreview();
    // Writes header.htm from the template with the business details; false after telling the user.
    bool FillTemplate(const QString& templateFile);
    static bool ReadBusinessSetup(CLetterhead::Details& details);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool Save() override;

    void OnSelChange();
};
