#pragma once

// The open-format export program's dialogs, controls, strings and icon.
#define IDD_ABOUTBOX 100
#define IDD_OPENFORMAT 102
#define IDR_MAINFRAME 128
#define IDC_OPENFORMAT_FROM 1000
#define IDC_OPENFORMAT_TO 1001
#define IDC_OPENFORMAT_RUN 1002
#define IDC_OPENFORMAT_STATUS 1004
#define IDC_OPENFORMAT_FOLDER 1005
#define IDC_OPENFORMAT_PROGRESS 1006
#define IDC_ABOUT_ICON 1007
#define IDC_ABOUT_PROGRAM 1008

// The system-menu command of the About box; the low four bits are Windows' own.
#define IDM_ABOUTBOX 0x0010

#define IDS_ABOUTBOX 101
#define IDS_OPENFORMAT_RECORD_ERROR 102
#define IDS_OPENFORMAT_DB_ERROR 103

// The program's icon, in the window's title bar and in the About box.
#define OPENFORMAT_ICON ":/openformat/128.png"
