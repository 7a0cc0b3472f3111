/*
 * Reads a whole CSV file into a header and its non-blank data rows, or into a status that tells
 * why it could not. Read rejects control bytes, settles one encoding for the entire file, then
 * cuts and decodes it line by line; any failure goes through fail, which drops the lines collected
 * so far. Rows keep their raw text, and the static functions cut it into fields only when asked.
 * SplitHeader and Field must split alike, since a column's position in the header is what selects
 * a field.
 */
#include "importwizard/CsvFile.h"

#include "common/UnicodeTextFile.h"
#include "platform/afx/OneLineText.h"
#include "platform/afx/RegularFile.h"
#include "platform/afx/Resources.h"
#include "resources/importwizard/resource.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Bytes that no text file holds: the control characters other than tab, line ends, vertical tab and
// form feed (a NUL is the first sign of a spreadsheet's own format or of UTF-16).
bool hasControlBytes(const QByteArray& bytes)
{
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters, which would reject all Hebrew text.
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x09 || (c > 0x0D && c < 0x20))
            return true;
    }
    return false;
}

bool isUtf8(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes an error, instead of being held
    // back for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding takes place in this conversion to QString, so hasError tells nothing before it.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString withoutQuotes(QString text)
{
    return text.remove(u'"');
}
}

CsvFile::Status CsvFile::fail(Status status, int line)
{
    m_status = status;
    m_nBadLine = line;
    m_header.clear();
    m_rows.clear();
    return status;
}

CsvFile::Status CsvFile::Read(const QString& path)
{
    m_rows.clear();
    m_header.clear();
    QFile file(path);
    if (path.isEmpty() || !AfxOpenRegularFile(file))
        return fail(Status::CannotOpen);
    QByteArray bytes = file.readAll();
    // Counts the byte-order mark too, as the rows' end offsets do, so both measure from the start
    // of the file.
    m_size = bytes.size();
    if (hasControlBytes(bytes))
        return fail(Status::NotText);

    qsizetype offset = 0;
    bool utf8 = isUtf8(bytes);
    if (bytes.startsWith(kUtf8Bom)) {
        utf8 = true;
        offset = kUtf8Bom.size();
    }

    // Lines are cut on the bytes (LF is one byte in both encodings), so each knows where it ends.
    int lineNumber = 0;
    // For "a,b", CR, LF, "c" the first pass finds LF at 4, sets next to 5 and drops the CR; the
    // second finds no LF, so the line runs to the end at 6.
    while (offset < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', offset);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        // Blank lines count too, so a reported number matches the line's place in the file.
        ++lineNumber;
        QByteArray line = bytes.mid(offset, end - offset);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxLineBytes)
            return fail(Status::LineTooLong, lineNumber);
        QString text;
        if (utf8) {
            text = QString::fromUtf8(line);
        } else {
            const std::optional<QString> decoded = CUnicodeTextFile::Decode(line, CUnicodeTextFile::codePageAnsi);
            // One undecodable line fails the whole file, so no row with damaged text is kept.
            if (!decoded || decoded->contains(QChar(QChar::ReplacementCharacter)))
                return fail(Status::NotText);
            text = *decoded;
        }
        if (lineNumber == 1) {
            if (IsBlank(text))
                return fail(Status::NoHeader);
            m_header = text;
        } else if (!IsBlank(text)) {
            m_rows.append({ text, next });
        }
        offset = next;
    }
    // Reached without a single line when the file is empty or holds only a byte-order mark.
    if (lineNumber == 0)
        return fail(Status::NoHeader);
    m_status = Status::Ok;
    return m_status;
}

QString CsvFile::ErrorText() const
{
    switch (m_status) {
    case Status::Ok:
        return {};
    case Status::CannotOpen:
        return LoadString(IDS_FILE_OPEN_FAILED);
    case Status::NotText:
        return LoadString(IDS_FILE_NOT_TEXT);
    case Status::LineTooLong:
        return LoadString(IDS_LINE_TOO_LONG).arg(m_nBadLine).arg(kMaxLineBytes);
    case Status::NoHeader:
        return LoadString(IDS_NO_HEADER);
    }
    return {};
}

bool CsvFile::SameRows(const CsvFile& other) const
{
    // Giving both ends of both lists makes lists of different length unequal; end offsets are left
    // out because they vary with encoding and line ends.
    return m_header == other.m_header
        && std::equal(m_rows.begin(), m_rows.end(), other.m_rows.begin(), other.m_rows.end(),
            [](const Row& a, const Row& b) { return a.text == b.text; });
}

QStringList CsvFile::SplitHeader(const QString& line)
{
    if (line.isEmpty())
        return {};
    QStringList fields = line.split(u',');
    // Drops one empty column only: "a,b,," gives a, b and an empty name.
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    for (QString& field : fields)
        field = AfxOneLineText(field).remove(u'"');
    return fields;
}

QString CsvFile::Field(const QString& line, int n)
{
    if (n <= 0)
        return {};
    qsizetype start = 0;
    // Skips n - 1 commas. For field 2 of "a,b,c" start moves to 2, the next comma is at 3, and "b"
    // is cut.
    for (int k = 1; k < n; ++k) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype comma = line.indexOf(u',', start);
    // Without a further comma the length is -1, which makes mid take the rest of the line.
    return withoutQuotes(AfxOneLineText(line.mid(start, comma < 0 ? -1 : comma - start)));
}

bool CsvFile::IsBlank(const QString& line)
{
    // Separators, quotes and the blanks that TrimAndCut removes.
    static const QString kNothing = QStringLiteral(",\" \t\r\n\v\f");
    for (const QChar c : line)
        if (!kNothing.contains(c))
            return false;
    return true;
}
