#include "common/WholeFileSet.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WholeFileSet::RenameHook& renameHook()
{
    static WholeFileSet::RenameHook hook;
    return hook;
}

WholeFileSet::StepHook& stepHook()
{
    static WholeFileSet::StepHook hook;
    return hook;
}

const QString kStagingPattern = QStringLiteral(".set-*");
const QString kNew = QStringLiteral("new");
const QString kEarlier = QStringLiteral("earlier");
const QString kJournal = QStringLiteral("plan");
const QString kLock = QStringLiteral("lock");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString inStaging(const QString& staging, const QString& part)
{
    return QDir(staging).filePath(part);
}

QString newIn(const QString& staging, const QString& name)
{
    return inStaging(staging, kNew + u'/' + name);
}

QString earlierIn(const QString& staging, const QString& name)
{
    return inStaging(staging, kEarlier + u'/' + name);
}

// A rename or a removal reaches the disk only once its folder does.
void syncFolder(const QString& path)
{
    const int folder = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// 0 when something stands at the path (a link too, never followed); else the error number, ENOENT for nothing.
int lookUp(const QString& path)
{
    struct stat info { };
    errno = 0;
    return ::lstat(encoded(path).constData(), &info) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

// 0, or the error number of the failed rename.
int renameFile(const QString& from, const QString& to)
{
    const int refused = renameHook() ? renameHook()(from, to) : 0;
    if (refused != 0)
        return refused;
    errno = 0;
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

// A file of the set as the journal lists it: one line each, in the set's order, "1 " and the name where an earlier
// file stood in its place, "0 " and the name where none did.
struct Planned {
    QString name;
    bool hadEarlier = false;
};

QByteArray journalText(const QList<Planned>& plan)
{
    QByteArray text;
    for (const Planned& file : plan)
        text += (file.hadEarlier ? "1 " : "0 ") + file.name.toUtf8() + '\n';
    return text;
}

enum class Journal { Absent, Read, Unreadable };

// A line that does not read as the set wrote it (a name that leads out of the folder too) is not acted on.
Journal readJournal(const QString& path, QList<Planned>& plan, int& error)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = errno != 0 ? errno : EIO;
        return error == ENOENT ? Journal::Absent : Journal::Unreadable;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QString name = QString::fromUtf8(line.mid(2));
        if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ' || name.contains(u'/')
            || name == QLatin1String(".") || name == QLatin1String("..")) {
            error = EIO;
            return Journal::Unreadable;
        }
        plan.append({ name, line[0] == '1' });
    }
    return Journal::Read;
}

// Puts the earlier set back from the journal and what the disk shows, the last file first. An earlier copy still in
// the staging folder takes its name back (over the new file, if that took the name: the name never stands empty).
// A file that had no earlier one, and whose new file has left the staging folder, took the name: it goes. Safe to
// repeat after a crash in the middle: a step already done finds nothing to do. Every file is tried; 0, or the
// error of the first that failed, with its place in the folder in failed.
int undoSwap(const QString& folder, const QString& staging, const QList<Planned>& plan, QString& failed)
{
    int first = 0;
    for (auto file = plan.rbegin(); file != plan.rend(); ++file) {
        const QString target = QDir(folder).filePath(file->name);
        int error = 0;
        if (file->hadEarlier) {
            const QString earlier = earlierIn(staging, file->name);
            error = lookUp(earlier);
            error = error == 0 ? renameFile(earlier, target) : error == ENOENT ? 0 : error;
        } else {
            error = lookUp(newIn(staging, file->name));
            if (error == ENOENT) {
                errno = 0;
                error = ::unlink(encoded(target).constData()) == 0 || errno == ENOENT ? 0 : errno;
            }
        }
        if (error != 0 && first == 0) {
            first = error;
            failed = target;
        }
    }
    syncFolder(folder);
    return first;
}

// The journal first: a staging folder without it holds nothing the folder needs, however far its removal gets. The
// earlier copies go before the lock file: a staging folder without a lock file never holds any (see leftByEarlier).
void removeStaging(const QString& staging)
{
    ::unlink(encoded(inStaging(staging, kJournal)).constData());
    syncFolder(staging);
    QDir(inStaging(staging, kEarlier)).removeRecursively();
    QDir(staging).removeRecursively();
}

// A staging folder without a lock file that holds earlier copies was left by an earlier version of the program,
// which kept no journal: what it had done cannot be told. A copy whose file is missing goes back; the others stay
// where they are, with the staging folder, rather than be lost. True when copies stay.
bool leftByEarlier(const QString& folder, const QString& staging)
{
    const QDir earlier(inStaging(staging, kEarlier));
    bool kept = false;
    for (const QString& name : earlier.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QString target = QDir(folder).filePath(name);
        const bool back = lookUp(target) == ENOENT && renameFile(earlier.filePath(name), target) == 0;
        kept = kept || !back;
    }
    return kept;
}

// A set under way holds the lock file of its staging folder until the folder is gone; the system drops the lock
// when the process ends, however it ends. -1 when the file cannot be made (errno set). On a file system without
// locks the file stays unlocked, and another program cannot take it either: it leaves the set alone.
int makeLock(const QString& path)
{
    errno = 0;
    const int lock = ::open(encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock >= 0)
        ::flock(lock, LOCK_EX | LOCK_NB);
    return lock;
}

// Missing: a staging folder without a lock file, made by a set that stopped before anything of it could move.
enum class LeftLock { Taken, InUse, Missing };

// The lock of a staging folder found in the folder. InUse: its set is under way in a program still running, the
// file system cannot tell, or the set finished between the open and the lock (its lock file is another file now,
// or none).
LeftLock takeLeftLock(const QString& path, int& lock)
{
    lock = ::open(encoded(path).constData(), O_RDWR | O_CLOEXEC);
    if (lock < 0)
        return errno == ENOENT ? LeftLock::Missing : LeftLock::InUse;
    struct stat held { };
    struct stat named { };
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0 && ::fstat(lock, &held) == 0
        && ::stat(encoded(path).constData(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
        return LeftLock::Taken;
    ::close(lock);
    lock = -1;
    return LeftLock::InUse;
}

struct Finishing {
    int error = 0; // of the first earlier file that could not be put back
    QString failed; // that file's place in the folder
    bool undone = false;
};

// One staging folder that a set left: undone while its journal is there, then removed.
void finishLeft(const QString& folder, const QString& staging, Finishing& result)
{
    int lock = -1;
    const LeftLock state = takeLeftLock(inStaging(staging, kLock), lock);
    if (state == LeftLock::InUse || (state == LeftLock::Missing && leftByEarlier(folder, staging)))
        return;
    QList<Planned> plan;
    int error = 0;
    QString failed = folder;
    switch (readJournal(inStaging(staging, kJournal), plan, error)) {
    case Journal::Absent:
        error = 0;
        break;
    case Journal::Read:
        error = undoSwap(folder, staging, plan, failed);
        result.undone = result.undone || error == 0;
        break;
    case Journal::Unreadable:
        break;
    }
    if (error == 0)
        removeStaging(staging);
    else if (result.error == 0) {
        result.error = error;
        result.failed = failed;
    }
    if (lock >= 0)
        ::close(lock);
}

Finishing finishAll(const QString& folder)
{
    Finishing result;
    const QDir dir(folder);
    for (const QString& staging :
        dir.entryList({ kStagingPattern }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        finishLeft(folder, dir.filePath(staging), result);
    return result;
}

} // namespace

void WholeFileSet::SetRenameHook(RenameHook hook)
{
    renameHook() = std::move(hook);
}

void WholeFileSet::SetStepHook(StepHook hook)
{
    stepHook() = std::move(hook);
}

bool WholeFileSet::FinishInterrupted(const QString& folder, bool* undone)
{
    const Finishing result = finishAll(folder);
    if (undone)
        *undone = result.undone;
    return result.error == 0;
}

WholeFileSet::WholeFileSet(const QString& folder)
    : m_folder(folder)
{
}

// A set stopped as by a crash leaves its staging folder as it stands, for the next set to finish.
WholeFileSet::~WholeFileSet()
{
    m_members.clear(); // files never committed remove their temporary files first
    if (!m_staging.isEmpty() && !m_keepStaging && !m_stopped)
        removeStaging(m_staging);
    if (m_lock >= 0)
        ::close(m_lock);
}

QString WholeFileSet::targetPath(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

QString WholeFileSet::TargetPath(const WholeFile& file) const
{
    for (const Member& member : m_members)
        if (member.file.get() == &file)
            return targetPath(member.name);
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

bool WholeFileSet::goOn()
{
    if (!stepHook() || !stepHook()(m_step++))
        return true;
    m_stopped = true;
    return fail(EIO, m_folder);
}

// The staging folder stands in the target folder itself: every rename then stays on one file system. What an
// earlier set left there unfinished is settled first: a new set over it could otherwise be undone by it later.
bool WholeFileSet::Open()
{
    const Finishing left = finishAll(m_folder);
    if (left.error != 0)
        return fail(left.error, left.failed);
    QByteArray pattern = encoded(QDir(m_folder).filePath(QStringLiteral(".set-XXXXXX")));
    errno = 0;
    bool ok = ::mkdtemp(pattern.data()) != nullptr || fail(errno, QFile::decodeName(pattern));
    if (ok) {
        m_staging = QFile::decodeName(pattern);
        m_lock = makeLock(inStaging(m_staging, kLock));
        ok = m_lock >= 0 || fail(errno, inStaging(m_staging, kLock));
        for (const QString& sub : { kNew, kEarlier }) {
            errno = 0;
            const QString path = inStaging(m_staging, sub);
            ok = ok && (::mkdir(encoded(path).constData(), 0700) == 0 || fail(errno, path));
        }
    }
    if (!ok)
        m_failedPath = m_folder; // the folder could not take the set
    return ok;
}

WholeFile& WholeFileSet::Add(const QString& name)
{
    m_members.push_back({ name, std::make_unique<WholeFile>(newIn(m_staging, name)) });
    return *m_members.back().file;
}

bool WholeFileSet::Commit()
{
    if (m_staging.isEmpty())
        return fail(ENOENT, m_folder);
    // Every file whole on the disk before the first of them moves.
    for (Member& member : m_members) {
        if (!goOn())
            return false;
        if (!member.file->Commit())
            return fileFailed(*member.file);
    }
    syncFolder(inStaging(m_staging, kNew));
    if (!writeJournal() || !moveIn())
        return false;
    // The point of no return: once the journal is gone, the new set stands whatever happens.
    if (!goOn())
        return false;
    errno = 0;
    if (::unlink(encoded(inStaging(m_staging, kJournal)).constData()) != 0) {
        fail(errno, m_folder);
        return undo();
    }
    m_journal = false;
    syncFolder(m_staging);
    if (!goOn())
        return false;
    removeStaging(m_staging);
    m_staging.clear();
    return true;
}

// Which names had an earlier file, written whole before anything moves: what a crash leaves can always be put back.
bool WholeFileSet::writeJournal()
{
    QList<Planned> plan;
    for (Member& member : m_members) {
        const int found = lookUp(targetPath(member.name));
        if (found != 0 && found != ENOENT)
            return fail(found, targetPath(member.name));
        member.hadEarlier = found == 0;
        plan.append({ member.name, member.hadEarlier });
    }
    if (!goOn())
        return false;
    WholeFile::Cause cause = WholeFile::Cause::None;
    if (!WholeFile::Write(inStaging(m_staging, kJournal), journalText(plan), &cause)) {
        // Nothing has moved: told as the folder not taking the set.
        m_cause = cause == WholeFile::Cause::None ? WholeFile::Cause::Other : cause;
        m_failedPath = m_folder;
        return false;
    }
    m_journal = true;
    syncFolder(m_staging);
    return true;
}

// File by file, the earlier file aside and the new one in; a failure names the file in the folder.
bool WholeFileSet::moveIn()
{
    for (const Member& member : m_members) {
        const QString target = targetPath(member.name);
        if (member.hadEarlier) {
            if (!goOn())
                return false;
            if (const int error = renameFile(target, earlierIn(m_staging, member.name))) {
                fail(error, target);
                return undo();
            }
        }
        if (!goOn())
            return false;
        if (const int error = renameFile(newIn(m_staging, member.name), target)) {
            fail(error, target);
            return undo();
        }
    }
    // Every rename on the disk before the journal goes.
    syncFolder(m_folder);
    syncFolder(inStaging(m_staging, kEarlier));
    syncFolder(inStaging(m_staging, kNew));
    return true;
}

// Puts the earlier set back; always false (the set was not put in place). An earlier file that cannot be put back
// keeps the staging folder, with the journal, for the next set in the folder to try again.
bool WholeFileSet::undo()
{
    QList<Planned> plan;
    for (const Member& member : m_members)
        plan.append({ member.name, member.hadEarlier });
    QString failed;
    if (m_journal && undoSwap(m_folder, m_staging, plan, failed) != 0)
        m_keepStaging = true;
    return false;
}
