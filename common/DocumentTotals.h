#pragma once

// Net, VAT and total of a billing document, computed one way wherever they are needed: the document
// details dialogs, the document lists' save and the re-totalling of documents when a work changes.
//
// Amounts come out rounded half away from zero to 2 decimals, as the dialogs show and the database
// stores them. The VAT is taken of the unrounded net, and the total is that net plus the unrounded
// VAT, so a total can differ by a cent from the sum of the rounded net and VAT.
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
        // Shekels per unit of a foreign currency; totalHome = total × rate. Without foreign, totalHome
        // is the total itself.
        double rate = 0;
        bool foreign = false;
    };

    struct Result {
        double net = 0; // before VAT, after an extra sum of kind 0 or 1
        double vat = 0;
        double total = 0; // with VAT, after an extra sum of kind 2 or 3
        double totalHome = 0; // the total in shekels
        double extraSum = 0; // the extra sum used (the discount when it was applied)
    };

    static Result Compute(const Input& input);

    // One work's share of the works' net sum: its final cost, taken back to net when the work's
    // amounts include VAT.
    static double WorkNet(double finalCost, bool includesVat, double vatPercent);
    // The discount as an extra sum: percent of the works' net sum, 2 decimals.
    static double DiscountSum(double worksNet, double discountPercent);
    // The total after the user typed the VAT amount: net + VAT, with an extra sum of kind 2 or 3
    // applied again so that it is not lost.
    static double TotalFromNetAndVat(double net, double vat, int extraKind, double extraSum);
    // A document-currency amount in shekels, 2 decimals.
    static double HomeAmount(double amount, double rate);
    // Half away from zero to 2 decimals.
    static double Round2(double value);
};
