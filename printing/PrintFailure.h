#pragma once

#include "platform/web/HtmlView.h"

#include <QString>

// What the user is told when a print did not go out: that it failed, and why.
QString PrintFailureText(CHtmlView::PrintResult result);
