#pragma once
// The demo glider's cockpit for the tests that draw it, and what comparing its pictures needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "Buffer.h"

namespace kx::test {

// Writes the demo glider below `root` (with `mitSchrift` also the font sheet, which
// Datenpfade.Fontbild then names), resets the shared state, the aircraft data, the cockpit and its
// instruments and then each unit of `weitere`, points the data paths at `root`, reads the aircraft
// data and the cockpit file for a `breite` x `hoehe` picture (the view rectangle `Sichtfenster`) and allocates the page buffer and the
// instrument sheet's buffer.
::testing::AssertionResult LadeDemoCockpit(const std::filesystem::path& root, int breite, int hoehe, bool mitSchrift,
                                           std::initializer_list<void (*)()> weitere = {});

// The demo panel's face: a dark blue-grey that darkens downwards from (62, 66, 72) to (37, 41, 47).
bool Panelflaeche(kx::kit::Pixel p);
// The share of the panel's face in the middle two fifths of the columns from row `ab` down, where a
// cockpit view shows the panel between its dials.
double Panelflaechenanteil(const kx::kit::Buffer& b, int ab);

// Mean difference of two equally large pictures per colour channel (0..255).
double mittlererUnterschied(const kx::kit::Buffer& a, const kx::kit::Buffer& b);

// Writes `b` as BMP into the folder the environment variable `ordnerVariable` names, if it is set.
void speichereBild(const char* ordnerVariable, const kx::kit::Buffer& b, const char* name);

}  // namespace kx::test
