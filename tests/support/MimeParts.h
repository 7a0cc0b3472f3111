#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Reading back a mail message as a submission program received it, and setting the environment
// that chooses the mail programs.

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// One part of a message: its headers (unfolded, by lower-case name) and its content as written.
struct MimePart {
    QMap<QByteArray, QByteArray> headers;
    QByteArray raw;
    QByteArray Decoded() const { return QByteArray::fromBase64(raw); }
};

// Joins RFC 2047 encoded words back into text; plain text stays as it is.
QString DecodeMimeHeader(const QByteArray& value);
// The message's own headers first and, for a multipart message, its parts after them.
QList<MimePart> ParseMimeMessage(const QByteArray& message);
