#pragma once

#include <QString>

// The SQL script that makes a new database (tables, defaults and the rows it ships with).
QString DatabaseSchemaScript();
