// A second program writing billing documents on the same database, for the tests in which two programs
// make the same follow-up document or issue the same works at once. It works in the program folder given
// as its argument (whose varox.ini names the database), through the program's own code, and answers each
// message box with its first button. It runs the lines it reads on its standard input one by one and
// answers each with one line: "made <code>" when a document was made, else "none" followed by the texts
// of the messages shown, each after " | ".
//   receipt <tax invoice codes>             a receipt for the tax invoices
//   fromdeals <TblInvoice|TblInvoiceRec> <deal invoice codes>
//                                           a tax invoice or a receipt from the deal invoices
//   issue <document table> <work codes>     a document of the table from the works
//   cancel <document table> <codes>         cancels the documents ("made 1" when done)
//   cancelworks <work codes>                cancels the works ("made 1" when done)
// It ends at the end of its input.
#include "billing/lists/DocumentListKind.h"
#include "billing/lists/FollowUpDocuments.h"
#include "billing/lists/InvoiceStore.h"
#include "common/MessageDlg.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/Paths.h"
#include "platform/afx/WinApp.h"
#include "resources/main/MainResources.h"
#include "works/DocumentIssuer.h"
#include "works/WorkStore.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <iostream>
#include <string>

namespace {
long run(const QStringList& words)
{
    const QString command = words.value(0);
    if (command == QLatin1String("receipt"))
        return CFollowUpDocuments::CreateReceiptFromTax(words.value(1));
    if (command == QLatin1String("fromdeals"))
        return CFollowUpDocuments::CreateFromDeals(DocumentListKind::OfTable(words.value(1)), words.value(2), false);
    if (command == QLatin1String("issue")) {
        QString statusName;
        const long status = CDocumentIssuer::GetInvoicedWorkStatus(statusName);
        return status == 0
            ? 0
            : CDocumentIssuer::IssueDocument(words.value(1), CWorkStore::ParseCodeList(words.value(2)), status);
    }
    if (command == QLatin1String("cancel"))
        return CInvoiceStore(DocumentListKind::OfTable(words.value(1))).CancelDocuments(words.value(2)) ? 1 : 0;
    if (command == QLatin1String("cancelworks"))
        return CWorkStore::CancelWorks(CWorkStore::ParseCodeList(words.value(1))) == CWorkStore::CancelResult::Cancelled
            ? 1
            : 0;
    return 0;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QApplication::arguments().value(1);
    QDir::setCurrent(folder);
    AfxSetProgramFolder(folder);
    CWinApp winApp;
    winApp.SetProfilePath(QDir(folder).filePath(QStringLiteral("varox.ini")));
    RegisterMainResources();
    InstallMessageBox();
    ModalDriver driver;
    driver.AnswerAlways<CMessageDlg>([](CMessageDlg& d) { return d.Click(1); });

    const QString shown = QStringLiteral("CMessageDlg: ");
    std::string raw;
    while (std::getline(std::cin, raw)) {
        driver.ClearLog();
        const long code = run(QString::fromStdString(raw).trimmed().split(u' ', Qt::SkipEmptyParts));
        QString answer = code != 0 ? QStringLiteral("made ") + QString::number(code) : QStringLiteral("none");
        for (const QString& entry : driver.Log())
            if (code == 0 && entry.startsWith(shown))
                answer += QStringLiteral(" | ") + entry.mid(shown.size()).replace(u'\n', u' ');
        std::cout << answer.toStdString() << std::endl; // endl flushes: the test reads each answer at once
    }
    return 0;
}
