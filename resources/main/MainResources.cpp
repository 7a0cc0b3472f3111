/*
 * Registers the common resources, then each area's, on the first call only.
 */
#include "resources/main/MainResources.h"

#include "resources/common/CommonResources.h"

void RegisterMainResources()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a call made from inside one returns at once.
    done = true;
    RegisterCommonResources();
    RegisterAppResources();
    RegisterSettingsResources();
    RegisterCustomerResources();
    RegisterWorkResources();
    RegisterQuoteResources();
    RegisterBillingListResources();
    RegisterBillingDetailsResources();
    RegisterVendorResources();
    RegisterPrintingResources();
    RegisterReportResources();
}
