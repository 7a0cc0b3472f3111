/*
 * Wraps the simple mail calls around one session handle, which Logon fills, ResolveName and Send
 * pass along, and Logoff returns to zero, meaning no session. Logon comes before Send, which does
 * not check for a session itself. The destructor closes a session still open, so a caller may
 * return early after a failure.
 */
#include "printing/MapiMailer.h"

#include "printing/MailerMessage.h"

#include <QApplication>
#include <QWidget>

CMapiMailer::CMapiMailer()
{
    Load();
}

CMapiMailer::~CMapiMailer()
{
    Logoff();
    Unload();
}

void CMapiMailer::Load()
{
    m_bLoaded = true;
}

void CMapiMailer::Unload()
{
    m_bLoaded = false;
}

bool CMapiMailer::Logon(const QString& profile, const QString& password, QWidget* parent)
{
    // A session still held is closed first, because MAPILogon below writes over its handle.
    Logoff();
    quintptr window = 0;
    FLAGS flags = MAPI_NEW_SESSION;
    QString name;
    QString secret;
    // With a profile the window stays 0 and MAPI_LOGON_UI stays off; without one the flag is set
    // only when a window exists to own the prompt.
    if (!profile.isEmpty()) {
        name = profile;
        secret = password;
    } else {
        QWidget* owner = parent ? parent : QApplication::activeWindow();
        if (owner) {
            window = quintptr(owner->winId());
            flags |= MAPI_LOGON_UI;
        }
    }
    quint32 result = MAPILogon(window, name, secret, flags, 0, &m_hSession);
    if (result == SUCCESS_SUCCESS) {
        m_nLastError = 0;
        return true;
    }
    if (result == MAPI_USER_ABORT)
        return false;
    // A second try lets the mail system take its own default session.
    result = MAPILogon(window, QString(), QString(), 0, 0, &m_hSession);
    m_nLastError = result;
    return result == SUCCESS_SUCCESS;
}

bool CMapiMailer::Logoff()
{
    if (m_hSession == 0)
        return false;
    const quint32 result = MAPILogoff(m_hSession, 0, 0, 0);
    m_nLastError = result;
    // Cleared whatever MAPILogoff returned, so a later Logoff, such as the destructor's, does not
    // close the same session twice.
    m_hSession = 0;
    return true;
}

bool CMapiMailer::ResolveName(const QString& name, MapiRecipDesc** recip)
{
    const quint32 result = MAPIResolveName(m_hSession, 0, name, 0, 0, recip);
    if (result != SUCCESS_SUCCESS)
        m_nLastError = result;
    return result == SUCCESS_SUCCESS;
}

bool CMapiMailer::Send(CMailerMessage& message)
{
    MapiMessage mapi;
    mapi.lpszSubject = message.m_strSubject;
    mapi.lpszNoteText = message.m_strNoteText;
    mapi.lpOriginator = { MAPI_ORIG, message.m_strFromName, message.m_strFrom };
    const struct {
        QStringList* entries;
        quint32 recipClass;
    } classes[] = { { &message.m_arrTo, MAPI_TO }, { &message.m_arrCc, MAPI_CC }, { &message.m_arrBcc, MAPI_BCC } };
    for (const auto& group : classes) {
        for (QString& entry : *group.entries) {
            MapiRecipDesc* resolved = nullptr;
            if (ResolveName(entry, &resolved)) {
                // The name is copied into the message before the buffer holding it is freed. An
                // entry that does not resolve is sent as it stands.
                entry = resolved->lpszName;
                MAPIFreeBuffer(resolved);
            }
            mapi.lpRecips.append({ group.recipClass, entry, QString() });
        }
    }
    for (int i = 0; i < message.m_arrAttachments.size(); ++i) {
        const QString& path = message.m_arrAttachments.at(i);
        // With three attachments and two titles, value(2) gives the third an empty title, where
        // at(2) would be out of range.
        const QString title = message.m_arrAttachmentTitles.isEmpty() ? path : message.m_arrAttachmentTitles.value(i);
        mapi.lpFiles.append({ 0, -1, path, title });
    }
    const quint32 result = MAPISendMail(m_hSession, 0, mapi, 0, 0);
    m_nLastError = result;
    return result == SUCCESS_SUCCESS;
}
