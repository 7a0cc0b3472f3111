#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The calls of the desktop's simple mail interface: log on, resolve a name, send a message, log off.
// A message goes out as a MIME message (UTF-8 text, RFC 2047 subject, base64 attachments) through the
// system's mail submission program, `sendmail -t -oi` (the program named by VAROX_SENDMAIL, else
// /usr/sbin/sendmail), which sends without a window. Where there is no such program the message goes
// to the desktop's mail client through `xdg-email`, which opens its compose window. With neither,
// there is no mail system and logon fails.
//
// The desktop's mail client reads an attachment when it pleases, after xdg-email has returned: it is
// given a copy of its own, under the name the recipient sees, in a folder of its own inside the folder
// "mail-attachments" beside the attachment. So the caller may delete its file as soon as the call has
// returned, whichever way the message went. Each hand-off to the desktop's mail client first removes the
// copies older than kDesktopMailCopyDays from that folder.
//
// Every call answers one of the result codes below; nothing is shown to the user.

inline constexpr int kDesktopMailCopyDays = 7;

using LHANDLE = quintptr; // a session; 0 is none
using FLAGS = quint32;

// Result codes.
constexpr quint32 SUCCESS_SUCCESS = 0;
constexpr quint32 MAPI_USER_ABORT = 1;
constexpr quint32 MAPI_E_FAILURE = 2;
constexpr quint32 MAPI_E_LOGIN_FAILURE = 3;
constexpr quint32 MAPI_E_ATTACHMENT_NOT_FOUND = 11;
constexpr quint32 MAPI_E_ATTACHMENT_OPEN_FAILURE = 12;
constexpr quint32 MAPI_E_UNKNOWN_RECIPIENT = 14;
constexpr quint32 MAPI_E_BAD_RECIPTYPE = 15;
constexpr quint32 MAPI_E_INVALID_SESSION = 19;
constexpr quint32 MAPI_E_INVALID_RECIPS = 25;

// Logon flags.
constexpr FLAGS MAPI_LOGON_UI = 0x1;
constexpr FLAGS MAPI_NEW_SESSION = 0x2;

// Recipient classes.
constexpr quint32 MAPI_ORIG = 0;
constexpr quint32 MAPI_TO = 1;
constexpr quint32 MAPI_CC = 2;
constexpr quint32 MAPI_BCC = 3;

struct MapiRecipDesc {
    quint32 ulRecipClass = MAPI_TO;
    QString lpszName; // a display name, or the address itself when no address is given
    QString lpszAddress; // "user@host", optionally "SMTP:user@host"; may be empty
};

struct MapiFileDesc {
    FLAGS flFlags = 0;
    qint32 nPosition = -1; // -1: not placed inside the text
    QString lpszPathName; // the file to attach
    QString lpszFileName; // the name the recipient sees; empty: the file's own name
};

struct MapiMessage {
    QString lpszSubject;
    QString lpszNoteText;
    // The sender (class MAPI_ORIG): its address becomes the message's From, shown with its name. Without
    // an address the submission program names the local account; the desktop's mail client always sends
    // from its own account.
    MapiRecipDesc lpOriginator { MAPI_ORIG, {}, {} };
    QList<MapiRecipDesc> lpRecips;
    QList<MapiFileDesc> lpFiles;
};

// The window arguments are accepted for the calls' shape; no call here shows a window of its own.
quint32 MAPILogon(quintptr ulUIParam, const QString& lpszProfileName, const QString& lpszPassword, FLAGS flFlags,
    quint32 ulReserved, LHANDLE* lplhSession);
quint32 MAPILogoff(LHANDLE lhSession, quintptr ulUIParam, FLAGS flFlags, quint32 ulReserved);
// Resolves an e-mail address to a record that names it; anything else is an unknown recipient (there
// is no address book). The record is released with MAPIFreeBuffer.
quint32 MAPIResolveName(LHANDLE lhSession, quintptr ulUIParam, const QString& lpszName, FLAGS flFlags,
    quint32 ulReserved, MapiRecipDesc** lppRecip);
quint32 MAPIFreeBuffer(void* pv);
// Session 0 logs on for this one message. Attachments are read before the hand-off, and the call
// returns only once the submission program (or xdg-email) has ended.
quint32 MAPISendMail(
    LHANDLE lhSession, quintptr ulUIParam, const MapiMessage& lpMessage, FLAGS flFlags, quint32 ulReserved);

// What the last failed call in this process reported (the hand-off's own error output or why it could not
// run), for the caller's log, never for the user; empty after a success.
QString MapiLastFailureText();

// Why the last call in this process failed, for a caller that tells the user in its own words.
enum class MapiFailure {
    None,
    NoMailSystem, // neither a mail submission program nor xdg-email
    DesktopMailFailed, // xdg-email ran and could not hand the message to a mail program (none set up)
    SubmissionFailed, // the mail submission program refused the message or failed (not set up to send)
    HandOffHung, // the hand-off did not end in time and was stopped
    Attachment, // an attachment is missing or could not be read or copied
    Recipient, // no recipient, or one that is not a plain address
    Sender, // the sender's address is not a plain address
};
MapiFailure MapiLastFailureCause();
