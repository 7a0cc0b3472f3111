#pragma once

#include "documents/DocumentUnits.h"

#include <QString>
#include <array>

class CADORecordset;

// The table of works on a deal invoice, tax invoice or receipt: date, description, a group of three
// columns (quantity, rate, amount) for every unit any of the document's works uses, the extra charge
// and minimum columns when a work has one, and each work's total. Which columns stand is decided by
// the sums over all the document's works; a work whose total is 0 is not listed.
class CWorksTable {
public:
    struct Style {
        bool english = false;
        // The tax invoice captions the last column as the work's total, and closes an unused last group
        // with a plain cell.
        bool taxInvoice = false;
    };

    explicit CWorksTable(const Style& style);

    // The statement of the column sums over the document's works (linkTable: the kind's work links).
    static QString SumsQuery(const QString& linkTable, long documentCode);
    // Reads the sums (a NULL sum, no works at all, counts as 0).
    void ReadSums(CADORecordset& rs);

    // The table's start and both head rows; miscTitle is the first work's stored name of its
    // miscellaneous unit.
    QString Head(const QString& miscTitle) const;
    // The row of the record set's current work; empty when the work's total is 0.
    QString Row(CADORecordset& rs) const;
    // The number of columns before the amount column of the totals rows.
    int LabelSpan() const;

    // The work columns a document's query selects for the table.
    static QString WorkColumns();

private:
    struct Group {
        DocumentUnit::Id unit;
        bool editing;
        bool shown = false;
    };
    QString cellBreak(const DocumentUnit& unit) const;

    Style m_style;
    std::array<Group, 14> m_groups;
    bool m_extraShown = false;
    bool m_minimumShown = false;
};
