#pragma once

#include <QUtf8StringView>

// A stored date ("yyyy-MM-dd HH:mm:ss") as the lists show it, "dd/MM/yyyy", made in place from the stored
// bytes: a list of tens of thousands of documents turns as many dates, and none of them needs an
// allocation. Empty for a text that is not a stored date and for a date in 1970 (the stored "no date").
class ListDateText {
public:
    explicit ListDateText(QUtf8StringView stored);

    QUtf8StringView View() const { return QUtf8StringView(m_text, m_size); }

private:
    char m_text[10] = {};
    qsizetype m_size = 0;
};
