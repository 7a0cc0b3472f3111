#include "common/WholeFileSet.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WholeFileSet::RenameHook& renameHook()
{
    static WholeFileSet::RenameHook hook;
    return hook;
}

const QString kNew = QStringLiteral("new");
const QString kEarlier = QStringLiteral("earlier");

} // namespace

void WholeFileSet::SetRenameHook(RenameHook hook)
{
    renameHook() = std::move(hook);
}

WholeFileSet::WholeFileSet(const QString& folder)
    : m_folder(folder)
{
}

WholeFileSet::~WholeFileSet()
{
    m_members.clear(); // files never committed remove their temporary files first
    if (!m_staging.isEmpty() && !m_keepStaging)
        QDir(m_staging).removeRecursively();
}

QString WholeFileSet::newPath(const QString& name) const
{
    return QDir(m_staging).filePath(kNew + u'/' + name);
}

QString WholeFileSet::earlierPath(const QString& name) const
{
    return QDir(m_staging).filePath(kEarlier + u'/' + name);
}

QString WholeFileSet::TargetPath(const WholeFile& file) const
{
    for (const Member& member : m_members)
        if (member.file.get() == &file)
            return QDir(m_folder).filePath(member.name);
    return file.Path();
}

// Only the first failure counts: it is the one that says why.
bool WholeFileSet::fail(int error, const QString& path)
{
    if (m_cause != WholeFile::Cause::None)
        return false;
    m_cause = WholeFile::CauseOf(error, path);
    if (m_cause == WholeFile::Cause::None)
        m_cause = WholeFile::Cause::Other;
    m_failedPath = path;
    return false;
}

bool WholeFileSet::fileFailed(const WholeFile& file)
{
    if (m_cause == WholeFile::Cause::None) {
        m_cause = file.LastCause() == WholeFile::Cause::None ? WholeFile::Cause::Other : file.LastCause();
        m_failedPath = TargetPath(file);
    }
    return false;
}

// The staging folder stands in the target folder itself: every rename then stays on one file system.
bool WholeFileSet::Open()
{
    QByteArray pattern = QFile::encodeName(QDir(m_folder).filePath(QStringLiteral(".set-XXXXXX")));
    errno = 0;
    bool ok = ::mkdtemp(pattern.data()) != nullptr || fail(errno, QFile::decodeName(pattern));
    if (ok) {
        m_staging = QFile::decodeName(pattern);
        for (const QString& sub : { kNew, kEarlier }) {
            errno = 0;
            const QString path = QDir(m_staging).filePath(sub);
            ok = ok && (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || fail(errno, path));
        }
    }
    if (!ok)
        m_failedPath = m_folder; // the folder could not take the set
    return ok;
}

WholeFile& WholeFileSet::Add(const QString& name)
{
    m_members.push_back({ name, std::make_unique<WholeFile>(newPath(name)) });
    return *m_members.back().file;
}

bool WholeFileSet::rename(const QString& from, const QString& to)
{
    errno = 0;
    const int refused = renameHook() ? renameHook()(from, to) : 0;
    if (refused == 0 && std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return fail(refused != 0 ? refused : errno, to);
}

bool WholeFileSet::Commit()
{
    if (m_staging.isEmpty())
        return fail(ENOENT, m_folder);
    // Every file whole on the disk before the first of them moves.
    for (Member& member : m_members)
        if (!member.file->Commit())
            return fileFailed(*member.file);
    for (Member& member : m_members) {
        const QString target = QDir(m_folder).filePath(member.name);
        struct stat info { };
        errno = 0;
        if (::lstat(QFile::encodeName(target).constData(), &info) == 0) {
            if (!rename(target, earlierPath(member.name)))
                return putBack();
            member.movedAside = true;
        } else if (errno != ENOENT) {
            fail(errno, target);
            return putBack();
        }
        if (!rename(newPath(member.name), target))
            return putBack();
        member.placed = true;
    }
    // The new names themselves reach the disk.
    const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Undoes the moves made so far, the last first; always false (the set was not put in place). An earlier file that
// cannot be put back keeps the staging folder, where it still is.
bool WholeFileSet::putBack()
{
    for (auto member = m_members.rbegin(); member != m_members.rend(); ++member) {
        const QString target = QDir(m_folder).filePath(member->name);
        const QByteArray targetName = QFile::encodeName(target);
        bool ok = true;
        if (member->movedAside) {
            // Over the new file, if it took the name: the name never stands empty.
            ok = rename(earlierPath(member->name), target);
        } else if (member->placed) {
            ok = ::unlink(targetName.constData()) == 0;
        }
        if (!ok)
            m_keepStaging = true;
        member->movedAside = member->movedAside && !ok;
        member->placed = false;
    }
    return false;
}
