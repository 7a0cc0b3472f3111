/*
 * Supplies the job order's titles in both languages to COrderPage::Build, which makes the pages;
 * nonzero abroad selects English.
 */
#include "documents/WorkOrderDocument.h"

#include "documents/OrderPage.h"

namespace {
const COrderPage::Titles kTitles { QStringLiteral("הזמנת עבודה מספר "), QStringLiteral("Job Order Number ") };
}

bool CWorkOrderDocument::BuildDocument(long code, int abroad)
{
    return COrderPage::Build(code, abroad != 0, kTitles);
}
