#pragma once

#include <QByteArray>
#include <QString>

class WholeFile;

// Packs one entry (deflate, zlib's default level, under a bare name) into a zip archive written onto a WholeFile,
// as its bytes come: the archive is whole only when Close succeeded and the WholeFile was committed.
class ZipFileWriter {
public:
    explicit ZipFileWriter(WholeFile& archive);
    ~ZipFileWriter();
    ZipFileWriter(const ZipFileWriter&) = delete;
    ZipFileWriter& operator=(const ZipFileWriter&) = delete;

    // Starts the archive and its one entry; false when the archive cannot be written.
    bool Open(const QString& entryName);
    // Appends to the entry; false once anything failed.
    bool Write(const QByteArray& bytes);
    // Ends the entry and the archive (its directory); false when any step of the archive failed.
    bool Close();

private:
    WholeFile& m_archive;
    void* m_zip = nullptr;
    bool m_ok = true;
};
