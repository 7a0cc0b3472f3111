#pragma once

// The class library's standard command, control-bar, indicator and string ids, with their Windows values.
constexpr int ID_SEPARATOR = 0;

constexpr int ID_FILE_NEW = 0xE100; // 57600
constexpr int ID_FILE_OPEN = 0xE101;
constexpr int ID_FILE_SAVE = 0xE103;
constexpr int ID_FILE_PRINT_SETUP = 0xE106;
constexpr int ID_FILE_PRINT = 0xE107;
constexpr int ID_EDIT_COPY = 0xE122;
constexpr int ID_EDIT_CUT = 0xE123;
constexpr int ID_EDIT_PASTE = 0xE125;
constexpr int ID_EDIT_UNDO = 0xE12B;
constexpr int ID_APP_ABOUT = 0xE140; // 57664
constexpr int ID_APP_EXIT = 0xE141;
constexpr int ID_NEXT_PANE = 0xE150;
constexpr int ID_PREV_PANE = 0xE151;

constexpr int ID_INDICATOR_CAPS = 0xE701; // 59137
constexpr int ID_INDICATOR_NUM = 0xE702;
constexpr int ID_INDICATOR_SCRL = 0xE703;

constexpr int ID_VIEW_TOOLBAR = 0xE800; // 59392
constexpr int ID_VIEW_STATUS_BAR = 0xE801;
constexpr int AFX_IDW_TOOLBAR = 0xE800;
constexpr int AFX_IDW_STATUS_BAR = 0xE801;

constexpr int AFX_IDS_IDLEMESSAGE = 0xE001; // the status bar's text while nothing is prompted
