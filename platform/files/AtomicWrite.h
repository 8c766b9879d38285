#pragma once
// Writing files that matter: a temporary file in the same folder, renamed over the old one, so
// that a failure never leaves a half-written file; and groups of files that belong together,
// which a crash leaves either all new or all old.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::files {

// Why a write failed, for a caller that says it in its user's words.
enum class WriteFault {
  None,
  Busy,         // another program kept the folder's lock past the wait; `error` names the folder
  NamesTaken,   // a file at the journal's name could not be set aside: every ".damaged" name is taken
  Other,        // the system refused a step; `error` says which and why
};

// Writes `bytes` to `path`, with the lock of its folder held (see writeFileGroup). On failure the
// old file is untouched, false is returned and `error` and `fault` (when given) say why.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr, WriteFault* fault = nullptr);

// Reads a whole file; false when it cannot be read or is no regular file (a folder, say).
bool readFile(const std::filesystem::path& path, std::string& bytes);

struct GroupFile {
  std::filesystem::path path;
  std::string bytes;
};

// Writes files that belong together, so that after a failure or a crash at any point either all
// of them hold the new bytes or all keep the old ones:
//   1. the journal `journal` names every file and its temporary ("prepared"),
//   2. every temporary is written and synced,
//   3. the journal is marked "committed" (the point of no return),
//   4. the temporaries are renamed over the files, their folders synced,
//   5. the journal is removed.
// A crash before 3 is rolled back, one after it finished, by finishFileGroups on the journal's
// folder, which every program that writes or reads such a group calls when it starts. The writers
// of a folder take turns: each holds the folder's lock (an advisory lock on the folder itself, so
// that nothing lying in it has a say) from finishing the unfinished groups there to its own
// journal's removal; one that finds the lock held waits for it (see setLockWaitHook) for 60 s at
// most, and then writes nothing (WriteFault::Busy). On a file system without locks none waits.
// The journal names a file inside its folder relative to it (the file may lie in a sub-folder the
// user linked elsewhere), any other by its absolute path inside the installation. False with
// `error` when the group could not be written: then every file keeps its old bytes (unless a
// rename failed after the commit; the journal stays then, and the next start finishes the group).
// A file at `journal` that this writer cannot finish as its own group (no whole journal, one that
// names other files or temporaries, one larger than any journal...) is no live journal: it is set
// aside as "`journal`.damaged" (numbered from 2 on, never over an earlier one), said once on
// stderr, and the group is written. A group of its own that could not be finished now keeps the
// group from being written.
bool writeFileGroup(const std::filesystem::path& journal, const std::vector<GroupFile>& files,
                    std::string* error = nullptr, WriteFault* fault = nullptr);

// Runs `work` holding the lock the writers of `folder` take turns with (see writeFileGroup): a
// program that writes back a file it read earlier reads it again inside `work`, so that no other
// program's write comes between that reading and its own writing. writeFileGroup with its journal
// in `folder` inside `work` writes under the lock held. False with `error` when another program
// kept the lock too long (nothing run; `fault` Busy); else what `work` returns (`fault` None
// before `work` runs, which may pass it on to its writer).
bool withFolderLock(const std::filesystem::path& folder, const std::function<bool()>& work,
                    std::string* error = nullptr, WriteFault* fault = nullptr);

// Finishes or rolls back every group whose journal ("*.pending") lies in `folder` and removes
// the temporaries of writes that were cut off there, with the folder's lock held (it waits for a
// writer at work there). A journal is finished only when it is whole (no control character in
// any line), every file it names lies inside `folder` or the installation, named without "." or
// "..", and every temporary is one writeFileGroup makes beside its file; any other journal is
// left as it is, and one message for it (also written to stderr) is returned. So is one for a
// committed group that cannot be finished now (it stays for the next start) or ever (a folder in
// a file's place: its files are left as they are and the journal is renamed to "*.unfinished",
// so that it is said once), and for a file at a journal's name that is no journal at all (empty,
// another first line, a folder, a link that leads nowhere, larger than any journal...), which is
// left as it is too and only its head read. Each message goes to stderr once per run.
// `notices`, when given, gets each message with what it says, for a program that puts it into
// its user's words. With `damagedAside`, a file at a journal's name that is no whole journal
// (so no writer's live one) is set aside as writeFileGroup does: renamed to "NAME.damaged"
// (numbered from 2 on, never over an earlier one), so that it is said once.
struct GroupNotice {
  enum class Kind {
    Damaged,        // no whole journal at the name (no journal at all, or a damaged line)
    Refused,        // a whole journal that may not be finished
    NeverFinished,  // a committed group that can never be finished; `aside` holds the journal now
    NotNow,         // a committed group that cannot be finished now; tried again at the next start
    Busy,           // `journal` is the folder: another program kept writing there, nothing was finished
    Lost,           // a committed group some of whose new files were removed before they were in
                    // place: the others were put in place; `aside` holds the journal now
  };
  Kind kind = Kind::Damaged;
  std::filesystem::path journal;
  std::filesystem::path aside;  // empty when the journal stays where it was
  std::string reason;           // why a damaged one could not be set aside (the system's words)
  bool namesTaken = false;      // it could not, as every ".damaged" name is taken
  bool committed = false;       // a whole journal past its commit (some of its files may be new)
};
std::vector<std::string> finishFileGroups(const std::filesystem::path& folder,
                                          std::vector<GroupNotice>* notices = nullptr, bool damagedAside = false);

// Removes the temporaries that writes cut off by a crash left in `folder`, with the folder's lock
// held, so that no live writer's temporary goes; none when another program keeps the lock.
void removeStaleTemporaries(const std::filesystem::path& folder);

// While a writer waits for another program's lock on `folder`: called when the wait begins
// (`done` false, `waited` 0), every 50 ms or so while it lasts, and once when it ends (`done`
// true, the lock had or given up), on the waiting thread. A program with a window shows there
// that it waits for another Kestrix program and keeps the window alive. An empty hook (the
// default) waits silently.
struct LockWait {
  std::filesystem::path folder;
  std::chrono::milliseconds waited{0};
  bool done = false;
};
using LockWaitHook = std::function<void(const LockWait&)>;
void setLockWaitHook(LockWaitHook hook);

// Test hook: called before each step of the writers above; returning false makes that step fail
// as a full disk would (ENOSPC). Steps: "write" (a file's bytes), "sync" (a file), "rename",
// "sync folder", and "wait for lock" (another writer holds the folder's lock; false gives up).
// An empty hook (the default) lets every step run.
using WriteStepHook = std::function<bool(std::string_view step, const std::filesystem::path& file)>;
void setWriteStepHook(WriteStepHook hook);

}  // namespace kx::files
