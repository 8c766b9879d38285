#pragma once
// Language texts: every text the simulator shows during a run, in German, English or French, and
// the ten unit labels, metric or US. Texts are code page 1252 bytes with the capacity of their
// type (ShortText 38, LongText 130); leading and trailing blanks belong to the texts. Readers take
// a text by name and join it with numbers or names when they show it.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "FixedText.h"

// ---- Meldungstexte: 129 texts of 38 and 18 of 130 characters -------------------------------------

extern ShortText TxtFahrwerkAusgefahren, TxtFahrwerkEingefahren, TxtAutokoordinationEin,
    TxtAutokoordinationAus, TxtVarioSollfahrtModus, TxtVarioVarioModus, TxtCockpitbewegungErlaubt,
    TxtCockpitFixiert, TxtTrudeln, TxtThermikhilfenEin, TxtThermikhilfenAus, TxtLangsamerFliegen,
    TxtKnueppelNachlassen, TxtSeitenruderGegensteuern, TxtUeberzogen, TxtKnueppelNachVorne,
    TxtUmschaltdistanz, TxtSeitenruderNeutral, TxtStartZiel, TxtWP1, TxtWP2, TxtAbflugUngueltig,
    TxtHoeheGroesser, TxtAbflugRegistriert, TxtZeitLaeuft, TxtAchtung, TxtKeinRegelgerechterAbflug,
    TxtWP1Registriert, TxtWP2Registriert, TxtAnkunftRegistriert, TxtZeitAngehalten, TxtStart,
    TxtZiel, TxtWoIstFahrwerk, TxtSeilAusgeklinkt, TxtSchlepperunfall, TxtSofortLanden,
    TxtFlugbahnKorrigieren, TxtSchleppAbgebrochen, TxtPositionHinterSchlepper, TxtTschuess,
    TxtFlugbahnFalsch, TxtKonkurrent, TxtHatWPNr, TxtErreicht, TxtAussenlandungMeldung,
    TxtHatZielErreicht, TxtAbflugVon, TxtAbflugAnmeldung, TxtZeitstartHinweis1,
    TxtZeitstartHinweis2, TxtFlugzeitMin, TxtKonkurrentName, TxtAussenlandungListe, TxtIstAmZiel,
    TxtRestartVon, TxtGegenwaertigePosition, TxtRichtung, TxtEntfernung, TxtWegpunkt1, TxtFlugziel,
    TxtWegpunkt2, TxtDurchschnitt, TxtKeinAbflug, TxtFahrt, TxtVario, TxtHoehe, TxtKurs,
    TxtWPNichtImSucher, TxtWP2ZuEntfernt, TxtFalscherFotosektor, TxtWP1SchonRegistriert,
    TxtWertungspunkte, TxtFreierFlug, TxtZielflug, TxtZielRueckkehr, TxtDreieck, TxtOrientierung,
    TxtWP2SchonRegistriert, TxtNochUnterwegs, TxtWP1ZuEntfernt, TxtStatus, TxtAktuelleReichweite,
    TxtOhneThermik, TxtWindBeruecksichtigt, TxtAbfluganmeldungGeloescht, TxtLandeplaetzeAn,
    TxtLandeplaetzeAus, TxtLandebereichAn, TxtLandebereichAus, TxtWP1OK, TxtWP2OK, TxtImZiel,
    TxtKursGrad, TxtWirdGeladen, TxtSeilriss, TxtMaxAbflughoehe, TxtKursKorrektur, TxtHueG,
    TxtLuftdruck, TxtDHoehe, TxtKursZeile, TxtFahrtZeile, TxtSinkenZeile, TxtZielAusserReichweite,
    TxtUeberGleitpfad, TxtKlappeZeile, TxtSteigenZeile, TxtAnflugMit, TxtReferenzpunkt, TxtKraftEffekteAn,
    TxtKraftEffekteAus, TxtAusserhalbStartlinie, TxtAnkunftUngueltig, TxtAusserhalbZiellinie,
    TxtSichtanpassungEin, TxtSichtanpassungAus, TxtSmartviewEin, TxtSmartviewAus,
    TxtObjekteReduziert, TxtObjekteNormal, TxtOrtschaftenReduziert, TxtOrtschaftenAlle, TxtLatitude,
    TxtLongitude, TxtDeltakurs, TxtZuSchnellMotorstart, TxtWindenseilAusgeklinkt, TxtWindeKlinktAus;

extern LongText TxtFramerate, TxtPause, TxtZeitrafferEin, TxtBeendenFrage, TxtBeendenJa,
    TxtBeendenNein, TxtBeendenOhNein, TxtPositionEingefroren, TxtSchraeglageZuGross,
    TxtSinkrateZuGross, TxtUeberPlatzgrenze, TxtAutopilotEin, TxtBeendenDurchEsc,
    TxtBodenkontaktFluegel, TxtFlugzeugGeschreddert, TxtStartDurchLeertaste, TxtLadeLandschaft,
    TxtBremsklappenDraussen;

// ---- The OpenGL build's status line when a recording has stopped at its size limit ------------

// The recording-finished notice and its reason (130 characters), filled by SetzeSprachtexte with
// the texts above.
extern LongText TxtVideoaufnahmeBeendet, TxtVideogroesseErreicht;
// The message line's notice of a recording that ended before its first frame.
extern LongText TxtVideoOhneBild;

// ---- The start prompt while a Space pressed before the wings were level waits for them -----------

extern LongText TxtStartFolgt;

// ---- Einheitentexte: unit labels [1..10] (index 0 unused), chosen by Einheitenflag ---------------

extern ShortText Einheitentexte[11];
inline ShortText& EinheitZeit = Einheitentexte[1];          // "sek" / "sec"
inline ShortText& EinheitStrecke = Einheitentexte[2];       // "km" / "nm"
inline ShortText& EinheitFahrt = Einheitentexte[3];         // "km/h" / "kts"
inline ShortText& EinheitHoeheAchse = Einheitentexte[4];    // "H[m]" / "H[ft]"
inline ShortText& EinheitFahrtAchse = Einheitentexte[5];    // "v[km/h]" / "v[kts]"
inline ShortText& EinheitSteigenAchse = Einheitentexte[6];  // "w[m/s]" / "w[ft/s]"
inline ShortText& EinheitHoehe = Einheitentexte[7];         // "m" / "ft"
inline ShortText& EinheitGrad = Einheitentexte[8];          // degree sign
inline ShortText& EinheitSteigen = Einheitentexte[9];       // "m/s" / "ft/s"
inline ShortText& EinheitDruck = Einheitentexte[10];        // "hPa" / "Torr"

// ---- The table the message texts are filled from --------------------------------------------------

// One row: the variable and its text in the three languages (UTF-8 here, code page 1252 once
// assigned). The capacity is the variable's own.
struct Sprachtext {
  const char* name;
  std::variant<ShortText*, LongText*> variable;
  std::size_t capacity;
  const char* german;
  const char* english;
  const char* french;

  template <std::size_t N>
  constexpr Sprachtext(const char* name_, FixedText<N>& variable_, const char* german_,
                       const char* english_, const char* french_)
      : name(name_), variable(&variable_), capacity(N), german(german_), english(english_),
        french(french_) {}
  // The text for Sprache 1 German, 2 English, 3 French; nullptr for any other value.
  const char* text(int32_t sprache) const;
  // Converts a UTF-8 text to code page 1252 and assigns it to the variable (cut at the capacity).
  void assign(std::string_view utf8) const;
};

// The 144 rows, in the order of the variables above.
std::span<const Sprachtext> Meldungstexte();
// The rows of TxtVideoaufnahmeBeendet, TxtVideogroesseErreicht and TxtVideoOhneBild.
std::span<const Sprachtext> Videotexte();
// The row of TxtStartFolgt.
std::span<const Sprachtext> Starttexte();

// ---- Routines ------------------------------------------------------------------------------------

// Fills every message text for Sprache (1 German, 2 English, 3 French; any other value leaves them
// as they are) and the unit labels for Einheitenflag (0 metric, else US). Any number of calls.
void SetzeSprachtexte();
// Empties every text and unit label (their program-start state).
void SetzeTexteZurueck();
