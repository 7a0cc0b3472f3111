#include "common/ValueEdit.h"

#include "common/TextHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

void CValueEdit::Paste()
{
    QLineEdit* edit = lineEdit();
    if (!edit || edit->isReadOnly())
        return;
    const QString value = TrimAroundValue(QApplication::clipboard()->text());
    // A pasted text of blanks alone replaces the selection with nothing, as the value it stands for.
    if (!value.isEmpty() || edit->hasSelectedText())
        edit->insert(value);
}
