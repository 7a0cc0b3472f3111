/*
 * Offers list operations by index over the attached QComboBox, answering CB_ERR, zero or an empty
 * string when there is none. Calls that add, remove or choose entries block the widget's signals
 * until they return. Those that add also put the previous choice back, because Qt may choose the
 * first entry added to an empty box.
 */
#include "platform/afx/ComboBox.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

QComboBox* CComboBox::combo() const
{
    return qobject_cast<QComboBox*>(m_widget.data());
}

int CComboBox::AddString(const QString& text)
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    if (c->property("afxSorted").toBool()) {
        // A sorted combo box puts each new string in its place, comparing without case: after every
        // string that is not greater. Strings mostly arrive in order (from an ORDER BY), so the end is
        // tried first; otherwise the place is found by halving.
        const auto notGreater = [&](int index) { return c->itemText(index).compare(text, Qt::CaseInsensitive) <= 0; };
        // Adding "c" to a, b, d: the end test fails because d is greater, then low and high close
        // on 2, between b and d. An equal string goes after those already there.
        int low = 0;
        int high = c->count();
        if (high > 0 && notGreater(high - 1))
            low = high;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (notGreater(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return InsertString(low, text);
    }
    const QSignalBlocker block(c);
    const int keep = c->currentIndex();
    c->addItem(text);
    c->setCurrentIndex(keep);
    return c->count() - 1;
}

int CComboBox::InsertString(int index, const QString& text)
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    const QSignalBlocker block(c);
    // A negative index, or one past the end, appends.
    const int at = index < 0 || index > c->count() ? c->count() : index;
    const int keep = c->currentIndex();
    c->insertItem(at, text);
    // With entry 2 chosen, inserting at 1 moves the choice to 3 and inserting at 5 leaves it at 2,
    // so the same entry stays chosen.
    c->setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
    return at;
}

int CComboBox::DeleteString(int index)
{
    QComboBox* c = combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    const QSignalBlocker block(c);
    c->removeItem(index);
    // The result is the number of entries left, not an index.
    return c->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = combo()) {
        const QSignalBlocker block(c);
        c->clear();
        c->setCurrentIndex(-1);
    }
}

int CComboBox::GetCount() const
{
    QComboBox* c = combo();
    return c ? c->count() : 0;
}

int CComboBox::GetCurSel() const
{
    QComboBox* c = combo();
    return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    const QSignalBlocker block(c);
    // Out of range clears the choice and answers CB_ERR, also for a deliberate -1.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, QString& text) const
{
    text = GetLBText(index);
}

QString CComboBox::GetLBText(int index) const
{
    QComboBox* c = combo();
    return c && index >= 0 && index < c->count() ? c->itemText(index) : QString();
}

int CComboBox::SetItemData(int index, qint64 data)
{
    QComboBox* c = combo();
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->setItemData(index, data);
    return 0;
}

qint64 CComboBox::GetItemData(int index) const
{
    QComboBox* c = combo();
    return c && index >= 0 && index < c->count() ? c->itemData(index).toLongLong() : CB_ERR;
}

int CComboBox::FindItemData(qint64 data) const
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    // An entry that was given no data reads as 0, so a search for 0 can find it.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toLongLong() == data)
            return i;
    return CB_ERR;
}

bool CComboBox::SelectItemData(qint64 data)
{
    const int index = FindItemData(data);
    if (index == CB_ERR)
        return false;
    SetCurSel(index);
    return true;
}

int CComboBox::FindStringExact(int startAfter, const QString& text) const
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        // The search starts after startAfter and wraps: with 5 entries, -1 tries 0 to 4, and 3
        // tries 4, 0, 1, 2, 3. The entry at startAfter comes last, and an empty box never reaches
        // the division.
        const int i = (startAfter + k + n) % n;
        if (c->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int startAfter, const QString& text)
{
    QComboBox* c = combo();
    if (!c)
        return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (startAfter + k + n) % n;
        // Choosing through SetCurSel keeps the signals blocked and returns the index chosen.
        if (c->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return SetCurSel(i);
    }
    return CB_ERR;
}

void CComboBox::LimitText(int maxChars)
{
    // Only an editable box has a line edit; for others no limit is set.
    if (QComboBox* c = combo(); c && c->lineEdit())
        AfxLimitText(c->lineEdit(), maxChars);
}
