#pragma once

#include "common/NumericEdit.h"

// A validating edit for counts: a CNumericEdit without decimals.
class CIntegerEdit : public CNumericEdit {
public:
    explicit CIntegerEdit(int maxWholeDigits = 9);
};
