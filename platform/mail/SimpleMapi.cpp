/*
 * Checks a mail request completely, then hands it to one of two external programs and waits for
 * that program to end. MAPISendMail turns the request into a MimeMessage, reading the attachments
 * into memory, and prefers the mail submission program; only without one does it copy the
 * attachments for the desktop client and start xdg-email. Both ways end in run, which turns the
 * program's fate into a result code. Open sessions and the last failure are process-wide and share
 * one lock; fail takes it itself, so it must be called without holding it.
 */
#include "platform/mail/SimpleMapi.h"

#include "platform/mail/MimeMessage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// A hand-off that has not ended by then has hung: it is stopped and reported as a failure.
constexpr int kHandOffLimitMs = 120000;

// One lock guards the session set, the session counter in MAPILogon and the last failure. It is
// not recursive: a function that holds it must not call isOpen or fail, which would then wait
// forever.
QMutex& sessionsLock()
{
    static QMutex lock;
    return lock;
}

QSet<LHANDLE>& sessions()
{
    static QSet<LHANDLE> open;
    return open;
}

struct Failure {
    QString text;
    MapiFailure cause = MapiFailure::None;
};

Failure& lastFailure()
{
    static Failure failure;
    return failure;
}

quint32 fail(MapiFailure cause, const QString& text, quint32 code = MAPI_E_FAILURE)
{
    QMutexLocker locker(&sessionsLock());
    lastFailure() = { text, cause };
    return code;
}

QString sendmailProgram()
{
    // A configured program replaces the default altogether: if it is not an executable file the
    // result is empty, and /usr/sbin/sendmail is not tried.
    const QString configured = qEnvironmentVariable("VAROX_SENDMAIL");
    const QString program = configured.isEmpty() ? QStringLiteral("/usr/sbin/sendmail") : configured;
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? program : QString();
}

QString xdgEmailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

bool haveMailSystem()
{
    return !sendmailProgram().isEmpty() || !xdgEmailProgram().isEmpty();
}

bool isOpen(LHANDLE session)
{
    QMutexLocker locker(&sessionsLock());
    return sessions().contains(session);
}

QString bareAddress(QString address)
{
    // The prefix is five characters: "smtp:user@host" gives "user@host". Trimming comes after the
    // cut, so blanks behind the prefix go too.
    if (address.startsWith(QLatin1String("SMTP:"), Qt::CaseInsensitive))
        address = address.mid(5);
    return address.trimmed();
}

QString addressOf(const MapiRecipDesc& recipient)
{
    return bareAddress(recipient.lpszAddress.isEmpty() ? recipient.lpszName : recipient.lpszAddress);
}

// The name the recipient sees: the given title's file name, else the file's own.
QString shownNameOf(const MapiFileDesc& file)
{
    // Only the last path component is kept, since copyForDesktop joins this name to a folder path:
    // "a/b.txt" gives "b.txt". A title whose last component is "." or ".." would name a folder
    // there, so the file's own name is used instead.
    const QString title = QFileInfo(file.lpszFileName).fileName();
    if (title.isEmpty() || title == QLatin1String(".") || title == QLatin1String(".."))
        return QFileInfo(file.lpszPathName).fileName();
    return title;
}

void removeOldDesktopCopies(const QDir& copies)
{
    // Age is the folder's modification time: with a limit of 7 days, a folder last changed 8 days
    // ago goes and one changed 6 days ago stays.
    const QDateTime limit = QDateTime::currentDateTime().addDays(-kDesktopMailCopyDays);
    for (const QFileInfo& folder : copies.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

// Writes the desktop mail client's own copy of an attachment (see the header); the copy's path on success.
quint32 copyForDesktop(const QString& path, const MimeMessage::Attachment& attachment, QString& copyPath)
{
    const QDir copies(QFileInfo(path).absoluteDir().filePath(QStringLiteral("mail-attachments")));
    if (!copies.mkpath(QStringLiteral(".")))
        return fail(
            MapiFailure::Attachment, copies.path() + QLatin1String(": cannot be made"), MAPI_E_ATTACHMENT_OPEN_FAILURE);
    removeOldDesktopCopies(copies);
    // Each copy gets a folder with a random name, so two attachments both called "a.pdf" do not
    // overwrite each other and each keeps its shown name.
    QTemporaryDir folder(copies.filePath(QStringLiteral("XXXXXX")));
    if (!folder.isValid())
        return fail(MapiFailure::Attachment, copies.path() + QLatin1String(": ") + folder.errorString(),
            MAPI_E_ATTACHMENT_OPEN_FAILURE);
    QFile copy(folder.filePath(attachment.fileName));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(attachment.content) != attachment.content.size()
        || !copy.flush())
        return fail(MapiFailure::Attachment, copy.fileName() + QLatin1String(": ") + copy.errorString(),
            MAPI_E_ATTACHMENT_OPEN_FAILURE);
    // Until this point each failing return deletes the folder with whatever was written; from here
    // on the copy has to outlive the call, because the mail client reads it later.
    folder.setAutoRemove(false);
    copyPath = copy.fileName();
    return SUCCESS_SUCCESS;
}

// Runs the hand-off to its end; the failure text says what went wrong, and a program that could not run
// or ended badly fails with the given cause.
quint32 run(const QString& program, const QStringList& arguments, const QByteArray& input, MapiFailure cause)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kHandOffLimitMs))
        return fail(cause, program + QLatin1String(": ") + process.errorString());
    if (!input.isNull())
        process.write(input);
    // End of input tells a program that reads its message from standard input that the message is
    // complete; without it `sendmail -t` would wait until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(kHandOffLimitMs)) {
        process.kill();
        process.waitForFinished();
        return fail(MapiFailure::HandOffHung, program + QLatin1String(": did not finish"));
    }
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return fail(cause, program + QLatin1String(": crashed ") + errors);
    if (process.exitCode() != 0)
        return fail(cause,
            program + QLatin1String(": exit code ") + QString::number(process.exitCode()) + QLatin1String(" ")
                + errors);
    // Success goes through fail as well: None and an empty text wipe what an earlier call left
    // behind.
    return fail(MapiFailure::None, QString(), SUCCESS_SUCCESS);
}
}

quint32 MAPILogon(quintptr, const QString&, const QString&, FLAGS, quint32, LHANDLE* lplhSession)
{
    if (!lplhSession)
        return MAPI_E_FAILURE;
    if (!haveMailSystem())
        return fail(MapiFailure::NoMailSystem, QStringLiteral("no mail submission program and no xdg-email"),
            MAPI_E_LOGIN_FAILURE);
    QMutexLocker locker(&sessionsLock());
    // Counting up before use makes the first session 1, so 0 stays free to mean no session; the
    // counter is covered by the lock taken above.
    static LHANDLE next = 0;
    *lplhSession = ++next;
    sessions().insert(*lplhSession);
    return SUCCESS_SUCCESS;
}

quint32 MAPILogoff(LHANDLE lhSession, quintptr, FLAGS, quint32)
{
    QMutexLocker locker(&sessionsLock());
    return sessions().remove(lhSession) ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

quint32 MAPIResolveName(LHANDLE lhSession, quintptr, const QString& lpszName, FLAGS, quint32, MapiRecipDesc** lppRecip)
{
    if (!lppRecip)
        return MAPI_E_FAILURE;
    *lppRecip = nullptr;
    if (lhSession != 0 && !isOpen(lhSession))
        return MAPI_E_INVALID_SESSION;
    const QString address = lpszName.trimmed();
    if (!MimeMessage::IsPlainAddress(address))
        return MAPI_E_UNKNOWN_RECIPIENT;
    *lppRecip = new MapiRecipDesc { MAPI_TO, address, QStringLiteral("SMTP:") + address };
    return SUCCESS_SUCCESS;
}

// The pointer is cast back to the record type without a check, so it has to come from
// MAPIResolveName and be released once. Null does nothing.
quint32 MAPIFreeBuffer(void* pv)
{
    // The only buffers handed out are resolved recipient records.
    delete static_cast<MapiRecipDesc*>(pv);
    return SUCCESS_SUCCESS;
}

quint32 MAPISendMail(LHANDLE lhSession, quintptr, const MapiMessage& lpMessage, FLAGS, quint32)
{
    // Session 0 needs a mail system now; any other number needs only an open session, so a missing
    // program shows up further down.
    if (lhSession == 0 ? !haveMailSystem() : !isOpen(lhSession))
        return lhSession == 0 ? fail(MapiFailure::NoMailSystem, QStringLiteral("no mail system"), MAPI_E_LOGIN_FAILURE)
                              : MAPI_E_INVALID_SESSION;

    MimeMessage message;
    message.subject = lpMessage.lpszSubject;
    message.text = lpMessage.lpszNoteText;
    message.from = bareAddress(lpMessage.lpOriginator.lpszAddress);
    message.fromName = lpMessage.lpOriginator.lpszName;
    if (!message.from.isEmpty() && !MimeMessage::IsPlainAddress(message.from))
        return fail(MapiFailure::Sender, QStringLiteral("not a sender address: ") + message.from);
    // Each recipient is checked before an attachment is read or a program started, so one bad
    // entry stops the whole message and nothing goes to the others.
    for (const MapiRecipDesc& recipient : lpMessage.lpRecips) {
        const QString address = addressOf(recipient);
        if (!MimeMessage::IsPlainAddress(address))
            return fail(
                MapiFailure::Recipient, QStringLiteral("not an e-mail address: ") + address, MAPI_E_UNKNOWN_RECIPIENT);
        switch (recipient.ulRecipClass) {
        case MAPI_TO:
            message.to.append(address);
            break;
        case MAPI_CC:
            message.cc.append(address);
            break;
        case MAPI_BCC:
            message.bcc.append(address);
            break;
        default:
            return fail(MapiFailure::Recipient,
                QStringLiteral("recipient class ") + QString::number(recipient.ulRecipClass), MAPI_E_BAD_RECIPTYPE);
        }
    }
    if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty())
        return fail(MapiFailure::Recipient, QStringLiteral("no recipient"), MAPI_E_INVALID_RECIPS);

    // paths and message.attachments grow together, one entry per file, so the same index names the
    // same file in both; the desktop branch below relies on it.
    QStringList paths;
    for (const MapiFileDesc& file : lpMessage.lpFiles) {
        QFile attachment(file.lpszPathName);
        if (!attachment.exists())
            return fail(MapiFailure::Attachment, file.lpszPathName + QLatin1String(": no such file"),
                MAPI_E_ATTACHMENT_NOT_FOUND);
        if (!attachment.open(QIODevice::ReadOnly))
            return fail(MapiFailure::Attachment, file.lpszPathName + QLatin1String(": ") + attachment.errorString(),
                MAPI_E_ATTACHMENT_OPEN_FAILURE);
        message.attachments.append({ shownNameOf(file), attachment.readAll() });
        paths.append(QFileInfo(file.lpszPathName).absoluteFilePath());
    }

    if (const QString sendmail = sendmailProgram(); !sendmail.isEmpty()) {
        const QByteArray boundary = "=_varox_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        // -t takes the recipients from the message headers, so no address appears on the command
        // line; -oi keeps a line holding a single dot from ending the message early.
        return run(sendmail, { QStringLiteral("-t"), QStringLiteral("-oi") },
            message.ToBytes(QDateTime::currentDateTime(), boundary), MapiFailure::SubmissionFailed);
    }
    const QString xdgEmail = xdgEmailProgram();
    // Reached with an open session when the programs found at logon have gone since.
    if (xdgEmail.isEmpty())
        return fail(MapiFailure::NoMailSystem, QStringLiteral("no mail system"), MAPI_E_LOGIN_FAILURE);
    // The launcher writes each LF as the mail's line end itself: a CR left before it would make a second.
    QStringList arguments { QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
        QStringLiteral("--body"), MimeMessage::LfLineEnds(message.text) };
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QString copy;
        if (const quint32 result = copyForDesktop(paths[i], message.attachments[i], copy); result != SUCCESS_SUCCESS)
            return result;
        arguments << QStringLiteral("--attach") << copy;
    }
    for (const QString& address : message.cc)
        arguments << QStringLiteral("--cc") << address;
    for (const QString& address : message.bcc)
        arguments << QStringLiteral("--bcc") << address;
    arguments << message.to;
    return run(xdgEmail, arguments, QByteArray(), MapiFailure::DesktopMailFailed);
}

QString MapiLastFailureText()
{
    QMutexLocker locker(&sessionsLock());
    return lastFailure().text;
}

MapiFailure MapiLastFailureCause()
{
    QMutexLocker locker(&sessionsLock());
    return lastFailure().cause;
}
