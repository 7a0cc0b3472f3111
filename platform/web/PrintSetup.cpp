#include "platform/web/PrintSetup.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {
std::unique_ptr<QPrinter>& printerHolder()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

std::function<bool(QPrinter&)>& printDialogHandler()
{
    static std::function<bool(QPrinter&)> handler;
    return handler;
}
}

QPrinter& AfxPrinter()
{
    if (!printerHolder()) {
        printerHolder() = std::make_unique<QPrinter>();
        // The printer goes with the application object, while the print system is still there.
        qAddPostRoutine([] { printerHolder().reset(); });
    }
    return *printerHolder();
}

void AfxPrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&AfxPrinter(), parent);
    dialog.exec();
}

bool AfxDoPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (printDialogHandler())
        return printDialogHandler()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void AfxSetPrintDialogHandler(std::function<bool(QPrinter&)> handler)
{
    printDialogHandler() = std::move(handler);
}
