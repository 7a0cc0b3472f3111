/*
 * Declares a window wrapper that can show a picture.
 */
#pragma once

#include "platform/afx/Wnd.h"

#include <QPixmap>

class CStatic : public CWnd {
public:
    void SetBitmap(const QPixmap& picture);
};
