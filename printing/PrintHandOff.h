#pragma once

#include "printing/PrintKind.h"

#include <QStringList>
#include <functional>

// Hands a saved document to the print dialog: builds its pages, collects the mail recipients (the
// customer's contacts unless the caller names others), shows the print dialog, and acts on how it closed: a draft whose
// original was confirmed is shown again as an original and marked printed once that has printed; the back button
// reopens the document. What
// differs between the kinds is the PrintKind; the builder, the shown number and the way back to the document come from
// the list that prints.
class CPrintHandOff {
public:
    // Writes the document's pages (code, English flag, print mode); false when it could not (it has
    // told the user why).
    using Builder = std::function<bool(long code, int english, int mode)>;

    // The number a document shows, from its code: a billing document's is its code plus its kind's
    // offset (NumberOffset), a quote's or work order's the work's own number.
    using NumberOf = std::function<long(long code)>;

    CPrintHandOff(const PrintKind& kind, Builder builder, NumberOf numberOf, std::function<void()> backToDocument);
    static NumberOf NumberOffset(long offset);

    // Who the print dialog offers to mail the document to, asked once the pages are built (a builder
    // may learn them while building); (customer, e-mails out, names out).
    using Recipients = std::function<void(long customer, QStringList& emails, QStringList& names)>;
    // Replaces the customer's contacts (GetMailContacts) as the recipients.
    void SetRecipients(Recipients recipients);

    // Builds the pages and runs the print dialog. With lockWhenPrinted the document is marked printed
    // once the page the dialog opened with has printed, and only then; an original confirmed from a
    // draft is printed that way.
    void PrintDocument(long code, long customer, int english, int mode, bool lockWhenPrinted = false);
    // False when the document could not be marked (the message is shown).
    bool MarkPrinted(long code);
    // The customer's contacts that have an e-mail address, by name; false after a database failure
    // (shown), which leaves both lists as they were.
    static bool GetMailContacts(long customer, QStringList& emails, QStringList& names);

private:
    bool isCancelled(long code) const;
    // The kind has a table to mark and the database opens (else the message is shown).
    bool canMark() const;

    const PrintKind& m_kind;
    Builder m_builder;
    NumberOf m_numberOf;
    std::function<void()> m_backToDocument;
    Recipients m_recipients;
};
