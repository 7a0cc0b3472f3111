#pragma once

// The import wizard's resource ids: dialogs (IDD_), controls (IDC_), strings (IDS_).
#include "resources/common/CommonResources.h"

// Strings
#define IDS_WIZARD 103
#define IDS_FILE_OPEN_FAILED 104
#define IDS_DATABASE_OPEN_FAILED 105
#define IDS_RECORDSET_OPEN_FAILED 106
#define IDS_FILE_NOT_TEXT 107
#define IDS_LINE_TOO_LONG 108
#define IDS_NO_HEADER 109
#define IDS_ONLY_HEADER 110
#define IDS_NO_NAME_COLUMN 111
#define IDS_IMPORT_FAILED 112
#define IDS_IMPORT_DONE 113
#define IDS_NO_FILE 114
#define IDS_NO_ROWS_SELECTED 115
#define IDS_ERROR_CAPTION 116
#define IDS_HEADER_CHANGED 117
#define IDS_FILE_CHANGED 118
#define IDS_ROWS_WITHOUT_NAME 119
#define AFX_IDS_APP_TITLE 0xE000

// Page 1: the file
#define IDD_WIZARD_PAGE1 104
#define IDC_FILE_PATH 1000
#define IDC_BROWSE 1001
#define IDC_INSTRUCTIONS 1008

// Page 2: the system's fields and the file's columns
#define IDD_WIZARD_PAGE2 105
#define IDC_FIELD_CUSTOMER_NAME 1002
#define IDC_FIELD_PHONE 1003
#define IDC_FIELD_FAX 1004
#define IDC_FIELD_STREET 1005
#define IDC_FIELD_CITY 1006
#define IDC_FIELD_ZIP 1007
#define IDC_FIELD_COUNTRY 1008
#define IDC_FIELD_FIRST_NAME 1009
#define IDC_FIELD_LAST_NAME 1010
#define IDC_FIELD_MOBILE 1011
#define IDC_FIELD_EMAIL 1012
#define IDC_FIELD_POSITION 1013

// Page 3: the rows to import
#define IDD_WIZARD_PAGE3 106
#define IDC_IMPORT_ROWS 1003
#define IDC_IMPORT_PROGRESS 1005
#define IDC_IMPORT_STATUS 1006
#define IDC_SELECT_ALL 1007
