#pragma once

#include <QString>
#include <QUtf8StringView>

// The three customer statuses and their only texts: 0 active, 1 inactive, 2 potential.
class CCustomerStatus {
public:
    static const QString& Active();
    static const QString& Inactive();
    static const QString& Potential();
    // 0 "פעיל", 1 "לא פעיל", any other value "פוטנציאלי".
    static const QString& Text(int status);
    // The same text as UTF-8, for a list that keeps its texts so (a fill of thousands of customers).
    static QUtf8StringView Utf8Text(int status);
    // "פעיל" 0, "לא פעיל" 1, any other text 2.
    static int Code(const QString& text);
};
