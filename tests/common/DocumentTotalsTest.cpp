/*
 * Checks the money arithmetic of a document: net, VAT and total from the net of the works, a VAT
 * percent and one extra sum, a credit or a charge. A table runs Compute over the kinds of extra
 * sum and the rounding cases. The later tests cover the net of a single price, a discount that
 * takes the place of the extra sum, and a total built from a VAT amount already given.
 */
#include "common/DocumentTotals.h"

#include <gtest/gtest.h>

namespace {

using Kind = CDocumentTotals::ExtraKind;

// With works present, an extra sum before VAT changes the net: a credit of 100 on 1000 gives 900 +
// 153 = 1053. One including VAT changes the total alone: 1170 - 117 = 1053.
struct TotalsCase {
    const char* name;
    double worksNet;
    double vatPercent;
    int extraKind;
    double extraSum;
    double net, vat, total;
};

TEST(DocumentTotalsTest, ExtraSumOfEachKindAtVat17)
{
    // Net and VAT are rounded before they are added: 10.0049 gives 10 + 1.70 = 11.70, while
    // rounding the raw sum 11.705733 would give 11.71. Without works, 10.05 including VAT is
    // split: 10.05 / 1.2 = 8.375 becomes 8.38, and 1.67 remains as VAT.
    const TotalsCase cases[] = {
        { "works alone", 1000, 17, Kind::NoExtra, 50, 1000, 170, 1170 },
        { "credit before VAT", 1000, 17, Kind::CreditBeforeVat, 100, 900, 153, 1053 },
        { "charge before VAT", 1000, 17, Kind::ChargeBeforeVat, 100, 1100, 187, 1287 },
        { "credit including VAT", 1000, 17, Kind::CreditWithVat, 117, 1000, 170, 1053 },
        { "charge including VAT", 1000, 17, Kind::ChargeWithVat, 117, 1000, 170, 1287 },
        { "no works, charge including VAT", 0, 17, Kind::ChargeWithVat, 117, 100, 17, 117 },
        { "no works, a net on a half agora rounds up", 0, 20, Kind::ChargeWithVat, 10.05, 8.38, 1.67, 10.05 },
        { "no works, a credit's net on a half agora rounds away from zero", 0, 20, Kind::CreditWithVat, 10.05, -8.38,
            -1.67, -10.05 },
        { "credit equal to the works", 1000, 17, Kind::CreditBeforeVat, 1000, 0, 0, 0 },
        { "VAT 0", 1000, 0, Kind::NoExtra, 0, 1000, 0, 1000 },
        { "VAT of a half cent rounds up", 100.5, 17, Kind::NoExtra, 0, 100.5, 17.09, 117.59 },
        { "negative works round away from zero", -100.5, 17, Kind::NoExtra, 0, -100.5, -17.09, -117.59 },
        { "the total is the rounded net plus the rounded VAT", 10.0049, 17, Kind::NoExtra, 0, 10, 1.7, 11.7 },
    };
    for (const TotalsCase& c : cases) {
        CDocumentTotals::Input in;
        in.worksNet = c.worksNet;
        in.vatPercent = c.vatPercent;
        in.extraKind = c.extraKind;
        in.extraSum = c.extraSum;
        const CDocumentTotals::Result r = CDocumentTotals::Compute(in);
        EXPECT_DOUBLE_EQ(r.net, c.net) << c.name;
        EXPECT_DOUBLE_EQ(r.vat, c.vat) << c.name;
        EXPECT_DOUBLE_EQ(r.total, c.total) << c.name;
    }
}

// A price that includes VAT counts its net only: by the document's own percent, and on a document without VAT (a
// customer abroad) by the VAT setting.
TEST(DocumentTotalsTest, WorksIncludingVatCountTheirNetOnly)
{
    // The two percents differ so that a mix-up shows: 117 / 1.17 = 100, while 18 percent would
    // give 99.15.
    EXPECT_DOUBLE_EQ(CDocumentTotals::WorkNet(1000, false, 17, 18) + CDocumentTotals::WorkNet(117, true, 17, 18), 1100);
    EXPECT_DOUBLE_EQ(CDocumentTotals::WorkNet(1170, true, 0, 17), 1000);
    EXPECT_DOUBLE_EQ(CDocumentTotals::WorkNet(1170, false, 0, 17), 1170);
}

TEST(DocumentTotalsTest, DiscountIsTakenOfTheWorksOnceWhateverTheExtraSumHeld)
{
    CDocumentTotals::Input in;
    in.worksNet = 1000;
    in.vatPercent = 17;
    in.extraKind = Kind::CreditBeforeVat;
    in.extraSum = 250; // an earlier discount or credit: not the base of the new one
    in.discountPercent = 10;
    in.applyDiscount = true;
    const CDocumentTotals::Result first = CDocumentTotals::Compute(in);
    EXPECT_DOUBLE_EQ(first.extraSum, 100);
    EXPECT_DOUBLE_EQ(first.net, 900);
    // Feeding the result back must not take the discount twice: its base stays the works, 1000,
    // not the 900 left after it.
    in.extraSum = first.extraSum;
    const CDocumentTotals::Result again = CDocumentTotals::Compute(in);
    EXPECT_DOUBLE_EQ(again.extraSum, 100);
    EXPECT_DOUBLE_EQ(again.net, 900);
    EXPECT_DOUBLE_EQ(again.total, 1053);
}

TEST(DocumentTotalsTest, TypedVatKeepsAnExtraSumIncludingVat)
{
    // The VAT of 160 is used as given, not recomputed as 170: 1000 + 160 + 117 = 1277. In the last
    // check the credit of 100 is not subtracted, because the net of 900 already holds it.
    EXPECT_DOUBLE_EQ(CDocumentTotals::TotalFromNetAndVat(1000, 160, Kind::ChargeWithVat, 117), 1277);
    EXPECT_DOUBLE_EQ(CDocumentTotals::TotalFromNetAndVat(1000, 160, Kind::CreditWithVat, 117), 1043);
    EXPECT_DOUBLE_EQ(CDocumentTotals::TotalFromNetAndVat(900, 153, Kind::CreditBeforeVat, 100), 1053);
}

}
