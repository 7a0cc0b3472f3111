/*
 * Prepares the program folder for the settings dialog tests and reads and writes what those tests
 * compare: rows of TblValue and UTF-16LE letterhead files. SetUp makes the templates folder that
 * the template helpers write into, so it has to run before them. TearDown takes back the picker
 * answers before the base fixture is torn down.
 */
#include "tests/app/SettingsFixture.h"

#include "platform/shell/FolderPicker.h"
#include "platform/shell/OpenFilePicker.h"
#include "resources/main/MainResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void SettingsTest::SetUp()
{
    VaroxTest::SetUp();
    RegisterMainResources();
    QDir().mkpath(Path(QStringLiteral("templates")));
}

void SettingsTest::TearDown()
{
    // An answer can be a lambda that refers to locals of the test body, which are gone by now, so
    // none may stay for the next test.
    AfxSetFolderPickerAnswer({});
    AfxSetOpenFileAnswer({});
    VaroxTest::TearDown();
}

QVariant SettingsTest::Value(const QString& name, const QString& column)
{
    return Scalar(QStringLiteral("SELECT %1 FROM TblValue WHERE Value_Desc = ?").arg(column), { name });
}

void SettingsTest::SetValue(const QString& name, const QString& column, const QVariant& value)
{
    // Only an existing row changes: for a name without one, nothing is stored.
    Exec(QStringLiteral("UPDATE TblValue SET %1 = ? WHERE Value_Desc = ?").arg(column), { value, name });
}

void SettingsTest::ChooseTemplate(const QString& file)
{
    // Deleting first leaves a single Template row whether or not there was one before.
    Exec(QStringLiteral("DELETE FROM TblValue WHERE Value_Desc = 'Template'"));
    Exec(QStringLiteral("INSERT INTO TblValue (Value_Desc, Value_StrValue) VALUES ('Template', ?)"), { file });
}

QString SettingsTest::ShippedTemplatesFolder()
{
    return QDir(QStringLiteral(VAROX_SOURCE_DIR)).absoluteFilePath(QStringLiteral("resources/templates"));
}

void SettingsTest::CopyShippedTemplates()
{
    const QDir shipped(ShippedTemplatesFolder());
    const QStringList files = shipped.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << ShippedTemplatesFolder().toStdString();
    for (const QString& file : files)
        ASSERT_TRUE(QFile::copy(shipped.filePath(file), TemplatesPath(file))) << file.toStdString();
}

QString SettingsTest::TemplatesPath(const QString& file) const
{
    return Path(QStringLiteral("templates/") + file);
}

void SettingsTest::WriteTemplate(const QString& file, const QString& text)
{
    QFile out(TemplatesPath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        // The low byte goes first: U+05D0 is written as D0 05.
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    out.write(bytes);
}

QByteArray SettingsTest::ReadBytes(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

QString SettingsTest::ReadUtf16(const QString& path)
{
    const QByteArray bytes = ReadBytes(path);
    // Without the mark the result is empty, just as for a file that can't be opened.
    if (!bytes.startsWith(QByteArray("\xFF\xFE", 2)))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}
