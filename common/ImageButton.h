#pragma once

#include "platform/afx/Button.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>

class QPainter;

// A push button that draws a small picture beside its caption, greyed and embossed while disabled.
// A dialog binds it with DDX_Control, then calls SetFlags, SetTextColor and SetBitmap.
//
// Bitmap resources are the PNG pictures of the program's resources: bitmap id N is ":/pictures/N.png",
// found through the file-name prefix "bitmap:" (QDir::searchPaths("bitmap") starts with ":/pictures";
// a test may add a folder of its own). Pixels of the mask colour are transparent.
class CImageButton : public CButton {
public:
    // Layout flags (m_nFlags).
    static constexpr unsigned ShowCaption = 0x01; // the caption is drawn
    static constexpr unsigned PictureRight = 0x02; // the picture stands at the right edge (else at the left)
    static constexpr unsigned PictureVCenter = 0x04; // centred vertically, the caption beside it
    static constexpr unsigned PictureBottom = 0x08; // at the bottom, the caption above it (without 0x04)
    static constexpr unsigned PictureHCenter = 0x10; // centred horizontally
    static constexpr unsigned FocusCaptionOnly = 0x20; // the focus rectangle surrounds the caption area only

    CImageButton();
    ~CImageButton() override;

    // The image button that draws that push button; null when none does.
    static const CImageButton* FromButton(const QWidget* button);

    // Loads the picture of the bitmap resource; mask is the transparent colour as 0x00BBGGRR
    // (0xFF00FF: magenta). False when there is no such picture.
    bool SetBitmap(int bitmapId, quint32 mask);
    // Stores the layout flags (used from the next SetBitmap or resize); returns 1.
    int SetFlags(unsigned flags);
    // The caption colour, as 0x00BBGGRR.
    void SetTextColor(quint32 color);
    // Places the picture, the caption and the focus rectangle in the button's client area.
    void RecalcLayout();

    bool IsLoaded() const { return m_loaded; }
    QRect GetPictureRect() const { return m_rcPicture; }
    QRect GetTextRect() const { return m_rcText; }
    QRect GetFocusRect() const { return m_rcFocus; }
    // Where a caption is drawn and in what size (font: the button's, in; the size used, out): the text
    // rectangle, or for a caption too wide for it the whole width beside the picture and, where still
    // needed, a smaller size; a caption is never cut.
    QRect GetCaptionRect(const QString& text, QFont& font) const;

    QColor m_crMask;
    unsigned m_nFlags = ShowCaption | PictureVCenter | FocusCaptionOnly;
    QColor m_crText; // invalid: the window-text colour of the button's palette

protected:
    void PreSubclassWindow() override;
    virtual void DrawItem(QPainter& painter);

private:
    class Hook;
    void free();
    void drawPicture(QPainter& painter, const QPoint& offset) const;
    void drawCaption(QPainter& painter, const QPoint& offset) const;

    QPointer<QObject> m_hook;
    QPixmap m_picture; // the masked picture, one square cell as wide as the bitmap
    QImage m_disabledShape; // the picture's ink (everything but the mask colour and white)
    QSize m_bitmapSize;
    bool m_loaded = false;
    QRect m_rcPicture;
    QRect m_rcText;
    QRect m_rcFocus;
};
