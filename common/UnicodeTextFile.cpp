#include "common/UnicodeTextFile.h"

#include "platform/afx/RegularFile.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <optional>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// An iconv descriptor that closes itself.
class Converter {
public:
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (isValid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

QByteArray iconvName(int codePage)
{
    if (codePage == CUnicodeTextFile::codePageAnsi)
        return QByteArrayLiteral("WINDOWS-1255");
    return "CP" + QByteArray::number(codePage);
}

QByteArray toUtf16Le(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        *out++ = static_cast<char>(c.unicode() & 0xFF);
        *out++ = static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

using ByteTable = std::array<char16_t, 256>;

// Each byte of a single-byte code page on its own. Converting whole lines would let iconv
// merge Hebrew letters and points into presentation forms, so that the text read would differ
// from the same text kept as UTF-16.
std::optional<ByteTable> buildByteTable(int codePage)
{
    Converter converter("UTF-16LE", iconvName(codePage).constData());
    if (!converter.isValid())
        return std::nullopt;
    ByteTable table {};
    for (int byte = 0; byte < 256; ++byte) {
        iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
        char input = static_cast<char>(byte);
        char* in = &input;
        size_t inLeft = 1;
        char output[8];
        char* out = output;
        size_t outLeft = sizeof output;
        const size_t converted = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        if (converted != static_cast<size_t>(-1))
            iconv(converter.get(), nullptr, nullptr, &out, &outLeft); // what the converter held back
        const bool oneUnit = converted != static_cast<size_t>(-1) && out - output == 2;
        table[byte] = oneUnit ? char16_t(uchar(output[0]) | uchar(output[1]) << 8) : kReplacement;
    }
    return table;
}

std::optional<ByteTable> byteTable(int codePage)
{
    static QMutex mutex;
    static std::map<int, std::optional<ByteTable>> tables;
    QMutexLocker lock(&mutex);
    auto it = tables.find(codePage);
    if (it == tables.end())
        it = tables.emplace(codePage, buildByteTable(codePage)).first;
    return it->second;
}

std::optional<QString> decode(const QByteArray& bytes, int codePage)
{
    if (codePage == CUnicodeTextFile::codePageUtf8)
        return QString::fromUtf8(bytes);
    const std::optional<ByteTable> table = byteTable(codePage);
    if (!table)
        return std::nullopt;
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar((*table)[uchar(bytes[i])]);
    return text;
}

qsizetype characterUnits(const char* in, size_t inLeft)
{
    if (inLeft >= 4) {
        const QChar first(char16_t(uchar(in[0]) | uchar(in[1]) << 8));
        const QChar second(char16_t(uchar(in[2]) | uchar(in[3]) << 8));
        if (first.isHighSurrogate() && second.isLowSurrogate())
            return 2;
    }
    return 1;
}

// The text in the code page, "#" for every character it cannot hold. Composed forms come first,
// so that a letter with a separate accent turns into the one character a code page may have.
std::optional<QByteArray> encode(const QString& text, int codePage)
{
    if (codePage == CUnicodeTextFile::codePageUtf8)
        return text.toUtf8();
    Converter converter(iconvName(codePage).constData(), "UTF-16LE");
    if (!converter.isValid())
        return std::nullopt;

    QByteArray input = toUtf16Le(text.normalized(QString::NormalizationForm_C));
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    QByteArray result;
    char chunk[4096];
    for (;;) {
        char* out = chunk;
        size_t outLeft = sizeof chunk;
        const size_t converted = iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        result.append(chunk, out - chunk);
        if (converted != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ (not in the code page) or EINVAL (half a character at the end).
        result += '#';
        const size_t skip = std::min<size_t>(2 * characterUnits(in, inLeft), inLeft);
        in += skip;
        inLeft -= skip;
    }
    char* out = chunk;
    size_t outLeft = sizeof chunk;
    iconv(converter.get(), nullptr, nullptr, &out, &outLeft);
    result.append(chunk, out - chunk);
    return result;
}

// Text with characters beyond ASCII, all of them valid UTF-8.
bool isUtf8Text(const QByteArray& bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    return !text.isEmpty() && !utf8.hasError();
}

void removeLineEnd(QString& text)
{
    if (text.size() > 1 && text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
}

QIODevice::OpenMode openModeFor(quint32 flags)
{
    const bool create = flags & CUnicodeTextFile::modeCreate;
    if (!(flags & CUnicodeTextFile::modeWrite) && !create)
        return QIODevice::ReadOnly;
    if (create && !(flags & CUnicodeTextFile::modeNoTruncate))
        return QIODevice::WriteOnly | QIODevice::Truncate;
    // Keeping the contents takes read access too: Qt empties a file opened write-only.
    if (create)
        return QIODevice::ReadWrite;
    return QIODevice::ReadWrite | QIODevice::ExistingOnly;
}

} // namespace

bool CUnicodeTextFile::Open(const QString& path, quint32 flags)
{
    Close();
    m_bUnicode = false;
    const bool reading = !(flags & (modeCreate | modeWrite));
    // Only a regular file is read: opening a pipe or a device would wait for a writer that never comes.
    if (reading && !QFileInfo(path).isFile())
        return false;
    if (reading)
        m_bUnicode = IsFileUnicode(path);
    if (flags & modeUnicode)
        m_bUnicode = true;
    if (m_bUnicode)
        flags = (flags & ~typeText) | typeBinary;
    m_nFlags = flags;

    m_file.setFileName(path);
    if (!(reading ? AfxOpenRegularFile(m_file, openModeFor(flags)) : m_file.open(openModeFor(flags))))
        return false;
    if (!(flags & (modeCreate | modeWrite)) && !m_bUnicode)
        recogniseUtf8();
    return true;
}

void CUnicodeTextFile::recogniseUtf8()
{
    // What every editor here writes: UTF-8 with its mark, or without one, in which case the text is
    // told apart from the code page by being valid UTF-8 (Hebrew in Windows-1255 never is).
    const QByteArray bytes = m_file.readAll();
    const bool marked = bytes.startsWith(QByteArrayLiteral("\xEF\xBB\xBF"));
    if (marked || isUtf8Text(bytes))
        m_nCodePage = codePageUtf8;
    m_file.seek(marked ? 3 : 0);
}

bool CUnicodeTextFile::ReadString(QString& text)
{
    if (!m_file.isOpen())
        return false;
    return m_bUnicode ? readUnicodeLine(text) : readCodePageLine(text);
}

bool CUnicodeTextFile::readUnicodeLine(QString& text)
{
    if (m_file.pos() == 0)
        m_file.read(2); // the byte-order mark
    QString line;
    bool lineEnded = false;
    char unit[2];
    while (!lineEnded && m_file.read(unit, 2) == 2) {
        const char16_t c = char16_t(uchar(unit[0]) | uchar(unit[1]) << 8);
        lineEnded = c == u'\n';
        if (!lineEnded)
            line += QChar(c);
    }
    if (line.isEmpty() && !lineEnded)
        return false;
    removeLineEnd(line);
    text = line;
    return true;
}

bool CUnicodeTextFile::readCodePageLine(QString& text)
{
    const QByteArray bytes = m_file.readLine();
    if (bytes.isEmpty())
        return false;
    std::optional<QString> line = decode(bytes, m_nCodePage);
    if (!line)
        return false;
    removeLineEnd(*line);
    text = *line;
    return true;
}

bool CUnicodeTextFile::WriteString(const QString& text)
{
    if (!m_file.isOpen())
        return false;
    QByteArray bytes;
    if (m_nFlags & modeUnicode) {
        if (m_file.pos() == 0 && m_file.write("\xFF\xFE", 2) != 2)
            return false;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // The text's own code units are UTF-16LE already: written as they stand, without a copy.
            const qint64 size = text.size() * qint64(sizeof(char16_t));
            return m_file.write(reinterpret_cast<const char*>(text.utf16()), size) == size;
        }
        bytes = toUtf16Le(text);
    } else {
        std::optional<QByteArray> encoded = encode(text, m_nCodePage);
        if (!encoded)
            return false;
        bytes = *encoded;
    }
    return m_file.write(bytes) == bytes.size();
}

qint64 CUnicodeTextFile::SeekToEnd()
{
    const qint64 end = m_file.size();
    return m_file.seek(end) ? end : -1;
}

void CUnicodeTextFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

QByteArray CUnicodeTextFile::Encode(const QString& text, int codePage)
{
    return encode(text, codePage).value_or(QByteArray());
}

QByteArray CUnicodeTextFile::EncodeUnicode(const QString& text)
{
    return QByteArrayLiteral("\xFF\xFE") + toUtf16Le(text);
}

bool CUnicodeTextFile::IsFileUnicode(const QString& path)
{
    QFile file(path);
    return AfxOpenRegularFile(file) && file.read(2) == QByteArrayLiteral("\xFF\xFE");
}

std::optional<QString> CUnicodeTextFile::Decode(const QByteArray& bytes, int codePage)
{
    return decode(bytes, codePage);
}
