/*
 * Works on a SQLite file at the level of its pages, to find where a table's rows lie and to spoil
 * them. SQLite itself is used just to move the log into the file and to look up the table's root
 * page; after that the file is read and written as plain bytes through QFile. TableLeafPages gives
 * the page numbers that RowKeysOnPage and GarblePage take, while DamageTablePages finds its page
 * by itself. Pages are counted from 1, as SQLite counts them.
 */
#include "tests/support/DamagedDatabase.h"

#include "platform/ado/ConnectionPool.h"

#include <QFile>
#include <sqlite3.h>

namespace {
// Both stay 0 when the file could not be opened, the log not emptied or the table not found; no
// real page has the number 0.
struct TablePages {
    qint64 pageSize = 0;
    qint64 root = 0;
};

TablePages emptyLogAndFindTable(const QString& path, const QString& table)
{
    TablePages pages;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails here instead of leaving a new empty database
    // behind.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db,
               "SELECT page_size, rootpage FROM pragma_page_size, sqlite_schema WHERE type = 'table' AND name = ?", -1,
               &statement, nullptr)
            == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            pages = { sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1) };
    }
    // Reached on failure too: both calls accept null, and a failed open can still leave a handle
    // to close. The statement goes first, since it belongs to the connection.
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return pages;
}
}

namespace {
constexpr char kTableInterior = 0x05;
constexpr char kTableLeaf = 0x0D;

// With 4096-byte pages, page 3 starts at byte 8192. Empty when the file cannot be opened.
QByteArray readPage(const QString& path, qint64 pageSize, qint64 page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek((page - 1) * pageSize))
        return {};
    return file.read(pageSize);
}

qint64 pageSizeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(16))
        return 0;
    const QByteArray bytes = file.read(2);
    const qint64 size = (qint64(uchar(bytes[0])) << 8) | uchar(bytes[1]);
    // Two bytes cannot hold 65536, so the file format stores 1 for it; the bytes 10 00 give 4096.
    return size == 1 ? 65536 : size;
}

quint32 bigEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | uchar(bytes[at + i]);
    return value;
}

// SQLite's variable-length integer at offset at; at moves past it.
qint64 varint(const QByteArray& bytes, qsizetype& at)
{
    qint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        const uchar byte = uchar(bytes[at++]);
        // The first eight bytes carry seven bits each, the ninth all eight: 56 + 8 = 64 bits. The
        // bytes 81 00 end after two and give 1 * 128 + 0 = 128.
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            break;
    }
    return value;
}

// The header of a b-tree page starts after the file header on page 1.
qsizetype headerOffset(qint64 page)
{
    return page == 1 ? 100 : 0;
}
}

QList<qint64> TableLeafPages(const QString& databasePath, const QString& table)
{
    ConnectionPool::CloseIdle(databasePath);
    const TablePages pages = emptyLogAndFindTable(databasePath, table);
    const QByteArray root = readPage(databasePath, pages.pageSize, pages.root);
    const qsizetype header = headerOffset(pages.root);
    // A table small enough to fit on its root page has a leaf there, so it gives an empty list.
    if (root.size() != pages.pageSize || root[header] != kTableInterior)
        return {};
    QList<qint64> leaves;
    // The cell count is at byte 3 of the header. The two-byte cell offsets follow the 12-byte
    // header and count from the start of the page; each cell begins with the four-byte number of
    // its child page.
    const int cells = int(bigEndian(root, header + 3, 2));
    for (int i = 0; i < cells; ++i)
        leaves << bigEndian(root, bigEndian(root, header + 12 + 2 * i, 2), 4);
    // The rightmost child has no cell: its number is in the header, and its keys are the highest,
    // so it comes last.
    leaves << bigEndian(root, header + 8, 4);
    // A child that is not a leaf means a deeper tree, whose rows are further down.
    for (const qint64 leaf : leaves) {
        if (!readPage(databasePath, pages.pageSize, leaf).startsWith(kTableLeaf))
            return {};
    }
    return leaves;
}

QList<qint64> RowKeysOnPage(const QString& databasePath, qint64 page)
{
    const QByteArray bytes = readPage(databasePath, pageSizeOf(databasePath), page);
    const qsizetype header = headerOffset(page);
    if (bytes.isEmpty() || bytes[header] != kTableLeaf)
        return {};
    QList<qint64> keys;
    const int cells = int(bigEndian(bytes, header + 3, 2));
    for (int i = 0; i < cells; ++i) {
        // A leaf's header has no rightmost child and is 8 bytes long, not 12. The key follows the
        // row's size.
        qsizetype at = bigEndian(bytes, header + 8 + 2 * i, 2);
        varint(bytes, at); // the size of the row
        keys << varint(bytes, at);
    }
    return keys;
}

bool GarblePage(const QString& databasePath, qint64 page)
{
    ConnectionPool::CloseIdle(databasePath);
    const qint64 pageSize = pageSizeOf(databasePath);
    QFile file(databasePath);
    // ReadWrite keeps the rest of the file; WriteOnly alone would truncate it.
    if (pageSize == 0 || !file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize))
        return false;
    return file.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

bool DamageTablePages(const QString& databasePath, const QString& table)
{
    ConnectionPool::CloseIdle(databasePath);
    const TablePages pages = emptyLogAndFindTable(databasePath, table);
    // 0 means not found, and page 1 holds the file header and the schema, which the other tables
    // need. Just the root page is overwritten, where a search of the table's tree begins.
    if (pages.root <= 1)
        return false;
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((pages.root - 1) * pages.pageSize))
        return false;
    return file.write(QByteArray(pages.pageSize, '\xA5')) == pages.pageSize;
}

QByteArray DatabaseBytes(const QString& databasePath)
{
    ConnectionPool::CloseIdle(databasePath);
    QByteArray bytes;
    // A file that cannot be opened, such as a log that does not exist, adds no bytes.
    for (const QString& path : { databasePath, databasePath + QStringLiteral("-wal") }) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}
