#pragma once

#include <QString>

class QLineEdit;

// A text made to stand on one line, as a one-line field and a record of a fixed-width file want it: a line break
// (CR LF, a CR or an LF alone, the next-line code, the line and paragraph separators) becomes one space, and so does
// every other control character (tab, vertical tab, form feed, the other C0 and C1 codes, DEL). Nothing else
// changes, so the text stays whole; one without such characters comes back as it is.
QString AfxOneLineText(const QString& text);

// A one-line edit keeps its text on one line however the text comes in (typed, pasted, dropped or set by the
// program), and never keeps half of a character made of two UTF-16 units. Windows' one-line edit pastes a text
// only up to its first line break; here the whole text goes in, each break a space.
void AfxKeepOnOneLine(QLineEdit* edit);
