#pragma once

#include "platform/web/PrintTarget.h"

#include <functional>
#include <optional>

class QWidget;

// The program's printer: where every print starts, for the whole run. It is the system's default printer
// as the run found it (none: neither a printer nor a file), on the paper the print setup command chose.
// Nothing chosen in a print dialog changes it.
PrintTarget& AfxPrinter();
// The standard Print setup command: the page setup dialog over the program's printer.
void AfxPrintSetup(QWidget* parent = nullptr);

// The print dialog, showing `start` first: the printer or PDF file the user chose, with its copies and
// paper, for that one print (nothing when the user cancelled). While a handler is installed (tests), the
// handler answers in the user's place on a copy of `start`, and no dialog shows.
std::optional<PrintTarget> AfxDoPrintDialog(const PrintTarget& start, QWidget* parent = nullptr);
void AfxSetPrintDialogHandler(std::function<bool(PrintTarget&)> handler);
