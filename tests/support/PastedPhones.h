#pragma once

#include <QList>
#include <QString>

class CDialog;

// A phone field's paste: the number as it was copied (beside Hebrew text with a direction mark, from a spreadsheet's
// cell with its line break), and the number alone, as long as the field's column keeps.
struct PastedPhone {
    int id;
    const char* column;
    QString pasted;
    QString number;
};

// Pastes each into its field of the dialog; the field shows the number whole.
void PastePhones(CDialog& dialog, const QList<PastedPhone>& phones);
