#pragma once

#include <QString>
#include <QVariantList>

class DbOperation;

// Cancelling a billing document clears the links that name it, its own and those of other documents to it,
// so that those documents can be followed up again. What the links said stays part of the documents as
// they were issued: a copy still names the documents it was made from or was for. Each cleared link is
// kept here: the document whose column held it, that column, and the code it held. A database of an
// earlier version has no place for them: the first cancel that keeps one adds it.
class CClearedLinks {
public:
    // Keeps the links that clearing column of table in the rows where condition holds will remove; on the
    // caller's connection, inside its transaction. False on a failure.
    static bool Keep(DbOperation& db, const QString& table, const QString& column, const QString& condition);

    // The codes of table's documents whose column names the document code, now or before a cancel cleared
    // it, as one statement of one column, Invoice_Code, in code order. Its parameters go with it.
    struct Query {
        QString sql;
        QVariantList params;
    };
    static Query LinkedCodes(DbOperation& db, const QString& table, const QString& column, long code);
};
