#pragma once

// A tax file made from a damaged database could silently lack records. Before each run an export checks the
// database file as the program's start does and refuses a file found, or already marked, damaged, and one that is
// no database of the program (DatabaseCheck::Result::NotDatabase), saying so each time.
class DamagedDatabaseRefusal {
public:
    // True when the run must not go on; the message that names the repair command has then been shown, unless the
    // program has shown it already (once in its run), or the one that names the file that is no database.
    static bool Refuses();
};
