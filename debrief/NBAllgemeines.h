#pragma once
// NBAllgemeines: folder and file names and the readers of the settings, result, track and
// aircraft data files. Each reader works on the globals of NBVariablen. A missing or short file
// is no error: what cannot be read stays as it was (a warning goes to stderr). A result or track
// file that is there but faulty is also named to the user.
#include <filesystem>
#include <functional>
#include <string>

namespace nb {

// Messages to the user (a message box in the program, collected in tests). The default writes
// to stderr.
using MeldungsAusgabe = std::function<void(const std::string& text)>;
void SetzeMeldungsAusgabe(MeldungsAusgabe ausgabe);
void ZeigeNBMeldung(const std::string& text);  // UTF-8: files as on disk, values from data files converted

// Builds every name of Pfade from the installation root, Landschaftsname, Flugzeugtyp and
// Sprache. A landscape or glider name that is not a plain name leaves its folder and files empty.
void InitPaths();

// Settings file Daten\KSXInfo.txt (through SetupFile), with the debriefing's cuts and conversions.
void LeseEinstellungenNB();
// Result file: names, task, times, points and the competitors (paired by order with the names
// of the settings; at most kMaxKonkurrenten). A faulty file is named in a message.
void LeseErgebnisDatei();
// Track file into Flugweg[1 .. N-1]; Flugwegpunkte = N. The pages read it again for every
// drawing, so it leaves the message to its caller: the text for a file that is there but faulty
// (the samples before the fault are kept), else empty.
std::string LeseFlugwegDatei();
// Why the last LeseFlugwegDatei gave no whole track ("flightpath.trs: " and the reason in the
// user's language, code page 1252); empty when it read the file whole. The track pages show it, so a missing track is said on the page.
extern std::string Flugweghinweis;
// The message for a flight file that is there but cannot be read whole: its path, then the fault
// (in the user's language).
std::string Lesefehlertext(const std::filesystem::path& datei, const std::string& fehler);
// Aircraft data file: Flugzeugname, Wertungsfaktor, Flugzeugklasse.
void LeseFlugzeugdatenNB();

// The first `n` characters of `text`, blanks trimmed at both ends.
std::string ErsteZeichenGetrimmt(const std::string& text, size_t n);
// Trimmed, then blank-padded or cut to exactly `n` characters.
std::string AufBreite(const std::string& text, size_t n);

}  // namespace nb
