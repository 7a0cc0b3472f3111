#pragma once

// The VAT report export program's dialog, controls, strings and icon (its About box is the one all export
// programs share: resources/common).
#define IDD_VATEXPORT_DIALOG 102
#define IDC_VAT_KIND 1001
#define IDC_VAT_MONTH 1002
#define IDC_VAT_STATUS 1003
#define IDC_VAT_FILE_NAME 1004

// The program's icon, in the window's title bar and in the About box.
#define VATEXPORT_ICON ":/vatexport/128.png"

#define IDS_VAT_DB_OPEN_ERROR 102
#define IDS_VAT_RECORD_ERROR 103

// The lines the tax authority would reject, and those that pass but deserve a look, listed before the file
// is written.
#define IDD_VAT_PROBLEMS 130
#define IDC_VAT_PROBLEMS_TEXT 1010
#define IDC_VAT_PROBLEMS_LIST 1011
#define IDC_VAT_PROBLEMS_TITLE 1012
#define IDC_VAT_NOTICES_TITLE 1013
#define IDC_VAT_NOTICES_LIST 1014
