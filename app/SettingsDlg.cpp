/*
 * Gives settings dialogs a common OK path and number parsing. OnOK takes one of two branches:
 * after LockUnread it calls SaveUnread and leaves the dialog open, otherwise it reads the fields
 * and closes once Save returns true. NumberOf turns edit text into a number by the default locale,
 * and WholeNumberOf narrows that result.
 */
#include "app/SettingsDlg.h"

#include "common/MessageDlg.h"
#include "platform/afx/AfxConst.h"
#include "resources/common/CommonResources.h"
#include "resources/main/MainResources.h"

#include <QLocale>

CSettingsDlg::CSettingsDlg(int templateId)
    : CDialog(templateId)
{
    RegisterCommonResources();
    RegisterSettingsResources();
}

bool CSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bWizard) {
        GetDlgItem(IDOK)->SetWindowText(QStringLiteral("< הבא"));
        GetDlgItem(IDCANCEL)->SetWindowText(QStringLiteral("הקודם >"));
    }
    return true;
}

void CSettingsDlg::OnOK()
{
    if (m_bUnread)
        SaveUnread();
    else if (UpdateData(true) && Save())
        EndDialog(IDOK);
}

void CSettingsDlg::LockUnread(const QList<int>& fields)
{
    m_bUnread = true;
    for (int id : fields)
        GetDlgItem(id)->EnableWindow(false);
}

void CSettingsDlg::SaveUnread()
{
    ShowMessage(QStringLiteral("לא ניתן לשמור: הנתונים לא נקראו מבסיס הנתונים בפתיחת החלון. "
                               "יש לסגור את החלון ולפתוח אותו שוב."));
}

std::optional<double> CSettingsDlg::NumberOf(const QString& text)
{
    const QLocale locale;
    QString plain = text.trimmed();
    // Group separators go first. With a comma as decimal point and a dot as separator, "1.234,5"
    // becomes "1234,5" and then "1234.5"; in the other order both marks would be lost.
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<qint64> CSettingsDlg::WholeNumberOf(const QString& text)
{
    const std::optional<double> value = NumberOf(text);
    // 12.5 casts to 12, which differs, so it yields nothing; 12.0 passes.
    if (!value || *value != double(qint64(*value)))
        return std::nullopt;
    return qint64(*value);
}

void CSettingsDlg::ShowTooWide(const QString& label, qint64 max)
{
    ShowMessage(QStringLiteral("הערך בשדה \"%1\" גדול מדי. הערך המרבי הוא %2.").arg(label).arg(max));
}
