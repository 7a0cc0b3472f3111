#pragma once

#include "platform/afx/Dialog.h"

// Mails the document the print dialog shows to one recipient: the mail page itself, a copy of the page
// under the Word file name "m.doc", or a PDF of it made by the converter program ("HTML2PDF"). The
// chosen kind is remembered in "MailDoc". The mail goes out from the business e-mail of the business
// details when one is set. A mail that cannot be prepared or sent says why.
class CSendMailDlg : public CDialog {
public:
    CSendMailDlg();

    QString m_strDocNumber; // part of the PDF's name
    QString m_strBody;
    QString m_strSubject;
    QString m_strTo;
    QString m_strAttachment; // a label only

    // 1 when the mail system took the message, 0 otherwise.
    int SendDocument();
    static void DeleteFileQuietly(const QString& path);
    // The converter beside the program, used while "HTML2PDF" is not set.
    static QString DefaultConverter();
    // The converter the profile names ("HTML2PDF", read as a path by TrimAroundValue), else the default one.
    static QString Converter();
    // Where a Word-file mail puts its copy of the mail page: "m.doc" in the program folder.
    static QString WordFilePath();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SelectAttachmentKind();
    void CheckPdfConverter();
    QString PdfPath() const;
    bool ConvertToPdf(const QString& pdf);
    bool MakeWordFile(const QString& page, const QString& word);

    bool m_bKeepOpen = false;
};
