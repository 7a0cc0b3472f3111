#pragma once

#include <QStringList>

// One mail message as its sender fills it, field by field, for CMapiMailer::Send.
class CMailerMessage {
public:
    // The sender's e-mail address and the name shown with it; empty: the mail system's own.
    QString m_strFrom;
    QString m_strFromName;
    QStringList m_arrTo; // e-mail addresses or names
    QStringList m_arrCc;
    QStringList m_arrBcc;
    QString m_strSubject;
    QString m_strNoteText;
    QStringList m_arrAttachments; // full paths
    // The names the recipient sees, one per attachment; empty: each attachment goes under its path.
    QStringList m_arrAttachmentTitles;
};
