#pragma once
// The cockpit definition file named by the aircraft data file: the panel, its instruments and
// readouts, the movable cockpit parts and, for an aircraft with an engine, the engine part. One
// reader for the simulator and the launcher's import.
#include <cstdint>
#include <filesystem>
#include <string>

#include "Flugzeugdaten.h"
#include "Lesefehler.h"
#include "Punkt3D.h"

inline constexpr int kMaxInstrumente = 10;
inline constexpr int kSichtklassen = 10;
inline constexpr int kSchalter = 20;

// One needle instrument. Lengths are millimetres on the panel, offsets from Panelursprung.
struct InstrumentTyp {
  int32_t Einheit = 0;       // 1 metric, 2 and 3 the instrument's other units
  float MitteQuer = 0;       // needle centre, sideways
  float MitteTief = 0;       // needle centre, downward
  float Zeigerlaenge = 0;    // needle length L
  float Zeigerfuss = 0;      // needle base distance T
  float Zeigerbreite = 0;    // needle half width W
  int32_t Zeigerform = 0;    // 1..6
  int32_t Zeigerfarbe[3] = {};  // red, green, blue 0..255
  float Nullwinkel = 0;      // rad for the value 0, 0 up, clockwise positive
  float Skala = 0;
  float Minimum = 0;
  float Maximum = 0;
  float Kruemmung = 0;       // quadratic scale term
};

// A textured element cut from the instrument sheet: quad corner and reference pixel in the sheet,
// the panel point the reference pixel sits on (mm from Panelursprung: sideways, down), the size in
// sheet pixels.
struct TexturelementTyp {
  int32_t QuadX = 0, QuadY = 0;
  int32_t BezugX = 0, BezugY = 0;
  float Quer = 0, Tief = 0;
  float Breite = 0, Hoehe = 0;
};

// A text readout on the panel (mm from Panelursprung).
struct TextanzeigeTyp {
  float Quer = 0, Tief = 0;
  float Textbreite = 0, Buchstabenhoehe = 0;
};

// A movable cockpit part: model position (m, body frame), mounting angles (degrees, file order).
struct CockpitteilTyp {
  Punkt3D Position;
  float Winkel[3] = {};
};

struct CockpitdatenTyp {
  Punkt3D Panelursprung;              // panel reference point, m, body frame
  Punkt3D Auge;                       // pilot's eye point as in the file, m, body frame
  // View per screen-width class k = 1..10: view angle (deg), neutral head pitch (deg),
  // eye offset forward (m), eye offset down (m).
  float Sichtklassen[kSichtklassen + 1][4] = {};
  int32_t Schalter[kSchalter + 1] = {};  // switches 1..20, 1 = on
  int32_t Panelbreite = 0;            // mm
  int32_t Instrumentenzahl = 0;       // M, 0..10
  InstrumentTyp Instrumente[kMaxInstrumente];

  Punkt3D Fadenpunkt;                 // yaw string attachment, m, body frame
  int32_t Fadenbefestigung = 0;       // 1 triangle patch, else quadrangle
  int32_t Fadenfarbe[3] = {};         // yaw string red, green, blue 0..255 (the OpenGL build's)
  float Fadenamplitude = 0.003f;      // yaw string flutter, m; its sign flips every running frame
  int32_t KompassTexturX = 0, KompassTexturY = 0;  // compass strip reference in the sheet
  float KompassQuer = 0, KompassTief = 0, KompassHoehe = 0, KompassBreite = 0;  // mm
  int32_t Meldungsbereich[4] = {};    // message window: X, Y in the sheet picture; width, height
  int32_t Navigationsseite[4] = {};   // navigation page: X, Y in the sheet picture; width, height
  int32_t NavigationsTextX = 0, NavigationsTextY = 0;  // text origin within the page
  TexturelementTyp Trimmanzeige;
  float TrimmanzeigeWeg = 0;          // mm down per degree of trim
  TexturelementTyp Fahrwerkslampe;    // panel point while retracted
  float FahrwerkslampeAusgefahren[2] = {};  // panel point while extended, mm (sideways, down)
  TextanzeigeTyp MacCreadyAnzeige;
  float MacCreadyFarbe[3] = {};
  TextanzeigeTyp Druckfenster;        // altimeter pressure window
  int32_t Ballastbalken[4] = {};      // corner 1 sideways, down; corner 2 sideways, down (mm)
  int32_t BallastbalkenFarbe[3] = {};
  CockpitteilTyp Bremsklappenkasten;
  float BremsklappenHebel[2] = {};    // lever travel K, part scale S
  CockpitteilTyp Woelbklappenkasten;
  float WoelbklappenHebel[2] = {};
  CockpitteilTyp Knueppel;            // Winkel: neutral angles L0, Q0, D0
  float KnueppelwegLaengs = 0;        // degrees fore and aft
  float KnueppelwegQuer = 0;          // degrees sideways

  // Engine part (only for an aircraft with an engine); millimetres, not scaled.
  TexturelementTyp Drehzahlanzeige;
  float DrehzahlanzeigeWeg[2] = {};   // mm sideways and down per 100 of Motordrehzahl
  TexturelementTyp MotorschalterAus, MotorschalterAn;
  int32_t Zuendlampe[2] = {}, Anlasserlampe[2] = {}, Motorlampe[2] = {};
  int32_t DrehzahlText[4] = {};       // position sideways, down; text width, letter height
  int32_t KraftstoffText[4] = {};
};

namespace kx::aircraft {

// Reads a cockpit definition file into `data` (the engine part only `withEngine`), the values
// marked scaled multiplied by `panelScale`, which is 1 in two-window mode and else the panel
// width / 512. Rejects a missing or short file and an instrument count outside 0..10.
bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, std::string& error);
bool readCockpitFile(const std::filesystem::path& path, bool withEngine, bool twoWindows,
                     CockpitdatenTyp& data, float& panelScale, kx::files::Lesefehler& error);
bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale, std::string& error);
bool parseCockpitFile(std::string content, const std::string& name, bool withEngine,
                      bool twoWindows, CockpitdatenTyp& data, float& panelScale, kx::files::Lesefehler& error);

// The cockpit file the aircraft data `data` names in the aircraft folder `ordner` (Windows form,
// ending in "\\"), read as the simulator reads it for that aircraft: with its engine part when
// the data has an engine.
struct Cockpitbefund {
  enum class Art {
    Keiner,
    KeinMotorteil,  // it reads without its engine part only: the data's engine (line 128) has none
    Fehlerhaft,     // the installed file is refused: `fehler` says why
  };
  Art art = Art::Keiner;
  kx::files::Lesefehler fehler;  // the cockpit reader's refusal
  float motorwert = 0;           // the data's engine value
  explicit operator bool() const { return art != Art::Keiner; }
  // The refusal in English; an engine without a part is named at line 128 of the data `name`.
  std::string text(const std::string& name, const std::string& cockpitdatei) const;
};
Cockpitbefund cockpitFileFault(const Flugzeugdaten& data, const std::string& ordner);

}  // namespace kx::aircraft
