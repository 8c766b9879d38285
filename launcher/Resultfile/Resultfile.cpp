#include "Resultfile.h"

#include <system_error>

#include "AtomicWrite.h"
#include "NumberFormat.h"
#include "Paths.h"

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

}  // namespace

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

Status Zerlege(std::string_view b, Inhalt& inhalt) {
  // A file too short for the header counts as cut short.
  if (b.size() < kKopf.size()) return Status::Truncated;
  if (b.substr(0, kKopf.size()) != kKopf) return Status::InvalidHeader;
  size_t pos = kKopf.size() + 1;  // the CR
  if (pos > b.size()) return Status::Truncated;
  std::string_view teile[4];
  size_t laenge = 0;
  if (!leseLaenge(b, pos, laenge) || !nimm(b, pos, laenge, teile[0]) || !nimm(b, pos, 1, teile[3]))
    return Status::Truncated;
  for (int i = 1; i <= 3; ++i) {
    std::string_view cr;
    if (!leseLaenge(b, pos, laenge) || !nimm(b, pos, 1, cr) || !nimm(b, pos, laenge, teile[i])) return Status::Truncated;
  }
  std::string_view cr;
  if (!nimm(b, pos, 1, cr)) return Status::Truncated;
  const size_t ende = pos;
  std::string_view wert;
  if (!nimm(b, pos, 2, wert)) return Status::Truncated;
  const uint16_t gespeichert = static_cast<uint16_t>(static_cast<unsigned char>(wert[0]) |
                                                     (static_cast<unsigned char>(wert[1]) << 8));
  if (Pruefwert(b.substr(0, ende)) != gespeichert) return Status::BadCheckValue;
  if (!GueltigerTypname(teile[0])) return Status::BadName;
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
  if (!files::writeFileAtomic(ziel, Baue(inhalt))) {
    e.fehler = Fehler::SchreibFehler;
    e.datei = ziel;
  }
  return e;
}

Ergebnis Importiere(const fs::path& quelle, const std::string& Datenpfad, std::string& typname) {
  Ergebnis e;
  std::string bytes;
  if (!files::readFile(quelle, bytes)) {
    e.fehler = Fehler::DateiFehlt;
    e.datei = quelle;
    return e;
  }
  Inhalt inhalt;
  e.status = Zerlege(bytes, inhalt);
  if (e.status != Status::Ok) return e;
  typname = inhalt.Typname;
  const Dateien d = DateienVon(Datenpfad, inhalt.Typname);
  std::error_code ec;
  if (!fs::is_directory(d.Flugzeugdaten.parent_path(), ec)) {
    e.fehler = Fehler::TypNichtInstalliert;
    e.datei = d.Flugzeugdaten.parent_path();
    return e;
  }
  // Every new version is written beside its file first; only when all three are there do they
  // replace the old ones, each old file kept aside until the last is in place, so a failure puts
  // the old files back and never leaves a mix of old and imported files.
  const std::pair<const fs::path*, const std::string*> ziele[3] = {
      {&d.Einstellungen, &inhalt.Einstellungen}, {&d.Ergebnisse, &inhalt.Ergebnisse}, {&d.Flugzeugdaten, &inhalt.Flugzeugdaten}};
  for (const auto& [pfad, inhalt_] : ziele) {
    if (fs::exists(*pfad, ec) && !fs::is_regular_file(*pfad, ec)) {
      e.fehler = Fehler::SchreibFehler;
      e.datei = *pfad;
      return e;
    }
  }
  const auto fehlschlag = [&](const fs::path& datei) {
    e.fehler = Fehler::SchreibFehler;
    e.datei = datei;
    return e;
  };
  fs::path neu[3], alt[3];
  bool hatteAlt[3] = {false, false, false};
  const auto entferneNeue = [&] {
    for (const fs::path& n : neu) fs::remove(n, ec);
  };
  for (int i = 0; i < 3; ++i) {
    neu[i] = ziele[i].first->string() + ".kx41-import";
    alt[i] = ziele[i].first->string() + ".kx41-old";
  }
  for (int i = 0; i < 3; ++i) {
    if (!files::writeFileAtomic(neu[i], *ziele[i].second)) {
      entferneNeue();
      return fehlschlag(*ziele[i].first);
    }
  }
  // Puts back what steps 0 .. bis-1 replaced.
  const auto rolleZurueck = [&](int bis) {
    for (int j = bis - 1; j >= 0; --j) {
      if (hatteAlt[j]) fs::rename(alt[j], *ziele[j].first, ec);
      else fs::remove(*ziele[j].first, ec);
    }
  };
  for (int i = 0; i < 3; ++i) {
    hatteAlt[i] = fs::exists(*ziele[i].first, ec);
    if (hatteAlt[i]) {
      fs::rename(*ziele[i].first, alt[i], ec);
      if (ec) {
        rolleZurueck(i);
        entferneNeue();
        return fehlschlag(*ziele[i].first);
      }
    }
    fs::rename(neu[i], *ziele[i].first, ec);
    if (ec) {
      if (hatteAlt[i]) fs::rename(alt[i], *ziele[i].first, ec);
      rolleZurueck(i);
      entferneNeue();
      return fehlschlag(*ziele[i].first);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (hatteAlt[i]) fs::remove(alt[i], ec);
  }
  files::clearPathCache();
  return e;
}

}  // namespace kx::resultfile
