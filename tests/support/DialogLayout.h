#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class CDialog;
class QTreeView;
class QWidget;

// How a shown dialog is laid out, measured on its widgets as the user sees them: every visible control
// inside the dialog, no two visible controls on each other (a frame and what it holds aside), every
// caption whole in its control's font, every list column as wide as its heading. Each fault is one
// line naming the controls.
QStringList DialogLayoutFaults(QWidget* dialog);

// The cells of a shown list that show their text cut ("row, column: text"): wider than their column
// less the margins the list draws its texts within. Columns of no width (hidden codes) are left out.
QStringList CutCells(QTreeView* list);

// The faults of the pages of a wizard: every page must stand inside its area, where the first one stands.
QStringList PagePlacementFaults(const QList<QWidget*>& pages);

// Shows the dialog (offscreen), writes its picture as <folder>/<program>/<name>.png, where the folder is
// the build tree's "dialog-pictures" (or VAROX_DIALOG_PICTURES when set), and returns the file's path
// (empty when it could not be written).
QString SaveDialogPicture(QWidget* dialog, const QString& program, const QString& name);

// Writes the picture of a running dialog (SaveDialogPicture) and fails the test with each of its layout faults.
void ExpectLaidOut(CDialog& dialog, const QString& program, const QString& name);

// Fails the test when a registered dialog template is not among those seen.
void ExpectEveryTemplateSeen(const QSet<int>& seen);
