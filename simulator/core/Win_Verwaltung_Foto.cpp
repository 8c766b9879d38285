#include "Win_Verwaltung_Foto.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "Avi.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "DiskSpace.h"
#include "Paths.h"
#include "Pictures.h"
#include "SetupFile.h"
#include "SimulatorServices.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

uint8_t AviOffen;
uint8_t VideospeicherVoll;
int32_t Videobildzahl;
uint32_t Logotextur = 9999;

// AviCodec reaches the kit's writer as it stands in the settings file.
static_assert(kAviCodecUncompressed == kx::kit::kAviUncompressed && kAviCodecMotionJpeg == kx::kit::kAviMotionJpeg);

namespace {

kx::kit::AviWriter g_avi;
std::vector<uint8_t> g_bild;           // Bildbreite x Bildhoehe x 3, kit order
std::vector<uint8_t> g_bildSkaliert;   // AviBreite x AviHoehe x 3
std::filesystem::path g_videoordner;   // folder of the open video, resolved when it was opened

// Free bytes where `pfad` lies; nothing when they cannot be measured.
std::optional<int64_t> FreierPlatz(const std::filesystem::path& ordner) {
  const std::optional<uint64_t> frei = kx::system::diskSpace().freeBytes(ordner);
  if (!frei) return std::nullopt;
  return static_cast<int64_t>(std::min<uint64_t>(*frei, INT64_MAX));
}

// Room for one more frame: the free space is above the reserve. The recording's own size is
// counted by the writer against `AviGroesse`: the free space also falls by what other programs
// write meanwhile, and a limit taken from it stopped recordings before their first frame.
// Unmeasurable free space leaves only the file's own size limit.
bool PlatzFuerVideobild() {
  const std::optional<int64_t> frei = FreierPlatz(g_videoordner);
  if (!frei) return true;
  return *frei >= kVideoReserve;
}

// The recording has stopped: with no frame in it, the pilot learns that nothing was recorded
// (the message line shows nothing while a recording runs, so it is switched off first).
void VideoGestoppt() {
  VideoaufnahmeLaeuft = 0;
  if (Videobildzahl == 0) MeldeVideoOhneBild();
}

// Scales a frame of kit order (rows bottom first) to w x h through the kit's block scaler.
void Skaliere(const std::vector<uint8_t>& von, int32_t vb, int32_t vh, std::vector<uint8_t>& nach, int32_t nb,
              int32_t nh) {
  kx::kit::Block block;
  block.width = vb;
  block.height = vh;
  block.pixels.resize(static_cast<size_t>(vb) * vh);
  for (size_t i = 0; i < block.pixels.size(); ++i)
    block.pixels[i] = kx::kit::rgb(von[i * 3 + 2], von[i * 3 + 1], von[i * 3]);
  const kx::kit::Block klein = kx::kit::scaleBlock(block, nb, nh);
  nach.assign(static_cast<size_t>(nb) * nh * 3, 0);
  for (size_t i = 0; i < klein.pixels.size() && i * 3 + 2 < nach.size(); ++i) {
    nach[i * 3] = static_cast<uint8_t>(kx::kit::blueOf(klein.pixels[i]));
    nach[i * 3 + 1] = static_cast<uint8_t>(kx::kit::greenOf(klein.pixels[i]));
    nach[i * 3 + 2] = static_cast<uint8_t>(kx::kit::redOf(klein.pixels[i]));
  }
}

}  // namespace

std::string NummerierterFotoname(const std::string& anfang,
                                 const std::function<bool(const std::string&)>& vorhanden) {
  char nummer[24];
  for (int64_t n = 1;; ++n) {
    std::snprintf(nummer, sizeof nummer, "%05lld", static_cast<long long>(n));
    std::string name = anfang + nummer + ".PCX";
    if (!vorhanden(name)) return name;
  }
}

std::string Bildschirmfoto(int32_t art) {
  const std::string anfang = Datenpfade.Fotoordner + Landschaftsname;
  std::string name;
  bool schreiben = true;
  switch (art) {
    case 1: name = anfang + "-WP1.PCX"; break;
    case 2: name = anfang + "-WP2.PCX"; break;
    case 3: name = anfang + "-Start.PCX"; break;
    case 4: name = anfang + "-Finish.PCX"; break;
    default: {
      name = NummerierterFotoname(anfang, DateiVorhanden);
      const std::optional<int64_t> frei = FreierPlatz(kx::files::resolve(Datenpfade.Fotoordner));
      schreiben = !frei || *frei > kFotoMindestfrei;
      break;
    }
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (schreiben && seite) {
    const kx::kit::PictureStatus s = kx::kit::writePcx(kx::files::resolve(name), *seite);
    if (s != kx::kit::PictureStatus::Ok) kx::sim::warn("photo " + kx::files::resolve(name).string() + ": " + kx::kit::pictureStatusText(s));
  }
  return name;
}

void StarteVideoaufnahme() {
  kx::kit::AviSettings s;
  s.codec = recordedAviCodec(AviCodec);
  s.width = AviBreite;
  s.height = AviHoehe;
  s.framesPerSecond = AviBildrate;
  s.quality = AviKompression;
  std::string fehler;
  const std::filesystem::path pfad = kx::files::resolve(Videodatei);
  g_videoordner = pfad.parent_path();
  std::error_code ec;
  // Only a video of our own is ever replaced.
  const bool fremdeDatei = std::filesystem::exists(pfad, ec) && !kx::kit::isRecordedAvi(pfad);
  if (fremdeDatei) fehler = "an existing file that is no recorded video";
  if (fremdeDatei || Bildbreite <= 0 || Bildhoehe <= 0 || !g_avi.open(pfad, s, &fehler)) {
    if (fehler.empty()) fehler = "no picture to record";
    kx::sim::warn("video " + pfad.string() + ": " + fehler + "; recording switched off");
    AviOffen = 0;
    VideoaufnahmeLaeuft = 0;
    return;
  }
  g_avi.setSizeLimit(AviGroesse > 0 ? static_cast<uint64_t>(AviGroesse) * 1024 * 1024 : 0);
  AviOffen = 1;
  g_bild.assign(static_cast<size_t>(Bildbreite) * Bildhoehe * 3, 0);
  g_bildSkaliert.assign(static_cast<size_t>(AviBreite) * AviHoehe * 3, 0);
  Videobildzahl = 0;
}

void NimmVideobild(const std::function<void(std::vector<uint8_t>&)>& liesBild) {
  if (AviOffen == 0) {
    StarteVideoaufnahme();
    return;
  }
  if (VideospeicherVoll == 1) {
    VideoGestoppt();
    return;
  }
  if (!PlatzFuerVideobild()) {
    VideospeicherVoll = 1;
    if (Videobildzahl == 0) VideoGestoppt();
    return;
  }
  g_bild.resize(static_cast<size_t>(Bildbreite) * Bildhoehe * 3);
  liesBild(g_bild);
  const uint8_t* bild = g_bild.data();
  if (AviBreite != Bildbreite || AviHoehe != Bildhoehe) {
    Skaliere(g_bild, Bildbreite, Bildhoehe, g_bildSkaliert, AviBreite, AviHoehe);
    bild = g_bildSkaliert.data();
  }
  if (g_avi.writeFrame(bild)) {
    Videobildzahl += 1;
  } else {
    // The size limit, or a disk that refuses the bytes: no further frames this run.
    VideospeicherVoll = 1;
    if (Videobildzahl == 0) VideoGestoppt();
  }
}

void MeldeVideoOhneBild() {
  kx::sim::warn("video " + kx::files::resolve(Videodatei).string() + ": the recording ended without a frame");
  ZeigeMeldung(1, 0, 1, 1, TxtVideoOhneBild.view());
}

void NimmVideobildAuf() {
  NimmVideobild([](std::vector<uint8_t>& bild) {
    const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
    if (!seite) return;
    const size_t breite = static_cast<size_t>(Bildbreite);
    for (int32_t y = 0; y < Bildhoehe; ++y) {
      uint8_t* zeile = bild.data() + static_cast<size_t>(y) * breite * 3;
      const int32_t seitenzeile = Bildhoehe - 1 - y;  // frame row 0 is the page's bottom row
      for (int32_t x = 0; x < Bildbreite; ++x) {
        const kx::kit::Pixel p = seite->at(x, seitenzeile);
        zeile[x * 3] = static_cast<uint8_t>(kx::kit::blueOf(p));
        zeile[x * 3 + 1] = static_cast<uint8_t>(kx::kit::greenOf(p));
        zeile[x * 3 + 2] = static_cast<uint8_t>(kx::kit::redOf(p));
      }
    }
  });
}

void BeendeVideoaufnahme() {
  if (AviOffen != 1) return;
  if (Videobildzahl == 0) kx::sim::warn("video " + kx::files::resolve(Videodatei).string() + ": the recording ended without a frame");
  if (!g_avi.close()) kx::sim::warn("video " + kx::files::resolve(Videodatei).string() + ": could not be completed");
  AviOffen = 0;
  g_bild = {};
  g_bildSkaliert = {};
}

void LadeLogo() {
  const int32_t puffer = kx::kit::allocateBuffer(128, 128);
  if (puffer < 0) return;
  if (kx::kit::Buffer* bild = kx::kit::bufferByHandle(puffer)) {
    const kx::kit::PictureStatus s = kx::kit::loadPcx(*bild, kx::files::resolve(Datenpfade.Logo));
    if (s != kx::kit::PictureStatus::Ok) kx::sim::warn("logo " + kx::files::resolve(Datenpfade.Logo).string() + ": " + kx::kit::pictureStatusText(s));
  }
  Logotextur = static_cast<uint32_t>(puffer);
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void ZeichneLogo() {
  if (Logotextur == 9999) return;
  const kx::kit::Buffer* logo = kx::kit::bufferByHandle(static_cast<int32_t>(Logotextur));
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!logo || !seite) return;
  kx::kit::drawPicture(*seite, *logo, Bildbreite - 137, 20);
}

void SetzeFotoZurueck() {
  g_avi.close();
  AviOffen = VideospeicherVoll = 0;
  Videobildzahl = 0;
  Logotextur = 9999;
  g_bild = {};
  g_bildSkaliert = {};
}
