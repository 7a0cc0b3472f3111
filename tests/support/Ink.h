#pragma once

#include <QImage>
#include <QList>
#include <QRect>

class QWidget;

// Measuring what a rendered widget shows: where its dark pixels (text, picture lines) stand. Tests
// compare these places with the rectangles the widgets were given, never with stored pictures.

// Shows the widget's window (offscreen), lets it lay itself out, and renders the widget.
QImage RenderShown(QWidget* widget);

// Whether a pixel counts as ink: darker than the threshold (0 black .. 255 white).
bool IsInk(QRgb pixel, int threshold = 128);

// The bounding box of the ink inside an area; empty when there is none.
QRect InkBounds(const QImage& image, const QRect& area, int threshold = 128);

// The ink of one column of pixels inside an area, as the rows it spans (empty when none).
QRect InkInColumn(const QImage& image, const QRect& area, int x, int threshold = 128);

// How many pixels of an area differ from the given colour.
int PixelsDifferingFrom(const QImage& image, const QRect& area, QRgb color);
