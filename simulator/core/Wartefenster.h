#pragma once
// The small window the simulator shows while it waits for another Kestrix program's lock on a
// folder: at the start, before its main window exists, and at the end of the run, above the main
// window.
#include <string>

#include "AtomicWrite.h"

// Follows the wait `w` (the lock wait hook's calls): `text` (UTF-8), given at the wait's
// beginning, opens the window, with the text as its title and, in a kit font, its picture; each
// later call keeps it alive (events processed, picture shown again); the end closes it. Without
// video the wait is not shown.
void ZeigeWarten(const kx::files::LockWait& w, const std::string& text);
