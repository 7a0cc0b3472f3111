/*
 * Cleans phone numbers and ties them to dialog fields, trimming on the way in but leaving typed
 * text alone on save.
 */
#include "common/PhoneNumber.h"

#include "common/TextHelpers.h"
#include "common/ValueEdit.h"
#include "platform/afx/DataExchange.h"

QString PhoneNumber::Read(const QString& text, int width)
{
    const QString number = TrimAroundValue(text);
    // Cutting "12345 678" to 6 characters would leave a blank at the end, hence the second trim.
    return width == kAnyWidth ? number : TrimAroundValue(TrimAndCut(number, width));
}

void PhoneNumber::Exchange(CDataExchange* pDX, int id, CValueEdit& edit, QString& value, int width)
{
    DDX_Control(pDX, id, edit);
    if (!pDX->m_bSaveAndValidate)
        value = Read(value, width);
    DDX_Text(pDX, id, value);
    if (width != kAnyWidth)
        DDV_MaxChars(pDX, value, width);
}
