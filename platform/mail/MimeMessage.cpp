/*
 * Builds a mail message as bytes with LF line ends. ToBytes writes the headers, passing the sender
 * through EncodeMailbox and the subject through EncodeHeaderValue; both leave short plain ASCII as
 * it is and turn other values into encoded words. Text and attachments are written in base64.
 * Without attachments the text is the whole body; with them, the parts are separated by lines made
 * from the caller's boundary.
 */
#include "platform/mail/MimeMessage.h"

#include <QMimeDatabase>
#include <QRegularExpression>

namespace {
constexpr int kMaxLine = 78;
// "=?UTF-8?B?" + "?=" around at most 56 base64 characters: 68, which fits after "Subject: ".
constexpr int kWordBytes = 42;

// A line break inside a value would end the header line, so each becomes a space; CRLF goes first
// to give one space, not two.
QString oneLine(const QString& value)
{
    QString line = value;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// 76 is the longest base64 line MIME allows: 100 bytes give 136 characters, a line of 76 and one
// of 60. Empty content gives no line.
QByteArray base64Lines(const QByteArray& content)
{
    const QByteArray encoded = content.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + '\n';
    return lines;
}

// MIME text has CRLF line ends before it is encoded. Going through LF first keeps an existing CRLF
// from becoming CR CR LF.
QByteArray canonicalText(const QString& text)
{
    return MimeMessage::LfLineEnds(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8();
}

// A file name parameter: quoted ASCII where it can be, else RFC 2231 (and RFC 2047 for readers that
// know only the older form).
QByteArray nameParameters(const QString& fileName, const char* parameter)
{
    const QString name = oneLine(fileName);
    if (isPrintableAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return QByteArray("; ") + parameter + "=\"" + name.toLatin1() + '"';
    // The two quotes enclose an empty language tag: é.txt gives *=UTF-8''%C3%A9.txt. A quote or
    // backslash also leads here, as it would need escaping in the quoted form.
    return QByteArray("; ") + parameter + "*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

// The text as RFC 2047 encoded words, folded onto lines, never splitting a character.
QByteArray encodedWords(const QString& line)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < line.size(); ++i) {
        qsizetype length = 1;
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray character = line.mid(i, length).toUtf8();
        i += length - 1;
        // Each word must decode by itself, so a character that no longer fits starts the next one:
        // Hebrew letters take 2 bytes, so 21 fill a word.
        if (chunk.size() + character.size() > kWordBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += character;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words.append(chunk);
    QByteArray encoded;
    for (const QByteArray& word : words) {
        if (!encoded.isEmpty())
            encoded += "\n "; // folding: the reader joins encoded words without the space
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

// A display name that can stand in a header as it is: words of letters, digits and the signs an
// address may hold, none of which means something there (no comma, quote, bracket or colon), and
// nothing a reader would take for an encoded word.
bool isPlainPhrase(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]*$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String("=?"));
}
}

QByteArray MimeMessage::EncodeHeaderValue(const QString& value, int nameLength)
{
    const QString line = oneLine(value);
    // The 2 is for the colon and space: after Subject (7) up to 69 characters stay plain; a 70th
    // turns the whole value into encoded words.
    if (isPrintableAscii(line) && nameLength + 2 + line.size() <= kMaxLine)
        return line.toLatin1();
    return encodedWords(line);
}

QByteArray MimeMessage::EncodeMailbox(const QString& name, const QString& address, int nameLength)
{
    const QString phrase = oneLine(name).simplified();
    if (phrase.isEmpty())
        return address.toLatin1();
    const QByteArray shown = isPlainPhrase(phrase) && nameLength + 2 + phrase.size() <= kMaxLine ? phrase.toLatin1()
                                                                                                 : encodedWords(phrase);
    const QByteArray mailbox = '<' + address.toLatin1() + '>';
    const qsizetype lastBreak = shown.lastIndexOf('\n');
    // The length of the line the address would join; the header's name counts only while nothing
    // is folded. After From, a plain name of 20 ends at 26; with a space and a bracketed address
    // of 52 that makes 79, so the address goes onto a new line.
    const qsizetype lastLine = lastBreak < 0 ? nameLength + 2 + shown.size() : shown.size() - lastBreak - 1;
    return shown + (lastLine + 1 + mailbox.size() <= kMaxLine ? " " : "\n ") + mailbox;
}

QString MimeMessage::LfLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool MimeMessage::IsPlainAddress(const QString& address)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9.-]+$"));
    // user@localhost passes, as the domain needs no dot; a quoted local part or a domain in Hebrew
    // letters does not.
    return !address.startsWith(QLatin1Char('-')) && plain.match(address).hasMatch();
}

QByteArray MimeMessage::ToBytes(const QDateTime& date, const QByteArray& boundary) const
{
    QByteArray message;
    if (!from.isEmpty())
        message += "From: " + EncodeMailbox(fromName, from, 4) + '\n';
    auto addresses = [&](const char* name, const QStringList& list) {
        if (!list.isEmpty())
            message += QByteArray(name) + ": " + list.join(QLatin1String(", ")).toLatin1() + '\n';
    };
    addresses("To", to);
    addresses("Cc", cc);
    addresses("Bcc", bcc);
    message += "Subject: " + EncodeHeaderValue(subject, 7) + '\n';
    message += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + '\n';
    message += "MIME-Version: 1.0\n";

    const QByteArray textHeaders = "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: base64\n";
    const QByteArray textBody = base64Lines(canonicalText(text));
    if (attachments.isEmpty())
        return message + textHeaders + '\n' + textBody;

    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n\n";
    // The boundary line cannot turn up inside encoded content, since base64 has no '-'.
    message += "--" + boundary + '\n' + textHeaders + '\n' + textBody;
    QMimeDatabase types;
    for (const Attachment& attachment : attachments) {
        // Judged by the name alone, without opening a file; an unknown extension gives
        // application/octet-stream.
        const QByteArray type
            = types.mimeTypeForFile(attachment.fileName, QMimeDatabase::MatchExtension).name().toLatin1();
        message += "--" + boundary + '\n';
        message += "Content-Type: " + type + nameParameters(attachment.fileName, "name") + '\n';
        message += "Content-Transfer-Encoding: base64\n";
        message += "Content-Disposition: attachment" + nameParameters(attachment.fileName, "filename") + "\n\n";
        message += base64Lines(attachment.content);
    }
    // The two hyphens after the boundary mark the end of the last part.
    return message + "--" + boundary + "--\n";
}
