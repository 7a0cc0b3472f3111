#pragma once

// Net, VAT and total of a billing document in its own currency, computed one way wherever they are
// needed: the document details dialogs, issuing and re-totalling documents from their works, and the
// VAT change of a follow-up document (DocumentAmounts turns them into the stored amounts).
//
// Amounts come out rounded half away from zero to 2 decimals, as the dialogs show and the database
// stores them. The VAT is taken of the unrounded net; the total is the rounded net plus the rounded
// VAT, so that net + VAT = total, and an extra sum after VAT is the only part of a total beyond them.
class CDocumentTotals {
public:
    // The kind of the extra sum, in the order the dialogs list them.
    enum ExtraKind {
        NoExtra = -1,
        CreditBeforeVat = 0,
        ChargeBeforeVat = 1,
        CreditWithVat = 2,
        ChargeWithVat = 3,
    };

    struct Input {
        double worksNet = 0; // the works' net sum (see WorkNet)
        double vatPercent = 0; // 0 for a customer abroad
        int extraKind = NoExtra;
        double extraSum = 0;
        // With applyDiscount the extra sum becomes the discount: discountPercent of the works' net sum
        // (never of a net that already holds an extra sum, so computing again gives the same sum).
        double discountPercent = 0;
        bool applyDiscount = false;
    };

    struct Result {
        double net = 0; // before VAT, after an extra sum of kind 0 or 1
        double vat = 0;
        double total = 0; // with VAT, after an extra sum of kind 2 or 3
        double extraSum = 0; // the extra sum used (the discount when it was applied)
    };

    static Result Compute(const Input& input);

    // One work's share of the works' net sum: its final cost, taken back to net when the work's
    // amounts include VAT, by IncludedVatPercent. Every writer of a document's amounts and every line
    // of it in a tax file takes a work's net from here.
    static double WorkNet(double finalCost, bool includesVat, double documentPercent, double vatSetting);
    // The percent a price that includes VAT is taken back to net by: the document's own; on a document
    // without VAT (a customer abroad) the VAT setting, so that such a work is billed there at its amount
    // before VAT, as it would be at home.
    static double IncludedVatPercent(double documentPercent, double vatSetting);
    // The discount as an extra sum: percent of the works' net sum, 2 decimals.
    static double DiscountSum(double worksNet, double discountPercent);
    // The total after the user typed the VAT amount: net + VAT, with an extra sum of kind 2 or 3
    // applied again so that it is not lost.
    static double TotalFromNetAndVat(double net, double vat, int extraKind, double extraSum);
    // Half away from zero to 2 decimals.
    static double Round2(double value);

private:
    // A total with an extra sum of kind 2 or 3 taken off or added.
    static double WithExtraAfterVat(double total, int extraKind, double extraSum);
};
