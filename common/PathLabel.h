#pragma once

#include <QString>

class QWidget;

// A label that shows a folder or a file, after a lead text ("הקבצים ישמרו ב- "): a path reads left to
// right inside the Hebrew line, a file's name alone reads as the name does (a Hebrew name right to left,
// its number and extension after it; a Latin one left to right), and either always fits the label's room. On the lead's
// line when both fit; else on a line of its own when the label has two; and when the path is longer than a line, it
// loses its middle ("/home/office/…/openfrmt"), never its beginning or its last folder. The whole path is the label's
// tooltip.
class CPathLabel {
public:
    // The label is a static control's widget; anything else is left as it is.
    static void Show(QWidget* label, const QString& lead, const QString& path);
};
