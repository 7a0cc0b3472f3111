#pragma once

#include <QString>

// The path of the database file followed by ";", as "MDBFile" holds it when it is not set.
QString DefaultDatabaseSetting();
// The "MDBFile" setting (DefaultDatabaseSetting when it is not set) read as a path: without the blanks, line breaks,
// control and invisible format characters around the path (TrimAroundValue), followed by ";" when it was. A path a
// previous version stored with a blank after it names the file it named then.
QString DatabaseSetting();
// The "DATA SOURCE" value for an "MDBFile" setting (the path followed by ";"): as it stands, or, for a path
// the connection string could not hold as it is (one with ";", quotes or blanks at its ends), in double quotes.
QString DataSourceItem(const QString& mdbFile);
// The connection string of every database operation: "ConnStr" when present, otherwise built from
// "MDBFile" (which is then the only place the database path comes from).
QString BuildConnectionString();
// The setting that names the database file, as the user finds it in the INI file: "ConnStr" when present,
// otherwise "MDBFile" (also while it is not set and the file is the default one).
QString DatabaseSettingName();
