#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The program's printer settings: one printer for the whole run, which the print setup command changes
// and every print starts from.
QPrinter& AfxPrinter();
// The standard Print setup command: the page and printer setup dialog over the program's printer.
void AfxPrintSetup(QWidget* parent = nullptr);

// The print dialog over a printer; true when the user chose to print. While a handler is installed
// (tests), the handler answers in the user's place and no dialog shows.
bool AfxDoPrintDialog(QPrinter& printer, QWidget* parent = nullptr);
void AfxSetPrintDialogHandler(std::function<bool(QPrinter&)> handler);
