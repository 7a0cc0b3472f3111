#pragma once

#include <QString>

// The three kinds of billing document. Their details dialogs share one implementation; what differs
// between them is this data.
enum class DocumentKind { Deal, Tax, Receipt };

struct InvoiceKind {
    DocumentKind kind;
    int templateId;
    QString table; // the documents
    QString linkTable; // the document's works
    int pickerDocType; // the works list's document type: only works without a document of this kind
    int helpButtonId;
    QString helpTopic;
    bool rateTypedCounts; // typing a rate suppresses the rate question at save
    bool rateDateFromDue; // the rate is downloaded for the due date, not the issue date

    static const InvoiceKind& Of(DocumentKind kind);
};

// How a document names itself in questions: "קבלה" for a receipt while the office's "SecondDoc" is on,
// "חשבונית" otherwise.
QString DocumentWord(DocumentKind kind);

// How a follow-up document is named when it is offered or refused: "חשבונית מס" for a tax invoice,
// "קבלה" for a receipt while "SecondDoc" is on, "חשבונית מס/קבלה" otherwise.
QString FollowUpName(DocumentKind target);
// The refusal of a follow-up document from a cancelled one, naming the document asked for.
QString CancelledSourceRefusal(DocumentKind target);
