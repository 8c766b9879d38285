// The cockpit definition file.
#include "Cockpitdatei.h"

#include <sstream>

#include "AtomicWrite.h"
#include "LineFile.h"
#include "Paths.h"

namespace kx::aircraft {
namespace {

using kx::files::LineFile;

// Reads the three coordinates of one point into a Punkt3D, in x, y, z order.
Punkt3D punkt(LineFile& in) {
  float v[3] = {};
  in.reals(v, 3);
  return Punkt3D{v[0], v[1], v[2]};
}

void pair(LineFile& in, int32_t& a, int32_t& b) {
  int32_t v[2] = {};
  in.ints(v, 2);
  a = v[0];
  b = v[1];
}

// Both values are multiplied by `scale`. For example, 40 and 12 with scale 0.5 give 20 and 6;
// calls without a scale keep sheet pixels unchanged.
void pair(LineFile& in, float& a, float& b, float scale = 1) {
  float v[2] = {};
  in.reals(v, 2);
  a = v[0] * scale;
  b = v[1] * scale;
}

// Quad, reference, panel point and size of a textured element: four lines.
void texturelement(LineFile& in, TexturelementTyp& e, float scale) {
  // Only the panel point (Quer, Tief) is scaled; the sheet corner, the reference pixel and the
  // size stay in sheet pixels.
  pair(in, e.QuadX, e.QuadY);
  pair(in, e.BezugX, e.BezugY);
  pair(in, e.Quer, e.Tief, scale);
  pair(in, e.Breite, e.Hoehe);
}

void cockpitteil(LineFile& in, CockpitteilTyp& t) {
  t.Position = punkt(in);
  // The mounting angles are stored as read, with no scaling.
  in.reals(t.Winkel, 3);
}

void instrument(LineFile& in, InstrumentTyp& r, float scale) {
  // There are twenty reads per instrument, one per line, matching the 20 lines per instrument in T
  // = 41 + 20 M. The unused values are still read so that the next instrument starts on its own
  // line. Panel lengths are scaled; angles, scale and limits are not.
  r.Einheit = in.integer();
  in.real();  // not used
  r.MitteQuer = in.real() * scale;
  r.MitteTief = in.real() * scale;
  r.Zeigerlaenge = in.real() * scale;
  r.Zeigerfuss = in.real() * scale;
  r.Zeigerbreite = in.real() * scale;
  r.Zeigerform = in.integer();
  for (int32_t& c : r.Zeigerfarbe) c = in.integer();
  r.Nullwinkel = in.real();
  r.Skala = in.real();
  r.Minimum = in.real();
  r.Maximum = in.real();
  r.Kruemmung = in.real();
  for (int i = 0; i < 3; ++i) in.real();  // not used
  in.text();                               // separator
}

}  // namespace

bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale,
                      std::string& error) {
  // Runs the Lesefehler overload below and leaves turning its fault into `error` to
  // kx::files::alsText.
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) {
    return parseCockpitFile(std::move(content), name, withEngine, twoWindows, data, panelScale, f);
  });
}

bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale,
                      kx::files::Lesefehler& error) {
  LineFile in(std::move(content), name);
  // The copy is written back only at the end, so a failed read leaves `data` and `panelScale`
  // untouched.
  CockpitdatenTyp d = data;  // the engine part keeps its contents without an engine

  // Three heading lines come before the panel origin.
  for (int i = 0; i < 3; ++i) in.text();
  d.Panelursprung = punkt(in);
  d.Auge = punkt(in);
  // Rows 1..10 are filled; row 0 stays unused.
  for (int k = 1; k <= kSichtklassen; ++k) in.reals(d.Sichtklassen[k], 4);
  in.text();
  for (int s = 1; s <= kSchalter; ++s) d.Schalter[s] = in.integer();
  in.text();
  in.text();
  int32_t breite[2] = {};
  // The width line holds two integers, and only the first one is kept.
  in.ints(breite, 2);
  d.Panelbreite = breite[0];
  // For example, a 256 mm panel gives a scale of 0.5 and a 1024 mm panel gives 2; two-window mode
  // always gives 1. A width of 0 or less is refused further down.
  const float scale = twoWindows ? 1.0f : static_cast<float>(d.Panelbreite) / 512.0f;
  d.Instrumentenzahl = in.integer();
  // The count is checked only after a good read, and before the loop uses it as a bound on
  // Instrumente.
  if (in.ok() && (d.Instrumentenzahl < 0 || d.Instrumentenzahl > kMaxInstrumente)) {
    in.fail(in.line(), "the number of instruments is " + std::to_string(d.Instrumentenzahl) +
                           "; it must be 0 to " + std::to_string(kMaxInstrumente));
  }
  in.text();
  // The loop stops at the first fault, so no further instrument lines are read once something
  // fails.
  for (int k = 0; k < d.Instrumentenzahl && in.ok(); ++k) instrument(in, d.Instrumente[k], scale);

  // Variable part, from line T = 41 + 20 M.
  d.Fadenpunkt = punkt(in);
  // These two integers are read and discarded.
  in.integer();
  in.integer();
  in.ints(d.Fadenfarbe, 3);
  int32_t unbenutzt[3];
  d.Fadenbefestigung = in.integer();
  in.text();
  // The compass texture reference uses the integer pair; its panel point uses the scaled float
  // pair.
  pair(in, d.KompassTexturX, d.KompassTexturY);
  pair(in, d.KompassQuer, d.KompassTief, scale);
  // One real is discarded before the scaled height and width.
  in.real();
  d.KompassHoehe = in.real() * scale;
  d.KompassBreite = in.real() * scale;
  in.text();
  in.ints(&d.Meldungsbereich[0], 2);
  in.ints(&d.Meldungsbereich[2], 2);
  in.text();
  in.ints(&d.Navigationsseite[0], 2);
  in.ints(&d.Navigationsseite[2], 2);
  pair(in, d.NavigationsTextX, d.NavigationsTextY);
  in.text();
  texturelement(in, d.Trimmanzeige, scale);
  d.TrimmanzeigeWeg = in.real() * scale;
  in.text();
  pair(in, d.Fahrwerkslampe.QuadX, d.Fahrwerkslampe.QuadY);
  pair(in, d.Fahrwerkslampe.BezugX, d.Fahrwerkslampe.BezugY);
  pair(in, d.Fahrwerkslampe.Quer, d.Fahrwerkslampe.Tief, scale);
  // The extended panel point sits between the retracted point and the size, so the lamp cannot be
  // read with texturelement.
  pair(in, d.FahrwerkslampeAusgefahren[0], d.FahrwerkslampeAusgefahren[1], scale);
  pair(in, d.Fahrwerkslampe.Breite, d.Fahrwerkslampe.Hoehe);
  // Two unused blocks, T+30 .. T+35 and T+36 .. T+41: a heading, four lines of two integers and
  // a real, and a fifth line that is skipped.
  for (int block = 0; block < 2; ++block) {
    // Each block is a heading, four lines of three values that are discarded, and a skipped fifth
    // line.
    in.text();
    for (int i = 0; i < 4; ++i) {
      float v[3];
      in.reals(v, 3);
    }
    in.text();
  }
  in.text();
  pair(in, d.MacCreadyAnzeige.Quer, d.MacCreadyAnzeige.Tief, scale);
  pair(in, d.MacCreadyAnzeige.Textbreite, d.MacCreadyAnzeige.Buchstabenhoehe, scale);
  in.reals(d.MacCreadyFarbe, 3);
  in.text();
  pair(in, d.Druckfenster.Quer, d.Druckfenster.Tief, scale);
  pair(in, d.Druckfenster.Textbreite, d.Druckfenster.Buchstabenhoehe, scale);
  in.ints(unbenutzt, 3);
  in.text();
  in.ints(&d.Ballastbalken[0], 2);
  in.ints(&d.Ballastbalken[2], 2);
  in.ints(d.BallastbalkenFarbe, 3);
  in.text();
  cockpitteil(in, d.Bremsklappenkasten);
  in.reals(d.BremsklappenHebel, 2);
  in.text();
  cockpitteil(in, d.Woelbklappenkasten);
  in.reals(d.WoelbklappenHebel, 2);
  in.text();
  cockpitteil(in, d.Knueppel);
  // The third stick value is read and not kept.
  float weg[3] = {};
  in.reals(weg, 3);
  d.KnueppelwegLaengs = weg[0];
  d.KnueppelwegQuer = weg[1];
  // Line T+66 (a heading) and everything behind it is optional for a glider without engine.

  if (withEngine && in.ok()) {
    in.text();
    texturelement(in, d.Drehzahlanzeige, 1);
    in.reals(d.DrehzahlanzeigeWeg, 2);
    in.text();
    texturelement(in, d.MotorschalterAus, 1);
    in.text();
    texturelement(in, d.MotorschalterAn, 1);
    in.text();
    in.ints(d.Zuendlampe, 2);
    in.text();
    in.ints(d.Anlasserlampe, 2);
    in.text();
    in.ints(d.Motorlampe, 2);
    in.text();
    in.ints(&d.DrehzahlText[0], 2);
    in.ints(&d.DrehzahlText[2], 2);
    in.text();
    in.ints(&d.KraftstoffText[0], 2);
    in.ints(&d.KraftstoffText[2], 2);
  }

  // The width matters only where it sets the scale; in two-window mode the scale is 1 whatever the
  // width.
  if (in.ok() && !twoWindows && d.Panelbreite <= 0) {
    in.fail(39, "the panel width must be greater than 0 mm");
  }
  if (!in.ok()) {
    error = in.fault();
    return false;
  }
  data = d;
  panelScale = scale;
  return true;
}

bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, std::string& error) {
  return kx::files::alsText(error, [&](kx::files::Lesefehler& f) {
    return readCockpitFile(path, withEngine, twoWindows, data, panelScale, f);
  });
}

bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, kx::files::Lesefehler& error) {
  std::string content;
  if (!kx::files::readFile(path, content)) {
    error = kx::files::nichtLesbar(path, "the cockpit definition file cannot be read");
    return false;
  }
  return parseCockpitFile(std::move(content), path.string(), withEngine, twoWindows, data,
                          panelScale, error);
}

// `ordner` already ends in a separator, so the name is appended directly.
Cockpitbefund cockpitFileFault(const Flugzeugdaten& data, const std::string& ordner) {
  const std::filesystem::path datei = kx::files::resolve(ordner + data.CockpitdateiName);
  // The panel width is the installed cockpit file's own; only the engine part depends on the data.
  CockpitdatenTyp cockpit;
  float massstab = 0;
  Cockpitbefund b;
  b.motorwert = data.Motorwert;
  // Reads in two-window mode, so only the file's own faults count and not the panel width. On
  // success the result is empty, so its bool is false.
  if (readCockpitFile(datei, data.Motorwert > 0, true, cockpit, massstab, b.fehler)) return {};
  kx::files::Lesefehler ohneMotor;
  // A second read without the engine part tells a missing engine part apart from other faults. Its
  // own fault is thrown away, so `fehler` keeps the reason from the first read.
  b.art = data.Motorwert > 0 && readCockpitFile(datei, false, true, cockpit, massstab, ohneMotor)
              ? Cockpitbefund::Art::KeinMotorteil
              : Cockpitbefund::Art::Fehlerhaft;
  return b;
}

std::string Cockpitbefund::text(const std::string& name, const std::string& cockpitdatei) const {
  if (art != Art::KeinMotorteil) return fehler.text();
  std::ostringstream wert;
  // The stream prints the engine value with its default six significant digits.
  wert << motorwert;
  return name + ":128: the engine value is " + wert.str() + ", but the cockpit file \"" + cockpitdatei +
         "\" has no engine part (" + fehler.text() + ")";
}

}  // namespace kx::aircraft
