#pragma once

// The billing document lists: deal invoices, tax invoices and receipts.

// Dialogs
#define IDD_INVOICE_LIST 160
#define IDD_INVOICE_REC_LIST 179
#define IDD_INVOICE_DEAL_LIST 183

// Controls the three lists share (besides the list-and-details ids)
#define IDC_INVOICES_STATUS 1022
#define IDC_INVOICES_CUSTOMER 1024
#define IDC_INVOICES_OPEN_STATE 1026
#define IDC_INVOICES_ARCHIVED 1039
#define IDC_INVOICES_ARCHIVED_REC 1204
#define IDC_INVOICES_SELECT 1042
#define IDC_INVOICES_SELECT_CLOSE 3
#define IDC_INVOICES_HELP_DEAL 4
#define IDC_INVOICES_HELP_TAX 1226
#define IDC_INVOICES_HELP_REC 1228
#define IDC_INVOICES_FROM_DEALS 1243
#define IDC_INVOICES_RECEIPT_FROM_TAX 1237

// Pictures
#define IDB_HELP 211
