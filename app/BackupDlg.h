#pragma once

#include "app/SettingsDlg.h"
#include "common/IntegerEdit.h"
#include "common/ValueEdit.h"

class DbOperation;

// The backup and archive settings: daily backups into a folder, and the ages in days after which closed
// works and closed invoices go to the archive (settings "Backup", "ArchiveWorks", "ArchiveInvoices").
class CBackupDlg : public CSettingsDlg {
public:
    CBackupDlg();

    CIntegerEdit m_editWorkDays { 9 };
    CIntegerEdit m_editInvoiceDays { 9 };
    CValueEdit m_editFolder;

    bool LoadSettings();
    bool SaveSettings();
    bool Validate();
    // Offers to create the backup folder when it does not exist.
    void EnsureFolder();
    // Creates the folder and every missing folder above it; reports nothing.
    static void CreateFolderPath(const QString& path);

protected:
    void DeclareMessageMap() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool Save() override { return SaveSettings(); }

    void OnBackupCheck();
    void OnArchiveWorksCheck();
    void OnArchiveInvoicesCheck();
    void OnBrowse();

private:
    QString backupFolder();
    bool StoreValues(DbOperation& op);
};
