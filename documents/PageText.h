#pragma once

#include <QDateTime>
#include <QString>

class CADORecordset;

// Values as they go into a document page.

// Text from the database: escaped for HTML, then its line breaks become "<br>", so no stored text
// can change the page's mark-up. Each line is isolated in its own direction (<bdi>), so that a Latin
// address or an English remark keeps its order, and its full stop its place, on a Hebrew page.
QString PageText(const QString& stored);
// Whether a stored date is a date: NULL and the empty date (a day of 1970) are none.
bool HasDate(const QDateTime& date);
// "dd/mm/yyyy" on Hebrew pages, "05 Jan 2014" on English ones; empty for no date.
QString PageDate(const QDateTime& date, bool english);

// The current row's value as read for a page: NULL reads as 0 or the empty text.
double FieldNumber(CADORecordset& rs, const QString& column);
QString FieldText(CADORecordset& rs, const QString& column);
// The mark-up that closes a table cell and opens the next one, left to right or right-aligned.
QString NextCell(bool leftToRight);
