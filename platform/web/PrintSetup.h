#pragma once

class QPrinter;
class QWidget;

// The program's printer settings: one printer for the whole run, which the print setup command changes
// and every print starts from.
QPrinter& AfxPrinter();
// The standard Print setup command: the page and printer setup dialog over the program's printer.
void AfxPrintSetup(QWidget* parent = nullptr);
