#pragma once

#include "common/WholeFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Files of one folder that belong together (a data file and the summary that counts its records), given to a user
// or the tax authority as one set: after any failure the folder holds the earlier set, every file byte for byte,
// and no file of the new set where there was none.
//
// A set of renames is not one step, so the set works in a staging folder of its own beside the targets (on the
// same file system): each file is written whole there; then, file by file, the earlier file moves into the staging
// folder and the new one takes its name. Should any step fail, the files already moved in are taken out again and
// the earlier ones put back, in reverse order. The staging folder goes when the set is done with; it stays only
// where an earlier file could not be put back, so that nothing the user had is lost.
class WholeFileSet {
public:
    explicit WholeFileSet(const QString& folder);
    ~WholeFileSet();
    WholeFileSet(const WholeFileSet&) = delete;
    WholeFileSet& operator=(const WholeFileSet&) = delete;

    // Makes the staging folder; false (with the cause) when the folder cannot take it, or is not there.
    bool Open();
    // A file of the set, named within the folder; it is written in the staging folder until Commit. The set owns it.
    WholeFile& Add(const QString& name);
    // Puts every file of the set in its place, or none; false with the cause and the file that failed.
    bool Commit();

    WholeFile::Cause LastCause() const { return m_cause; }
    // The place in the folder of the file that failed; the folder itself when it could not take the staging folder.
    QString FailedPath() const { return m_failedPath; }
    // Where a file of the set will stand once the set is in place.
    QString TargetPath(const WholeFile& file) const;

    // For tests: called before each rename the set makes (from, to); a non-zero system error number makes that
    // rename fail with it. Empty: none.
    using RenameHook = std::function<int(const QString& from, const QString& to)>;
    static void SetRenameHook(RenameHook hook);

private:
    struct Member {
        QString name;
        std::unique_ptr<WholeFile> file;
        bool movedAside = false; // the earlier file is in the staging folder
        bool placed = false; // the new file has the target's name
    };

    bool fail(int error, const QString& path);
    bool fileFailed(const WholeFile& file);
    bool rename(const QString& from, const QString& to);
    bool putBack();
    QString newPath(const QString& name) const;
    QString earlierPath(const QString& name) const;

    QString m_folder;
    QString m_staging;
    std::vector<Member> m_members;
    WholeFile::Cause m_cause = WholeFile::Cause::None;
    QString m_failedPath;
    bool m_keepStaging = false;
};
