// Planted for the test IncludeFloorsFindsAnUpwardInclude: the customers stand below the works.
#include "works/WorkListDlg.h"
