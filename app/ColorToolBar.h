#pragma once

#include "platform/afx/ToolBar.h"

// The main toolbar with full-colour pictures: its normal, hot and disabled pictures are built from picture
// strips (one picture per button, one button width each) instead of the toolbar resource's own.
class CColorToolBar : public CToolBar {
public:
    // Builds the normal and hot pictures, and the disabled ones when disabledBitmapId is not 0; stops at the
    // first that fails.
    bool LoadImageLists(int buttonWidth, int normalBitmapId, int hotBitmapId, int disabledBitmapId);
    // Builds one picture set from a strip and hands it to the toolbar with the toolbar message
    // (TB_SETIMAGELIST, TB_SETHOTIMAGELIST or TB_SETDISABLEDIMAGELIST).
    bool SetImageList(int toolbarMessage, int bitmapId, int buttonWidth);
};
