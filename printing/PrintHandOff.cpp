/*
 * Takes a saved document through printing: PrintDocument settles the mode, has the builder write
 * the pages, fills the dialog and runs it, then acts on the flags the dialog left. Marking a
 * document printed happens inside the dialog's run, through a callback, and not after it closes. A
 * draft confirmed as an original goes through PrintDocument a second time. Kinds without a table
 * skip the cancelled check and the marking.
 */
#include "printing/PrintHandOff.h"

#include "common/DbOperation.h"
#include "common/TextHelpers.h"
#include "platform/afx/AfxConst.h"
#include "printing/InvoicePrintDlg.h"

namespace {
// Compared with Status_Name as a whole string, so it must stay identical to the status text in the
// database.
const QString kCancelled = QStringLiteral("מבוטל");
}

// The kind is kept by reference and must outlive this object, as the static kinds of PrintKind do.
CPrintHandOff::CPrintHandOff(
    const PrintKind& kind, Builder builder, NumberOf numberOf, std::function<void()> backToDocument)
    : m_kind(kind)
    , m_builder(std::move(builder))
    , m_numberOf(std::move(numberOf))
    , m_backToDocument(std::move(backToDocument))
    , m_recipients(
          [](long customer, QStringList& emails, QStringList& names) { GetMailContacts(customer, emails, names); })
{
}

void CPrintHandOff::SetRecipients(Recipients recipients)
{
    // An empty function is accepted: PrintDocument then leaves the dialog's contact lists
    // unfilled.
    m_recipients = std::move(recipients);
}

CPrintHandOff::NumberOf CPrintHandOff::NumberOffset(long offset)
{
    // With an offset of 1000, code 25 is shown as 1025. The offset is captured by value, so the
    // function stays valid after this call returns.
    return [offset](long code) { return code + offset; };
}

void CPrintHandOff::PrintDocument(long code, long customer, int english, int mode, bool lockWhenPrinted)
{
    // A cancelled document never goes out as an original: its original prints as a copy.
    if (mode == 1 && isCancelled(code))
        mode = 2;
    // The builder gets the mode already adjusted, so a cancelled document asked for as 1 is built
    // as 2.
    if (!m_builder || !m_builder(code, english, mode))
        return;
    CInvoicePrintDlg dlg;
    if (m_recipients)
        m_recipients(customer, dlg.m_arrContactEmails, dlg.m_arrContactNames);
    dlg.m_nPrintMode = mode;
    dlg.m_strTitle = m_kind.Title(english != 0);
    dlg.m_nDocNumber = m_numberOf ? m_numberOf(code) : code;
    // The document is locked as printed as soon as its page has printed, and only then: a print that
    // failed leaves it as it was, its original still to print.
    if (lockWhenPrinted)
        dlg.m_whenFirstPagePrinted = [this, code] { MarkPrinted(code); };
    // A document may already be marked printed at this point, since the callback runs while the
    // dialog is open.
    if (dlg.DoModal() != IDOK)
        return;
    // canMark comes first so that no original is printed that could not be recorded as printed.
    // The nested call builds the pages again in mode 1 and shows a dialog of its own.
    if (dlg.m_bPrintOriginal && canMark())
        PrintDocument(code, customer, english, 1, true);
    if (dlg.m_bBackToDocument && m_backToDocument)
        m_backToDocument();
}

bool CPrintHandOff::canMark() const
{
    if (m_kind.table.isEmpty())
        return false;
    DbOperation op;
    return op.Open();
}

bool CPrintHandOff::MarkPrinted(long code)
{
    if (m_kind.table.isEmpty())
        return false;
    DbOperation op;
    if (!op.Open())
        return false;
    return op.ExecuteOrWarn(QStringLiteral("UPDATE %1 SET Invoice_Printed = True WHERE Invoice_Code = %2")
                                .arg(m_kind.table, LongToText(code)));
}

bool CPrintHandOff::GetMailContacts(long customer, QStringList& emails, QStringList& names)
{
    DbOperation op;
    if (!op.Open())
        return false;
    CADORecordset rs;
    if (!op.Query(rs,
            QStringLiteral("SELECT Contact_Name, Contact_Email, Contact_CustomerCode FROM TblContact "
                           "WHERE Contact_Email <> '' AND Contact_CustomerCode = %1 ORDER BY Contact_Name")
                .arg(LongToText(customer))))
        return false;
    // Rows are gathered here and appended to the caller's lists together, which keeps names and
    // e-mails paired by position.
    QStringList readNames;
    QStringList readEmails;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QString name;
        QString email;
        rs.ReadTextField(QStringLiteral("Contact_Name"), name);
        rs.ReadTextField(QStringLiteral("Contact_Email"), email);
        // Read as an address: what a previous version stored around it is no part of it, and a mark alone is none.
        email = TrimAroundValue(email);
        // Skipping the row drops its name too; otherwise later names would sit beside the wrong
        // address.
        if (email.isEmpty())
            continue;
        readNames << name;
        readEmails << email;
    }
    names += readNames;
    emails += readEmails;
    return true;
}

bool CPrintHandOff::isCancelled(long code) const
{
    if (m_kind.table.isEmpty())
        return false;
    DbOperation op;
    if (!op.Open(true))
        return false;
    const QVariant status = op.Scalar(
        QStringLiteral("SELECT Status_Name FROM %1 INNER JOIN TblInvoiceStatus ON Invoice_StatusCode = Status_Code "
                       "WHERE Invoice_Code = %2")
            .arg(m_kind.table, LongToText(code)));
    return status.toString() == kCancelled;
}
