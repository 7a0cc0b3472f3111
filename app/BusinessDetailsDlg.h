#pragma once

#include "app/SettingsDlg.h"
#include "common/ValueEdit.h"
#include "platform/afx/ComboBox.h"

#include <QString>

// The business's own details (the newest TblSetup row). Saving also rewrites the cached letterhead
// "templates/header.htm" from the chosen template.
class CBusinessDetailsDlg : public CSettingsDlg {
public:
    CBusinessDetailsDlg();

    QString m_strName;
    QString m_strEngName;
    QString m_strBusinessNumber;
    QString m_strCompanyID;
    QString m_strDeductionID;
    QString m_strTitle;
    QString m_strEngTitle;
    QString m_strLogo;
    QString m_strAddress;
    QString m_strEngAddress;
    QString m_strPhone;
    QString m_strFax;
    QString m_strMobile;
    QString m_strEmail;
    QString m_strHomePage;
    CComboBox m_comboBusinessType;
    CValueEdit m_editBusinessNumber;
    CValueEdit m_editCompanyID;
    CValueEdit m_editDeductionID;
    CValueEdit m_editLogo;
    CValueEdit m_editEmail;
    CValueEdit m_editPhone;
    CValueEdit m_editFax;
    CValueEdit m_editMobile;

    bool LoadSetup();
    bool SaveSetup();
    bool Validate();

    // The stored abbreviation of a business-type list text, and back; other texts stay as they are.
    static QString BusinessTypeAbbreviation(const QString& listText);
    static QString BusinessTypeListText(const QString& abbreviation);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool Save() override;

    void OnBrowseLogo();

private:
    QString SelectedBusinessType();
    void WriteLetterhead();
};
