#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// The records of a tax file whose every line ends in CR LF, without their line ends. A CR or an LF anywhere else,
// or a last line without its end, fails the test: a record would be cut in two.
QList<QByteArray> CrLfRecords(const QByteArray& file);

// Checks that every record is as long as its layout gives for its first four bytes (its code), and that the file has
// records of each code listed; returns how many records each code has.
QMap<QByteArray, int> ExpectRecordLengths(const QList<QByteArray>& records, const QMap<QByteArray, int>& lengths);
