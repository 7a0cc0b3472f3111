#pragma once

// Registers every resource of the main program; safe to call more than once.
void RegisterMainResources();

// One per area, each in its own file.
void RegisterAppResources();
void RegisterSettingsResources();
void RegisterCustomerResources();
void RegisterWorkResources();
void RegisterQuoteResources();
void RegisterBillingListResources();
void RegisterBillingDetailsResources();
void RegisterVendorResources();
void RegisterPrintingResources();
void RegisterReportResources();
