/*
 * Pastes and checks one field at a time; a mismatch names the column and the rest still run.
 */
#include "tests/support/PastedPhones.h"

#include "platform/afx/Dialog.h"

#include <gtest/gtest.h>

void PastePhones(CDialog& dialog, const QList<PastedPhone>& phones)
{
    for (const PastedPhone& p : phones) {
        dialog.Paste(p.id, p.pasted);
        EXPECT_EQ(dialog.Text(p.id), p.number) << p.column;
    }
}
