#pragma once

#include "platform/mail/SimpleMapi.h"

#include <QString>

class CMailerMessage;
class QWidget;

// Sends one message through the simple mail interface: log on, resolve the recipients, send, log off.
// Every failure keeps its result code in m_nLastError; the text of the last failed hand-off is
// MapiLastFailureText(). The mailer shows nothing itself.
class CMapiMailer {
public:
    CMapiMailer();
    ~CMapiMailer();
    CMapiMailer(const CMapiMailer&) = delete;
    CMapiMailer& operator=(const CMapiMailer&) = delete;

    // The mail interface is part of the program here, so it is always there to bind; whether a mail
    // system stands behind it shows at the logon.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }

    // Opens a session, closing any open one first. With a profile name the logon asks nothing;
    // without one it may ask over the parent (or the program's main window).
    bool Logon(const QString& profile, const QString& password, QWidget* parent);
    // True when a session was open; it is closed either way.
    bool Logoff();
    bool ResolveName(const QString& name, MapiRecipDesc** recip);
    // Resolved recipients are replaced in the message by the names they resolved to.
    bool Send(CMailerMessage& message);

    LHANDLE m_hSession = 0;
    quint32 m_nLastError = 0;

private:
    bool m_bLoaded = false;
};
