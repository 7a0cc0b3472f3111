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

// Registers the message box template and the database messages; safe to call more than once.
void RegisterCommonResources();
