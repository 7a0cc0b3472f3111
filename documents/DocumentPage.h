#pragma once

#include <QDateTime>
#include <QString>

// One document page while it is composed: five pieces kept apart until writing, because the copy
// page and the mail page change some of them (the mark, the body tag, the logo) and leave out the
// script. The frame (head, script, style, body tag, credit line) is composed by the constructor; the
// document adds its content to body, rows and closing.
class CDocumentPage {
public:
    // Billing documents (print mode, original and copy marks, a print hook in the page) or orders
    // (quotes, work orders, subcontractor work orders: one page for all three files).
    enum class Form { Billing, Order };

    struct Frame {
        Form form = Form::Billing;
        bool english = false;
        // Draft pages carry the draft picture behind the text, below the letterhead or at the top.
        bool draft = false;
        bool draftAtTop = false;
        // Some documents' style rule opens with a blank: kept, so their pages stay as they always were.
        bool blankBeforeTitleRule = false;
    };

    explicit CDocumentPage(const Frame& frame);
    // The frame of an order's page.
    static Frame OrderFrame(bool english);

    // The issue date in place of every "[תאריך]" composed so far (the letterhead's); with no issue
    // date the placeholder stays.
    void ReplaceDate(const QDateTime& issueDate);

    // Billing documents. outputType 0: Hebrew alone (original, copy and mail pages), 1: Hebrew half
    // (original and mail pages), 2: English half (copy and mail pages). The copy pages carry the copy
    // mark, the mail page has no script, no print hook and no first image. A page that cannot be
    // opened shows "לא ניתן לפתוח קובץ לכתיבה" and ends the writing with false: pages opened before it
    // stay, later ones are not written.
    bool WriteBillingPages(int outputType);
    // Orders: the same page as original and copy, the mail page without the script.
    bool WriteOrderPages();

    // A document that is no longer in the database: shown, and false, so nothing empty is printed.
    static bool DocumentMissing();

    // The mark of an original page and what the copy pages show instead.
    static QString OriginalMark(bool english);

    QString head;
    QString script;
    QString body;
    QString rows;
    QString closing;

private:
    QString printPage() const { return head + script + body + rows + closing; }
    QString mailPage() const { return head + body + rows + closing; }
    // A billing document's mail page loses its print hook and first image.
    bool writeMailPage(bool billing);

    bool m_english;
};
