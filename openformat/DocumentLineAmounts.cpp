#include "openformat/DocumentLineAmounts.h"

#include "common/DocumentTotals.h"

#include <algorithm>
#include <cmath>

const std::array<DocumentLineAmounts::Unit, DocumentLineAmounts::kUnitCount>& DocumentLineAmounts::Units()
{
    static const std::array<Unit, kUnitCount> units = { {
        { "Work_HoursCount", "Work_CostPerHour", u"תרגום שעות" },
        { "Work_WordsCount", "Work_CostPerWord", u"תרגום מילים" },
        { "Work_PagesCount", "Work_CostPerPage", u"תרגום עמודים" },
        { "Work_SheetsCount", "Work_CostPerSheet", u"תרגום גליונות" },
        { "Work_CharsCount", "Work_CostPerChar", u"תרגום תווים" },
        { "Work_DaysCount", "Work_CostPerDay", u"תרגום ימים" },
        { "Work_MiscCount", "Work_CostPerMisc", u"תרגום שונות" },
        { "Work_HoursCount_Edit", "Work_CostPerHour_Edit", u"עריכה שעות" },
        { "Work_WordsCount_Edit", "Work_CostPerWord_Edit", u"עריכה מילים" },
        { "Work_PagesCount_Edit", "Work_CostPerPage_Edit", u"עריכה עמודים" },
        { "Work_SheetsCount_Edit", "Work_CostPerSheet_Edit", u"עריכה גליונות" },
        { "Work_CharsCount_Edit", "Work_CostPerChar_Edit", u"עריכה תווים" },
        { "Work_DaysCount_Edit", "Work_CostPerDay_Edit", u"עריכה ימים" },
        { "Work_MiscCount_Edit", "Work_CostPerMisc_Edit", u"עריכה שונות" },
    } };
    return units;
}

namespace {

// The lines of one document as they are made.
class Lines {
public:
    explicit Lines(const DocumentLineAmounts::Document& document)
        : m_document(document)
    {
    }

    // A price that includes VAT counts without it, as the document was billed.
    double BeforeVat(double amount, const DocumentLineAmounts::Work& work) const
    {
        return CDocumentTotals::WorkNet(amount, work.includesVat, m_document.vatPercent, m_document.vatSetting);
    }

    // A line of a work: its unit price and amount in the work's currency as stored.
    void Add(int index, const DocumentLineAmounts::Work& work, const QString& unit, double quantity, double price,
        double amount)
    {
        m_lines.append({ index, unit, quantity, BeforeVat(price, work) * work.rate,
            Money::Shekels(BeforeVat(amount, work) * work.rate) });
        m_largestRate = std::max(m_largestRate, work.rate);
    }

    void AddOwn(const QString& unit, Money total) { m_lines.append({ -1, unit, 1, total.ToDouble(), total }); }

    // The document's own extra sum as far as it is part of the net, in its own currency: the net with it less
    // the net without it, both as the document computes them. An extra sum before VAT gives itself with its sign;
    // one after VAT gives nothing, unless the works come to nothing and it is the document's whole amount.
    Money ExtraInNet(double worksNet) const
    {
        CDocumentTotals::Input input;
        input.worksNet = worksNet;
        input.vatPercent = m_document.vatPercent;
        input.extraKind = m_document.extraKind;
        input.extraSum = m_document.extraSum;
        const double withExtra = CDocumentTotals::Compute(input).net;
        input.extraKind = CDocumentTotals::NoExtra;
        input.extraSum = 0;
        const double withoutExtra = CDocumentTotals::Compute(input).net;
        return Money::FromDouble(withExtra, Money::kNone) - Money::FromDouble(withoutExtra, Money::kNone);
    }

    // Each line rounded on its own, the net rounded in its own currency and converted, and a work's computed cost
    // taken from rows already rounded leave the lines off the net by less than an agora a line and one more, at
    // the largest rate of the lines: a difference within that is the rounding's, and one line carries it; a
    // larger one is left for the export's check to name.
    void AddRounding()
    {
        Money sum = Money::Shekels(0);
        for (const DocumentLineAmounts::Line& line : std::as_const(m_lines))
            sum += line.total;
        const Money difference = m_document.net - sum;
        const double bound = std::ceil(double(m_lines.size() + 1) * std::max(1.0, m_largestRate));
        if (difference.IsValid() && !difference.IsZero() && double(std::abs(difference.Hundredths())) <= bound)
            AddOwn(DocumentLineAmounts::RoundingUnit(), difference);
    }

    QList<DocumentLineAmounts::Line> Take() { return std::move(m_lines); }

private:
    const DocumentLineAmounts::Document& m_document;
    QList<DocumentLineAmounts::Line> m_lines;
    double m_largestRate = 1;
};

} // namespace

QList<DocumentLineAmounts::Line> DocumentLineAmounts::Of(const Document& document, const QList<Work>& works)
{
    Lines lines(document);
    if (works.isEmpty()) {
        if (!document.net.IsZero())
            lines.AddOwn(NoWorksUnit(), document.net);
        return lines.Take();
    }
    double worksNet = 0;
    for (const Work& work : works)
        worksNet += lines.BeforeVat(work.finalCost, work);
    for (int index = 0; index < works.size(); ++index) {
        const Work& work = works[index];
        double computed = work.extra;
        for (int unit = 0; unit < kUnitCount; ++unit) {
            const double count = work.counts[unit];
            if (count == 0)
                continue;
            const double amount = count * work.prices[unit];
            computed += amount;
            lines.Add(index, work, QString::fromUtf16(Units()[unit].text), count, work.prices[unit], amount);
        }
        if (work.extra != 0)
            lines.Add(index, work, QStringLiteral("חיוב נוסף בעבודה"), 1, work.extra, work.extra);
        // A minimum above what the work comes to takes its place: the line adds what it lacks.
        const double lacking = work.minimum - computed;
        if (lacking > 0 && !Money::FromDouble(lacking, work.currency).IsZero())
            lines.Add(index, work, QStringLiteral("השלמה למחיר מינימום"), 1, lacking, lacking);
        // The amount requested for the work where it differs from the computed one.
        if (Money::FromDouble(work.finalCost, work.currency) != Money::FromDouble(work.calculated, work.currency)) {
            const double difference = work.finalCost - work.calculated;
            lines.Add(index, work, QStringLiteral("חיוב/זיכוי נוסף בעבודה"), 1, difference, difference);
        }
        // The document's own extra sum follows the lines of its first work, at that work's rate.
        if (index == 0) {
            const Money extra = lines.ExtraInNet(worksNet);
            if (!extra.IsZero())
                lines.AddOwn(QStringLiteral("חיוב/זיכוי נוסף בחשבונית"), Money::Shekels(extra.ToDouble() * work.rate));
        }
    }
    lines.AddRounding();
    return lines.Take();
}
