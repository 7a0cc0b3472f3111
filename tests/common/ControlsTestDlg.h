#pragma once

#include "common/ImageButton.h"
#include "common/MenuButton.h"
#include "common/PictureStatic.h"
#include "platform/afx/Dialog.h"

// A dialog of the tests with one of each drawn control, bound through data exchange, that counts the
// clicks its buttons send.
class CControlsTestDlg : public CDialog {
public:
    static constexpr int IDD = 9711;
    static constexpr int IDC_IMAGE = 9712;
    static constexpr int IDC_MENU = 9713;
    static constexpr int IDC_PICTURE = 9714;

    CControlsTestDlg();
    // Registers the dialog's template.
    static void RegisterTemplate();

    CImageButton m_btnImage;
    CMenuButton m_btnMenu;
    CPictureStatic m_picture;
    int m_nImageClicks = 0;
    int m_nMenuClicks = 0;
    QList<int> m_menuSelections; // GetCurSel as each click of the menu button found it

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnImage() { ++m_nImageClicks; }
    void OnMenu();
};
