#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file a user or the tax authority gets, written whole or not at all. The bytes go to a temporary file in the
// target's folder (so the last step is a rename on one file system); every write, the flush to the disk and the
// close are checked, and only a file written whole takes the target's name, in one step. Until then the target
// stays as it was; a WholeFile dropped without Commit, or one whose writing failed, removes its temporary file.
class WholeFile {
public:
    // Missing: the folder the file goes into is not there (never made, or removed under the run).
    enum class Cause { None, DiskFull, NoAccess, Missing, Other };

    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Creates the temporary file; false (with the cause) when it cannot be made.
    bool Open();
    // Appends the bytes; false once anything failed (later writes are refused too).
    bool Write(const QByteArray& bytes);
    // Moves the write position (a writer that completes a header it wrote earlier, as an archive does); false
    // once anything failed.
    bool Seek(qint64 position);
    // The device under the writes, for its position and size.
    const QIODevice* Device() const { return &m_file; }
    // Writes everything still buffered through to the disk; false (the temporary file removed) on failure. Files
    // that belong together are all flushed before the first of them takes its target's place.
    bool Flush();
    // Flushes and puts the file in the target's place; false, with the target untouched and the temporary file
    // removed, when anything of the file failed.
    bool Commit();

    bool Failed() const { return m_cause != Cause::None; }
    Cause LastCause() const { return m_cause; }
    QString Path() const { return m_path; }

    // Writes the whole file in one go; the cause of a failure in *cause.
    static bool Write(const QString& path, const QByteArray& bytes, Cause* cause = nullptr);
    // The cause of a failed system call on the file at path, from its error number: a folder that is not there
    // says so, whatever the number.
    static Cause CauseOf(int error, const QString& path);
    // The message of a file not written: its path and the cause in words.
    static QString FailureMessage(const QString& path, Cause cause);

private:
    bool fail(int error);

    QString m_path;
    QSaveFile m_file;
    Cause m_cause = Cause::None;
};
