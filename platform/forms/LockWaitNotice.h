#pragma once
// What a form program says while it waits for another Kestrix program's lock on a folder, and why
// a write gave up: a notice kept on screen during the wait, and the reasons in the user's language
// (1 German, 2 English, 3 French; German for any other value).
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "AtomicWrite.h"

namespace kx::forms {

// The notice while the program waits for another Kestrix program's lock.
QString lockWaitText(int language);
// Nothing was written: another Kestrix program kept writing in `folder` past the wait.
QString lockBusyText(int language, const std::filesystem::path& folder);
// Nothing was written: the file at the journal's name `journal` is no journal and cannot be set
// aside, every ".damaged" name beside it being taken.
QString namesTakenText(int language, const std::filesystem::path& journal);

// Why a write in `folder` (with its journal `journal`, for a group) wrote nothing, for the
// program's message: the folder another program kept (Busy), the ".damaged" names taken
// (NamesTaken), else `error` as the writer gave it.
QString writeFaultText(int language, kx::files::WriteFault fault, const std::filesystem::path& folder,
                       const std::string& error, const std::filesystem::path& journal = {});

// From now on every wait of this program for another program's lock shows the notice (object
// name "LockWaitNotice", its text in the label "Text") over the message parent or the active
// window, in `language()` as the wait begins, keeps the windows drawn without taking the user's
// input while it lasts and hides the notice at its end.
void installLockWaitNotice(std::function<int()> language);
// Waits silently again and deletes the notice.
void removeLockWaitNotice();

}  // namespace kx::forms
