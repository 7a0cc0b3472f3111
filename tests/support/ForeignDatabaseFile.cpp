#include "tests/support/ForeignDatabaseFile.h"

#include "tests/support/FolderContents.h"

#include "platform/ado/ADODatabase.h"
#include "platform/ado/ConnectionPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
const QDateTime kLongAgo(QDate(2020, 3, 1), QTime(9, 30), Qt::UTC);
}

bool ForeignDatabaseFile::Unchanged() const
{
    ConnectionPool::CloseIdle(CADODatabase::RealFilePath(path));
    return FolderContents(QFileInfo(path).path()) == contents
        && QFileInfo(path).fileTime(QFileDevice::FileModificationTime) == modified;
}

bool ForeignDatabaseFile::IsSqlite() const
{
    return CADODatabase::IsDatabaseFile(path);
}

namespace {
// SQLite makes a new database in WAL mode; the rollback journal leaves nothing beside a file opened for reading.
bool makeOtherProgramsDatabase(const QString& path, bool wal)
{
    if (!CADODatabase::CreateDatabaseFile(
            path, QStringLiteral("CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('call back');"), nullptr))
        return false;
    if (wal)
        return true;
    CADODatabase db;
    return db.OpenConnection(QStringLiteral("DATA SOURCE=") + path)
        && db.ExecuteNoRecords(QStringLiteral("PRAGMA journal_mode=DELETE")) && db.CloseConnection();
}

// Whole 512-byte blocks of bytes that no generator of ours repeats from run to run.
QByteArray noise(int blocks)
{
    QByteArray bytes(blocks * 512, '\0');
    QRandomGenerator::global()->generate(
        reinterpret_cast<quint32*>(bytes.data()), reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
    return bytes;
}

// A tar archive of one small file: its header block (name, mode, size in octal, the "ustar" mark, the checksum), its
// content padded to a block, and the two zero blocks that end an archive.
QByteArray tarArchive()
{
    const QByteArray content("vc_db backup of 2026-12-01\n");
    QByteArray header(512, '\0');
    const auto put = [&header](int at, const QByteArray& field) { header.replace(at, field.size(), field); };
    put(0, "backup/notes.txt");
    put(100, "0000644");
    put(108, "0001750");
    put(116, "0001750");
    put(124, QByteArray::number(content.size(), 8).rightJustified(11, '0'));
    put(136, "15137363550");
    put(156, "0");
    put(257,
        QByteArray("ustar\0"
                   "00",
            8));
    put(148, QByteArray(8, ' '));
    int sum = 0;
    for (const char c : std::as_const(header))
        sum += static_cast<unsigned char>(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    QByteArray body = content;
    body.resize(512, '\0');
    return header + body + QByteArray(1024, '\0');
}

// The start of a PDF (text), then binary streams with zero bytes, 4 KB in all.
QByteArray pdfDocument()
{
    QByteArray bytes(
        "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n2 0 obj\n<< /Length 4000 >>\nstream\n");
    bytes += noise(8).left(4096 - bytes.size() - 6);
    return bytes + "\n%%EOF";
}
}

QList<ForeignDatabaseFile> MakeForeignDatabaseFiles(const QString& folder)
{
    const struct {
        const char* kind;
        const char* name;
        QByteArray bytes;
        bool wal = false; // another program's database in WAL mode
        mode_t node = S_IFREG; // or a folder, or a pipe, which must never be read
    } files[] = {
        { "a text file", "notes/vc_db.sqlite", QByteArray("customers to call back:\r\nאורן תרגומים 04-8123456\r\n") },
        { "an empty file", "empty/vc_db.sqlite", QByteArray("") },
        { "another program's database", "other/vc_db.sqlite", QByteArray() }, // made by SQLite
        { "another program's database in WAL mode", "otherwal/vc_db.sqlite", QByteArray(), true },
        { "8 KB of random bytes", "noise/vc_db.sqlite", noise(16) },
        { "a tar archive", "tar/vc_db.sqlite", tarArchive() },
        { "4 KB of zeros", "zeros/vc_db.sqlite", QByteArray(4096, '\0') },
        { "a 4 KB PDF", "pdf/vc_db.sqlite", pdfDocument() },
        { "a folder", "folder/vc_db.sqlite", QByteArray(), false, S_IFDIR },
        { "a pipe", "pipe/vc_db.sqlite", QByteArray(), false, S_IFIFO },
    };
    QList<ForeignDatabaseFile> made;
    for (const auto& file : files) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(file.name));
        QDir().mkpath(QFileInfo(path).path());
        if (file.node != S_IFREG) {
            const QByteArray name = QFile::encodeName(path);
            const timespec times[] = { { kLongAgo.toSecsSinceEpoch(), 0 }, { kLongAgo.toSecsSinceEpoch(), 0 } };
            if ((file.node == S_IFDIR ? ::mkdir(name.constData(), 0700) : ::mkfifo(name.constData(), 0600)) != 0
                || ::utimensat(AT_FDCWD, name.constData(), times, 0) != 0) {
                ADD_FAILURE() << "could not make " << file.kind;
                return {};
            }
            made.append({ file.kind, path, FolderContents(QFileInfo(path).path()),
                QFileInfo(path).fileTime(QFileDevice::FileModificationTime) });
            continue;
        }
        QFile out(path);
        if ((file.bytes.isNull() && !makeOtherProgramsDatabase(path, file.wal))
            || !out.open(file.bytes.isNull() ? QIODevice::ReadWrite : QIODevice::WriteOnly)
            || out.write(file.bytes) != file.bytes.size()
            || !out.setFileTime(kLongAgo, QFileDevice::FileModificationTime)) {
            ADD_FAILURE() << "could not make " << file.kind;
            return {};
        }
        out.close();
        made.append({ file.kind, path, FolderContents(QFileInfo(path).path()),
            QFileInfo(path).fileTime(QFileDevice::FileModificationTime) });
    }
    return made;
}
