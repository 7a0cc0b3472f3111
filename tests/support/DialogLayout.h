#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class CDialog;
class QComboBox;
class QLabel;
class QTreeView;
class QWidget;

// How a shown dialog is laid out, measured on its widgets as the user sees them: every visible control
// inside the dialog, no two visible controls on each other (a frame and what it holds aside), every
// caption whole in its control's font, every list column as wide as its heading, the texts of the list
// cells in view and of every combo box entry whole (CutCells, CutComboEntries). Each fault is one
// line naming the controls.
//
// A list column or a combo box that holds text a user types, of any length (names, descriptions,
// subjects), may show it cut with an ellipsis, as any list does: FreeText names them. The program's own
// texts (dates, sums, codes, marks, statuses, reasons, fixed choices) always show whole.
struct FreeText {
    QStringList headings; // list columns, by heading
    QSet<int> combos; // combo boxes, by control id
};
QStringList DialogLayoutFaults(QWidget* dialog, const FreeText& freeText = {});

// The cells of a shown list that show their text cut ("row, column: text"): wider than their column
// less the margins the list draws its texts within. Only the rows in view without scrolling are looked
// at; columns of no width (hidden codes) are left out.
QStringList CutCells(QTreeView* list, const QStringList& freeTextHeadings = {});

// The entries of a combo box that the box would show cut once chosen ("entry index: text").
QStringList CutComboEntries(QComboBox* combo);

// Whether a label's text reads as it should: the parts given, found in its text in that order, stand one
// after the other as the label lays the text out, from the right for RightToLeft, from the left for
// LeftToRight. A fault for each part out of its place (or not in the text).
QStringList ReadingOrderFaults(const QLabel* label, const QStringList& parts, Qt::LayoutDirection reading);

// The faults of the pages of a wizard: every page must stand inside its area, where the first one stands.
QStringList PagePlacementFaults(const QList<QWidget*>& pages);

// Shows the dialog (offscreen), writes its picture as <folder>/<program>/<name>.png, where the folder is
// the build tree's "dialog-pictures" (or VAROX_DIALOG_PICTURES when set), and returns the file's path
// (empty when it could not be written).
QString SaveDialogPicture(QWidget* dialog, const QString& program, const QString& name);

// Writes the picture of a running dialog (SaveDialogPicture) and fails the test with each of its layout faults.
void ExpectLaidOut(CDialog& dialog, const QString& program, const QString& name, const FreeText& freeText = {});

// Fails the test when a registered dialog template is not among those seen.
void ExpectEveryTemplateSeen(const QSet<int>& seen);
