#pragma once

#include "platform/afx/Static.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>

class QPainter;

// A static control that shows a picture from a bitmap file, scaled to fit the control with its
// proportions kept, at the control's top-left corner; the rest of the control is painted in the
// button-face colour. A dialog binds it with DDX_Control.
class CPictureStatic : public CStatic {
public:
    CPictureStatic();
    ~CPictureStatic() override;

    // Clears the control, then loads the ".bmp" file and fits it to the control. A file that is
    // missing, not a regular file (a pipe, a device) or not a bitmap leaves the control empty (false).
    bool LoadBitmapFile(const QString& path);
    // Replaces the loaded bitmap by a copy scaled to fit within width by height, when it is at least
    // as wide or as high as those limits. The picture shown is not rebuilt.
    void ShrinkTo(int width, int height);
    // Frees the loaded bitmap and the picture shown; repaints when asked.
    void Clear(bool repaint = true);

    // The size of a w by h bitmap scaled to fit the target with its proportions kept (it can grow);
    // empty for an empty bitmap or target.
    static QSize FitRect(const QSize& bitmap, const QSize& target);

    QSize GetBitmapSize() const { return m_bitmap.size(); }
    QSize GetDisplaySize() const { return m_display.size(); }

protected:
    void PreSubclassWindow() override;

private:
    class Hook;
    QSize clientSize() const;
    void paint(QPainter& painter) const;
    void resized();
    void repaint() const;
    static QPixmap ScaleBitmap(const QImage& source, const QSize& target);

    QPointer<QObject> m_hook;
    QImage m_bitmap; // as loaded (or shrunk)
    QPixmap m_display; // fitted to the control
};
