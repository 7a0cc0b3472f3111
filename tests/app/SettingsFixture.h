#pragma once

#include "tests/support/VaroxFixture.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// A program folder for the settings dialogs: the main program's resources registered, the pickers
// answered by the test, and helpers to read the settings table and the letterhead files.
class SettingsTest : public VaroxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A column of the named TblValue row.
    QVariant Value(const QString& name, const QString& column);
    void SetValue(const QString& name, const QString& column, const QVariant& value);

    // Stores the office's choice of letterhead template.
    void ChooseTemplate(const QString& file);
    // The letterhead templates shipped with the program, copied into the program folder.
    void CopyShippedTemplates();
    static QString ShippedTemplatesFolder();
    QString TemplatesPath(const QString& file) const;
    // Writes a template as UTF-16LE with a byte-order mark.
    void WriteTemplate(const QString& file, const QString& text);

    static QByteArray ReadBytes(const QString& path);
    // A UTF-16LE file with its byte-order mark, as text.
    static QString ReadUtf16(const QString& path);
};
