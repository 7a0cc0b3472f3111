#pragma once

// The open-format export program's dialogs, controls, strings and icon (its About box is the one all export
// programs share: resources/common).
#define IDD_OPENFORMAT 102
#define IDR_MAINFRAME 128
#define IDC_OPENFORMAT_FROM 1000
#define IDC_OPENFORMAT_TO 1001
#define IDC_OPENFORMAT_RUN 1002
#define IDC_OPENFORMAT_STATUS 1004
#define IDC_OPENFORMAT_FOLDER 1005
#define IDC_OPENFORMAT_PROGRESS 1006

#define IDS_OPENFORMAT_RECORD_ERROR 102
#define IDS_OPENFORMAT_DB_ERROR 103

// The program's icon, in the window's title bar and in the About box.
#define OPENFORMAT_ICON ":/openformat/128.png"
