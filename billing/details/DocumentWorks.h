#pragma once

#include "billing/details/InvoiceKind.h"

#include <QString>
#include <optional>

class CListCtrl;

// The works of one document: the list that shows them, filled from the works linked to the
// document or from works just picked, and what the document reads off it. Works are picked and
// opened through the works list.
class DocumentWorks {
public:
    DocumentWorks(CListCtrl& list, const InvoiceKind& kind);

    static bool ListAvailable();

    void InitColumns();
    // Without codes: the works linked to the document. With codes: those works, added as new rows
    // (row -1, a work already listed is skipped) or written over one row. The number of works read;
    // -1 when the database could not be read.
    int Fill(const QString& codes, int row, long documentCode);
    void SelectFirst();
    // The works' net on a document of documentPercent: a cost that includes VAT counts without it
    // (CDocumentTotals::WorkNet).
    double SumNet(double documentPercent, double vatSetting) const;
    // "0" and the code of every listed work, "0,7,9".
    QString Codes() const;
    // Whether one of the works already belongs to another document of this kind that is not cancelled.
    bool InOtherDocument(const QString& codes, long documentCode) const;
    // Whether the works may join a document in the currency (its own: a code of 1 or less is the home
    // currency): each of them is in it. Otherwise the refusal is shown. False too when the works could
    // not be read.
    bool InCurrency(const QString& codes, int currency) const;
    int SelectedRow() const;
    long CodeAt(int row) const;

    // The works list as a picker of the customer's works without a document: the picked codes, none
    // when the user closed it.
    std::optional<QString> Pick(long customerCode) const;
    // Opens the work in its form through the works list; true when it closed with OK.
    static bool Show(long workCode);

private:
    CListCtrl& m_list;
    const InvoiceKind& m_kind;
};
