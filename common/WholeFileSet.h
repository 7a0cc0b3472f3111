#pragma once

#include "common/WholeFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// Files of one folder that belong together (a data file and the summary that counts its records), given to a user
// or the tax authority as one set: after any failure, and after a crash at any moment once the next set (or
// FinishInterrupted) has settled what it left, the folder holds one whole set (the earlier one, every file byte for
// byte, or the new one), no file of the new set where there was none, and nothing hidden.
//
// A set of renames is not one step, so the set works in a hidden staging folder of its own beside the targets (on
// the same file system):
//   1. each file is written whole in the staging folder ("new"), and reaches the disk;
//   2. a journal ("plan") is written whole: the set's names, and which of them had an earlier file;
//   3. file by file, the earlier file moves into the staging folder ("earlier") and the new one takes its name;
//   4. the journal is removed: from here on the new set stands, whatever happens;
//   5. the staging folder goes, with the earlier copies.
// While the journal is there, the earlier set is put back from it: a failed step puts it back at once, and a set
// stopped by a crash is put back by the next set opened in the folder (or FinishInterrupted). Without a journal,
// the staging folder holds nothing the folder needs (files not yet moved, or earlier copies no longer wanted) and
// simply goes. A set under way holds a lock in its staging folder, so that another program never undoes it; a
// process that dies drops its lock. The staging folder stays only where an earlier file could not be put back, so
// that nothing the user had is lost; the next set in the folder tries again.
class WholeFileSet {
public:
    explicit WholeFileSet(const QString& folder);
    ~WholeFileSet();
    WholeFileSet(const WholeFileSet&) = delete;
    WholeFileSet& operator=(const WholeFileSet&) = delete;

    // First finishes what interrupted sets left in the folder, then makes the staging folder; false (with the
    // cause) when the folder cannot take it, is not there, or holds an interrupted set whose earlier file cannot be
    // put back (that file is named).
    bool Open();
    // A file of the set, named within the folder; it is written in the staging folder until Commit. The set owns it.
    WholeFile& Add(const QString& name);
    // Puts every file of the set in its place, or none; false with the cause and the file that failed.
    bool Commit();

    WholeFile::Cause LastCause() const { return m_cause; }
    // The place in the folder of the file that failed (never a path in the staging folder); the folder itself when
    // it could not take the staging folder.
    QString FailedPath() const { return m_failedPath; }
    // Where a file of the set will stand once the set is in place.
    QString TargetPath(const WholeFile& file) const;

    // What sets interrupted by a crash left in the folder: a set stopped before its journal went is undone (its
    // earlier files put back, its new ones removed), one stopped after it is finished (its earlier copies removed);
    // no staging folder of theirs remains. Sets still under way in another program are left alone. False when an
    // earlier file could not be put back (its staging folder stays for the next try); *undone tells whether a set
    // was undone.
    static bool FinishInterrupted(const QString& folder, bool* undone = nullptr);

    // For tests: called before each rename the set makes (from, to); a non-zero system error number makes that
    // rename fail with it. Empty: none.
    using RenameHook = std::function<int(const QString& from, const QString& to)>;
    static void SetRenameHook(RenameHook hook);
    // For tests: called before each step of Commit that changes the disk, numbered from 0; true stops the set
    // there as a crash would: nothing more is done to the files, and the staging folder is left as it stands
    // (its lock dropped). Empty: none.
    using StepHook = std::function<bool(int step)>;
    static void SetStepHook(StepHook hook);

private:
    struct Member {
        QString name;
        std::unique_ptr<WholeFile> file;
        bool hadEarlier = false; // a file stood in its place when the journal was written
    };

    bool fail(int error, const QString& path);
    bool fileFailed(const WholeFile& file);
    bool goOn();
    bool writeJournal();
    bool moveIn();
    bool undo();
    QString targetPath(const QString& name) const;

    QString m_folder;
    QString m_staging;
    int m_lock = -1; // held while the set is under way
    std::vector<Member> m_members;
    bool m_journal = false; // written and not yet removed: the earlier set is put back from it
    WholeFile::Cause m_cause = WholeFile::Cause::None;
    QString m_failedPath;
    bool m_keepStaging = false;
    bool m_stopped = false; // by the step hook, as by a crash
    int m_step = 0;
};
