#pragma once

#include "documents/DocumentUnits.h"

#include <QString>
#include <vector>

class CADORecordset;
class CDocumentPage;

// The prices of one order (a quote, a work order, a subcontractor work order): a table of the counts,
// rates and amounts of the units the order uses, or, when it uses none, a list of its rates. The
// amounts are count × rate; the total is the order's requested price, which need not be their sum.
class CQuantityTable {
public:
    struct Column {
        const DocumentUnit* unit;
        bool editing;
    };

    // currency: the order's currency as page text; miscTitle: the name of its miscellaneous unit.
    CQuantityTable(bool english, const QString& currency, const QString& miscTitle);

    // The units whose sum is not 0 in the record set of the order's sums, both work types, in order;
    // the extra charge and minimum columns when their sums are not 0.
    template <size_t N>
    void ReadSums(CADORecordset& sums, const std::array<DocumentUnit::Id, N>& units, bool withExtra);
    bool UsesUnits() const { return !m_columns.empty(); }

    // The table's start and its two head rows, the order's row and the total row.
    QString Head(const QString& extraDesc) const;
    QString Row(CADORecordset& rs) const;
    QString TotalRow(double finalCost) const;
    // A line per rate that is not 0, then the extra charge and the minimum when not 0.
    template <size_t N> QString RatesList(CADORecordset& rs, const std::array<DocumentUnit::Id, N>& units) const;
    // The total line under a list of rates; empty for a price of 0.
    QString TotalLine(double finalCost) const;
    // The table (its head at the end of the page's body, the order's row, the total row) or the list of
    // rates with its total line.
    template <size_t N>
    void PutInto(CDocumentPage& page, CADORecordset& rs, const std::array<DocumentUnit::Id, N>& units,
        const QString& extraDesc) const;

private:
    static bool isSet(CADORecordset& rs, const QString& column);
    void readExtraSums(CADORecordset& sums);
    QString rateLine(CADORecordset& rs, const Column& column) const;
    QString extrasList(CADORecordset& rs) const;
    static double finalCost(CADORecordset& rs);
    static void put(CDocumentPage& page, const QString& head, const QString& rows, const QString& total);

    bool m_english;
    QString m_currency;
    QString m_miscTitle;
    std::vector<Column> m_columns;
    bool m_withExtra = false;
    bool m_extraShown = false;
    bool m_minimumShown = false;
};

template <size_t N>
void CQuantityTable::ReadSums(CADORecordset& sums, const std::array<DocumentUnit::Id, N>& units, bool withExtra)
{
    m_withExtra = withExtra;
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id id : units)
            if (isSet(sums, DocumentUnit::Of(id).SumName(editing)))
                m_columns.push_back({ &DocumentUnit::Of(id), editing });
    readExtraSums(sums);
}

template <size_t N>
QString CQuantityTable::RatesList(CADORecordset& rs, const std::array<DocumentUnit::Id, N>& units) const
{
    QString list;
    for (const bool editing : { false, true })
        for (const DocumentUnit::Id id : units)
            list += rateLine(rs, { &DocumentUnit::Of(id), editing });
    return list + extrasList(rs);
}

template <size_t N>
void CQuantityTable::PutInto(CDocumentPage& page, CADORecordset& rs, const std::array<DocumentUnit::Id, N>& units,
    const QString& extraDesc) const
{
    if (UsesUnits())
        put(page, Head(extraDesc), Row(rs), TotalRow(finalCost(rs)));
    else
        put(page, QString(), RatesList(rs, units), TotalLine(finalCost(rs)));
}
