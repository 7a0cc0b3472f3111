#pragma once

// The main program's resource ids: dialogs (IDD_), controls (IDC_), commands (ID_), strings (IDS_).
// One header per area; an id named in two areas has one value.
#include "resources/common/CommonResources.h"
#include "resources/main/resource_app.h"
#include "resources/main/resource_billing_details.h"
#include "resources/main/resource_billing_lists.h"
#include "resources/main/resource_customers.h"
#include "resources/main/resource_printing.h"
#include "resources/main/resource_quotes.h"
#include "resources/main/resource_reports.h"
#include "resources/main/resource_settings.h"
#include "resources/main/resource_vendors.h"
#include "resources/main/resource_works.h"
