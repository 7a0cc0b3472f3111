#include "platform/afx/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <optional>

namespace {
bool isSectionLine(const QString& trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.contains(u']');
}

QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

// The key of a "key=value" line, or an empty text for other lines.
QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';'))
        return {};
    return line.left(eq).trimmed();
}
}

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QList<QString> IniFile::readLines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(u"\r\n"_qs, u"\n"_qs);
    QList<QString> lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> IniFile::lookup(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (const QString& line : readLines()) {
        const QString trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            inSection = sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && keyOf(line).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(line).isEmpty())
            return line.mid(line.indexOf(u'=') + 1).trimmed();
    }
    return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return lookup(section, key).value_or(def);
}

int IniFile::ReadInt(const QString& section, const QString& key, int def) const
{
    const std::optional<QString> value = lookup(section, key);
    if (!value)
        return def;
    // As the Windows function: the leading decimal number, 0 when there is none.
    QString digits;
    const QString v = *value;
    qsizetype i = 0;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+'))
        digits += v[i++];
    while (i < v.size() && v[i].isDigit())
        digits += v[i++];
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : 0;
}

bool IniFile::HasKey(const QString& section, const QString& key) const
{
    return lookup(section, key).has_value();
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (value.contains(u'\n') || value.contains(u'\r') || key.isEmpty())
        return false;
    QList<QString> lines = readLines();
    const QString entry = key + u'=' + value;

    qsizetype sectionStart = -1;
    qsizetype sectionEnd = -1; // one past the last non-empty line of the section
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                break;
            inSection = sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionStart = i;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trimmed.isEmpty())
            sectionEnd = i + 1;
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(lines[i]).isEmpty()) {
            lines[i] = keyOf(lines[i]) + u'=' + value;
            sectionStart = -2; // written in place
            break;
        }
    }
    if (sectionStart >= 0) {
        lines.insert(sectionEnd, entry);
    } else if (sectionStart == -1) {
        lines.append(u'[' + section + u']');
        lines.append(entry);
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    for (const QString& line : lines)
        out += line.toUtf8() + "\r\n";
    file.write(out);
    return file.commit();
}

bool IniFile::WriteInt(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}
