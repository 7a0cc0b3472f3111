/*
 * Builds a new RecordListLayout by value on each call, so a list can extend its own copy without
 * changing another's; only Edit and Delete are entered as row buttons.
 */
#include "customers/StandardListLayout.h"

#include "platform/afx/AfxConst.h"
#include "resources/main/resource.h"

RecordListLayout StandardListLayout()
{
    RecordListLayout layout;
    layout.listId = IDC_LIST_ROWS;
    layout.addId = IDC_LIST_ADD;
    layout.editId = IDC_LIST_EDIT;
    layout.deleteId = IDC_LIST_DELETE;
    layout.rowButtons = { IDC_LIST_EDIT, IDC_LIST_DELETE };
    layout.imageButtons = {
        { IDC_LIST_ADD, IDB_ADD },
        { IDC_LIST_EDIT, IDB_EDIT },
        { IDC_LIST_DELETE, IDB_DELETE },
        { IDCANCEL, IDB_CLOSE },
    };
    return layout;
}
