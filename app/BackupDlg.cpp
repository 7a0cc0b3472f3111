/*
 * Moves three settings rows between the value table and the dialog's controls. Opening the dialog
 * runs LoadSettings; saving validates, offers to create the folder and then writes through
 * StoreValues in one transaction. Each row carries an on/off flag as its integer and one more
 * value: the folder as text, or a day count as a long. Validation and storing both read the
 * controls afresh through backupFolder and leadingNumber, so the value checked is the value
 * stored. The check box handlers enable the fields that belong to their box.
 */
#include "app/BackupDlg.h"

#include "app/ValueTable.h"
#include "common/DbOperation.h"
#include "common/MessageDlg.h"
#include "common/TextHelpers.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Resources.h"
#include "platform/shell/FolderPicker.h"
#include "resources/main/resource.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The longest backup folder the "Backup" row keeps.
constexpr int kMaxFolderLength = 255;

const QString kBackup = QStringLiteral("Backup");
const QString kArchiveWorks = QStringLiteral("ArchiveWorks");
const QString kArchiveInvoices = QStringLiteral("ArchiveInvoices");

// A day count as typed: its leading whole number (an optional sign and digits), 0 when there is none.
qint64 leadingNumber(const QString& text)
{
    // Blanks in front are skipped and whatever follows the digits is ignored: " 30.5" gives 30,
    // "-5" gives -5.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    // Digits that overflow 64 bits, such as a run of twenty nines, become one more than the
    // largest long, so the range check in Validate meets a value out of range and not a
    // harmless-looking 0.
    return ok ? value : CValueTable::kLongMax + 1;
}
}

CBackupDlg::CBackupDlg()
    : CSettingsDlg(IDD_BACKUP)
{
}

void CBackupDlg::DeclareMessageMap()
{
    CSettingsDlg::DeclareMessageMap();
    MapClicked(IDC_BACKUP_CHECK, &CBackupDlg::OnBackupCheck);
    MapClicked(IDC_BACKUP_ARCHIVE_INVOICES, &CBackupDlg::OnArchiveInvoicesCheck);
    MapClicked(IDC_BACKUP_ARCHIVE_WORKS, &CBackupDlg::OnArchiveWorksCheck);
    MapClicked(IDC_BACKUP_BROWSE, &CBackupDlg::OnBrowse);
}

void CBackupDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKUP_WORK_DAYS, m_editWorkDays);
    DDX_Control(pDX, IDC_BACKUP_INVOICE_DAYS, m_editInvoiceDays);
    DDX_Control(pDX, IDC_BACKUP_FOLDER, m_editFolder);
}

bool CBackupDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    // LoadSettings fails before it fills any control, so after a failure the fields do not show
    // the stored settings. The list covers every control that saving reads, and the browse button.
    if (!LoadSettings())
        LockUnread({ IDC_BACKUP_CHECK, IDC_BACKUP_FOLDER, IDC_BACKUP_BROWSE, IDC_BACKUP_ARCHIVE_WORKS,
            IDC_BACKUP_WORK_DAYS, IDC_BACKUP_ARCHIVE_INVOICES, IDC_BACKUP_INVOICE_DAYS });
    return true;
}

bool CBackupDlg::LoadSettings()
{
    DbOperation op;
    if (!op.Open())
        return false;
    CValueTable values(op);
    if (!values.Load({ kBackup, kArchiveWorks, kArchiveInvoices }))
        return false;
    if (values.Has(kBackup)) {
        const CValueTable::Value backup = values.Get(kBackup);
        if (backup.intValue != 0) {
            // The box is checked before the handler is called, because OnBackupCheck reads the box
            // to decide whether the folder and the browse button are enabled.
            CheckDlgButton(IDC_BACKUP_CHECK, BST_CHECKED);
            OnBackupCheck();
        }
        // A folder stored as typed by a previous version shows as it is read on saving.
        SetDlgItemText(IDC_BACKUP_FOLDER, TrimAroundValue(backup.strValue));
    }
    const struct {
        const QString& setting;
        int check;
        int days;
    } archives[] = { { kArchiveWorks, IDC_BACKUP_ARCHIVE_WORKS, IDC_BACKUP_WORK_DAYS },
        { kArchiveInvoices, IDC_BACKUP_ARCHIVE_INVOICES, IDC_BACKUP_INVOICE_DAYS } };
    for (const auto& archive : archives) {
        // A setting without a row leaves its box and its day field as the dialog opened them.
        if (!values.Has(archive.setting))
            continue;
        const CValueTable::Value value = values.Get(archive.setting);
        if (value.intValue != 0) {
            CheckDlgButton(archive.check, BST_CHECKED);
            GetDlgItem(archive.days)->EnableWindow(true);
        }
        // The day count is shown also when its archive is off, so saving again keeps the number.
        SetDlgItemText(archive.days, LongToText(value.lngValue));
    }
    return true;
}

bool CBackupDlg::SaveSettings()
{
    if (!Validate())
        return false;
    // Asked before the database is opened, so no open operation waits for the user's answer. The
    // save goes on whether or not the folder gets created.
    EnsureFolder();
    DbOperation op;
    if (!op.Open())
        return false;
    if (!StoreValues(op)) {
        op.ShowRecordError();
        return false;
    }
    return true;
}

// The three rows in one transaction. The folder is stored also when backups are off.
bool CBackupDlg::StoreValues(DbOperation& op)
{
    CValueTable values(op);
    // Each step runs only if all before it succeeded, so the first failure skips the remaining
    // writes and leads to the rollback below.
    bool stored = op.BeginTransaction();
    stored = stored && values.SetInt(kBackup, IsDlgButtonChecked(IDC_BACKUP_CHECK) ? 1 : 0);
    stored = stored && values.SetText(kBackup, backupFolder());
    stored = stored && values.SetInt(kArchiveWorks, IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_WORKS) ? 1 : 0);
    // An empty field is stored as 0 days; Validate lets it be empty only while its archive box is
    // off.
    stored = stored && values.SetLong(kArchiveWorks, leadingNumber(GetDlgItemText(IDC_BACKUP_WORK_DAYS)));
    stored = stored && values.SetInt(kArchiveInvoices, IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_INVOICES) ? 1 : 0);
    stored = stored && values.SetLong(kArchiveInvoices, leadingNumber(GetDlgItemText(IDC_BACKUP_INVOICE_DAYS)));
    // A failed commit is rolled back as well; the caller then shows the error held by op.
    if (!stored || !op.Commit()) {
        op.Rollback();
        return false;
    }
    return true;
}

bool CBackupDlg::Validate()
{
    // Only the last failing check is shown.
    QString message;
    if (IsDlgButtonChecked(IDC_BACKUP_CHECK) && backupFolder().isEmpty())
        message = QStringLiteral("יש להגדיר תיקיה לקבצי הגיבוי");
    if (IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_WORKS) && GetDlgItemText(IDC_BACKUP_WORK_DAYS).isEmpty())
        message = QStringLiteral("יש להגדיר כמות ימים");
    if (IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_INVOICES) && GetDlgItemText(IDC_BACKUP_INVOICE_DAYS).isEmpty())
        message = QStringLiteral("יש להגדיר כמות ימים");
    if (!message.isEmpty()) {
        ShowMessage(message);
        return false;
    }
    // A folder or a day count wider than its column would be stored cut: it is refused instead.
    if (backupFolder().size() > kMaxFolderLength) {
        ShowMessage(QStringLiteral("שם התיקיה לקבצי הגיבוי ארוך מדי. האורך המרבי הוא %1 תווים.").arg(kMaxFolderLength));
        return false;
    }
    // Both counts are checked even when their boxes are off, since StoreValues writes them in
    // either case.
    const struct {
        int days;
        const char16_t* label;
    } counts[] = { { IDC_BACKUP_WORK_DAYS, u"עבודות סגורות" }, { IDC_BACKUP_INVOICE_DAYS, u"חשבוניות סגורות" } };
    for (const auto& count : counts) {
        if (!CValueTable::FitsLong(leadingNumber(GetDlgItemText(count.days)))) {
            ShowTooWide(QString::fromUtf16(count.label), CValueTable::kLongMax);
            return false;
        }
    }
    return true;
}

// The folder as it is stored, read as a path (TrimAroundValue): a folder of blanks is no folder, and a folder pasted
// with a line break or a direction mark after it names the folder without them; none is offered to be made under
// such a name.
QString CBackupDlg::backupFolder()
{
    return TrimAroundValue(GetDlgItemText(IDC_BACKUP_FOLDER));
}

void CBackupDlg::EnsureFolder()
{
    const QString folder = backupFolder();
    if (QFileInfo::exists(folder))
        return;
    if (ShowMessage(QStringLiteral("התיקיה לא קיימת. האם ליצור אותה?"), true, true) == IDOK)
        CreateFolderPath(folder);
}

void CBackupDlg::CreateFolderPath(const QString& path)
{
    // A default QDir is the current directory, so a relative path is created below it.
    QDir root;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        // Each separator ends a parent folder, made before its children because mkdir creates one
        // level only. For "C:\a\b" the separator after the colon is skipped, the next one makes
        // "C:\a", and the call after the loop makes "C:\a\b". A mkdir on a folder that already
        // exists just returns false, which is ignored.
        if ((c == u'\\' || c == u'/') && i > 0 && path.at(i - 1) != u':')
            root.mkdir(path.left(i));
    }
    if (!path.isEmpty())
        root.mkdir(path);
}

void CBackupDlg::OnBackupCheck()
{
    // The state is read from the box, not toggled, so the method suits both a click and the call
    // from LoadSettings.
    const bool on = IsDlgButtonChecked(IDC_BACKUP_CHECK);
    GetDlgItem(IDC_BACKUP_FOLDER)->EnableWindow(on);
    GetDlgItem(IDC_BACKUP_BROWSE)->EnableWindow(on);
}

void CBackupDlg::OnArchiveWorksCheck()
{
    // Only the enabled state changes: the typed number stays in the field and is still saved.
    GetDlgItem(IDC_BACKUP_WORK_DAYS)->EnableWindow(IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_WORKS));
}

void CBackupDlg::OnArchiveInvoicesCheck()
{
    GetDlgItem(IDC_BACKUP_INVOICE_DAYS)->EnableWindow(IsDlgButtonChecked(IDC_BACKUP_ARCHIVE_INVOICES));
}

void CBackupDlg::OnBrowse()
{
    const QString chosen = AfxBrowseForFolder(DialogWidget(), QString(), GetDlgItemText(IDC_BACKUP_FOLDER));
    // An empty result leaves the folder already in the field untouched.
    if (!chosen.isEmpty())
        SetDlgItemText(IDC_BACKUP_FOLDER, chosen);
}
