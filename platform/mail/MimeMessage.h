#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A mail message in the form a mail submission program reads (`sendmail -t`): headers, then a text
// part in UTF-8 and the attachments, each in base64. Lines end in LF, as a local submission expects.
class MimeMessage {
public:
    struct Attachment {
        QString fileName; // the name the recipient sees
        QByteArray content;
    };

    // The sender: a bare address and the name shown with it; without an address there is no From
    // header and the submission program names the local account.
    QString from;
    QString fromName;
    QStringList to;
    QStringList cc;
    QStringList bcc; // the submission program removes this header before delivery
    QString subject;
    QString text;
    QList<Attachment> attachments;

    // The whole message. `boundary` separates the parts; it must be text that base64 and the part
    // headers never hold (one with "=_" qualifies).
    QByteArray ToBytes(const QDateTime& date, const QByteArray& boundary) const;

    // A header value as it goes after "<name>: ": printable ASCII that fits the line stays as it is,
    // anything else becomes RFC 2047 encoded words (UTF-8, base64) folded onto lines of at most 78
    // characters, never splitting a character. Line breaks in the value become spaces.
    static QByteArray EncodeHeaderValue(const QString& value, int nameLength);
    // A mailbox as it goes after "<name>: ": the address alone, or the name (as it stands when it is
    // plain words, else as RFC 2047 encoded words) followed by the address in angle brackets.
    static QByteArray EncodeMailbox(const QString& name, const QString& address, int nameLength);

    // The text with every line end (CR LF, a lone CR or LF) as one LF.
    static QString LfLineEnds(QString text);

    // True for a bare address "local@domain" in printable ASCII that cannot break a header or pass
    // for a command-line option.
    static bool IsPlainAddress(const QString& address);
};
