// The open-format export of one year of a busy office (about 6,000 works and 6,000 billing documents with
// their lines and payments), beside its floor: the bare library preparing and stepping through the same
// statements on a connection opened once, the same file written record by record, the same summary file,
// and the same archive made with plain minizip. The export should stay within 1.5 times the floor.
#include "bench/BenchOffices.h"
#include "bench/OneOfficeMain.h"

#include "common/DbOperation.h"
#include "openformat/OpenFormatExport.h"
#include "platform/ado/JetSql.h"
#include "platform/afx/Paths.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <sqlite3.h>

namespace {

OpenFormatHeader YearHeader()
{
    OpenFormatHeader header;
    header.vatNumber = QStringLiteral("512345678");
    header.primaryId = QStringLiteral("202612161030003");
    header.businessName = QStringLiteral("תרגומי ורוקס בע\"מ");
    header.address = QStringLiteral("רחוב הרצל 10, תל אביב, 61000");
    header.companyId = QStringLiteral("512345678");
    header.deductionId = QStringLiteral(" ");
    header.softwareVersion = QStringLiteral("1.10");
    header.from = QDate(2025, 1, 1);
    header.to = QDate(2025, 12, 31);
    header.processed = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
    return header;
}

QString RunFolder(const char* name)
{
    const QString folder = QDir(AfxProgramFolder()).filePath(QStringLiteral("openfrmt/") + QLatin1String(name));
    QDir().mkpath(folder);
    return folder;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plain minizip: one deflated entry read from the file in blocks.
bool PlainZip(const QString& source, const QString& archive)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    zipFile zip = zipOpen64(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info {};
    bool ok = zipOpenNewFileInZip(
                  zip, "BKMVDATA.TXT", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        == ZIP_OK;
    char block[16384];
    for (qint64 read; ok && (read = input.read(block, sizeof block)) > 0;)
        ok = zipWriteInFileInZip(zip, block, unsigned(read)) == ZIP_OK;
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

void WriteLines(const QString& path, const QList<QByteArray>& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QByteArray& line : lines)
        file.write(line);
}

void BM_OpenFormatFloor(benchmark::State& state)
{
    // What the export writes, made once by the export itself: the floor writes the same bytes.
    const QString reference = RunFolder("reference");
    OpenFormatExport first(YearHeader(), true, true);
    DbOperation db;
    if (!first.Run(db, reference)) {
        state.SkipWithError("the export failed");
        return;
    }
    const QByteArray data = ReadAll(QDir(reference).filePath(OpenFormatExport::DataFileName()));
    QList<QByteArray> records;
    for (qsizetype start = 0, end; (end = data.indexOf('\n', start)) >= 0; start = end + 1)
        records << data.mid(start, end + 1 - start);
    const QList<QByteArray> summary { ReadAll(QDir(reference).filePath(OpenFormatExport::SummaryFileName())) };
    QStringList statements;
    for (const QString& sql : first.Statements())
        statements << RewriteJetSql(sql);

    sqlite3* bare = nullptr;
    sqlite3_open_v2(OneOfficeDatabase().toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    const QDir folder(RunFolder("floor"));
    const QString dataPath = folder.filePath(OpenFormatExport::DataFileName());
    for (auto _ : state) {
        int rows = 0;
        for (const QString& sql : std::as_const(statements))
            rows += BenchOffices::BareSelect(bare, sql);
        WriteLines(dataPath, records);
        PlainZip(dataPath, folder.filePath(OpenFormatExport::ArchiveName()));
        WriteLines(folder.filePath(OpenFormatExport::SummaryFileName()), summary);
        state.counters["rows"] = rows;
        state.counters["records"] = double(records.size());
    }
    sqlite3_close_v2(bare);
}

void BM_OpenFormatExport(benchmark::State& state)
{
    const QString folder = RunFolder("export");
    for (auto _ : state) {
        OpenFormatExport run(YearHeader(), true, true);
        DbOperation db;
        if (!run.Run(db, folder)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.counters["records"] = run.Result().records;
    }
}

BENCHMARK(BM_OpenFormatFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFormatExport)->Unit(benchmark::kMillisecond);

}
