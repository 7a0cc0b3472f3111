#pragma once

#include "common/DocumentTotals.h"

class CComboBox;
class DocumentFields;

// The totals of a document's form: the extra sum and its kind, the discount, net, VAT and total,
// and the total in shekels at the rate. It writes what the one owner of the amounts computes.
class DocumentTotalsPanel {
public:
    DocumentTotalsPanel(DocumentFields& fields, const CComboBox& extraKind);

    // What the totals are computed of: the works' net and the VAT percent come from the caller.
    CDocumentTotals::Input Input(double worksNet, double vatPercent);
    void Show(const CDocumentTotals::Result& totals);
    bool HasDiscount();
    // Writes the discount on the works as the extra sum; false when it already stood there, so that
    // no change notification recomputes the totals.
    bool WriteDiscount(double worksNet);
    // The rate edit left: empty, it holds 0; typed, it holds the rate the document keeps.
    void RateLeft();
    // The rate in the edit as the document keeps it.
    double Rate();
    // A typed VAT amount: the total follows it.
    void VatTyped();
    void UpdateShekelAmount();

private:
    DocumentFields& m_fields;
    const CComboBox& m_extraKind;
};
