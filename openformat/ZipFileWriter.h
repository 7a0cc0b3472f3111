#pragma once

#include <QString>

// Packs one file into a new zip archive (deflate, zlib's default level) under a bare entry name.
class ZipFileWriter {
public:
    // True when the archive was written and closed with the whole source in it; a failed archive is removed.
    static bool ZipFile(const QString& source, const QString& archive, const QString& entryName);
};
