#pragma once

class QWidget;

// The typing limit of an edit, a one-line edit or a box of several lines: what is typed, pasted or set
// beyond maxChars characters is cut off (0 or less: the largest limit an edit has). Characters count
// as Windows counts them, a line break as two, and a cut never leaves half of a character made of two
// UTF-16 units (an emoji at the limit is left out whole).
void AfxLimitText(QWidget* edit, int maxChars);
