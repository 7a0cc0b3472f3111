/*
 * Loads picture strips by bitmap id and hands each to the toolbar under its own message. A failure
 * stops the sequence, but picture sets already handed over are not taken back.
 */
#include "app/ColorToolBar.h"

#include <QBitmap>
#include <QImage>

bool CColorToolBar::LoadImageLists(int buttonWidth, int normalBitmapId, int hotBitmapId, int disabledBitmapId)
{
    if (!SetImageList(TB_SETIMAGELIST, normalBitmapId, buttonWidth))
        return false;
    if (!SetImageList(TB_SETHOTIMAGELIST, hotBitmapId, buttonWidth))
        return false;
    if (disabledBitmapId != 0 && !SetImageList(TB_SETDISABLEDIMAGELIST, disabledBitmapId, buttonWidth))
        return false;
    return true;
}

bool CColorToolBar::SetImageList(int toolbarMessage, int bitmapId, int buttonWidth)
{
    QPixmap strip = LoadToolBarBitmap(bitmapId);
    // A strip narrower than one button holds no complete picture.
    if (strip.isNull() || buttonWidth <= 0 || strip.width() < buttonWidth)
        return false;
    // A strip without transparency names its mask colour with its lower-left pixel.
    if (!strip.hasAlphaChannel()) {
        const QImage image = strip.toImage();
        const QColor mask = image.pixelColor(0, image.height() - 1);
        // MaskInColor makes the pixels of exactly this colour transparent, so a picture must not
        // use it for visible parts.
        strip.setMask(strip.createMaskFromColor(mask, Qt::MaskInColor));
    }
    return SetImages(toolbarMessage, strip, buttonWidth);
}
