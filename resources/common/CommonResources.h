#pragma once

// Ids shared by all four programs.
#define IDD_MESSAGE 131
#define IDC_MESSAGE_TEXT 1013
#define IDS_DB_OPEN_ERROR 61447
#define IDS_RECORD_ERROR 61446

// Registers the message box template and the database messages; safe to call more than once.
void RegisterCommonResources();
