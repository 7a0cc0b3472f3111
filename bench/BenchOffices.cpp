/*
 * Generates one SQLite office database per size in a temporary folder and keeps them until the
 * process ends or Prepare runs again. Prepare must come first, since the other lookups go through
 * the folder it creates. Use selects a database for the program through its settings, while
 * BareConnection and BareSelect read the same files through SQLite directly.
 */
#include "bench/BenchOffices.h"

#include "bench/OfficeGenerator.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {
struct Folder {
    QTemporaryDir dir;
    CWinApp app;
    QMap<int, QString> databases;
    QMap<int, sqlite3*> bare;

    // Runs before the members are destroyed, so the connections close while the temporary folder
    // still exists.
    ~Folder()
    {
        for (sqlite3* db : std::as_const(bare))
            sqlite3_close_v2(db);
    }
};

std::unique_ptr<Folder>& folder()
{
    static std::unique_ptr<Folder> instance;
    return instance;
}
}

bool BenchOffices::Prepare(std::initializer_list<int> sizes, QString* error)
{
    auto& f = folder();
    f = std::make_unique<Folder>();
    AfxSetProgramFolder(f->dir.path());
    QDir::setCurrent(f->dir.path());
    f->app.SetProfilePath(f->dir.filePath(QStringLiteral("varox.ini")));
    for (int customers : sizes) {
        const QString path = f->dir.filePath(QStringLiteral("office-%1.sqlite").arg(customers));
        OfficeSize size;
        size.customers = customers;
        if (!GenerateOffice(path, size, error))
            return false;
        f->databases.insert(customers, path);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            *error = QStringLiteral("%1 does not open").arg(path);
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // too; closing null does nothing.
            sqlite3_close_v2(db);
            return false;
        }
        f->bare.insert(customers, db);
    }
    return true;
}

void BenchOffices::Use(int customers)
{
    // For 5000 the setting becomes the path of office-5000.sqlite followed by ";".
    folder()->app.WriteProfileString(
        QStringLiteral("General"), QStringLiteral("MDBFile"), folder()->databases.value(customers) + u';');
}

sqlite3* BenchOffices::BareConnection(int customers)
{
    // Null for a size that was not prepared; the folder keeps ownership, so callers must not close
    // it.
    return folder()->bare.value(customers);
}

int BenchOffices::BareSelect(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return -1;
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            // Reads each value in its stored type, which spares a conversion; DoNotOptimize keeps
            // the compiler from dropping the unused results.
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, column));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, column));
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void BenchOffices::Sizes(benchmark::internal::Benchmark* b)
{
    // These sizes must be among those given to Prepare, or the lookups find no database.
    b->ArgName("customers")->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
}
