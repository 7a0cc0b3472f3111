#pragma once

#include <array>

// The fields a customer row is imported into, in the order in which their column numbers are stored,
// passed and returned everywhere.
enum ImportField {
    FieldPosition,
    FieldPhone,
    FieldCustomerName,
    FieldLastName,
    FieldFirstName,
    FieldFax,
    FieldEmail,
    FieldMobile,
    FieldStreet,
    FieldCity,
    FieldZip,
    FieldCountry,
    ImportFieldCount
};

// One number per field: a column of the file (0-based on the wizard's pages, 1-based as a field number
// of a line), or -1 (0 as a field number) for a field without a column.
using ImportColumns = std::array<int, ImportFieldCount>;
