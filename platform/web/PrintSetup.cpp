/*
 * Holds the one print target the whole program shares and runs the two dialogs that work from it.
 * Both dialogs get a temporary QPrinter filled from a target; page setup copies its layout back
 * into the shared target, while the print dialog returns a new target and leaves the shared one
 * alone.
 */
#include "platform/web/PrintSetup.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
std::function<bool(PrintTarget&)>& printDialogHandler()
{
    static std::function<bool(PrintTarget&)> handler;
    return handler;
}
}

PrintTarget& AfxPrinter()
{
    // Built on the first call, so the default printer is read once; callers get a reference and
    // their changes last.
    static PrintTarget printer = PrintTarget::Of(QPrinter());
    return printer;
}

void AfxPrintSetup(QWidget* parent)
{
    QPrinter printer;
    AfxPrinter().SetUp(printer);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        AfxPrinter().layout = printer.pageLayout();
}

std::optional<PrintTarget> AfxDoPrintDialog(const PrintTarget& start, QWidget* parent)
{
    PrintTarget chosen = start;
    if (printDialogHandler())
        return printDialogHandler()(chosen) ? std::optional(chosen) : std::nullopt;
    // The dialog works on a printer of its own: what the user picks there goes no further than this print.
    QPrinter printer;
    start.SetUp(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    chosen = PrintTarget::Of(printer);
    // The title is the caller's, whatever document name the dialog's printer ends up with.
    chosen.title = start.title;
    return chosen;
}

void AfxSetPrintDialogHandler(std::function<bool(PrintTarget&)> handler)
{
    // An empty function removes the handler, and the dialog shows again.
    printDialogHandler() = std::move(handler);
}
