/*
 * Adds two dialogs to the shared resource table: the invoice print window and the form that sends
 * a document by mail. Both templates are written in place as fixed item lists, so registering them
 * is the whole of the work, and positions have to be adjusted by hand.
 */
#include "resources/main/MainResources.h"
#include "resources/main/TemplateBuilder.h"
#include "resources/main/resource.h"

using namespace TemplateBuilder;

void RegisterPrintingResources()
{
    ResourceTable& table = ResourceTable::Instance();
    // Close is IDOK, and no button is marked as the default. The buttons end at 259, which leaves
    // 7 units below them.
    table.AddDialog(dialog(IDD_INVOICE_PRINT, QStringLiteral("הדפסת חשבונית"), 503, 266,
        {
            { IDC_PRINT_BROWSER, K::Custom, QString(), 7, 7, 489, 223 },
            { IDC_PRINT_STATUS, K::Static, QStringLiteral("Static"), 312, 232, 184, 8, SS_RIGHT },
            { IDC_PRINT_PRINT, K::PushButton, QStringLiteral("הדפס"), 433, 245, 64, 14, kTab },
            { IDC_PRINT_COPY, K::PushButton, QStringLiteral("הדפס העתק"), 358, 245, 64, 14, kTab },
            { IDC_PRINT_MAIL, K::PushButton, QStringLiteral("שלח במייל ללקוח"), 166, 245, 181, 14, kTab },
            { IDC_PRINT_BACK, K::PushButton, QStringLiteral("חזרה לחשבונית"), 82, 245, 73, 14, kTab },
            { IDOK, K::PushButton, QStringLiteral("סגור"), 7, 245, 64, 14, kTab },
        }));
    // SS_NOPREFIX on the recipient and the file name shows an ampersand as itself instead of
    // underlining the next letter. WS_GROUP on the first radio button makes the three forms of
    // sending one exclusive set. Enter presses Send, except in the body field, which keeps it for
    // a new line.
    table.AddDialog(dialog(IDD_SEND_MAIL, QStringLiteral("משלוח מייל"), 286, 191,
        {
            { IDC_STATIC, K::Static, QStringLiteral("אל:"), 235, 12, 44, 8, SS_RIGHT },
            { IDC_MAIL_TO, K::Static, QString(), 7, 12, 220, 8, SS_RIGHT | SS_NOPREFIX },
            { IDC_STATIC, K::Static, QStringLiteral("נושא:"), 235, 28, 44, 8, SS_RIGHT },
            { IDC_MAIL_SUBJECT, K::Edit, QString(), 7, 26, 220, 14, kTab | WS_BORDER },
            { IDC_STATIC, K::Static, QStringLiteral("תוכן:"), 235, 48, 44, 8, SS_RIGHT },
            { IDC_MAIL_BODY, K::Edit, QString(), 7, 44, 220, 85,
                kTab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN },
            { IDC_STATIC, K::Static, QStringLiteral("קובץ מצורף:"), 235, 135, 44, 8, SS_RIGHT },
            // Two units taller than the line of text, as every label of a file name: the marks that keep the
            // name in its own direction take a taller line.
            { IDC_MAIL_ATTACHMENT, K::Static, QString(), 7, 134, 220, 10, SS_RIGHT | SS_NOPREFIX },
            { IDC_MAIL_AS_PAGE, K::RadioButton, QStringLiteral("בגוף ההודעה"), 165, 148, 61, 10, kTab | WS_GROUP },
            { IDC_MAIL_AS_WORD, K::RadioButton, QStringLiteral("כקובץ וורד"), 98, 148, 56, 10 },
            { IDC_MAIL_AS_PDF, K::RadioButton, QStringLiteral("כקובץ PDF"), 32, 148, 55, 10 },
            { IDOK, K::PushButton, QStringLiteral("שלח"), 146, 170, 50, 14, kTab | BS_DEFPUSHBUTTON },
            { IDCANCEL, K::PushButton, QStringLiteral("בטל"), 88, 170, 50, 14, kTab },
        }));
}
