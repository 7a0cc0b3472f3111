#include "common/WholeFile.h"

#include "platform/afx/IsolatedText.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace {

WholeFile::Cause causeOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return WholeFile::Cause::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return WholeFile::Cause::NoAccess;
    default:
        return WholeFile::Cause::Other;
    }
}

QString causeText(WholeFile::Cause cause)
{
    switch (cause) {
    case WholeFile::Cause::None:
        return QString();
    case WholeFile::Cause::DiskFull:
        return QStringLiteral("אין מקום פנוי בדיסק");
    case WholeFile::Cause::NoAccess:
        return QStringLiteral("אין הרשאה לכתוב בתיקייה");
    case WholeFile::Cause::Missing:
    case WholeFile::Cause::Other:
        break;
    }
    return QStringLiteral("שגיאה בכתיבת הקובץ");
}

} // namespace

WholeFile::WholeFile(const QString& path)
    : m_path(path)
    , m_file(path)
{
    // A folder where no temporary file can be made gets no file: writing the target in place could leave half
    // of it.
    m_file.setDirectWriteFallback(false);
}

// Only the first failure counts: it is the one that says why. The temporary file goes at once.
bool WholeFile::fail(int error)
{
    if (m_cause == Cause::None)
        m_cause = CauseOf(error, m_path);
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit(); // after cancelWriting this only closes and removes the temporary file
    }
    return false;
}

bool WholeFile::Open()
{
    errno = 0;
    return m_file.open(QIODevice::WriteOnly) || fail(errno);
}

bool WholeFile::Write(const QByteArray& bytes)
{
    if (Failed() || !m_file.isOpen())
        return false;
    errno = 0;
    return (m_file.write(bytes) == bytes.size() && m_file.error() == QFileDevice::NoError) || fail(errno);
}

bool WholeFile::Seek(qint64 position)
{
    if (Failed() || !m_file.isOpen())
        return false;
    errno = 0;
    // Moving flushes what is buffered: a full disk can show here.
    return m_file.seek(position) || fail(errno);
}

bool WholeFile::Flush()
{
    if (Failed() || !m_file.isOpen())
        return fail(0);
    errno = 0;
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(errno);
    // What the disk takes only when the data reaches it (a full disk on some file systems, a network folder)
    // shows here, before the file takes the target's name.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
        return fail(errno);
    return true;
}

bool WholeFile::Commit()
{
    if (!Flush())
        return false;
    errno = 0;
    return m_file.commit() || fail(errno);
}

// A folder that is gone says so even where the error number was lost on the way.
WholeFile::Cause WholeFile::CauseOf(int error, const QString& path)
{
    const Cause cause = causeOf(error);
    return cause == Cause::Other && !QFileInfo(path).absoluteDir().exists() ? Cause::Missing : cause;
}

bool WholeFile::Write(const QString& path, const QByteArray& bytes, Cause* cause)
{
    WholeFile file(path);
    const bool ok = file.Open() && file.Write(bytes) && file.Commit();
    if (cause)
        *cause = file.LastCause();
    return ok;
}

QString WholeFile::FailureMessage(const QString& path, Cause cause)
{
    if (cause == Cause::Missing)
        return QStringLiteral("הקובץ ") + IsolatedText::Path(QDir::toNativeSeparators(path))
            + QStringLiteral(" לא נכתב: התיקייה ")
            + IsolatedText::Path(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
            + QStringLiteral(" אינה קיימת.");
    return QStringLiteral("הקובץ ") + IsolatedText::Path(QDir::toNativeSeparators(path)) + QStringLiteral(" לא נכתב: ")
        + causeText(cause == Cause::None ? Cause::Other : cause) + u'.';
}
