#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) in a temporary folder, for a test of a full disk: Fill takes up all of
// its room, so the next write that needs more fails as on a full disk. Mounting one needs the rights of root;
// where they are missing, IsMounted is false and Reason says why.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int megabytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const { return m_bMounted; }
    QString Reason() const { return m_strReason; }
    QString Path(const QString& relative) const;

    // Mounts it again for reading only, as a file system that may not be written.
    bool MakeReadOnly();

    // Writes a filler file until no room is left; Free gives the room back.
    bool Fill();
    void Free();

private:
    QTemporaryDir m_dir;
    bool m_bMounted = false;
    QString m_strReason;
};
