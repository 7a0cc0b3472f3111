#include "platform/web/PrintSetup.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <memory>

namespace {
std::unique_ptr<QPrinter>& printerHolder()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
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
