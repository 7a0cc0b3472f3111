/*
 * Mounts a tmpfs of limited size over a temporary directory, which a test can then fill, free or
 * turn read-only.
 */
#include "tests/support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString kFiller = QStringLiteral("filler");
}

SmallFileSystem::SmallFileSystem(int megabytes)
{
    if (::geteuid() != 0) {
        m_strReason = QStringLiteral("mounting a small file system needs the rights of root");
        return;
    }
    const QByteArray options = QStringLiteral("size=%1m,mode=0700").arg(megabytes).toLatin1();
    m_bMounted = m_dir.isValid()
        && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_bMounted)
        m_strReason = QStringLiteral("a small file system could not be mounted: ")
            + QString::fromLocal8Bit(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem()
{
    // Runs before m_dir is destroyed, so the mount is detached first; MNT_DETACH works even while
    // files are open.
    if (m_bMounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallFileSystem::Path(const QString& relative) const
{
    return QDir(m_dir.path()).filePath(relative);
}

bool SmallFileSystem::MakeReadOnly()
{
    // A remount changes the flags of the existing mount and keeps its files.
    return m_bMounted
        && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool SmallFileSystem::Fill()
{
    QFile filler(Path(kFiller));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(4096, '\0');
    // QFile buffers writes, so the flush is what brings out a full disk. The loop ends at the
    // first block that fails.
    while (filler.write(block) == block.size() && filler.flush()) { }
    return true;
}

void SmallFileSystem::Free()
{
    QFile::remove(Path(kFiller));
}
