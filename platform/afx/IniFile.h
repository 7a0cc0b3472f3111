#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <sys/types.h>

// An INI file with the rules of the Windows profile functions: sections and keys compare without
// case, values are kept as written, a key is never deleted.
//
// Several programs share one file (the main program and the export programs, on one PC or several).
// Every write takes a lock file beside the INI ("<name>.lock"), reads the file afresh under the lock,
// changes its one key and replaces the file whole, so no program's key is lost to another's write.
// Reads see the file as it is now; what was read is kept and read again only when the file changed,
// so reading a key before every statement costs no more than looking at the file's size and times.
//
// The file is UTF-8 text. A file saved as UTF-16 (with its byte-order mark, or without one) is read
// as UTF-16 and stays UTF-16 when written; a line that is not UTF-8 is read as Windows-1255, the
// code page the file was written in before, and is kept with its meaning when the file is rewritten.
class IniFile {
public:
    explicit IniFile(QString path = {});
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    void SetPath(const QString& path);
    QString Path() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInt(const QString& section, const QString& key, int def) const;
    bool HasKey(const QString& section, const QString& key) const;

    // False when the file cannot be written or the value holds a line break (it would end the line).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInt(const QString& section, const QString& key, int value);

    // How many times the file's text was read from disk (for the tests of the cache).
    int FileReads() const { return m_fileReads; }

private:
    enum class Encoding { Utf8, Utf8WithMark, Utf16 };
    // What tells one state of the file from another without reading it.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 changed = 0; // nanoseconds
        quint64 generation = 0; // counted by the writers in the lock file
        bool operator==(const Stamp&) const = default;
    };

    Stamp currentStamp() const;
    // The lines as the file holds them now: from the cache when the file did not change.
    const QList<QString>& lines() const;
    void load(const Stamp& stamp) const;
    std::optional<QString> lookup(const QString& section, const QString& key) const;
    static QString indexKey(const QString& section, const QString& key);
    void buildIndex() const;
    int lockFile(bool create) const;
    void closeLock();

    QString m_path;
    mutable int m_lockFd = -1;
    bool m_locked = false; // a write holds the lock
    mutable bool m_loaded = false;
    mutable Stamp m_stamp;
    mutable QList<QString> m_lines;
    mutable QHash<QString, QString> m_values; // by indexKey
    mutable Encoding m_encoding = Encoding::Utf8;
    mutable int m_fileReads = 0;
};
