#pragma once

#include "platform/web/HtmlView.h"

#include <QString>

// What the user is told when a print did not go out: that it failed, and why.
QString PrintFailureText(CHtmlView::PrintResult result);
// What the user is told when there is no printer to print on at once: the print dialog follows, where a
// printer or a PDF file can be chosen.
QString NoPrinterText();
