#pragma once

#include "common/RecordListDlg.h"

// The layout the main program's record lists share: list 1016, Add 1014, Edit 1015, Delete 1013 and
// Close 2 as picture buttons (bitmaps 136, 140, 151 and 141), Edit and Delete acting on the selected
// row. A list adds its columns and its own controls.
RecordListLayout StandardListLayout();
