#pragma once
// SetupFile: the settings file Daten\KSXInfo.txt and its in-memory form `SetupType`.
//
// The launcher and the task planner read and write the file through this unit; the simulator, the
// debriefing program and the evaluation tool read it positionally, so the writer's layout (line
// order, field widths, comments, code page 1252, CR LF) is a contract and must not drift.
//
// Line numbers in the comments below follow the file's own numbering: lines 1..33 are fixed,
// line 33 holds N, N competitor lines follow, and "line 34..78" name the lines after that block
// (their place in the file is the number + N).
//
// Texts are kept as code page 1252 bytes, as they stand in the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Capacity of the competitor table.
inline constexpr int32_t kSetupMaxCompetitors = 20;
// The line that holds N, the number of competitor lines that follow it.
inline constexpr int kSetupCompetitorCountLine = 33;
// The first characters of a competitor line are its name.
inline constexpr int kSetupCompetitorNameWidth = 15;

struct SetupType {
  std::string Pilotenname;       // line 1
  std::string Verein;            // line 2
  std::string Flugzeugkennung;   // line 3, registration (competition mark)
  int32_t Aufloesung = 0;        // line 4, 1 = 640x480, 2 = 800x600, 3 = 1024x768, 4 = 1280x1024,
                                 //         5 = 1400x1050, 6 = 1600x1200
  std::string Landschaftsname;   // line 5, landscape folder
  std::string Flugzeugtyp;       // line 6, folder in AC-Daten and prefix of the aircraft data file
  int32_t Thermikstaerke = 0;    // line 7, 1 (poor) .. 10
  int32_t Windstaerke = 0;       // line 8, 0 .. 10
  int32_t Windrichtung = 0;      // line 9, degrees 0 .. 360, 0 = wind blowing towards north
  int32_t Boeenstaerke = 0;      // line 10, 0 .. 10
  int32_t Startzeit = 0;         // line 11, s after midnight
  int32_t Wasserballast = 0;     // line 12, kg
  int32_t SoundAn = 0;           // line 13, 1 on, 0 off
  int32_t Zufallssteuerung = 0;  // line 14, 0 reproducible weather, -1 new random sequence
  int32_t Flugmodell = 0;        // line 15, 0 realistic, 1 easy
  int32_t Navmodell = 0;         // line 16, 0 no map entry, 1 simplified
  int32_t WPDokumentation = 0;   // line 17, 0 GPS, 1 photos
  int32_t Startszenario = 0;     // line 18, 1-based number in Szenarios2.ini
  int32_t EigenerFlugplatz = 0;  // line 19, airfield number
  int32_t Zielflugplatz = 0;     // line 20, airfield number
  double StartortBreite = 0;     // line 21, air-start position, degrees latitude
  double StartortLaenge = 0;     // line 22, degrees longitude
  double StartlinieBreite = 0;   // line 23
  double StartlinieLaenge = 0;   // line 24
  double Wendepunkt1Breite = 0;  // line 25
  double Wendepunkt1Laenge = 0;  // line 26
  double Wendepunkt2Breite = 0;  // line 27
  double Wendepunkt2Laenge = 0;  // line 28
  int32_t Abflughoehe = 0;           // line 29, departure height limit of a rated flight, m
  int32_t MindestAnkunftshoehe = 0;  // line 30, minimum arrival height of a rated flight, m
  int32_t Eingabegeraet = 0;  // line 31, 0 keyboard, 1 joystick, 2 joystick + pedals,
                              //          3 force-feedback joystick, 4 force feedback + pedals
  int32_t Mogelfaktor = 0;         // line 32, cheat factor
  int32_t AnzahlKonkurrenten = 0;  // line 33, N = 0 .. 20
  // Competitor k (1-based in the file) is entry k - 1.
  std::array<std::string, kSetupMaxCompetitors> KonkurrentName;    // up to 15 characters
  std::array<int32_t, kSetupMaxCompetitors> KonkurrentDefinition{};  // number in Kumpelinfo.txt
  std::array<int32_t, kSetupMaxCompetitors> KonkurrentGeschick{};    // 1 (poor) .. 10 (good)
  int32_t Aussenansicht = 0;      // line 34, 1 external view allowed
  int32_t KumpelInfo = 0;         // line 35, 1 information about the other gliders shown
  int32_t Wolkenhilfe = 0;        // line 36, 1 thermal help can be switched on
  int32_t Landestoss = 0;         // line 37, 1 hard landing shock tolerated
  int32_t Trudeln = 0;            // line 38, 1 spins simulated
  int32_t Unzerbrechlich = 0;     // line 39, 1 unbreakable glider
  int32_t Grafiktreiber = 0;      // line 40, 1 OpenGL, 2 Direct3D, 3 software (picks the build)
  int32_t Lautstaerke = 0;        // line 41, 0 .. 600
  int32_t LetzteKarteikarte = 0;  // line 42, launcher page last shown, 0 .. 7
  int32_t Sprache = 0;            // line 43, 1 German, 2 English, 3 French
  int32_t Einheiten = 0;          // line 44, 1 metric, 2 US
  int32_t StartZeitzaehlung = 0;  // line 45, 0 from crossing the start line, 1 from program start
  int32_t WendepunkteEinzeichnen = 0;      // line 46, 1 turn points drawn
  int32_t DokuKamera = 0;                  // line 47, 0 left, 1 right
  int32_t Copilot = 0;                     // line 48, 1 copilot on board
  int32_t SeilrissWahrscheinlichkeit = 0;  // line 49, 0 never .. 10 always
  int32_t FramerateUnbegrenzt = 0;  // run time only, never in the file
  int32_t KavirAusgabe = 0;         // run time only, never in the file
  int32_t Wolkengrafik = 0;         // line 50, 1 simple, 0 realistic
  int32_t Animationen = 0;          // line 51, 1 videos played
  int32_t SichtweitenFaktor = 0;    // line 52, view distance = 9000 + 400 * factor m
  int32_t SichtweiteObjekte = 0;    // line 53, object view distance = 2000 + value / 10 * view distance
  int32_t Objektdichte = 0;         // line 54, value / 10 of the maximum object count
  int32_t Bremsklappenbedienung = 0;       // line 55, 0 on the throttle lever, 1 by keys
  int32_t JoystickKennung = 0;             // line 56, controller id of the joystick
  int32_t ZeitrafferSperre = 0;            // line 57, 0 time lapse allowed, 1 not
  int32_t SeitenruderEmpfindlichkeit = 0;  // line 58, 1 weak .. 10 strong
  int32_t AutoGenDichte1 = 0;              // line 59, 1 .. 10
  int32_t AutoGenDichte2 = 0;              // line 60, 1 .. 10
  int32_t AviBreite = 0;                   // line 61, pixels
  int32_t AviHoehe = 0;                    // line 62, pixels
  int32_t AviBildrate = 0;                 // line 63, frames per second
  int32_t AviKompression = 0;              // line 64, 0 .. 10000
  int32_t AviGroesse = 0;                  // line 65, MB
  int32_t AviCodec = 0;          // line 66, four-character code, first character in the top byte
  int32_t SichtweiteMitHoehe = 0;  // line 67, 1 object view distance grows with height
  std::string Videopfad;           // line 68, path of the video recordings, 80 characters
  int32_t VolleDetails = 0;        // line 69, 1 thins out the faces of distant objects
  int32_t Cockpitbewegung = 0;     // line 70, 0 (none) .. 10
  int32_t Kanzelreflexionen = 0;   // line 71, 1 reflections in the canopy
  int32_t MotorErlaubt = 0;        // line 72, 1 engine use allowed
  int32_t Selbststart = 0;         // line 73, 0 winch or aerotow, 1 self-launch
  int32_t Texturfarbtiefe = 0;     // line 74, 16 or 32 bits
  int32_t MaxFramerate = 0;        // line 75, 0 no limit, else Hz
  int32_t GrafikkartenModus = 0;   // line 76, 0 no change, 1 ATI mode
  int32_t ZweiFensterEinstellung = 0;  // line 77, 0 off, 1 on, 2 on with cockpit adjustment
  int32_t Grasbueschel = 0;            // line 78, 1 grass tufts drawn on the airfield
  // Line 79, after the lines every reader knows (they stop before it): the serial device the
  // simulator sends its position to as NMEA sentences ("/dev/ttyUSB0", a pseudo-terminal); empty:
  // the output is off.
  std::string KavirPort;

  bool operator==(const SetupType&) const = default;
};

// One row of the built-in competitor table.
struct SetupCompetitor {
  const char* Name;
  int32_t Definition;
  int32_t Geschick;
};

// The competitors the reader puts into every entry the file does not name (N + 1 .. 20).
extern const std::array<SetupCompetitor, kSetupMaxCompetitors> kSetupBuiltInCompetitors;

// Sets all 20 competitor entries from the built-in table.
void setBuiltInCompetitors(SetupType& Setup);

// The warning boxes' texts; a report through SetupWarning starts with one of them.
inline constexpr const char* kSetupReadError = "Fehler beim Lesen von KSXINFO.TXT!";
inline constexpr const char* kSetupWriteError = "Fehler beim Schreiben der Setup-Datei!";

// The first line of a read report in Sprache 1 German, 2 English, 3 French (German otherwise).
std::string setupReadErrorText(int32_t Sprache);

// Receives one report per read: setupReadErrorText, then one line per fault (file:line: what),
// in the language the file names (German when it names none in 1..3, or cannot be read).
using SetupWarning = std::function<void(const std::string& message)>;

// How the reader takes a value a program reads in its own way.
struct SetupReadRules {
  // The launcher offers German and English only: every Sprache from 2 up is English, unreported.
  bool languagesFromTwoAreEnglish = false;
};

// The settings file of the installation: ..\Daten\KSXInfo.txt from the EXE folder.
std::filesystem::path setupFilePath();

// Reads the settings file into Setup.
//
// Before opening: all 20 competitors "DEFAULT        " / 1 / 1 and Videopfad 35 blanks; every
// other field keeps its value unless the file gives one. After line 33 the 20 entries are set from
// kSetupBuiltInCompetitors, then the N competitor lines overwrite entries 1..N. Texts are the part
// of their line before the first "!", trimmed. A value asked for past the end of the file reads as
// 0 or empty; a file that ends after line 51 gives lines 52..78 their presets (SichtweitenFaktor 7,
// SichtweiteObjekte 10, Objektdichte 10, Bremsklappenbedienung 0, JoystickKennung 1,
// ZeitrafferSperre 0, SeitenruderEmpfindlichkeit 5, AutoGenDichte1 8, AutoGenDichte2 10,
// AviBreite 320, AviHoehe 240, AviBildrate 8, AviKompression 10000, AviGroesse 300, AviCodec 0,
// SichtweiteMitHoehe 1, Videopfad 80 blanks, VolleDetails 0, Cockpitbewegung 7,
// Kanzelreflexionen 1, MotorErlaubt 1, Selbststart 1, Texturfarbtiefe 16, MaxFramerate 25,
// GrafikkartenModus 0, ZweiFensterEinstellung 0, Grasbueschel 1); one that ends after line 58, 76
// or 77 leaves the fields of the missing lines as they were. KavirPort is empty unless the file
// has line 79.
//
// Faults never stop the reading: a file that cannot be read keeps the presets above, an empty one
// (nothing but blanks) reads as a file that ends at once and is one report; a malformed
// number reads as 0 and the reading goes on at the next line; more than 20 competitors keep the
// first 20 (every competitor line is still consumed, so the later lines stay in place) and a
// negative count reads as 0. Then values that other programs use as an index are brought into
// range, whether or not the file could be read:
//   Aufloesung 1..6 (or -6..-1)  -> 2     Startszenario 1..99  -> 1     Eingabegeraet 0..4 -> 0
//   Grafiktreiber 1..3           -> 1     LetzteKarteikarte 0..7 -> 0   Sprache 1..3       -> 1
//   Einheiten 1..2               -> 1     KonkurrentDefinition 0..1000 -> 1
//   KonkurrentGeschick 1..10     -> 1
// Every fault is reported through `warn` in one message (to stderr when `warn` is empty).
// Returns true when the file was read without a fault.
bool LeseSetupDatei(SetupType& Setup, const std::filesystem::path& file = setupFilePath(),
                    const SetupWarning& warn = {}, const SetupReadRules& rules = {});
// The same without bringing values into range: for a program with its own rule for values
// outside it (the debriefing: another language leaves its texts empty, other units are US).
bool LeseSetupDateiWieGeschrieben(SetupType& Setup, const std::filesystem::path& file = setupFilePath(),
                                  const SetupWarning& warn = {});
// The language of the settings `file` (1 German, 2 English, 3 French; 1 when it cannot be read), for
// a text shown before a program reads its settings; no fault is reported.
int32_t LeseSpracheVorab(const std::filesystem::path& file);
// LeseSetupDatei on bytes that are not (yet) a file; `name` stands for the file in the reports.
bool LeseSetupBytes(SetupType& Setup, std::string bytes, const std::string& name, const SetupWarning& warn = {},
                    const SetupReadRules& rules = {});

// A fault the reader found, as data, for a program that puts it into its own words.
enum class SetupFaultKind {
  Missing, Unreadable, Empty, NumberMissing, NotANumber, NotAWholeNumber, NegativeCount, TooManyCompetitors,
  Outside,  // `value` lies outside `low`..`high`; the reader takes `fallback`
};
// The value of a competitor line a fault is about.
enum class SetupCompetitorValue { Line, Definition, Skill };
struct SetupReadFault {
  SetupFaultKind kind = SetupFaultKind::Missing;
  int line = 0;        // the file's line (from 1); 0: the whole file, or a value the file ends before
  int entry = 0;       // the setting: its line in the numbering above (1..79); 0 for a competitor line
  int competitor = 0;  // 1..20: a value of this competitor's line
  SetupCompetitorValue competitorValue = SetupCompetitorValue::Line;
  std::string text;    // the token read (code page 1252)
  int32_t value = 0, low = 0, high = 0, fallback = 0;
};
// The name the launcher's pages give the setting on line `entry` (1..79, in the numbering after the
// competitor block; "setting" for another) and a competitor's value, UTF-8, in the language
// `Sprache` (1 German, 2 English, 3 French).
std::string setupEntryName(int entry, int32_t Sprache);
std::string setupCompetitorName(int k, int32_t Sprache);
std::string setupCompetitorValueName(int k, SetupCompetitorValue v, int32_t Sprache);
// LeseSetupBytes with the faults as data; nothing is reported.
bool LeseSetupBytes(SetupType& Setup, std::string bytes, std::vector<SetupReadFault>& faults,
                    const SetupReadRules& rules = {});

// Writes Setup to the settings file, replacing it (79 + N lines, code page 1252, CR LF).
//
// Texts of lines 1, 2, 3, 5, 6 and 79 are padded to 35 characters and never cut; Videopfad is padded
// and cut to exactly 80; competitor names are padded and cut to 15, so the two numbers behind them
// stay in their columns. A "!" (which would end the value when the file is read) and CR or LF
// (which would shift every later line) are dropped from text values. At most 20 competitor lines
// are written (a count outside 0..20 is written as 0 or 20).
// On failure the old file is untouched, false is returned and `error` (when given) holds
// kSetupWriteError and the reason on a second line.
bool SchreibeSetupDatei(const SetupType& Setup, const std::filesystem::path& file = setupFilePath(),
                        std::string* error = nullptr);

// The bytes SchreibeSetupDatei writes, for writers that write the file together with others.
std::string SetupDateiBytes(const SetupType& Setup);

// The settings a program writes back when another program may have changed the file since the
// program read it: `Gelesen` is the Setup as it read it, `Eigen` as it would write it now, `Jetzt`
// the file's bytes as they stand now (read again under the folder's lock, with `rules` as at the
// first reading). Each value of the file the program did not change keeps what the other wrote.
// A value is one line, but the competitor count with its lines is one, and so is the task (lines
// 5 and 18 to 28: landscape, scenario, airfields, points), whose parts mean nothing apart.
struct SetupAbgleich {
  std::string Bytes;       // the file to write
  SetupType Setup;         // the same as read back, the run-time values of `Eigen` kept
  bool Konflikt = false;   // a value both changed to different ones
  bool Fremd = false;      // another program changed a value since the reading
};
// `EigeneVorziehen`: a value both changed takes the program's own (else the other's).
SetupAbgleich GleicheSetupAb(const SetupType& Gelesen, const SetupType& Eigen, const std::string& Jetzt,
                             bool EigeneVorziehen, const SetupReadRules& rules = {});

// Trims blanks from both ends of Text, then pads it with blanks to Breite characters; a longer
// text is not shortened.
void FuelleAuf(std::string& Text, int32_t Breite);

// A four-character code packed into an integer, first character in the most significant byte.
constexpr int32_t fourCC(char a, char b, char c, char d) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// AviCodec values the recorder writes: uncompressed (0) and Motion-JPEG ("MJPG").
inline constexpr int32_t kAviCodecUncompressed = 0;
inline constexpr int32_t kAviCodecMotionJpeg = fourCC('M', 'J', 'P', 'G');

// The codec a recording set to AviCodec is written in: Motion-JPEG for the compressed codecs older
// settings files name (IV32, MSVC, MRLE, CVID), which no recorder here writes; any other value
// as it is.
int32_t recordedAviCodec(int32_t AviCodec);
