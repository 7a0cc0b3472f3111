#pragma once

#include <QList>
#include <QString>
#include <optional>

// An INI file with the rules of the Windows profile functions: sections and keys compare without
// case, values are kept as written, a key is never deleted, the file is UTF-8 text. Every write goes
// to disk at once, and every read sees the file as it is now, so two programs sharing one file
// (the main program and the export programs) see each other's writes.
class IniFile {
public:
    explicit IniFile(QString path = {});

    void SetPath(const QString& path) { m_path = path; }
    QString Path() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInt(const QString& section, const QString& key, int def) const;
    bool HasKey(const QString& section, const QString& key) const;

    // False when the file cannot be written or the value holds a line break (it would end the line).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);

private:
    QList<QString> readLines() const;
    std::optional<QString> lookup(const QString& section, const QString& key) const;

    QString m_path;
};
