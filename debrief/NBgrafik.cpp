/*
 * Holds the debriefing's shared graphics state: the screen buffer handle, the loaded fonts by
 * name, and the replaceable display and wait functions. InitialisiereGrafikNB must run before
 * anything selects Bildschirmpuffer, and LoadFonts must run before WaehleSchrift can succeed;
 * GibGrafikFrei releases all of it and sets the handle back to -1. The printing notice draws into
 * the screen buffer, shows it and waits. SaveScreenshot writes either that buffer or the caller's
 * selected one to a PCX file named after the flight number.
 */
#include "NBgrafik.h"

#include <chrono>
#include <iostream>
#include <map>
#include <system_error>
#include <thread>

#include "Buffer.h"
#include "DiskSpace.h"
#include "Draw.h"
#include "Fonts.h"
#include "LockWaitNotice.h"
#include "NBAllgemeines.h"
#include "NBSoundU.h"
#include "NBZeichnen.h"
#include "NBVariablen.h"
#include "NBstrings.h"
#include "NumberFormat.h"
#include "Pictures.h"

namespace nb {
namespace fs = std::filesystem;

int Bildschirmpuffer = -1;

namespace {

// These are function-local statics, so the map and both hooks exist on first use; the transparent
// comparator lets a string_view be looked up without building a string.
std::map<std::string, int, std::less<>>& schriften() {
  static std::map<std::string, int, std::less<>> s;
  return s;
}

Anzeige& anzeige() {
  static Anzeige a;
  return a;
}
Warten& warten() {
  static Warten w;
  return w;
}

constexpr const char* kSchriftnamen[] = {"smf14",  "arial8", "arial10", "arial12", "ocra10",
                                         "ocra14", "ocra16", "ocra20",  "ocra11f", "ocra16f"};

// Kind 6 and any unlisted kind have no suffix, so SaveScreenshot returns an unwritten result with
// an empty file name.
const char* Endung(int art) {
  switch (art) {
    case 1: return "_Doku1.PCX";
    case 2: return "_Doku2.PCX";
    case 3: return "_result.PCX";
    case 4: return "_Baro.PCX";
    case 5: return "_Highscore.PCX";
    case 7: return "_track.PCX";
    default: return nullptr;
  }
}

// Free bytes below which a screenshot is skipped.
constexpr uint64_t kMindestFrei = 1000000;

}  // namespace

void InitialisiereGrafikNB(int /*farbtiefe*/) {
  // Allocates only on the first call; later calls just select the existing buffer again.
  if (Bildschirmpuffer < 0) Bildschirmpuffer = kx::kit::allocateBuffer(kBildBreite, kBildHoehe);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void LoadFonts() {
  for (const char* name : kSchriftnamen) {
    std::string fehler;
    const int handle = kx::kit::loadFont(std::string(name) + ".fgf", &fehler);
    // A failed font stays out of the map, so WaehleSchrift and SchriftNachName later treat it as
    // not loaded.
    if (handle < 0) {
      std::cerr << "Nachbesprechung: font " << name << ": " << fehler << '\n';
      continue;
    }
    schriften()[name] = handle;
  }
}

bool WaehleSchrift(std::string_view name) {
  const auto it = schriften().find(name);
  // Records the name even when the font is missing, so the record shows the font that was asked
  // for.
  MerkeSchrift(name);
  return it != schriften().end() && kx::kit::selectFont(it->second);
}

const kx::kit::Font* SchriftNachName(std::string_view name) {
  const auto it = schriften().find(name);
  return it == schriften().end() ? nullptr : kx::kit::fontByHandle(it->second);
}

void GibGrafikFrei() {
  kx::kit::freeAllBuffers();
  kx::kit::freeAllFonts();
  schriften().clear();
  // Reset so that a later InitialisiereGrafikNB allocates a fresh buffer.
  Bildschirmpuffer = -1;
}

void SortByKey(int n, int richtung, double* schluessel, int16_t* nummern) {
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      // In descending order a pair is swapped unless the earlier key is at least the later one.
      // For example, keys 3, 5, 4 with n = 2 take two swaps and end as 5, 4, 3.
      const bool tauschen = richtung <= 0 ? !(schluessel[i] >= schluessel[j]) : schluessel[i] > schluessel[j];
      if (tauschen) {
        std::swap(schluessel[i], schluessel[j]);
        std::swap(nummern[i], nummern[j]);
      }
    }
  }
}

void SetzeAnzeige(Anzeige a) { anzeige() = std::move(a); }
void SetzeWarten(Warten w) { warten() = std::move(w); }

void Warte(int millisekunden) {
  if (warten()) {
    warten()(millisekunden);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
  }
}

void ZeigeBildschirm() {
  if (anzeige()) anzeige()();
}

void ZeichneDruckhinweis() {
  kx::kit::selectBuffer(Bildschirmpuffer);
  ZeichneRechteck(200, 250, 600, 340, 255, 255, 255);
  ZeichneRahmen(200, 250, 600, 340, 1, 1, 0, 0, 0);
  // If ocra20 was not loaded, only the white box and its frame appear.
  if (WaehleSchrift("ocra20")) {
    ZeichneText(400, 280, 0, 255, 0, 0, Meldungstexte[132]);
    ZeichneText(400, 320, 0, 255, 0, 0, Meldungstexte[133]);
  }
  ZeigeBildschirm();
  Warte(3000);
}

void ShowPrintingNotice(int seitenpuffer) {
  kx::kit::selectBuffer(Bildschirmpuffer);
  kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!schirm) return;
  ZeichneDruckhinweis();
  // If the page buffer is missing, the notice stays on screen, and the second ZeigeBildschirm
  // shows it unchanged.
  if (const kx::kit::Buffer* seite = kx::kit::bufferByHandle(seitenpuffer)) {
    kx::kit::copyRect(*seite, {0, kBildBreite - 1, 0, kBildHoehe - 1}, *schirm, 0, kBildHoehe - 1);
  }
  ZeigeBildschirm();
}

Screenshot SaveScreenshot(int art, int breite, int hoehe) {
  Screenshot s;
  const char* endung = Endung(art);
  if (!endung) return s;
  const std::string nummer = kx::files::formatInt(static_cast<int>(Flugnummer), 5);
  // The name is built before any check, so even a failed attempt can report the intended path.
  s.Dateiname = (Pfade.Screenshotordner / (nummer + endung)).string();

  std::error_code ec;
  fs::create_directories(Pfade.Screenshotordner, ec);
  if (ec) return s;
  const auto frei = kx::system::diskSpace().freeBytes(Pfade.Screenshotordner);
  // The shot is also skipped when the free space is unknown or exactly 1,000,000 bytes.
  if (!frei || *frei <= kMindestFrei) return s;

  kx::kit::Rect bereich{0, breite - 1, 0, hoehe - 1};
  // The barograph and high-score kinds always take the full screen buffer, whatever breite and
  // hoehe say.
  if (art == 4 || art == 5) {
    kx::kit::selectBuffer(Bildschirmpuffer);
    bereich = {0, kBildBreite - 1, 0, kBildHoehe - 1};
  }
  const kx::kit::Buffer& quelle = kx::kit::activeBuffer();
  if (quelle.empty()) return s;
  const kx::kit::PictureStatus status = kx::kit::writePcx(s.Dateiname, quelle, bereich);
  s.Geschrieben = status == kx::kit::PictureStatus::Ok;
  // Any other failing status leaves both flags false.
  s.Gesperrt = status == kx::kit::PictureStatus::FolderBusy;
  return s;
}

Screenshot SpeichereScreenshotMitAusloeser(int art, int breite, int hoehe) {
  const Screenshot s = SaveScreenshot(art, breite, hoehe);
  if (s.Geschrieben) {
    SpieleSoundNB(Pfade.Kamerasound, 6, 1, -1, -1, -1);
  } else {
    // On failure the notice names the file and, when the folder was busy, adds a line with the
    // kit's lock text in the current language.
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::FotoNichtGespeichert) + s.Dateiname +
                   (s.Gesperrt ? "\n" + kx::forms::lockBusyText(Sprache, Pfade.Screenshotordner).toStdString() : ""));
  }
  return s;
}

}  // namespace nb
