#pragma once

#include "common/WholeFile.h"
#include "openformat/DocumentLineAmounts.h"
#include "openformat/OpenFormatRecords.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class BankNames;
class DbOperation;
class CADORecordset;
class WholeFileSet;
class ZipFileWriter;

// One export run: the data file "bkmvdata.txt" with its archive "bkmvdata.zip", the summary file "ini.txt" and
// the summary page "report.htm" in a run folder. The run reads the database only. The four files are one set
// (WholeFileSet): they take their names together, only when all four are whole, so that a folder never holds a
// mixed set whose counts disagree; a run that fails stops at the first failure and leaves the folder as it was,
// the earlier set byte for byte.
class OpenFormatExport {
public:
    // Why a run failed.
    enum class Failure { None, Database, Statement, DataFile, Archive, SummaryFile, SummaryPage };

    struct Counts {
        int records = 0; // every record of the data file, A100 and Z900 included
        int c100 = 0;
        int d110 = 0;
        int d120 = 0;
    };

    // The status text of the step being written and how many of the steps are done.
    using Progress = std::function<void(const QString& status, int done, int total)>;

    OpenFormatExport(const OpenFormatHeader& header, bool dealInvoices, bool receipts);

    // The business details of the newest TblSetup row into the header; empty values become " ".
    static bool ReadBusinessDetails(DbOperation& db, OpenFormatHeader& header);

    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Writes the files into the folder, which must exist. The header's dataPath should name it.
    bool Run(DbOperation& db, const QString& folder);

    Failure LastFailure() const { return m_failure; }
    // For a file that could not be written: which one, and why.
    QString FailedPath() const { return m_failedPath; }
    WholeFile::Cause FileCause() const { return m_fileCause; }
    const Counts& Result() const { return m_counts; }
    // The bank texts of payments written as bank 0, each once, as first met: those that name no bank, and those
    // that the bank table gives to two banks.
    struct ZeroBanks {
        QStringList unknown;
        QStringList shared;
    };
    const ZeroBanks& BanksWrittenAsZero() const { return m_zeroBanks; }
    // The documents whose lines do not add up to the net of their header, each as the summary page names it
    // ("חשבונית מס 1001: ..."); the run checks every document before it writes its lines.
    const QStringList& UnbalancedDocuments() const { return m_unbalanced; }

    static QString DataFileName() { return QStringLiteral("bkmvdata.txt"); }
    static QString ArchiveName() { return QStringLiteral("bkmvdata.zip"); }
    static QString SummaryFileName() { return QStringLiteral("ini.txt"); }
    // The name of the data file inside the archive.
    static QString ArchiveEntryName() { return QStringLiteral("BKMVDATA.TXT"); }

    // The statements a run sends, in the order it sends them.
    QStringList Statements() const;

private:
    // A billing document whose header is written, waiting for its lines.
    struct LinedDocument {
        qint64 code = 0;
        qint64 number = 0;
        QDate date;
        QString description;
        DocumentLineAmounts::Document amounts;
        qint64 headerNet = 0; // in agorot, as its header states it
    };
    // A work of a billing document, with what its lines repeat.
    struct LineWork {
        qint64 number = 0;
        QDate date;
        QString description;
        DocumentLineAmounts::Work amounts;
    };

    bool exportWorks(DbOperation& db);
    bool exportDocuments(DbOperation& db, const QString& suffix, int type);
    bool exportDocumentLines(DbOperation& db, const QString& suffix, int type);
    bool writeDocumentLines(const LinedDocument& document, const QList<LineWork>& works, int type);
    bool readVatSetting(DbOperation& db);
    static QString vatSettingSql();
    bool exportPayments(DbOperation& db, int type);
    void noteZeroBank(const BankNames& banks, const QString& bank);
    bool numberOffset(DbOperation& db, const QString& suffix, qint64& offset);
    static QString offsetSql(const QString& suffix);
    QString worksSql() const;
    QString documentsSql(const QString& suffix) const;
    QString linesSql(const QString& suffix) const;
    QString paymentsSql() const;
    bool query(DbOperation& db, CADORecordset& rs, const QString& sql);
    bool write(QByteArray record);
    bool writeFiles(DbOperation& db, WholeFileSet& files, const QString& folder);
    bool placingFailed(const WholeFileSet& files, const QString& folder);
    bool fileFailed(Failure failure, const WholeFile& file);
    bool archiveFailed();
    QByteArray summaryText() const;
    void step(const QString& status);
    QString dateRange(const QString& column) const;

    OpenFormatHeader m_header;
    bool m_dealInvoices;
    bool m_receipts;
    Progress m_progress;
    WholeFile* m_data = nullptr; // of the run under way
    WholeFile* m_archive = nullptr;
    ZipFileWriter* m_zip = nullptr;
    WholeFileSet* m_files = nullptr;
    QString m_failedPath;
    WholeFile::Cause m_fileCause = WholeFile::Cause::None;
    Counts m_counts;
    ZeroBanks m_zeroBanks;
    QHash<QString, QList<LinedDocument>> m_documents; // of the run under way, by the suffix of their kind
    double m_vatSetting = 0;
    QStringList m_unbalanced;
    Failure m_failure = Failure::None;
    int m_step = 0;
    int m_steps = 0;
};
