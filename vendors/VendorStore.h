#pragma once

#include "vendors/VendorRecord.h"

#include <QString>

// Reading and writing TblVendor rows of one kind. The two kinds differ in data only: which columns
// they own and the value of Vendor_IsVendor they write.
class CVendorStore {
public:
    enum Kind { Subcontractor = 0, Supplier = 1 };

    // The status texts of the lists: 0 "פעיל", 1 "לא פעיל", anything else "פוטנציאלי".
    static QString StatusText(int status);

    // Reads the row into the record; true also when no row holds the code (the record stays as it was),
    // false after a database failure (its message shown).
    static bool Load(Kind kind, long code, VendorRecord& record);
    // Writes the record (code 0 adds a row) with its texts trimmed and cut to their columns' limits;
    // returns the row's code, 0 when nothing was written (61446 also when the row has vanished).
    static long Save(Kind kind, const VendorRecord& record);
    // Deletes the vendor outright; false when the statement failed.
    static bool Delete(long code);
};
