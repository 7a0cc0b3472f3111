#pragma once

#include "common/Money.h"

#include <QList>
#include <QString>

#include <array>

// The amounts of a billing document's lines in the data file, in shekels before VAT, so that they add up to the
// net its header states. Each work is itemised by everything its amount is made of: every unit of both tabs
// that has a count, its extra charge, what its minimum adds, and what its requested amount differs from its
// computed one. The document's own extra sum before VAT is a line of its own, with its sign (a credit
// negative); one after VAT lies beyond the net and stands in the header's total only. A document without works
// is one line of its net. Each line is rounded to the agora on its own: where that alone leaves the lines off
// the net, one more line carries the difference.
class DocumentLineAmounts {
public:
    static constexpr int kUnitCount = 14; // seven units, for translation and for editing

    // A unit of a work: its count and price columns and the unit text of its lines.
    struct Unit {
        const char* count;
        const char* price;
        const char16_t* text;
    };
    static const std::array<Unit, kUnitCount>& Units();

    // One work of the document, its amounts in its own currency as stored.
    struct Work {
        std::array<double, kUnitCount> counts {};
        std::array<double, kUnitCount> prices {};
        double extra = 0; // Work_ExtraSum_Cost
        double minimum = 0; // Work_MinPayment
        double calculated = 0; // Work_CalculatedCost
        double finalCost = 0; // Work_FinalCost: the amount billed
        bool includesVat = false;
        int currency = Money::kHome; // the code its amounts are in, for the price difference's rounding
        double rate = 1; // its amounts to shekels
    };

    // The document: its net in shekels as its header states it, and what decides its lines.
    struct Document {
        Money net;
        double vatPercent = 0; // its own: 0 for a customer abroad
        double vatSetting = 0; // the VAT setting, which takes a price including VAT back to net at 0 percent
        int extraKind = -1;
        double extraSum = 0;
    };

    struct Line {
        int work = -1; // the index of the work it itemises; -1 for the document's own lines
        QString unit;
        double quantity = 1;
        double price = 0; // the unit price before VAT, in shekels
        Money total; // before VAT, in shekels, to the agora
    };

    static QList<Line> Of(const Document& document, const QList<Work>& works);

    static QString NoWorksUnit() { return QStringLiteral("סכום המסמך"); }
    static QString RoundingUnit() { return QStringLiteral("הפרש עיגול"); }
};
