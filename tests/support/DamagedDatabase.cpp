#include "tests/support/DamagedDatabase.h"

#include "platform/ado/ConnectionPool.h"

#include <QFile>
#include <sqlite3.h>

namespace {
struct TablePages {
    qint64 pageSize = 0;
    qint64 root = 0;
};

TablePages emptyLogAndFindTable(const QString& path, const QString& table)
{
    TablePages pages;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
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
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return pages;
}
}

bool DamageTablePages(const QString& databasePath, const QString& table)
{
    ConnectionPool::CloseIdle(databasePath);
    const TablePages pages = emptyLogAndFindTable(databasePath, table);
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
    for (const QString& path : { databasePath, databasePath + QStringLiteral("-wal") }) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}
