#pragma once

#include <QString>

// The edits of a document's form as its helpers reach them: by control id, without the dialog.
// The amounts are read and written here the one way the form shows them.
class DocumentFields {
public:
    virtual ~DocumentFields();

    virtual QString FieldText(int id) = 0;
    // As if typed: the control's change notification runs.
    virtual void SetFieldText(int id, const QString& text) = 0;
    // Writes a control's text without it counting as the user's typing.
    virtual void SetQuietly(int id, const QString& text) = 0;
    virtual bool IsFieldEnabled(int id) = 0;
    virtual void EnableField(int id, bool enable) = 0;

    // An amount edit's value; an empty edit is shown as 0 and read as 0.
    double GetFloatItem(int id);
    void SetFloatItem(int id, double value);
    // A number as the C library reads it: leading blanks skipped, up to the first foreign character.
    static double ParseNumber(const QString& text);
};
