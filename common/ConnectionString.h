#pragma once

#include <QString>

// The path of the database file followed by ";", as "MDBFile" holds it when it is not set.
QString DefaultDatabaseSetting();
// The connection string of every database operation: "ConnStr" when present, otherwise built from
// "MDBFile" (which is then the only place the database path comes from).
QString BuildConnectionString();
