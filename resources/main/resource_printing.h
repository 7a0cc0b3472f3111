#pragma once

// The print dialog and the send-mail dialog.

// Dialogs
#define IDD_INVOICE_PRINT 161
#define IDD_SEND_MAIL 216

// Print dialog
#define IDC_PRINT_BROWSER 1052
#define IDC_PRINT_STATUS 1238
#define IDC_PRINT_PRINT 1050
#define IDC_PRINT_COPY 1053
#define IDC_PRINT_MAIL 1118
#define IDC_PRINT_BACK 1189

// Send-mail dialog
#define IDC_MAIL_TO 1241
#define IDC_MAIL_SUBJECT 1242
#define IDC_MAIL_BODY 1243
#define IDC_MAIL_ATTACHMENT 1244
#define IDC_MAIL_AS_PAGE 1254
#define IDC_MAIL_AS_WORD 1255
#define IDC_MAIL_AS_PDF 1256
