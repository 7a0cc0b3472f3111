#pragma once

#include <QString>

// The three pages a document build leaves in the program folder, written UTF-16LE with a byte-order
// mark: the original print page, the copy print page and the mail page.
namespace DocumentPages {
QString OriginalPath();
QString CopyPath();
QString MailPath();
}
