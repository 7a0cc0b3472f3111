#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog units to pixels, as Windows converts them: the base units are the dialog font's average
// character width and the height of a line of (Hebrew) text; x = dlu * width / 4, y = dlu * height / 8.
QSize DialogBaseUnits(const QFont& font);
QRect DluToPixels(const QRect& dlu, const QSize& baseUnits);
QSize DluToPixels(const QSize& dlu, const QSize& baseUnits);
// The font a template names, on this system ("MS Sans Serif" has no Linux face).
QFont DialogFont(const QString& faceName, int pointSize);
