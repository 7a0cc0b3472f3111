#pragma once

#include <QList>
#include <QString>

// Booking subcontractor works as expenses: one expense per subcontractor over the works given, its
// amount before VAT the works' requested sums in shekels (a work in another currency converted at its
// own rate, SubcontractorWorkRate), its VAT at the business's percent, dated at the latest
// pay-until date, with the subcontractor as vendor and the subcontractors' expense type; the works are
// linked to it and it is described by the one work or as "עבודות תרגום ועריכה".
class CExpenseFromWorks {
public:
    // The works of one subcontractor; the new Expense_Code, 0 when nothing was made (a failure rolls
    // everything back and shows 61446; a work that already has an expense, or in a currency without a
    // rate, says so and makes nothing).
    static long CreateExpense(const QList<long>& workCodes);
    // Why works that already have an expense are not booked again.
    static QString AlreadyBookedMessage();
    // TblValue "VAT"; 0 when there is none.
    static double GetVatPercent();
};
