#pragma once

// Ids shared by all four programs.
#define IDD_MESSAGE 131
#define IDC_MESSAGE_TEXT 1013
#define IDS_DB_OPEN_ERROR 61447
#define IDS_RECORD_ERROR 61446
// The database messages that name the cause of a failure.
#define IDS_DB_BUSY 61440
#define IDS_DB_DISK_FULL 61441
#define IDS_DB_READ_ONLY 61442
#define IDS_DB_DAMAGED 61443
#define IDS_DB_MISSING 61444
#define IDS_DB_JOURNAL_MIXED 61445
// %1 the file, %2 the setting that names it.
#define IDS_DB_NOT_DATABASE 61439

// The About box of an export program (each registers its own, RegisterCompanionAbout), the system command of
// its window-menu item (the low four bits are Windows' own) and the item's text.
#define IDD_COMPANION_ABOUT 100
#define IDC_COMPANION_ABOUT_ICON 1007
#define IDC_COMPANION_ABOUT_PROGRAM 1008
#define IDM_COMPANION_ABOUT 0x0010
#define IDS_COMPANION_ABOUT 101

#include <QString>

// Registers the message box template and the database messages; safe to call more than once.
void RegisterCommonResources();
// Registers an export program's About box: its icon (a picture resource), its name and what it does, and the
// window-menu item "&אודות <name>...".
void RegisterCompanionAbout(const QString& program, const QString& description, const QString& icon);
