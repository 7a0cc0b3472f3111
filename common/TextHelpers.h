#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Turning numbers and dates into the fixed texts that go into SQL statements and
// HTML documents, whatever the user's locale: "." as decimal point, no grouping.

// Blanks (space, tab, CR, LF, VT, FF) off both ends, then at most maxLength characters;
// maxLength <= 0 gives an empty text.
QString TrimAndCut(const QString& text, int maxLength);
// The same with every Unicode blank off both ends: the spaces of every width (a no-break space pasted
// from a web page, U+202F, U+3000…), line and paragraph separators, and the invisible zero-width and
// direction marks; also off the end that a cut leaves. For names that must be told apart as they read.
QString TrimAnyBlankAndCut(const QString& text, int maxLength);
// The same, with every run of blanks inside the text that shows as a space (a tab, a no-break space, a
// space of any width, a line separator, with any invisible marks among them) as one plain space: a name
// reads the same however its blanks were typed or pasted.
QString FoldAnyBlankAndCut(const QString& text, int maxLength);
// For names that must be told apart as they read (statuses): the same, once every invisible format character is
// dropped, wherever it stands (a zero-width space or joiner, the word joiner, the soft hyphen, a direction mark,
// embedding, override or isolate, the byte-order mark): "לא שו" + U+200B + "לם" and "לא שולם" wrapped in a
// direction embedding are "לא שולם".
QString FoldNameAndCut(const QString& text, int maxLength);

// A typed or pasted value read as it stands (a number, a path): the blanks of every kind, the line breaks and other
// control characters and the invisible format characters around it are dropped (a cell copied from a spreadsheet
// brings its line break, a right-to-left text a direction mark); nothing inside it changes.
QString TrimAroundValue(const QString& text);

// The value rounded half away from zero to the given decimals, e.g. 1234.50, 0.05, -0.00.
QString FloatToText(double value, int decimals);
// |value| times 10^decimals rounded half away from zero, exactly, as FloatToText rounds: false when decimals
// is above 3 or the value is 10^15 or more (or not a number), where FloatToText takes its long way.
bool ScaledAndRounded(double magnitude, int decimals, quint64& out);
// Writes such a scaled value's text backwards, ending before end: its digits with the point before the last
// decimals of them, a sign when negative (at most 24 characters). Returns where the text starts.
char* WriteScaledText(char* end, bool negative, quint64 scaled, int decimals);
QString IntToText(int value);
QString LongToText(qint64 value);

// Removes the first image element ("<img" up to its ">").
QString StripImgTag(const QString& html);

// "05 Jan 2014"; an invalid date gives an empty text.
QString FormatDateText(const QDate& date);
QString FormatDateText(const QDateTime& date);
// "Jan" … "Dec" for 1 … 12, otherwise an empty text.
QString MonthAbbrev(int month);
// "dd/mm/yyyy" to the number yyyymmdd, for sorting; an empty text gives 0.
int DateTextToNumber(const QString& text);

// Payment terms "end of month + days": the last day of the date's month plus days, at 00:00;
// days 0 gives the date itself.
QDateTime DueDateFromTerms(const QDateTime& date, int days);
// The current month's first and last day (by Clock::Now()), at 00:00.
QDateTime FirstDayOfThisMonth();
QDateTime LastDayOfThisMonth();

// Date literals of the SQL statements: #YYYY-MM-DD# and the last second of that day.
QString SqlDate(const QDate& date);
QString SqlDateEnd(const QDate& date);

// Escapes & < > " ' for text placed into an HTML page.
QString HtmlEscape(const QString& text);
