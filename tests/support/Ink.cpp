/*
 * Renders a widget to an image and scans its pixels, by darkness for the ink functions and by
 * colour for the count.
 */
#include "tests/support/Ink.h"

#include <QCoreApplication>
#include <QWidget>

QImage RenderShown(QWidget* widget)
{
    widget->window()->show();
    QCoreApplication::processEvents();
    // One fixed format, whatever the grab gave.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool IsInk(QRgb pixel, int threshold)
{
    return qGray(pixel) < threshold;
}

QRect InkBounds(const QImage& image, const QRect& area, int threshold)
{
    // Starts null; uniting a null rectangle with a pixel gives that pixel, so the first ink found
    // sets the box.
    QRect bounds;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (IsInk(image.pixel(x, y), threshold))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect InkInColumn(const QImage& image, const QRect& area, int x, int threshold)
{
    return InkBounds(image, QRect(x, area.top(), 1, area.height()), threshold);
}

int PixelsDifferingFrom(const QImage& image, const QRect& area, QRgb color)
{
    int count = 0;
    // An area outside the image clips to an empty rectangle and counts 0. RGB_MASK below leaves
    // alpha out of the comparison.
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) != (color & RGB_MASK))
                ++count;
    return count;
}
