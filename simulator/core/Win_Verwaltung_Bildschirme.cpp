/*
 * Draws the full-page screens outside the flight picture: the loading screen and its progress bar,
 * the growing reveal of the first picture, the pause question, the photo slide show, a notice box
 * and the pause-key waits. Each screen draws into the page buffer and presents through
 * services().display, and each takes keys and sleeps from services(). ShowLoadingProgress records
 * the loading box in `Ladebox`, and KopiereHintergrundbild grows the first picture out of that
 * box, so at least one progress call must come first. Key waits poll with pump and
 * 5000-microsecond sleeps, and every wait also watches for the window being closed.
 */
#include "Win_Verwaltung_Bildschirme.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

#include "Buffer.h"
#include "Draw.h"
#include "Fonts.h"
#include "Input.h"
#include "Joysticktools_Effekte.h"
#include "KAVIR_Unit.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Pictures.h"
#include "SimulatorServices.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

// Left, top, right and bottom of the loading box drawn by the last ShowLoadingProgress call.
int32_t Ladebox[4];

namespace {

using namespace kx::sim;
using kx::kit::rgb;

kx::kit::Buffer* Seite() { return kx::kit::bufferByHandle(Bildschirmpuffer); }

// Any size not listed falls back to arial12.
int32_t Schrift(int32_t groesse) {
  switch (groesse) {
    case 8: return arial8;
    case 10: return arial10;
    case 12: return arial12;
    case 14: return arial14;
    case 16: return arial16;
    default: return arial12;
  }
}

void Text(kx::kit::Buffer& b, int32_t schrift, int x, int y, kx::kit::Pixel farbe,
          const std::string& text, kx::kit::AlignX ausrichtung) {
  // A handle with no font behind it, such as -1, draws nothing.
  if (const kx::kit::Font* f = kx::kit::fontByHandle(schrift)) {
    kx::kit::drawText(b, *f, x, y, farbe, text, ausrichtung);
  }
}

// Writes `bild` scaled to w x h into the page with its lower-left corner at (x, yUnten).
void SchreibeSkaliert(kx::kit::Buffer& seite, const kx::kit::Buffer& bild, int x, int yUnten, int w,
                      int h) {
  // The whole picture is read as one block starting at its bottom row, then written scaled with
  // its lower-left corner at (x, yUnten).
  const kx::kit::Block block = kx::kit::readBlock(bild, 0, bild.height() - 1, bild.width(), bild.height());
  kx::kit::writeBlock(seite, kx::kit::scaleBlock(block, w, h), x, yUnten);
}

bool EndeTaste(KeyState& k) {
  // A close request, Enter or any of keys 1 to 4 counts as an end key.
  if (k.closeRequested() || k.isDown(kScanEnter)) return true;
  for (int c = kScan1; c <= kScan4; ++c) {
    if (k.isDown(c)) return true;
  }
  return false;
}

bool WeiterTaste(KeyState& k) { return k.isDown(kScanEsc) || k.isDown(kScanN); }

// Polls (with window events and a short sleep) while `cond` holds; false when an end key came.
template <typename Cond>
bool WarteSolange(Cond cond) {
  KeyState& k = *services().keys;
  for (;;) {
    k.pump();
    if (EndeTaste(k)) return false;
    if (!cond(k)) return true;
    services().clock->sleepMicroseconds(5000);
  }
}

}  // namespace

LadeboxLayout LadeboxFuer(int32_t breite) {
  switch (breite) {
    case 640: return {177, 57, 344, 185, 28, 90, 105, 120, 40, 60, 41, 59, 10, 8, "resolution 640x480"};
    case 1024: return {283, 91, 550, 296, 45, 115, 154, 193, 64, 90, 65, 89, 14, 12, "1024x768"};
    case 1280: return {350, 112, 700, 400, 56, 144, 193, 241, 64, 90, 65, 89, 14, 12, "1280x1024"};
    case 1400: return {380, 120, 760, 410, 56, 144, 193, 241, 64, 90, 65, 89, 14, 12, "1400x1050"};
    case 1600: return {440, 130, 900, 430, 56, 144, 193, 241, 64, 90, 65, 89, 14, 12, "1600x1200"};
    // Any width not listed gets the 800 x 600 layout.
    default: return {221, 71, 430, 231, 35, 100, 120, 140, 50, 70, 51, 69, 12, 10, "800x600"};
  }
}

int32_t LadebalkenEnde(const LadeboxLayout& box, int32_t prozent) {
  // The bar spans the frame's inner width. In the default box (221..430) it is 169 pixels: 100 %
  // ends at 410, the frame's right edge, and 0 % ends at 241, which draws no bar.
  return box.links + 20 +
         static_cast<int32_t>(kx::files::pascalRound((box.rechts - box.links - 40) * prozent / 100.0));
}

void LadeHintergrundbild(int32_t puffer, const std::string& datei) {
  kx::kit::Buffer* ziel = kx::kit::bufferByHandle(puffer);
  if (!ziel) return;
  const kx::kit::Picture bild = kx::kit::readJpeg(kx::files::resolve(datei));
  // A failed JPEG is warned about on every call, unlike MeldeBild, and the buffer is filled with a
  // flat colour instead.
  if (!bild.ok()) {
    warn("background picture " + kx::files::resolve(datei).string() + ": " + kx::kit::pictureStatusText(bild.status));
    kx::kit::clear(*ziel, rgb(32, 40, 56));
    return;
  }
  SchreibeSkaliert(*ziel, bild.image, 0, ziel->height() - 1, ziel->width(), ziel->height());
}

void ShowLoadingProgress(int32_t prozent) {
  kx::kit::Buffer* seite = Seite();
  const kx::kit::Buffer* hintergrund = kx::kit::bufferByHandle(Hintergrundpuffer);
  if (!seite) return;
  // The background is copied in first on every call, which erases the previous call's text and
  // bar.
  if (hintergrund) kx::kit::copyRect(*hintergrund, hintergrund->bounds(), *seite, 0, seite->height() - 1);
  kx::kit::selectBuffer(Bildschirmpuffer);

  const LadeboxLayout box = LadeboxFuer(Bildbreite);
  Ladebox[0] = box.links;
  Ladebox[1] = box.oben;
  Ladebox[2] = box.rechts;
  Ladebox[3] = box.unten;
  const kx::kit::Pixel weiss = rgb(255, 255, 255);
  const int mitte = (box.links + box.rechts) / 2;
  Text(*seite, Schrift(box.titelgroesse), mitte, box.oben + box.titelzeile, weiss, TxtWirdGeladen.str(),
       kx::kit::AlignX::Centre);
  const int32_t klein = Schrift(box.kleingroesse);
  Text(*seite, klein, mitte, box.oben + box.geraetezeile, weiss, Geraetename, kx::kit::AlignX::Centre);
  Text(*seite, klein, mitte, box.oben + box.aufloesungszeile, weiss, box.aufloesungstext,
       kx::kit::AlignX::Centre);
  if (!Grafikversion.empty()) {
    Text(*seite, klein, mitte, box.oben + box.versionszeile, weiss, Grafikversion, kx::kit::AlignX::Centre);
  }

  kx::kit::drawFrame(*seite, box.links + 20, box.oben + box.rahmenOben, box.rechts - 20,
                     box.oben + box.rahmenUnten, 1, 1, weiss);
  const int32_t ende = LadebalkenEnde(box, prozent);
  if (ende >= box.links + 21) {
    kx::kit::fillRect(*seite, box.links + 21, box.oben + box.balkenOben, ende, box.oben + box.balkenUnten,
                      rgb(0, 255, 0));
  }
  services().display->present();
}

void KopiereHintergrundbild() {
  kx::kit::Buffer* seite = Seite();
  const kx::kit::Buffer* hintergrund = kx::kit::bufferByHandle(Hintergrundpuffer);
  if (!seite || !hintergrund) return;
  // The current page, the first rendered frame, is kept before the background covers it.
  const kx::kit::Buffer erstesBild = *seite;
  kx::kit::copyRect(*hintergrund, hintergrund->bounds(), *seite, 0, seite->height() - 1);
  const int l = Ladebox[0], o = Ladebox[1], r = Ladebox[2], u = Ladebox[3];
  // The kept frame is first shown at the loading box's size. After the pause, ten steps widen it
  // in straight lines until the tenth step gives 0..Bildbreite by 0..Bildhoehe, the whole page.
  SchreibeSkaliert(*seite, erstesBild, l, u - 1, r - l, u - o);
  services().display->present();
  Warte(2000);
  for (int i = 1; i <= 10; ++i) {
    const int li = l - l * i / 10;
    const int ri = r + (Bildbreite - r) * i / 10;
    const int oi = o - o * i / 10;
    const int ui = u + (Bildhoehe - u) * i / 10;
    SchreibeSkaliert(*seite, erstesBild, li, ui - 1, ri - li, ui - oi);
    services().display->present();
  }
}

void ZeichnePausenbild() {
  kx::kit::Buffer* seite = Seite();
  if (!seite) return;
  kx::kit::selectBuffer(Bildschirmpuffer);
  kx::kit::clear(*seite, rgb(170, 170, 170));
  // The scattered "no"s draw from a generator of their own: the run's generator keeps the
  // reproducible weather whether or not the pilot pauses.
  static std::minstd_rand zufall(20061);
  // A size of 0 or less yields 0 rather than a modulo by zero.
  auto wuerfel = [](int n) { return n > 0 ? static_cast<int>(zufall() % static_cast<unsigned>(n)) : 0; };
  for (int i = 0; i < 201; ++i) {
    const int x = wuerfel(Bildbreite), y = wuerfel(Bildhoehe);
    const kx::kit::Pixel farbe = rgb(wuerfel(256), wuerfel(256), wuerfel(256));
    Text(*seite, arial12, x, y, farbe, TxtBeendenNein.str(), kx::kit::AlignX::Centre);
  }
  const int w = Bildbreite / 2, h = Bildhoehe / 2;
  kx::kit::fillRect(*seite, w - 250, h - 40, w + 250, h + 30, rgb(255, 255, 255));
  kx::kit::drawFrame(*seite, w - 250, h - 40, w + 250, h + 30, 2, 2, rgb(0, 0, 0));
  const kx::kit::Pixel dunkel = rgb(50, 50, 50);
  Text(*seite, arial12, w, h - 18, dunkel, TxtBeendenFrage.str(), kx::kit::AlignX::Centre);
  Text(*seite, arial12, w - 200, h + 10, dunkel, TxtBeendenJa.str(), kx::kit::AlignX::Left);
  Text(*seite, arial12, w + 200, h + 10, dunkel, TxtBeendenOhNein.str(), kx::kit::AlignX::Right);
}

namespace {

// The PCX files of a folder, in name order (the extension in any case).
std::vector<std::filesystem::path> Fotodateien(const std::filesystem::path& ordner) {
  std::vector<std::filesystem::path> dateien;
  std::error_code ec;
  // The error_code form means an unreadable or missing folder yields an empty list instead of an
  // exception. The slide show then only shows its label over the page.
  for (const auto& e : std::filesystem::directory_iterator(ordner, ec)) {
    std::string endung = e.path().extension().string();
    for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endung == ".pcx" && e.is_regular_file(ec)) dateien.push_back(e.path());
  }
  // Paths are sorted by full path, which within one folder is name order.
  std::sort(dateien.begin(), dateien.end());
  return dateien;
}

bool DiaschauEnde(KeyState& k) { return k.isDown(kScanP) || k.isDown(kScanEsc); }

// Polls until neither P nor Esc is held.
void WarteBisLosgelassen() {
  KeyState& k = *services().keys;
  // The wait also stops on a close request, so a closed window cannot hang it.
  for (k.pump(); DiaschauEnde(k) && !k.closeRequested(); k.pump()) {
    services().clock->sleepMicroseconds(5000);
  }
}

}  // namespace

void ZeigeDiaschau() {
  // Sounds, force effects and timer 1 are paused here and resumed in the same order at the end,
  // whether or not a page exists.
  PausiereSounds();
  PausiereKraftEffekte();
  if (KavirAusgabe == 1) SetzeTimer1(false);
  kx::kit::Buffer* seite = Seite();
  if (seite) {
    const std::vector<std::filesystem::path> dateien = Fotodateien(kx::files::resolve(Datenpfade.Fotoordner));
    KeyState& k = *services().keys;
    // Waiting for release keeps the P or Esc press that opened the show from ending it at once.
    WarteBisLosgelassen();
    size_t naechstes = 0;
    int zaehler = 0;
    const int w = Bildbreite / 2, h = Bildhoehe;
    for (;;) {
      if (zaehler == 0 && !dateien.empty()) {
        // Each photo is decoded at its own size, whatever size it was taken at.
        const kx::kit::Picture bild = kx::kit::readPcx(dateien[naechstes]);
        if (bild.ok()) {
          SchreibeSkaliert(*seite, bild.image, 0, seite->height() - 1, seite->width(), seite->height());
        }
        naechstes = (naechstes + 1) % dateien.size();
      }
      kx::kit::fillRect(*seite, w - 180, h - 40, w + 180, h - 10, rgb(255, 246, 241));
      Text(*seite, arial16, w, h - 20, rgb(5, 5, 255), TxtPause.str(), kx::kit::AlignX::Centre);
      services().display->present();
      Warte(100);
      // The counter runs 0..40, so a new photo is loaded on every 41st pass. Space resets it to 0,
      // which loads the next photo on the following pass.
      zaehler = zaehler >= 40 ? 0 : zaehler + 1;
      k.pump();
      if (k.isDown(kScanSpace)) zaehler = 0;
      if (DiaschauEnde(k) || k.closeRequested()) break;
    }
    WarteBisLosgelassen();
  }
  Warte(200);
  SetzeSoundsFort();
  SetzeKraftEffekteFort();
  if (KavirAusgabe == 1) SetzeTimer1(true);
}

bool ZeigeHinweisbox(const std::string& text) {
  kx::kit::Buffer* seite = Seite();
  if (!seite) return false;
  // The whole page is saved and put back after the box closes, so the box leaves no trace.
  const kx::kit::Buffer vorher = *seite;
  const int w = Bildbreite / 2, h = Bildhoehe / 2;
  const int links = w - 250, oben = h - 45, rechts = w + 250, unten = h + 40;
  kx::kit::fillRect(*seite, links, oben, rechts, unten, rgb(255, 255, 255));
  kx::kit::drawFrame(*seite, links, oben, rechts, unten, 2, 2, rgb(0, 0, 0));
  Text(*seite, arial12, w, h - 18, rgb(50, 50, 50), text, kx::kit::AlignX::Centre);
  kx::kit::fillRect(*seite, w - 40, h + 4, w + 40, h + 30, rgb(212, 208, 200));
  kx::kit::drawFrame(*seite, w - 40, h + 4, w + 40, h + 30, 1, 1, rgb(0, 0, 0));
  Text(*seite, arial12, w, h + 22, rgb(0, 0, 0), "OK", kx::kit::AlignX::Centre);
  services().display->present();

  // Enter (pressed and released) or a click into the box closes it.
  KeyState& k = *services().keys;
  // Mouse events queued earlier are discarded, so an old click cannot close the box.
  kx::window::mouse().takeEvents();
  bool gedrueckt = false, fertig = false;
  while (!fertig) {
    k.pump();
    if (k.closeRequested()) break;
    // Enter closes the box only once it has been seen down and then up.
    if (k.isDown(kScanEnter)) gedrueckt = true;
    else if (gedrueckt) fertig = true;
    for (const kx::window::MouseEvent& e : kx::window::mouse().takeEvents()) {
      // A mouse release anywhere inside the box closes it, not only on the OK button.
      if (e.kind == kx::window::MouseEventKind::Up && e.x >= links && e.x <= rechts && e.y >= oben && e.y <= unten)
        fertig = true;
    }
    if (!fertig) services().clock->sleepMicroseconds(5000);
  }
  *seite = vorher;
  services().display->present();
  // The result is false only when there is no page buffer.
  return true;
}

void ZeigeLademeldung() {
  kx::kit::Buffer* seite = Seite();
  if (!seite) return;
  Text(*seite, arial16, Bildbreite / 2, 50, rgb(253, 251, 59), TxtLadeLandschaft.str(),
       kx::kit::AlignX::Centre);
  services().display->present();
}

void WarteAufPausentaste() {
  BeendenGewaehlt = 0;
  Warte(200);
  // The first wait lets go of the Esc that opened the pause, and the second waits for Esc or N. An
  // end key during either wait sets `BeendenGewaehlt` to 1.
  const bool weiter = WarteSolange([](KeyState& t) { return t.isDown(kScanEsc); }) &&
                      WarteSolange([](KeyState& t) { return !WeiterTaste(t); });
  if (!weiter) {
    BeendenGewaehlt = 1;
    return;
  }
  Warte(200);
  // This waits until the Esc or N that resumed the run is released. An end key here also chooses
  // to end the run.
  if (!WarteSolange([](KeyState& t) { return WeiterTaste(t); })) BeendenGewaehlt = 1;
}
