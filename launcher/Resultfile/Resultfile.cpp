#include "Resultfile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

#include "AtomicWrite.h"
#include "Cockpitdatei.h"
#include "Ergebnisdatei.h"
#include "Flugbereich.h"
#include "Flugplatzdatei.h"
#include "Flugwerte.h"
#include "Flugzeugdaten.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SetupFile.h"
#include "TextReader.h"

namespace fs = std::filesystem;

namespace kx::resultfile {

namespace {

constexpr char kCR = '\r';

void schreibeLaenge(std::string& b, size_t n) {
  const uint32_t v = static_cast<uint32_t>(n);
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads a length at `pos`; false when it is not there or points past the end.
bool leseLaenge(std::string_view b, size_t& pos, size_t& laenge) {
  if (b.size() - pos < 4) return false;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[pos + i])) << (8 * i);
  pos += 4;
  // A negative length (top bit set) can never fit.
  if (v > 0x7FFFFFFFu) return false;
  laenge = v;
  return true;
}

bool nimm(std::string_view b, size_t& pos, size_t n, std::string_view& teil) {
  if (n > b.size() - pos) return false;
  teil = b.substr(pos, n);
  pos += n;
  return true;
}

// Byte range [anfang, ende) of the text of line `nummer` (1-based), line ends as the settings
// readers take them (CR LF, CR or LF); false when the bytes have fewer lines.
bool zeileBei(std::string_view b, int64_t nummer, size_t& anfang, size_t& ende) {
  size_t pos = 0;
  for (int64_t n = 1;; ++n) {
    if (pos >= b.size()) return false;
    size_t e = pos;
    while (e < b.size() && b[e] != '\r' && b[e] != '\n') ++e;
    if (n == nummer) {
      anfang = pos;
      ende = e;
      return true;
    }
    if (e < b.size() && b[e] == '\r') ++e;
    else if (e < b.size()) {
      ++e;  // LF
    }
    if (e < b.size() && b[e] == '\n' && b[e - 1] == '\r') ++e;
    pos = e;
  }
}

// The number of the video line: 68 + N, N read from line 33 as the simulator reads it.
int64_t videozeile(std::string_view b) {
  files::TextReader r{std::string(b)};
  for (int i = 1; i < 33; ++i) r.skipLine();
  const int64_t n = r.readIntLine();
  if (r.failed() || n < 0) return 68;
  // The reader's own line count: a number read across empty lines moves later lines too.
  return r.line() + n + (68 - 34);
}

// A name the simulator reads whole (its first 20 characters) and can use as a folder name.
bool Ordnername(const std::string& name) { return name.size() <= 20 && files::isPlainName(name); }

// Line `nummer` of the settings bytes as the simulator reads a name there: its first 20
// characters, blanks (only blanks) trimmed at both ends.
std::string NameWieGelesen(std::string_view bytes, int nummer) {
  files::TextReader r{std::string(bytes)};
  for (int i = 1; i < nummer; ++i) r.skipLine();
  return files::trimBlanks(r.readLine().substr(0, 20));
}

std::string BereichText(double min, double max) { return settings::WertText(min) + ".." + settings::WertText(max); }

bool istDatei(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The checks the simulator's start makes on what the settings `s` (read from `bytes`) name: the
// landscape, the glider type, the airfields and the task points. `archivtyp` is installed by the
// import itself.
bool Fliegbar(const SetupType& s, std::string_view bytes, const std::string& Datenpfad, const std::string& archivtyp,
              Ergebnis& e) {
  const auto ablehnen = [&](Unbrauchbar grund, int zeile, std::string wert) {
    e.fehler = Fehler::EinstellungenUnbrauchbar;
    e.grund = grund;
    e.zeile = zeile;
    e.wert = std::move(wert);
    return false;
  };
  // The launcher's reader trims every control byte from a name, the simulator only blanks.
  if (const std::string n = NameWieGelesen(bytes, 5); !files::isPlainName(n))
    return ablehnen(Unbrauchbar::LandschaftsnameUngueltig, 5, n);
  if (const std::string n = NameWieGelesen(bytes, 6); !files::isPlainName(n))
    return ablehnen(Unbrauchbar::TypnameUngueltig, 6, n);
  if (const std::string n = files::trim(s.Landschaftsname); !Ordnername(n))
    return ablehnen(Unbrauchbar::LandschaftsnameUngueltig, 5, n);
  if (const std::string n = files::trim(s.Flugzeugtyp); !Ordnername(n))
    return ablehnen(Unbrauchbar::TypnameUngueltig, 6, n);
  // Installed under the names the simulator reads: the text before a "!" is the launcher's name,
  // the simulator's is the line's first 20 characters.
  const std::string landschaft = NameWieGelesen(bytes, 5);
  const std::string ordner = Datenpfad + "Landschaften\\" + landschaft + "\\";
  if (!istDatei(files::resolve(ordner + "heights.txh"))) return ablehnen(Unbrauchbar::LandschaftFehlt, 5, landschaft);
  const std::string typ = NameWieGelesen(bytes, 6);
  if (typ != files::trim(archivtyp) && !istDatei(DateienVon(Datenpfad, typ).Flugzeugdaten))
    return ablehnen(Unbrauchbar::TypFehlt, 6, typ);
  if (const auto f = settings::PruefeFlugwerte(bytes)) {
    e.bereich = BereichText(f->bereich->min, f->bereich->max);
    e.min = settings::WertText(f->bereich->min);
    e.max = settings::WertText(f->bereich->max);
    return ablehnen(Unbrauchbar::WertAusserhalb, f->bereich->zeile, settings::WertText(f->wert));
  }
  // The competitors' definitions, counted as the simulator's competitor-definition file gives them.
  {
    std::string kumpel;
    files::readFile(files::resolve(Datenpfad + "Objekte\\Kumpelinfo.txt"), kumpel);
    const int32_t definitionen = settings::KumpelDefinitionenIn(kumpel, settings::kKumpelDefinitionenMax);
    if (const auto k = settings::PruefeKonkurrenten(bytes, definitionen)) {
      e.konkurrent = k->zeile - kSetupCompetitorCountLine;
      if (k->fehlerhaft) {
        files::TextReader r{std::string(bytes)};
        for (int i = 1; i < k->zeile; ++i) r.skipLine();
        return ablehnen(Unbrauchbar::KonkurrentFehlerhaft, k->zeile, r.readLine());
      }
      e.bereich = BereichText(0, definitionen - 1);
      e.min = "0";
      e.max = std::to_string(definitionen - 1);
      return ablehnen(Unbrauchbar::WertAusserhalb, k->zeile, std::to_string(k->typ));
    }
  }
  // The simulator takes up to 100 airfields; the goal is the home airfield in scenarios 3..6.
  const size_t anzahl = LeseFlugplatzdatei(files::resolve(ordner + "Airportinfo.txt"), 100).Flugplaetze.size();
  const int32_t ziel = s.Startszenario >= 3 && s.Startszenario <= 6 ? s.EigenerFlugplatz : s.Zielflugplatz;
  const std::pair<int, int32_t> plaetze[2] = {{19, s.EigenerFlugplatz}, {20, ziel}};
  for (const auto& [zeile, nummer] : plaetze) {
    if (nummer < 0 || static_cast<size_t>(nummer) >= anzahl) {
      e.anzahl = anzahl;
      return ablehnen(Unbrauchbar::FlugplatzFehlt, zeile, std::to_string(nummer));
    }
  }
  // The task points the start scenario flies, checked as the simulator's start checks them. A
  // landscape whose heights or tile index cannot be read is the installation's fault, not the
  // archive's: the simulator names that file itself.
  landscape::Ursprung ursprung;
  landscape::Bereich grenzen;
  std::string fehler;
  if (landscape::readLandscapeBounds(ordner, landschaft, ursprung, grenzen, fehler)) {
    const landscape::Aufgabenpunkte punkte{s.Startszenario,
                                           static_cast<float>(s.StartlinieBreite),
                                           static_cast<float>(s.StartlinieLaenge),
                                           static_cast<float>(s.Wendepunkt1Breite),
                                           static_cast<float>(s.Wendepunkt1Laenge),
                                           static_cast<float>(s.Wendepunkt2Breite),
                                           static_cast<float>(s.Wendepunkt2Laenge)};
    if (const auto aussen =
            landscape::pruefeAufgabenpunkte(punkte, ursprung, landscape::flugbereichIn(grenzen), grenzen)) {
      char grad[64];
      std::snprintf(grad, sizeof grad, "%.5f\xB0N, %.5f\xB0" "E", aussen->Breite, aussen->Laenge);
      e.punkt = aussen->Punkt;
      return ablehnen(Unbrauchbar::AufgabenpunktAusserhalb, aussen->Zeile, grad);
    }
  }
  return true;
}

}  // namespace

std::string MitEigenemVideopfad(std::string_view importiert, std::string_view eigene) {
  // The value is the line's first 80 characters; the comment behind it stays the archive's.
  constexpr size_t kBreite = 80;
  std::string wert(kBreite, ' ');
  size_t a = 0, e = 0;
  if (zeileBei(eigene, videozeile(eigene), a, e)) wert.replace(0, std::min(e - a, kBreite), eigene.substr(a, std::min(e - a, kBreite)));
  std::string aus(importiert);
  if (zeileBei(importiert, videozeile(importiert), a, e)) aus.replace(a, std::min(e - a, kBreite), wert);
  return aus;
}

std::string MitEigenemPort(std::string_view importiert, std::string_view eigene) {
  // The port line follows the video line by 11 lines in both files. Its value is the text before
  // the "!" (35 characters wide as written); the comment behind it stays the archive's.
  constexpr size_t kBreite = 35;
  size_t a = 0, e = 0;
  std::string zeile, wert;
  if (zeileBei(eigene, videozeile(eigene) + 11, a, e)) {
    zeile = eigene.substr(a, e - a);
    wert = files::trim(zeile.substr(0, zeile.find('!')));
  }
  if (wert.size() < kBreite) wert.resize(kBreite, ' ');
  std::string aus(importiert);
  const int64_t hier = videozeile(importiert) + 11;
  if (zeileBei(importiert, hier, a, e)) {
    const size_t ausruf = aus.substr(a, e - a).find('!');
    if (ausruf == std::string::npos) aus.replace(a, e - a, wert);
    else aus.replace(a, ausruf, wert + " ");
  } else if (!zeile.empty() && zeileBei(importiert, hier - 1, a, e)) {
    // The archive ends before the line: this machine's is added behind the last one.
    if (e == aus.size()) aus += "\r\n";
    aus += zeile + "\r\n";
  }
  return aus;
}

uint16_t Pruefwert(std::string_view bytes, uint16_t start) {
  uint16_t r = start;
  for (unsigned char c : bytes) {
    r ^= static_cast<uint16_t>(c << 8);
    for (int i = 0; i < 8; ++i) r = (r & 0x8000) ? static_cast<uint16_t>((r << 1) ^ 0x1021) : static_cast<uint16_t>(r << 1);
  }
  return r;
}

std::string Baue(const Inhalt& inhalt) {
  std::string b;
  b.reserve(kKopf.size() + 32 + inhalt.Typname.size() + inhalt.Einstellungen.size() + inhalt.Ergebnisse.size() +
            inhalt.Flugzeugdaten.size());
  b += kKopf;
  b += kCR;
  schreibeLaenge(b, inhalt.Typname.size());
  b += inhalt.Typname;
  b += kCR;
  for (const std::string* block : {&inhalt.Einstellungen, &inhalt.Ergebnisse, &inhalt.Flugzeugdaten}) {
    schreibeLaenge(b, block->size());
    b += kCR;
    b += *block;
  }
  b += kCR;
  const uint16_t p = Pruefwert(b);
  b += static_cast<char>(p & 0xFF);
  b += static_cast<char>(p >> 8);
  return b;
}

Status Zerlege(std::string_view b, Inhalt& inhalt, Strukturbefund* befund) {
  Strukturbefund ort;
  const auto melde = [&](Status s) {
    if (befund) *befund = ort;
    return s;
  };
  // A file too short for the header counts as cut short.
  if (b.size() < kKopf.size()) {
    ort.teil = Teil::Kopf;
    ort.erwartet = kKopf.size() + 1;
    ort.vorhanden = b.size();
    return melde(Status::Truncated);
  }
  if (b.substr(0, kKopf.size()) != kKopf) {
    ort.teil = Teil::Kopf;
    ort.gefunden = std::string(b.substr(0, kKopf.size()));
    return melde(Status::InvalidHeader);
  }
  size_t pos = kKopf.size() + 1;  // the CR
  if (pos > b.size()) {
    ort.teil = Teil::Kopf;
    ort.erwartet = 1;
    return melde(Status::Truncated);
  }
  if (b.size() > kGroessteDatei) {
    ort.erwartet = b.size();
    return melde(Status::TooLarge);
  }
  // The separators: after the header, after the type name, after each block's size, at the end.
  std::string_view trenner[6];
  const Teil trennerTeil[6] = {Teil::Kopf, Teil::Typname, Teil::Einstellungen, Teil::Ergebnisse, Teil::Flugzeugdaten,
                               Teil::Schluss};
  trenner[0] = b.substr(kKopf.size(), 1);
  std::string_view teile[4];
  const Teil blockTeil[4] = {Teil::Typname, Teil::Einstellungen, Teil::Ergebnisse, Teil::Flugzeugdaten};
  size_t laenge = 0;
  // Reads a part's size, then `n` bytes of it; a refusal names the part.
  const auto kurz = [&](Teil t, uint64_t n) {
    ort.teil = t;
    ort.erwartet = n;
    ort.vorhanden = b.size() - pos;
    return melde(Status::Truncated);
  };
  const auto groesse = [&](Teil t, size_t& n) -> std::optional<Status> {
    if (b.size() - pos < 4) return kurz(t, 4);
    const size_t vorher = pos;
    if (!leseLaenge(b, pos, n)) {
      // A negative length (top bit set) can never fit.
      pos = vorher;
      return kurz(t, 0x80000000u);
    }
    // A declared size beyond any archive is refused before it is used.
    if (n > kGroessteDatei) {
      ort.teil = t;
      ort.erwartet = n;
      return melde(Status::TooLarge);
    }
    return std::nullopt;
  };
  if (const auto s = groesse(Teil::Typname, laenge)) return *s;
  if (!nimm(b, pos, laenge, teile[0])) return kurz(Teil::Typname, laenge);
  ort.typname = std::string(teile[0]);
  if (!nimm(b, pos, 1, trenner[1])) return kurz(Teil::Typname, 1);
  for (int i = 1; i <= 3; ++i) {
    if (const auto s = groesse(blockTeil[i], laenge)) return *s;
    if (!nimm(b, pos, 1, trenner[i + 1])) return kurz(blockTeil[i], laenge + 1);
    if (!nimm(b, pos, laenge, teile[i])) return kurz(blockTeil[i], laenge);
  }
  if (!nimm(b, pos, 1, trenner[5])) return kurz(Teil::Schluss, 1);
  const size_t ende = pos;
  std::string_view wert;
  if (!nimm(b, pos, 2, wert)) return kurz(Teil::Pruefwert, 2);
  const uint16_t gespeichert = static_cast<uint16_t>(static_cast<unsigned char>(wert[0]) |
                                                     (static_cast<unsigned char>(wert[1]) << 8));
  const uint16_t berechnet = Pruefwert(b.substr(0, ende));
  if (berechnet != gespeichert) {
    ort.teil = Teil::Pruefwert;
    ort.gespeichert = gespeichert;
    ort.berechnet = berechnet;
    return melde(Status::BadCheckValue);
  }
  for (int i = 0; i < 6; ++i) {
    if (trenner[i] != "\r") {
      ort.teil = trennerTeil[i];
      ort.gefunden = std::string(trenner[i]);
      return melde(Status::BadLayout);
    }
  }
  if (pos != b.size()) {
    ort.teil = Teil::Nachspann;
    ort.vorhanden = b.size() - pos;
    return melde(Status::BadLayout);
  }
  if (!GueltigerTypname(teile[0])) {
    ort.teil = Teil::Typname;
    ort.gefunden = std::string(teile[0]);
    return melde(Status::BadName);
  }
  // An empty block would replace a file with nothing.
  for (int i = 1; i <= 3; ++i) {
    if (teile[i].empty()) {
      ort.teil = blockTeil[i];
      return melde(Status::EmptyBlock);
    }
  }
  inhalt = {std::string(teile[0]), std::string(teile[1]), std::string(teile[2]), std::string(teile[3])};
  return Status::Ok;
}

bool GueltigerTypname(std::string_view typname) {
  const std::string t = files::trim(typname);
  if (t.find("..") != std::string::npos) return false;
  for (unsigned char c : typname)
    if (c < 0x20 || c == 0x7F) return false;
  return files::isPlainName(t);
}

Dateien DateienVon(const std::string& Datenpfad, const std::string& Typname) {
  const std::string t = files::trim(Typname);
  return {files::resolve(Datenpfad + "KSXInfo.txt"), files::resolve(Datenpfad + "Allgemeines\\results.txt"),
          files::resolve(Datenpfad + "AC-Daten\\" + t + "\\" + t + "ACData.txt")};
}

std::string Gekuerzt(const std::string& name) {
  constexpr size_t kZeichen = 40;
  return name.size() <= kZeichen ? name : name.substr(0, kZeichen) + "...";
}

std::string MitEndung(const std::string& name) {
  const std::string endung = ".KX41";
  if (name.size() >= endung.size() && name.compare(name.size() - endung.size(), endung.size(), endung) == 0)
    return name;
  return name + endung;
}

Ergebnis Exportiere(const std::string& Datenpfad, const std::string& Typname, const fs::path& ziel) {
  Ergebnis e;
  if (!GueltigerTypname(Typname)) {
    e.fehler = Fehler::DateiFehlt;
    e.datei = Datenpfad + "AC-Daten\\" + files::trim(Typname);
    return e;
  }
  const Dateien d = DateienVon(Datenpfad, Typname);
  Inhalt inhalt;
  inhalt.Typname = Typname;
  const std::pair<const fs::path*, std::string*> quellen[3] = {
      {&d.Einstellungen, &inhalt.Einstellungen}, {&d.Ergebnisse, &inhalt.Ergebnisse}, {&d.Flugzeugdaten, &inhalt.Flugzeugdaten}};
  for (const auto& [pfad, ziel_] : quellen) {
    if (!files::readFile(*pfad, *ziel_)) {
      e.fehler = Fehler::DateiFehlt;
      e.datei = *pfad;
      return e;
    }
  }
  files::WriteFault fault = files::WriteFault::None;
  if (!files::writeFileAtomic(ziel, Baue(inhalt), &e.meldung, &fault)) {
    e.fehler = fault == files::WriteFault::Busy ? Fehler::Gesperrt : Fehler::SchreibFehler;
    e.datei = fault == files::WriteFault::Busy ? ziel.parent_path() : ziel;
  }
  return e;
}

Ergebnis Importiere(const fs::path& quelle, const std::string& Datenpfad, std::string& typname) {
  Ergebnis e;
  std::string bytes;
  std::error_code groesseFehler;
  const uintmax_t groesse = fs::file_size(quelle, groesseFehler);
  if (!groesseFehler && groesse > kGroessteDatei) {
    // Refused before it is read: a huge file would be read whole into memory.
    e.status = Status::TooLarge;
    e.struktur.erwartet = groesse;
    return e;
  }
  if (!files::readFile(quelle, bytes)) {
    e.fehler = Fehler::DateiFehlt;
    e.datei = quelle;
    return e;
  }
  Inhalt inhalt;
  e.status = Zerlege(bytes, inhalt, &e.struktur);
  if (e.status != Status::Ok) return e;
  typname = inhalt.Typname;
  const Dateien d = DateienVon(Datenpfad, inhalt.Typname);
  std::error_code ec;
  if (!fs::is_directory(d.Flugzeugdaten.parent_path(), ec)) {
    e.fehler = Fehler::TypNichtInstalliert;
    e.datei = d.Flugzeugdaten.parent_path();
    return e;
  }
  {
    std::string eigene;
    files::readFile(d.Einstellungen, eigene);
    inhalt.Einstellungen = MitEigenemPort(MitEigenemVideopfad(inhalt.Einstellungen, eigene), eigene);
  }
  // Settings the launcher would refuse to read are never written over this machine's.
  {
    SetupType probe{};
    const SetupReadRules regeln{.languagesFromTwoAreEnglish = true};
    if (!LeseSetupBytes(probe, inhalt.Einstellungen, e.einstellungsfehler, regeln)) {
      // The reader's own report for logs, naming the block as it names a file.
      SetupType bericht{};
      LeseSetupBytes(bericht, inhalt.Einstellungen, quelle.string() + " (KSXInfo.txt)",
                     [&](const std::string& m) { e.meldung = m; }, regeln);
      e.fehler = Fehler::EinstellungenFehlerhaft;
      e.datei = quelle;
      return e;
    }
    // Settings the simulator would refuse to fly are never written either.
    if (!Fliegbar(probe, inhalt.Einstellungen, Datenpfad, inhalt.Typname, e)) {
      e.datei = quelle;
      return e;
    }
  }
  // Aircraft data the simulator's reader refuses never replaces the installed file.
  {
    Flugzeugdaten daten;
    const std::string block =
        quelle.string() + " (" + aircraft::aircraftDataFileName(files::trim(inhalt.Typname)) + ")";
    // The type's folder holds the cockpit file, pictures and models the block names; the cockpit
    // file must have an engine part for an engine the block switches on.
    const bool gelesen = aircraft::parseAircraftData(inhalt.Flugzeugdaten, block, daten, e.flugzeugfehler);
    const std::string ordner = Datenpfad + "AC-Daten\\" + files::trim(inhalt.Typname) + "\\";
    if (!gelesen) {
      e.meldung = e.flugzeugfehler.text();
    } else if ((e.fehlendeDatei = aircraft::missingNamedFile(daten, ordner))) {
      e.meldung = e.fehlendeDatei.text(block);
    } else if ((e.cockpit = aircraft::cockpitFileFault(daten, ordner))) {
      e.cockpitdatei = daten.CockpitdateiName;
      e.meldung = e.cockpit.text(block, daten.CockpitdateiName);
    }
    if (!e.meldung.empty()) {
      e.fehler = Fehler::FlugzeugdatenFehlerhaft;
      e.datei = quelle;
      return e;
    }
  }
  // Results the project's own reader refuses would break the debriefing and the evaluation.
  {
    flightfiles::Ergebnisdatei ergebnis;
    const flightfiles::ReadReport bericht =
        flightfiles::parseResultFile(inhalt.Ergebnisse, quelle.string() + " (results.txt)", ergebnis, e.ergebnisfehler);
    if (!bericht.ok()) {
      e.fehler = Fehler::ErgebnisseFehlerhaft;
      e.meldung = bericht.error;
      e.datei = quelle;
      return e;
    }
  }
  // The three files belong together: a crash leaves all of them imported or all as they were.
  // This machine's video path and port are taken again under the lock the group is written with,
  // so that one another program set since the check above is the one kept.
  std::string grund;
  files::WriteFault fault = files::WriteFault::None;
  const auto schreibe = [&] {
    std::string eigene;
    files::readFile(d.Einstellungen, eigene);
    return files::writeFileGroup(d.Einstellungen.parent_path() / kImportJournal,
                                 {{d.Einstellungen, MitEigenemPort(MitEigenemVideopfad(inhalt.Einstellungen, eigene), eigene)},
                                  {d.Ergebnisse, inhalt.Ergebnisse},
                                  {d.Flugzeugdaten, inhalt.Flugzeugdaten}},
                                 &grund, &fault);
  };
  if (!files::withFolderLock(d.Einstellungen.parent_path(), schreibe, &grund)) {
    if (fault == files::WriteFault::None) fault = files::WriteFault::Busy;
    e.fehler = fault == files::WriteFault::Busy ? Fehler::Gesperrt : Fehler::SchreibFehler;
    e.datei = grund.substr(0, grund.find(": "));
    e.meldung = grund.substr(std::min(grund.size(), e.datei.string().size() + 2));
    if (fault == files::WriteFault::NamesTaken) e.namenBelegt = true;
    return e;
  }
  files::clearPathCache();
  return e;
}

}  // namespace kx::resultfile
