#pragma once

#include "common/RecordVersion.h"

#include <QString>

#include <array>

// One TblVendor row as the details dialogs edit it. A supplier uses the name, business number,
// comment, status, expense type and currency; a subcontractor every field.
struct VendorRecord {
    // The price units of a subcontractor, each priced for translation and for editing.
    enum Unit { Hour, Page, Word, Sheet, Char, UnitCount };

    long code = 0; // 0: a new vendor
    RecordVersion version; // what was read of the row, checked when it is saved
    QString name;
    QString address;
    QString email;
    QString phone;
    QString fax;
    QString mobile;
    QString businessId;
    QString comment;
    int status = 0; // 0 active, 1 inactive, 2 potential
    long expenseTypeCode = 0;
    long currencyCode = 0;
    int terms = 0;
    double minPayment = 0;
    std::array<double, UnitCount> rates {}; // translation
    std::array<double, UnitCount> editRates {}; // editing

    // "Vendor_CostPer" + the unit's name, with "_Edit" for editing.
    static QString RateColumn(int unit, bool editing);
};
