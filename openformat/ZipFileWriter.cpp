/*
 * Streams one deflated entry into a zip archive through minizip, whose file callbacks are
 * redirected to a WholeFile. The calls go Open, then Write as often as needed, then Close, whose
 * result tells whether the archive is complete. A failure stays in m_ok, so later writes are
 * skipped and Close reports it.
 */
#include "openformat/ZipFileWriter.h"

#include "common/WholeFile.h"

#include <QIODevice>
#include <minizip/zip.h>

namespace {

// minizip's file functions over the WholeFile: it writes, and seeks back to complete an entry's header.
WholeFile* fileOf(voidpf opaque)
{
    return static_cast<WholeFile*>(opaque);
}

voidpf openFile(voidpf opaque, const void*, int)
{
    // The WholeFile itself serves as minizip's stream handle, so the path is ignored and Open can
    // pass an empty one.
    return opaque;
}

uLong readFile(voidpf, voidpf, void*, uLong)
{
    return 0; // a new archive is never read
}

uLong writeFile(voidpf opaque, voidpf, const void* buffer, uLong size)
{
    // Wraps minizip's buffer without copying it. Returning 0 instead of the size tells minizip
    // that the write failed.
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(buffer), qsizetype(size));
    return fileOf(opaque)->Write(bytes) ? size : 0;
}

ZPOS64_T tellFile(voidpf opaque, voidpf)
{
    return ZPOS64_T(fileOf(opaque)->Device()->pos());
}

long seekFile(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
{
    WholeFile* file = fileOf(opaque);
    qint64 position = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        position += file->Device()->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        position += file->Device()->size();
    return file->Seek(position) ? 0 : -1;
}

int closeFile(voidpf, voidpf)
{
    return 0; // the WholeFile is committed by its owner
}

int testError(voidpf opaque, voidpf)
{
    return fileOf(opaque)->Failed() ? 1 : 0;
}

} // namespace

// The archive is held by reference and must outlive the writer, whose destructor may still write
// to it.
ZipFileWriter::ZipFileWriter(WholeFile& archive)
    : m_archive(archive)
{
}

ZipFileWriter::~ZipFileWriter()
{
    // Reached when Close was not called; it frees minizip's state and ignores the result.
    if (m_zip)
        zipClose(static_cast<zipFile>(m_zip), nullptr);
}

bool ZipFileWriter::Open(const QString& entryName)
{
    zlib_filefunc64_def functions {};
    functions.zopen64_file = openFile;
    functions.zread_file = readFile;
    functions.zwrite_file = writeFile;
    functions.ztell64_file = tellFile;
    functions.zseek64_file = seekFile;
    functions.zclose_file = closeFile;
    functions.zerror_file = testError;
    functions.opaque = &m_archive;
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    m_zip = zip;
    if (!zip)
        return m_ok = false;

    zip_fileinfo info {};
    const QByteArray name = entryName.toUtf8();
    // Bit 11 marks a UTF-8 name; an ASCII name needs no flag.
    const bool ascii = name == entryName.toLatin1();
    // The negative window bits ask for raw deflate data without a zlib header, as zip entries
    // need. If this fails, m_zip stays set so that the handle is still released later.
    m_ok = zipOpenNewFileInZip4(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
               Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
               ascii ? 0 : 1 << 11)
        == ZIP_OK;
    return m_ok;
}

bool ZipFileWriter::Write(const QByteArray& bytes)
{
    m_ok = m_ok && m_zip
        && zipWriteInFileInZip(static_cast<zipFile>(m_zip), bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
    return m_ok;
}

bool ZipFileWriter::Close()
{
    if (!m_zip)
        return false;
    zipFile zip = static_cast<zipFile>(m_zip);
    // Cleared first so that the destructor cannot close the handle a second time.
    m_zip = nullptr;
    const bool entryClosed = zipCloseFileInZip(zip) == ZIP_OK;
    // Runs even if closing the entry failed, because it also frees the handle.
    const bool closed = zipClose(zip, nullptr) == ZIP_OK;
    m_ok = m_ok && entryClosed && closed && !m_archive.Failed();
    return m_ok;
}
