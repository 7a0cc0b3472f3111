/*
 * Sets environment variables for a scope and takes mail messages apart. ParseMimeMessage runs
 * parsePart on the whole message, then on each piece between boundary lines; nested multiparts are
 * not opened further. Lines are expected to end in a bare LF.
 */
#include "tests/support/MimeParts.h"

#include <QRegularExpression>

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name)
    , m_had(qEnvironmentVariableIsSet(name))
    , m_old(qgetenv(name))
{
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv()
{
    // qgetenv gives an empty value for an unset variable too, so m_had decides between restoring
    // and unsetting.
    m_had ? (void)qputenv(m_name, m_old) : (void)qunsetenv(m_name);
}

QString DecodeMimeHeader(const QByteArray& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    const QString text = QString::fromLatin1(value);
    if (!text.startsWith(QLatin1String("=?")))
        return text;
    // Bytes of all the words are joined before decoding, since a UTF-8 character may be split
    // between two; "=?UTF-8?B?SGVs?= =?UTF-8?B?bG8=?=" gives "Hello".
    QByteArray bytes;
    for (auto match = word.globalMatch(text); match.hasNext();)
        bytes += QByteArray::fromBase64(match.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

namespace {
MimePart parsePart(const QByteArray& text)
{
    MimePart part;
    const qsizetype end = text.indexOf("\n\n");
    const QByteArray head = text.left(end);
    part.raw = end < 0 ? QByteArray() : text.mid(end + 2);
    QByteArray name;
    for (const QByteArray& line : head.split('\n')) {
        // A line starting with a space continues the header before it.
        if (line.startsWith(' ') && !name.isEmpty()) {
            part.headers[name] += line;
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        name = line.left(colon).toLower();
        // Skips the colon and the one space after it; a repeated header keeps its last value.
        part.headers[name] = line.mid(colon + 2);
    }
    return part;
}
}

QList<MimePart> ParseMimeMessage(const QByteArray& message)
{
    const MimePart top = parsePart(message);
    QList<MimePart> parts { top };
    static const QRegularExpression boundaryOf(QStringLiteral("boundary=\"([^\"]+)\""));
    const auto match = boundaryOf.match(QString::fromLatin1(top.headers.value("content-type")));
    if (!match.hasMatch())
        return parts;
    const QByteArray boundary = "--" + match.captured(1).toLatin1();
    const QList<QByteArray> pieces = top.raw.split('\n');
    QByteArray current;
    bool inPart = false;
    for (const QByteArray& line : pieces) {
        if (line == boundary || line == boundary + "--") {
            // At the first boundary no part is open, so the text before it is dropped; the closing
            // one ends collecting.
            if (inPart)
                parts.append(parsePart(current));
            current.clear();
            inPart = line == boundary;
            continue;
        }
        if (inPart)
            current += line + '\n';
    }
    return parts;
}
