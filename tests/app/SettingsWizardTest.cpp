/*
 * Runs six settings dialogs twice each, with m_bWizard 1 and then 0, and compares the captions of
 * OK and Cancel. Check calls Captions for both modes; Captions reads the texts while the dialog
 * runs, then cancels it, so both modes must also return IDCANCEL.
 */
#include "tests/app/SettingsFixture.h"

#include "app/BackupDlg.h"
#include "app/BusinessDetailsDlg.h"
#include "app/DocDesignDlg.h"
#include "app/DocNumberingDlg.h"
#include "app/FixedRemarksDlg.h"
#include "app/GeneralSettingsDlg.h"

namespace {
class SettingsWizardTest : public SettingsTest {
protected:
    // Runs the dialog in or out of wizard mode; returns its two button captions and its result.
    template <class T> std::tuple<QString, QString, int> Captions(int wizard)
    {
        QString ok;
        QString cancel;
        // DoModal blocks until the dialog closes, so the answer that reads the captions has to be
        // registered first.
        driver.Answer<T>([&](T& d) {
            ok = d.Text(IDOK);
            cancel = d.Text(IDCANCEL);
            return d.Click(IDCANCEL);
        });
        T dlg;
        dlg.m_bWizard = wizard;
        const int result = dlg.DoModal();
        return { ok, cancel, result };
    }
    template <class T> void Check(const char16_t* normalOk, const char16_t* normalCancel)
    {
        // The expectations are shared by six dialogs; the type name tells which one failed.
        SCOPED_TRACE(typeid(T).name());
        EXPECT_EQ(Captions<T>(1), std::make_tuple(QStringLiteral("< הבא"), QStringLiteral("הקודם >"), IDCANCEL));
        EXPECT_EQ(
            Captions<T>(0), std::make_tuple(QString::fromUtf16(normalOk), QString::fromUtf16(normalCancel), IDCANCEL));
    }
};
}

TEST_F(SettingsWizardTest, EveryDialogCaptionsItsButtonsNextAndPreviousInTheWizard)
{
    CopyShippedTemplates();
    Check<CGeneralSettingsDlg>(u"&שמור", u"&בטל");
    Check<CDocNumberingDlg>(u"שמור", u"בטל");
    Check<CBackupDlg>(u"&שמור", u"&בטל");
    Check<CBusinessDetailsDlg>(u"שמור", u"בטל");
    Check<CFixedRemarksDlg>(u"שמור", u"בטל");
    Check<CDocDesignDlg>(u"שמור", u"בטל");
}
