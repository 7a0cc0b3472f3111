/*
 * Turns a print result into a Hebrew message, one common opening followed by a reason and often a
 * remedy, and supplies the separate notice for a missing printer.
 */
#include "printing/PrintFailure.h"

QString PrintFailureText(CHtmlView::PrintResult result)
{
    // Has no closing punctuation, because the cases append a colon and a reason, and the last
    // return a full stop.
    const QString failed = QStringLiteral("הדפסת המסמך נכשלה");
    switch (result) {
    case CHtmlView::PrintResult::Printed:
        // Empty text means there is nothing to tell.
        return {};
    case CHtmlView::PrintResult::NoPrinter:
        return failed + QStringLiteral(": לא נבחרה מדפסת ואין במחשב מדפסת ברירת מחדל. בחרו מדפסת בחלון ההדפסה.");
    case CHtmlView::PrintResult::NotLaidOut:
        return failed + QStringLiteral(": לא ניתן היה להכין את הדף להדפסה. נסו שוב.");
    case CHtmlView::PrintResult::FileNotWritten:
        return failed
            + QStringLiteral(": לא ניתן היה לכתוב את קובץ ה-PDF שנבחר. בדקו שהתיקייה קיימת ושיש הרשאה לכתוב בה.");
    case CHtmlView::PrintResult::NoPrintSystem:
        return failed + QStringLiteral(": מערכת ההדפסה (CUPS) אינה מותקנת במחשב.");
    case CHtmlView::PrintResult::NotAccepted:
        return failed + QStringLiteral(": מערכת ההדפסה לא קיבלה את המסמך. בדקו שהמדפסת מחוברת ופעילה.");
    }
    // A result without a case above still gets the plain failure sentence.
    return failed + u'.';
}

QString NoPrinterText()
{
    return QStringLiteral("לא מוגדרת מדפסת במחשב. בחרו בחלון ההדפסה מדפסת או קובץ PDF.");
}
