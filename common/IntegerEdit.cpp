/*
 * Builds a numeric edit with its decimals fixed at zero.
 */
#include "common/IntegerEdit.h"

CIntegerEdit::CIntegerEdit(int maxWholeDigits)
    : CNumericEdit(maxWholeDigits, 0)
{
}
