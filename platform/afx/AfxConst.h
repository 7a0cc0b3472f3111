#pragma once

// Constants with the values of the Windows API that the program's code names: dialog results,
// control styles, notification codes and list-control flags. Only what the program uses.

// Dialog results and standard control ids
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;
constexpr int IDC_STATIC = -1;

// The buttons of a property sheet in wizard mode
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;

// Property sheet flags (CPropertySheet::m_psh.dwFlags) and the wizard buttons to offer
constexpr unsigned PSH_WIZARD = 0x0020;
constexpr unsigned PSH_HASHELP = 0x0200;
constexpr unsigned PSWIZB_BACK = 0x0001;
constexpr unsigned PSWIZB_NEXT = 0x0002;
constexpr unsigned PSWIZB_FINISH = 0x0004;
constexpr unsigned PSWIZB_DISABLEDFINISH = 0x0008;

// Message box buttons and icons
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONMASK = 0x00F0;

// ShowWindow
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Window and control styles (bits of DlgItemTemplate::style)
constexpr unsigned WS_GROUP = 0x00020000;
constexpr unsigned WS_TABSTOP = 0x00010000;
constexpr unsigned WS_DISABLED = 0x08000000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_BORDER = 0x00800000;
// Not a Windows bit: the control starts hidden (Windows marks visible controls instead).
constexpr unsigned AFX_HIDDEN = 0x40000000;

constexpr unsigned BS_DEFPUSHBUTTON = 0x0001;
constexpr unsigned BS_MULTILINE = 0x2000;
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_PASSWORD = 0x0020;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned ES_WANTRETURN = 0x1000; // a multi-line edit keeps Enter (a new line) instead of the dialog
constexpr unsigned ES_NUMBER = 0x2000;
constexpr unsigned ES_LEFTALIGN = 0x0000;
constexpr unsigned ES_CENTER = 0x0001;
constexpr unsigned ES_RIGHT = 0x0002;
constexpr unsigned SS_LEFT = 0x0000;
constexpr unsigned SS_CENTER = 0x0001;
constexpr unsigned SS_RIGHT = 0x0002;
constexpr unsigned SS_NOPREFIX = 0x0080; // the text shows every '&' as itself: no mnemonic
constexpr unsigned SS_SUNKEN = 0x1000;
constexpr unsigned CBS_DROPDOWN = 0x0002;
constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
constexpr unsigned CBS_SORT = 0x0100;
constexpr unsigned LBS_SORT = 0x0002;
constexpr unsigned LBS_MULTIPLESEL = 0x0008;
constexpr unsigned LVS_SINGLESEL = 0x0004;
constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
constexpr unsigned LVS_NOSORTHEADER = 0x8000;
constexpr unsigned DTS_SHOWNONE = 0x0002;

// List control extended styles
constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
constexpr unsigned LVS_EX_CHECKBOXES = 0x0004;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;

// List control item states and search flags
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
// Our own: the column holds paths or file names, which read left to right whatever their letters, each
// part between separators in its place; each cell still stands where the column aligns it.
constexpr int LVCFMT_PATHS = 0x01000000;

// Button check states
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Combo and list box errors
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// Notification codes (the message map binds code and control id to a handler)
enum AfxNotifyCode : int {
    AFX_COMMAND = 0, // a menu, toolbar or accelerator command
    BN_CLICKED = 1,
    EN_CHANGE = 2,
    EN_KILLFOCUS = 3,
    EN_SETFOCUS = 4,
    CBN_SELCHANGE = 5,
    CBN_EDITCHANGE = 6,
    LBN_SELCHANGE = 7,
    LBN_DBLCLK = 8,
    LVN_ITEMCHANGED = 9,
    LVN_COLUMNCLICK = 10, // a header click; AfxNotify::button tells which mouse button
    NM_CLICK = 11,
    NM_DBLCLK = 12,
    NM_RCLICK = 13,
    DTN_DATETIMECHANGE = 14,
    TCN_SELCHANGE = 15,
    CBN_KILLFOCUS = 16,
};

// Mouse buttons of AfxNotify::button
constexpr int AFX_LEFT_BUTTON = 0;
constexpr int AFX_RIGHT_BUTTON = 1;
