#include "AtomicWrite.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fstream>
#include <chrono>
#include <iterator>
#include <mutex>
#include <thread>
#include <random>
#include <set>
#include <system_error>
#include <unistd.h>

#include "Paths.h"

namespace fs = std::filesystem;

namespace kx::files {

namespace {

WriteStepHook g_hook;
LockWaitHook g_waitHook;

// Runs the hook; false (with errno ENOSPC) when it stands for a failing disk.
bool step(std::string_view what, const fs::path& file) {
  if (g_hook && !g_hook(what, file)) {
    errno = ENOSPC;
    return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view bytes, const fs::path& file) {
  if (!step("write", file)) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Syncs and closes `fd`; closed also when the sync fails, errno from the first failure.
bool syncAndClose(int fd, const fs::path& file) {
  const bool synced = step("sync", file) && ::fsync(fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced) errno = syncErrno;
  return synced && closed;
}

bool renameStep(const fs::path& from, const fs::path& to) {
  return step("rename", to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// Makes a rename in `folder` durable.
bool syncFolder(const fs::path& folder) {
  if (!step("sync folder", folder)) return false;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The writers of one folder take turns: each holds an advisory lock on the folder itself (its
// own open handle of the folder) while it finishes journals, writes its group or its file and
// removes the temporaries of cut-off writes, so that none finishes, rolls back or removes what
// another process is writing. Nothing that lies in the folder takes part: whatever stands at any
// name there, the lock is the same. The system drops the lock of a process that dies. A thread
// that holds a folder's lock takes it again at once (a writer's own steps nest).
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) : folder_(folder.empty() ? fs::path(".") : folder) {
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    // No folder to lock (one this user cannot read, say) or no locks on its file system: no
    // writer can take turns there, so none waits.
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
      release();
      mayGoOn_ = true;
      return;
    }
    id_ = {st.st_dev, st.st_ino};
    if (std::find(held().begin(), held().end(), id_) != held().end()) {
      release();
      mayGoOn_ = true;
      return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held().push_back(id_);
      mayGoOn_ = true;
      return;
    }
    if (errno != EWOULDBLOCK) {
      release();
      mayGoOn_ = true;
      return;
    }
    // Another writer is at work: wait for it, for a while (a stopped one never lets go).
    if (!step("wait for lock", folder_)) {
      release();
      errno = EWOULDBLOCK;
      return;
    }
    const auto start = std::chrono::steady_clock::now(), end = start + kLongestWait;
    auto told = start;
    bool begun = false;
    const auto tell = [&](bool done) {
      if (!g_waitHook) return;
      const auto now = std::chrono::steady_clock::now();
      told = now;
      // The first call is the wait's beginning (0), however far a loaded machine's clock moved.
      const auto waited = begun ? std::chrono::duration_cast<std::chrono::milliseconds>(now - start)
                                : std::chrono::milliseconds(0);
      begun = true;
      g_waitHook({folder_, waited, done});
    };
    tell(false);
    while (!mayGoOn_ && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      mayGoOn_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
      if (!mayGoOn_ && std::chrono::steady_clock::now() - told >= std::chrono::milliseconds(50)) tell(false);
    }
    tell(true);
    if (mayGoOn_) {
      held().push_back(id_);
    } else {
      release();
      errno = EWOULDBLOCK;
    }
  }
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // False when another writer kept the lock too long (errno EWOULDBLOCK).
  bool mayGoOn() const { return mayGoOn_; }
  const fs::path& folder() const { return folder_; }

  // How long a writer waits for another's lock.
  static constexpr std::chrono::seconds kLongestWait{60};

 private:
  using Id = std::pair<dev_t, ino_t>;
  // The folders whose lock this thread holds.
  static std::vector<Id>& held() {
    thread_local std::vector<Id> folders;
    return folders;
  }
  void release() {
    if (fd_ < 0) return;
    const int saved = errno;
    if (const auto it = std::find(held().begin(), held().end(), id_); it != held().end() && locked()) held().erase(it);
    ::close(fd_);
    fd_ = -1;
    errno = saved;
  }
  bool locked() const { return mayGoOn_ && fd_ >= 0; }

  fs::path folder_;
  int fd_ = -1;
  Id id_{};
  bool mayGoOn_ = false;
};

// What a writer says when another kept the folder's lock past the wait.
std::string busyText() {
  return "another Kestrix program kept writing in this folder for " +
         std::to_string(FolderLock::kLongestWait.count()) + " s";
}

// A name writeFileAtomic gives its temporary: the file's name, ".tmp" and six letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& file) {
  constexpr size_t kTail = 4 + 6;
  if (name.size() != file.size() + kTail || name.compare(0, file.size(), file) != 0) return false;
  if (name.compare(file.size(), 4, ".tmp") != 0) return false;
  for (size_t i = file.size() + 4; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) return false;
  }
  return true;
}

// Removes the temporaries of cut-off writes of `file` (all files in its folder when `file` has
// no name), with the folder's lock held: a live writer's temporary is never one of them. None
// when another program keeps the lock.
void removeStaleTemporaries(const fs::path& folder, const std::string& file) {
  const FolderLock lock(folder);
  if (!lock.mayGoOn()) return;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (file.empty()) {
      if (name.size() > 10 && isTemporaryOf(name, name.substr(0, name.size() - 10))) fs::remove(it->path(), ec);
    } else if (isTemporaryOf(name, file)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

constexpr std::string_view kJournalHead = "kestrix file group\n";

struct Journal {
  bool committed = false;
  std::vector<std::pair<fs::path, fs::path>> files;  // temporary, file
};

// The temporary writeFileGroup gives `file`: beside it, its name, ".new" and six letters or digits.
bool isGroupTemporaryOf(const fs::path& tmp, const fs::path& file) {
  if (tmp.parent_path() != file.parent_path()) return false;
  const std::string name = tmp.filename().string(), stem = file.filename().string() + ".new";
  if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// `path` relative to `base` when it lies inside it (both made absolute and normal), else empty.
fs::path relativeInside(const fs::path& path, const fs::path& base) {
  std::error_code ec;
  const fs::path p = fs::absolute(path, ec).lexically_normal(), b = fs::absolute(base, ec).lexically_normal();
  const fs::path rel = p.lexically_relative(b);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return {};
  return rel;
}

// A journal names a file relative to its own folder when the file lies inside it, else by its
// absolute path (inside the installation).
fs::path journalName(const fs::path& path, const fs::path& folder) {
  const fs::path rel = relativeInside(path, folder);
  return rel.empty() ? fs::absolute(path).lexically_normal() : rel;
}

std::string journalText(const Journal& j, const fs::path& folder) {
  std::string t(kJournalHead);
  t += j.committed ? "committed\n" : "prepared\n";
  for (const auto& [tmp, file] : j.files)
    t += journalName(tmp, folder).string() + "\t" + journalName(file, folder).string() + "\n";
  return t;
}

// Whether a journal may name `name`: no control character. A NUL would end the name the system
// calls see before the one the checks saw; a tab or line break would split the journal's line.
bool nameable(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// Reads a journal's text into `j`. False when the text is no journal of ours (another first line);
// else `why` is empty when the journal is whole and says which line is wrong when it is not.
bool parseJournal(const std::string& t, Journal& j, std::string& why) {
  if (t.compare(0, kJournalHead.size(), kJournalHead) != 0) return false;
  size_t pos = kJournalHead.size();
  int number = 1;
  const auto line = [&](std::string& out) {
    ++number;
    const size_t end = t.find('\n', pos);
    if (end == std::string::npos) return false;
    out = t.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  const auto wrong = [&](const std::string& what) {
    why = "line " + std::to_string(number) + " " + what;
    return true;
  };
  std::string state;
  if (!line(state)) return wrong("is cut off");
  if (state != "committed" && state != "prepared") return wrong("is neither \"committed\" nor \"prepared\"");
  j.committed = state == "committed";
  std::string entry;
  while (pos < t.size()) {
    if (!line(entry)) return wrong("is cut off");
    const size_t tab = entry.find('\t');
    if (tab == std::string::npos) return wrong("names no temporary and file");
    const std::string tmp = entry.substr(0, tab), file = entry.substr(tab + 1);
    if (!nameable(tmp) || !nameable(file)) return wrong("holds a control character");
    j.files.emplace_back(tmp, file);
  }
  return true;
}

// Says `what` of `file`: into `said` (when given) and on stderr, there once per run for each text.
void say(std::vector<std::string>* said, const fs::path& file, const std::string& what) {
  const std::string text = file.string() + ": " + what;
  static std::mutex mutex;
  static std::set<std::string> spoken;
  bool first = false;
  {
    const std::lock_guard lock(mutex);
    first = spoken.insert(text).second;
  }
  if (first) std::fprintf(stderr, "kestrix: %s\n", text.c_str());
  if (said) said->push_back(text);
}

// No writer's journal comes near this size: a larger file is no journal and is not read whole.
constexpr size_t kMostJournalBytes = 1 << 20;

// Reads at most `most` bytes from the start of the plain file `p`.
bool readHead(const fs::path& p, std::string& bytes, size_t most) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[16384];
  bool ok = true;
  while (bytes.size() < most) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// What lies at a journal's name.
struct Found {
  bool present = false;  // anything, also a link that leads nowhere
  bool ours = false;     // a text that begins with a journal's first line
  std::string why;       // empty for a whole journal (read into the Journal), else what is wrong
  dev_t device = 0;      // of the name itself (a link, not what it leads to)
  ino_t inode = 0;
};

// Looks at the file at the journal's name `p`; a whole journal is read into `j`.
Found inspect(const fs::path& p, Journal& j) {
  Found f;
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return f;
  f.present = true;
  f.device = st.st_dev;
  f.inode = st.st_ino;
  if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) {
    f.why = "it is a link that leads nowhere";
  } else if (S_ISDIR(st.st_mode)) {
    f.why = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    f.why = "it is no plain file";
  } else if (std::string text; !readHead(p, text, kMostJournalBytes + 1)) {
    f.why = "it cannot be read";
  } else if (text.size() > kMostJournalBytes) {
    f.why = "it is larger than any journal (" + std::to_string(st.st_size) + " bytes)";
  } else if (text.empty()) {
    f.why = "it is empty";
  } else if (!parseJournal(text, j, f.why)) {
    f.why = kJournalHead.starts_with(text) ? "line 1 is cut off" : "line 1 is not \"kestrix file group\"";
  } else {
    f.ours = true;
  }
  return f;
}

// Renames `from` to `to` unless something lies at `to`.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without that rename.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// Renames the damaged file `f` at the journal's name `journal` to the journal's name with
// ".damaged" (and a number from 2 on when that is taken), never over another file. Should a
// writer's journal have taken the name meanwhile, it is put back. The new name, or empty (errno
// set, EEXIST when every name is taken) when that failed.
constexpr int kDamagedNames = 9999;
fs::path setAsideDamaged(const fs::path& journal, const Found& f) {
  for (int n = 1; n <= kDamagedNames; ++n) {
    const fs::path aside = journal.string() + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
    if (renameNoReplace(journal, aside) != 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    struct stat st {};
    if (::lstat(aside.c_str(), &st) != 0 || st.st_dev != f.device || st.st_ino != f.inode) {
      renameNoReplace(aside, journal);
      errno = EBUSY;
      return {};
    }
    syncFolder(journal.parent_path());
    return aside;
  }
  errno = EEXIST;
  return {};
}

// Why setAsideDamaged failed, from its errno.
std::string asideFailure(const fs::path& journal) {
  if (errno != EEXIST) return std::strerror(errno);
  return "every name from " + journal.filename().string() + ".damaged to " + journal.filename().string() +
         ".damaged" + std::to_string(kDamagedNames) + " is taken";
}

// Whether `path` (as a journal in `folder` names it) may be touched: no "." or ".." in it, and
// named relative to `folder` (what the folder reaches, also through a folder in it that the user
// linked elsewhere: a writer writes there), or inside `folder` or the installation, with links
// followed unless `ours` (a file the writer itself writes). Relative names are made absolute.
bool mayTouch(fs::path& path, const fs::path& folder, bool ours = false) {
  if (path.empty() || !path.has_filename()) return false;
  for (const fs::path& part : path.relative_path()) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  if (path.is_relative()) {
    path = folder / path;
    return true;
  }
  std::error_code ec;
  const fs::path where = ours ? fs::absolute(path.parent_path(), ec) : fs::weakly_canonical(path.parent_path(), ec);
  if (ec) return false;
  for (const fs::path& base : {folder, installationRoot()}) {
    if (base.empty()) continue;
    const fs::path b = ours ? fs::absolute(base, ec) : fs::weakly_canonical(base, ec);
    if (ec) continue;
    if (where == b || !relativeInside(where, b).empty()) return true;
  }
  return false;
}

// Why the journal's group may not be finished, or empty when it may: every file inside the
// journal's folder or the installation, every temporary the writer's own beside its file and a
// plain file (no link, no folder). Files named as in `ours` are the finishing writer's own.
std::string refusal(Journal& j, const fs::path& folder, const std::set<fs::path>& ours = {}) {
  for (auto& [tmp, file] : j.files) {
    const std::string named = file.string();
    const bool own = ours.count(file) != 0;
    if (!mayTouch(file, folder, own)) return "it names " + named + ", which lies outside " + folder.string();
    const std::string namedTmp = tmp.string();
    if (!mayTouch(tmp, folder, own) || !isGroupTemporaryOf(tmp, file))
      return "it names " + namedTmp + ", which is no temporary of " + named;
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return "its temporary " + namedTmp + " is no plain file";
      // A writer's temporary is its own: none put there by another user (in a folder all may write).
      if (st.st_uid != ::geteuid()) return "its temporary " + namedTmp + " belongs to another user";
    }
  }
  return {};
}

// Why a committed group can never be finished, or empty when it can: no rename puts a temporary
// over a folder in its file's place.
std::string unfinishable(const Journal& j) {
  for (const auto& [tmp, file] : j.files) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(tmp, ec))) continue;
    if (fs::is_directory(fs::symlink_status(file, ec))) return file.string() + " is a folder";
  }
  return {};
}

// Renames the journal `journalPath` so that it is no longer finished at each start: its name with
// ".unfinished" (and a number when that is taken) in place of ".pending". Empty when that failed.
fs::path setAside(const fs::path& journalPath) {
  const std::string stem = (journalPath.parent_path() / journalPath.stem()).string() + ".unfinished";
  for (int n = 1; n < 100; ++n) {
    const fs::path aside = n == 1 ? fs::path(stem) : fs::path(stem + std::to_string(n));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(aside, ec))) continue;
    if (::rename(journalPath.c_str(), aside.c_str()) != 0) return {};
    syncFolder(journalPath.parent_path());
    return aside;
  }
  return {};
}

// Rolls the group of `journalPath` forward (committed) or back (prepared) and removes the journal.
// False when a rename of a committed group failed, `why` (when given) says which: the journal
// stays for the next start. With `lost` (the writer's own committed group, every temporary there
// when it began) a temporary gone is no file put in place: it is added to `lost`, the others are
// put in place and the journal stays for the caller.
bool finishGroup(const fs::path& journalPath, const Journal& j, std::string* why = nullptr,
                 std::vector<fs::path>* lost = nullptr) {
  std::error_code ec;
  bool ok = true;
  for (const auto& [tmp, file] : j.files) {
    if (!fs::exists(fs::symlink_status(tmp, ec))) {
      if (lost && j.committed) lost->push_back(file);
      continue;
    }
    if (j.committed) {
      if (!renameStep(tmp, file) || !syncFolder(file.parent_path())) {
        if (lost && errno == ENOENT && !fs::exists(fs::symlink_status(tmp, ec))) {
          lost->push_back(file);
          continue;
        }
        if (ok && why) *why = file.string() + ": " + std::strerror(errno);
        ok = false;
      }
    } else {
      fs::remove(tmp, ec);
    }
  }
  if (!ok) return false;
  if (lost && !lost->empty()) return true;
  fs::remove(journalPath, ec);
  syncFolder(journalPath.parent_path());
  return true;
}

// Whether `file` was put in place after the journal (whose status is `journal`) was committed: a
// rename sets the file's change time, never before the committed journal was written.
bool replacedSinceCommit(const fs::path& file, const struct stat& journal) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return false;
  return st.st_ctim.tv_sec > journal.st_mtim.tv_sec ||
         (st.st_ctim.tv_sec == journal.st_mtim.tv_sec && st.st_ctim.tv_nsec >= journal.st_mtim.tv_nsec);
}

// The files of the committed group `j` whose new bytes are gone (removed by someone else after
// the commit): no temporary, and the file not put in place since the journal was committed.
std::vector<fs::path> lostFiles(const fs::path& journalPath, const Journal& j) {
  std::vector<fs::path> lost;
  struct stat js {};
  if (!j.committed || ::stat(journalPath.c_str(), &js) != 0) return lost;
  for (const auto& [tmp, file] : j.files) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(tmp, ec)) && !replacedSinceCommit(file, js)) lost.push_back(file);
  }
  return lost;
}

// What is said of a committed group some of whose new files were removed before they were in
// place, its other files put in place and its journal set aside as `aside` (empty: it stays).
std::string lostText(const std::vector<fs::path>& lost, const fs::path& aside) {
  std::string names;
  for (const fs::path& f : lost) names += (names.empty() ? "" : ", ") + f.string();
  return "the new bytes of " + names + " were removed before they were in place: " +
         (lost.size() == 1 ? "it keeps its" : "they keep their") +
         " old bytes beside the other files of the write, which are new; " +
         (aside.empty() ? std::string("the journal stays") : "the journal is kept as " + aside.string());
}
// Finishes the groups of the journals in `folder`, as finishFileGroups says, with the folder's
// lock held. The journal `own` (when given) is the calling writer's, whose files `ours` names as
// a journal does: one it cannot finish as its own group is set aside as "`own`.damaged", said
// once, so that it never keeps the writer from writing; with `damagedAside` every file at a
// journal's name that is no whole journal is set aside so. False when a group of `own` that may be
// finished could not be (the journal stays); `ownFault` (when given) says why.
bool finishLocked(const fs::path& folder, std::vector<std::string>* said, std::vector<GroupNotice>* notices,
                  const fs::path& own = {}, const std::set<fs::path>& ours = {}, bool damagedAside = false,
                  std::string* ownFault = nullptr, bool* namesTaken = nullptr) {
  const auto notice = [&](GroupNotice::Kind kind, const fs::path& journal, const std::string& what,
                          const fs::path& aside = {}) {
    say(said, journal, what);
    if (notices) notices->push_back({kind, journal, aside, {}});
  };
  std::error_code ec;
  std::vector<fs::path> journals;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".pending") journals.push_back(it->path());
  }
  bool ownFinished = true;
  for (const fs::path& p : journals) {
    const bool isOwn = !own.empty() && p.filename() == own.filename();
    Journal j;
    const Found found = inspect(p, j);
    if (!found.present) continue;
    std::string why = found.ours ? found.why : std::string();
    if (found.ours && why.empty()) why = refusal(j, folder.empty() ? fs::path(".") : folder, isOwn ? ours : std::set<fs::path>{});
    if (isOwn && (!found.ours || !why.empty())) {
      const std::string what = found.ours && found.why.empty() ? "file-group journal that cannot be finished ("
                                                                : "no whole file-group journal (";
      const std::string reason = found.ours ? why : found.why;
      const fs::path aside = setAsideDamaged(p, found);
      if (aside.empty()) {
        if (errno == ENOENT) continue;  // gone meanwhile: the name is free
        if (namesTaken) *namesTaken = errno == EEXIST;
        const std::string fault = what + reason + ") and cannot be set aside: " + asideFailure(p);
        say(said, p, fault);
        if (ownFault) *ownFault = fault;
        ownFinished = false;
        continue;
      }
      say(said, p, what + reason + "), set aside as " + aside.string());
      continue;
    }
    const std::string damaged = !found.ours ? "no whole file-group journal, left as it is: " + found.why
                                : !found.why.empty() ? "unfinished file group not finished and left as it is: " + found.why
                                                     : std::string();
    if (damagedAside && !damaged.empty()) {
      GroupNotice n{GroupNotice::Kind::Damaged, p, setAsideDamaged(p, found), {}};
      if (n.aside.empty() && errno == ENOENT) continue;  // gone meanwhile: nothing left to say
      say(said, p, damaged);
      if (n.aside.empty()) {
        n.namesTaken = errno == EEXIST;
        n.reason = asideFailure(p);
      } else {
        say(said, p, "set aside as " + n.aside.string());
      }
      if (notices) notices->push_back(n);
      continue;
    }
    if (!found.ours) {
      notice(GroupNotice::Kind::Damaged, p, damaged);
      continue;
    }
    if (!why.empty()) {
      notice(found.why.empty() ? GroupNotice::Kind::Refused : GroupNotice::Kind::Damaged, p,
             "unfinished file group not finished and left as it is: " + why);
      if (notices && found.why.empty()) notices->back().committed = j.committed;
      continue;
    }
    if (j.committed) {
      if (const std::vector<fs::path> lost = lostFiles(p, j); !lost.empty()) {
        // Nothing makes the group whole again: the rest is put in place, and the journal kept so
        // that it is said once.
        std::vector<fs::path> gone;
        if (!finishGroup(p, j, &why, &gone)) {
          notice(GroupNotice::Kind::NotNow, p, "unfinished file group not finished now: " + why + "; tried again at the next start");
          if (isOwn) ownFinished = false;
          continue;
        }
        const fs::path aside = setAside(p);
        notice(GroupNotice::Kind::Lost, p, "unfinished file group finished in part: " + lostText(lost, aside), aside);
        if (aside.empty() && isOwn) ownFinished = false;
        continue;
      }
      if (const std::string never = unfinishable(j); !never.empty()) {
        // Said once: the journal is set aside, its files are left as they are.
        const fs::path aside = setAside(p);
        notice(GroupNotice::Kind::NeverFinished, p,
               "unfinished file group that can never be finished (" + never + "), its files left as they are; " +
                   (aside.empty() ? std::string("the journal stays") : "the journal is kept as " + aside.string()),
               aside);
        if (aside.empty() && isOwn) ownFinished = false;
        continue;
      }
    }
    if (!finishGroup(p, j, &why)) {
      notice(GroupNotice::Kind::NotNow, p, "unfinished file group not finished now: " + why + "; tried again at the next start");
      if (isOwn) ownFinished = false;
      if (isOwn && ownFault) *ownFault = "an earlier write of these files could not be finished: " + why;
    }
  }
  removeStaleTemporaries(folder, "");
  return ownFinished;
}

}  // namespace

void setWriteStepHook(WriteStepHook hook) { g_hook = std::move(hook); }

void setLockWaitHook(LockWaitHook hook) { g_waitHook = std::move(hook); }

void removeStaleTemporaries(const fs::path& folder) { removeStaleTemporaries(folder, ""); }

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string* error, WriteFault* fault) {
  auto fail = [&](const std::string& what) {
    if (error) *error = path.string() + ": " + what + ": " + std::strerror(errno);
    if (fault) *fault = WriteFault::Other;
    return false;
  };
  if (fault) *fault = WriteFault::None;
  // A start that removes the temporaries of cut-off writes waits until this one is in place.
  const FolderLock lock(path.parent_path());
  if (!lock.mayGoOn()) {
    if (error) *error = lock.folder().string() + ": " + busyText() + "; " + path.filename().string() + " not written";
    if (fault) *fault = WriteFault::Busy;
    return false;
  }
  std::string tmp = path.string() + ".tmpXXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return fail("cannot create a temporary file");
  const auto undo = [&](const std::string& what) {
    const int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail(what);
  };
  if (!writeAll(fd, bytes, path)) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return undo("cannot write");
  }
  if (!syncAndClose(fd, path)) return undo("cannot write");
  ::chmod(tmp.c_str(), 0644);
  if (!renameStep(tmp, path)) return undo("cannot replace the file");
  // The file is in place; a failing folder sync only weakens its durability.
  syncFolder(path.parent_path());
  return true;
}

bool readFile(const fs::path& path, std::string& bytes) {
  // A folder opens as a stream, and reading it then throws from the stream buffer.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

std::vector<std::string> finishFileGroups(const fs::path& folder, std::vector<GroupNotice>* notices,
                                          bool damagedAside) {
  std::vector<std::string> said;
  std::error_code ec;
  if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, ec)) return said;
  const FolderLock lock(folder);
  if (!lock.mayGoOn()) {
    say(&said, folder, "file groups not finished: " + busyText());
    if (notices) notices->push_back({GroupNotice::Kind::Busy, folder, {}, {}});
    return said;
  }
  finishLocked(folder, &said, notices, {}, {}, damagedAside);
  return said;
}

bool withFolderLock(const fs::path& folder, const std::function<bool()>& work, std::string* error,
                    WriteFault* fault) {
  const FolderLock lock(folder);
  if (!lock.mayGoOn()) {
    if (error) *error = lock.folder().string() + ": " + busyText();
    if (fault) *fault = WriteFault::Busy;
    return false;
  }
  if (fault) *fault = WriteFault::None;
  return work();
}

bool writeFileGroup(const fs::path& journal, const std::vector<GroupFile>& files, std::string* error,
                    WriteFault* fault) {
  const auto fail = [&](const fs::path& file, const std::string& what) {
    if (error) *error = file.string() + ": " + what + ": " + std::strerror(errno);
    if (fault) *fault = WriteFault::Other;
    return false;
  };
  if (fault) *fault = WriteFault::None;
  const fs::path folder = journal.parent_path();
  // The names the journal gives this group's files; each must be one a journal may name.
  std::set<fs::path> ours;
  for (const GroupFile& f : files) {
    fs::path named = journalName(f.path, folder);
    ours.insert(named);
    if (!nameable(f.path.string()) || !nameable(named.string()) || !mayTouch(named, folder, true)) {
      errno = EINVAL;
      return fail(f.path, "cannot be named in a journal");
    }
  }
  const FolderLock lock(folder);
  if (!lock.mayGoOn()) {
    if (error) *error = lock.folder().string() + ": " + busyText() + "; nothing was written";
    if (fault) *fault = WriteFault::Busy;
    return false;
  }
  // A file at the journal's name that this writer cannot finish as its own group is no live
  // journal (no other writer holds the lock): it is kept beside it and the files are written.
  std::string ownFault;
  bool namesTaken = false;
  if (!finishLocked(folder, nullptr, nullptr, journal, ours, false, &ownFault, &namesTaken)) {
    if (error) *error = journal.string() + ": " + (ownFault.empty() ? "an earlier write of these files could not be finished" : ownFault);
    if (fault) *fault = namesTaken ? WriteFault::NamesTaken : WriteFault::Other;
    return false;
  }
  std::error_code ec;
  if (fs::exists(fs::symlink_status(journal, ec))) {
    errno = EBUSY;
    return fail(journal, "an earlier write of these files could not be finished");
  }
  for (const GroupFile& f : files) {
    // A folder in a file's place could not be replaced once the others are.
    if (fs::exists(f.path, ec) && !fs::is_regular_file(f.path, ec)) {
      errno = EISDIR;
      return fail(f.path, "is no file");
    }
    removeStaleTemporaries(f.path.parent_path(), f.path.filename().string());
  }

  Journal j;
  std::random_device zufall;
  static constexpr char kZeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (const GroupFile& f : files) {
    std::string tmp = f.path.string() + ".new";
    for (int i = 0; i < 6; ++i) tmp += kZeichen[zufall() % (sizeof kZeichen - 1)];
    j.files.emplace_back(tmp, f.path);
  }
  std::string grund;
  if (!writeFileAtomic(journal, journalText(j, journal.parent_path()), &grund, fault)) {
    if (error) *error = grund;
    return false;
  }
  // From here on a failure rolls the group back.
  const auto rollBack = [&](const fs::path& file, const std::string& what) {
    const int saved = errno;
    finishGroup(journal, j);
    errno = saved;
    return fail(file, what);
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path& tmp = j.files[i].first;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return rollBack(files[i].path, "cannot create a temporary file");
    if (!writeAll(fd, files[i].bytes, files[i].path)) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      return rollBack(files[i].path, "cannot write");
    }
    if (!syncAndClose(fd, files[i].path)) return rollBack(files[i].path, "cannot write");
  }
  for (const auto& [tmp, file] : j.files) {
    if (!syncFolder(file.parent_path())) return rollBack(file, "cannot write");
  }
  j.committed = true;
  if (!writeFileAtomic(journal, journalText(j, journal.parent_path()), &grund, fault)) {
    j.committed = false;
    finishGroup(journal, j);
    if (error) *error = grund;
    return false;
  }
  // Temporaries gone now (removed by hand, say) would leave their files old beside new ones: the
  // group is rolled back, its journal marked as prepared again first.
  for (const auto& [tmp, file] : j.files) {
    if (!fs::exists(fs::symlink_status(tmp, ec))) {
      j.committed = false;
      if (writeFileAtomic(journal, journalText(j, journal.parent_path()))) finishGroup(journal, j);
      errno = ENOENT;
      return fail(file, "its new bytes were removed before they were in place");
    }
  }
  std::vector<fs::path> lost;
  if (!finishGroup(journal, j, nullptr, &lost)) return fail(journal, "cannot replace the files; finished at the next start");
  if (!lost.empty()) {
    // Gone while the others were put in place: the write is not whole, and is said so.
    const fs::path aside = setAside(journal);
    if (error) *error = lost.front().string() + ": " + lostText(lost, aside);
    if (fault) *fault = WriteFault::Other;
    return false;
  }
  return true;
}

}  // namespace kx::files
