#include "openformat/ZipFileWriter.h"

#include <QFile>
#include <minizip/zip.h>

bool ZipFileWriter::ZipFile(const QString& source, const QString& archive, const QString& entryName)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray archivePath = QFile::encodeName(archive);
    zipFile zip = zipOpen64(archivePath.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;

    zip_fileinfo info {};
    const QByteArray name = entryName.toUtf8();
    // Bit 11 marks a UTF-8 name; an ASCII name needs no flag.
    const bool ascii = name == entryName.toLatin1();
    bool ok = zipOpenNewFileInZip4(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                  Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                  ascii ? 0 : 1 << 11)
        == ZIP_OK;
    if (ok) {
        char block[16384];
        for (;;) {
            const qint64 read = input.read(block, sizeof block);
            if (read < 0) {
                ok = false;
                break;
            }
            if (read == 0)
                break;
            if (zipWriteInFileInZip(zip, block, unsigned(read)) != ZIP_OK) {
                ok = false;
                break;
            }
        }
        ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok)
        QFile::remove(archive);
    return ok;
}
