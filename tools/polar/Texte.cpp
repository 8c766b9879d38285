/*
 * Keeps every text of the tool in both languages in one table keyed by the Text enum, together
 * with the chosen language. SetzeSprache stores the language and passes it on to the shared dialog
 * layer. tx finds a text's row through an index by id, built on first use, and returns the German
 * or English string as a QString. A text read before SetzeSprache runs comes back in English,
 * because that is the stored default. meldePiep joins the system's sound and a message box into
 * one warning call.
 */
#include "Texte.h"

#include "Dialogs.h"
#include "Messages.h"

namespace {

// 1 means German and 2 means English. SetzeSprache stores only these two values, so tx has only
// two cases to handle.
int g_sprache = 2;

// One row of the table. The id, not the row's position, decides which Text the row answers. So the
// rows may stand in any order, and new texts can be added anywhere in the list.
struct Eintrag {
  Text id;
  const char* deutsch;
  const char* englisch;
};

// UTF-8. The English texts are the tool's own; the German ones follow them.
const Eintrag kTexte[] = {
    {Text::Titel, "Curvana 2.1", "Curvana 2.1"},
    {Text::MenuDatei, "&Datei", "&File"},
    {Text::MenuLaden, "ACDATA-Datei &laden", "&Load ACDATA-file"},
    {Text::MenuSpeichern, "ACDATA-Datei &speichern", "&Store ACDATA-file"},
    {Text::MenuPolare, "&Geschwindigkeitspolare", "&Speed-Polar"},
    {Text::MenuGleitzahl, "Gleitzahl", "Gliding number"},
    {Text::MenuInfo, "&Info", "&Info"},
    {Text::MenuEnde, "&Ende", "&End"},
    {Text::InfoProgramm, "Programm   : Curvana", "Program   : Curvana"},
    {Text::InfoVersion, "Version   : 2.1", "Version   : 2.1"},
    {Text::Ok, "OK", "OK"},
    {Text::UngueltigeDatei, "Ungültige Datei!", "Invalid file!"},
    {Text::LetzteZeichen, "Die letzten Zeichen müssen 'ACDATA.TXT' lauten.",
     "The last characters must be 'ACDATA.TXT'."},
    {Text::KlappenGroesser, " ist größer als ", " is greater than "},
    {Text::KlappenKleiner, " ist kleiner als ", " is lower than "},
    {Text::KlappenErlaubt, " die erlaubte Klappenstellung!", " the allowed flap position!"},
    {Text::DateiFehler, "Die Datei kann nicht gelesen werden:", "The file cannot be read:"},
    {Text::WertVor, ": der Wert von \"", ": the value of \""},
    {Text::WertPositiv, "\" muss größer als 0 sein", "\" must be greater than 0"},
    {Text::KeineDatei, "Keine Datei geladen!", "No existing file!"},
    {Text::Ueberschreiben, "' wird überschrieben!", "' will be overwritten!"},
    {Text::Speichern, "Wollen Sie speichern?", "Do you want to store?"},
    {Text::NichtGespeichert, "Nicht gespeichert, die Datei bleibt unverändert:",
     "Not stored, the file stays unchanged:"},
    {Text::Flugzeug, "Flugzeug:", "Aircraft:"},
    {Text::Ballast, "Ballast:", "Ballast:"},
    {Text::Gewicht, "Gewicht:", "Weight:"},
    {Text::Dichte, "Dichte:", "Density:"},
    {Text::Hoehe, "Höhe", "Altitude"},
    {Text::Koordinaten, "Koordinaten", "Coordinates"},
    {Text::PunktWerte, "Punktwerte", "Point-Values"},
    {Text::Klappe, "Klappe:", "Flap:"},
    {Text::InterpolierteWerte, "Interpolierte Werte", "Interpolated points"},
    {Text::BesteWerte, "Bestwerte", "Best values"},
    {Text::Rueckenflug, "Rückenflug", "Inverted flying"},
    {Text::KnopfPolare, "Geschw.-Polare", "Speed-Polar"},
    {Text::KnopfGleitzahl, "Gleitzahl", "Gliding number"},
    {Text::KnopfTabelle, "Tabelle", "Table"},
    {Text::KnopfKlappen, "Klappen", "Flaps"},
    {Text::CaCwDiagramm, "CA-CW-Diagramm", "CL-CD-Diagram"},
    {Text::CaAlfaDiagramm, "CA-Alfa-Diagramm", "CL-Alfa-Diagram"},
    {Text::KlappenKopf, "Klappe", "Flap"},
    {Text::Sichtbar, "Sichtbar", "Visible"},
    {Text::Aktiv, "Aktiv", "Activ"},
    {Text::Steigung, "  dCA/dAlfa:", "  dCL/dAlfa:"},
    {Text::CaMax, "CAMax:", "CLMax:"},
    {Text::Verschiebung, "Verschieben:", "Movement:"},
    {Text::Position, "Position (Punkte mit der Maus ändern)", "Position (Edit points with mouse)"},
    {Text::PunkteZurueck, "Punkte zurücksetzen", "Reset Points"},
    {Text::Ausrichten, "Ausrichten", "Alignment"},
    {Text::Trimmbereich, "Trimmbereich:", "Trimm region:"},
    {Text::Bremsklappen, "Bremsklappen:", "Spoilers:"},
    {Text::Stufen, "Stufen (5)", "Steps (5)"},
    {Text::Daten, "Daten?", "Datas?"},
    {Text::CwKeineZahl, "Der CW-Wert muss eine Zahl sein!", "CD-value must be a figure!"},
    {Text::CwPruefen, "CW-Wert prüfen!!!", "Check CD-value!!!"},
    {Text::KeineZahl, "Keine Zahl!", "No number!"},
    {Text::ZahlEingeben, "Zahl eingeben!", "Enter figure!"},
    {Text::BremsklappenBereich, "Der Wert muss zwischen 0 und 1 liegen, mit 2 Nachkommastellen!",
     "Figure must between 0 and 1 with 2 Digits behind decimalpoint!"},
    {Text::BallastVor, "Parameter Ballast = ", "Parameter Ballast = "},
    {Text::BallastNach, " ist zu groß!!", " is too large!!"},
    {Text::WaehlerTitel, "ACDATA.TXT-Datei öffnen", "Open ACDATA.TXT-File"},
    {Text::NurSechsKurven, "Es können nur 6 Kurven gezeichnet werden!", "Only 6 curves can be drawn!"},
    {Text::Motorflug, "Motorflugzeug! Gleitzahl sinnlos!", "Powered aircraft! L/D senseless!"},
    {Text::KoordinatenPruefen, "Koordinaten prüfen!", "Check coordinates!"},
    {Text::KoordinatenPruefen2, "Koordinaten prüfen", "Check coordinates"},
    {Text::FlugzeugLaden, "Flugzeugdaten laden!", "Load aircraft datas!"},
    {Text::CrKeineZahlen, "CRmin, CRmax und Delta müssen Zahlen sein!",
     "CRmin, CRmax and Delta must be figures!"},
    {Text::CrNegativ, "Zahlen < 0 sind nicht erlaubt!", "Figures < 0 are not allowed!"},
    {Text::CrMinMax, "CRmin muss kleiner als CRmax sein!", "CRmin must be lower than CRmax!"},
    {Text::CrDelta, "Delta darf nicht 0 sein!", "Delta don't be 0!"},
    {Text::Drucken, "Drucken?", "Print?"},
    {Text::DruckenFehler, "Drucken nicht möglich:", "Printing is not possible:"},
    {Text::EditAn, "Edit an", "Edit on"},
    {Text::EditAus, "Edit aus", "Edit off"},
    {Text::MenuKoordinaten, "Koor&dinaten", "Coor&dinates"},
    {Text::MenuZurueck, "&Zurück", "&Back"},
    {Text::MenuSchliessen, "&Schließen", "&Close"},
    {Text::MausWerte, "   Maus-Werte:", "   Mouse-Values:"},
    {Text::Start, "Anfang", "Start"},
    {Text::Ende, "Ende", "End"},
    {Text::Delta, "Delta", "Delta"},
    {Text::Abbrechen, "Abbrechen", "Cancel"},
    {Text::Tabelle, "Tabelle", "Tabelle"},
    {Text::KlappenTitel, "Geschwindigkeit und Klappenstellung", "Speed and flap position"},
    {Text::TabelleErstellen, "Tabelle erstellen", "Create table"},
    {Text::TabKopf,
     "St [m/s]    vopt [km/h]     w [m/s]     vReise [km/h]     GZ         Klappe",
     "CR [m/s]    vopt [km/h]     w [m/s]     vCruise [km/h]     L/D         Flap"},
    {Text::KlappenKopfZeile1, "   Geschwindigkeit (GZ)", "   Speed (L/D)"},
    {Text::KlappenKopfZeile2, "   von [km/h]      bis [km/h]                  Klappe",
     "   from [km/h]      to [km/h]                  Flap"},
    {Text::Flugzeuglabel, "Flugzeug: ", "Aircraft: "},
    {Text::Schliessen, "&Schließen", "&Close"},
    {Text::KnopfDrucken, "&Drucken", "&Print"},
    {Text::AchseGz, " GZ", " GZ"},
    {Text::AchseW, "  w", "  w"},
};

// Anzahl is the enum's last member and has no explicit values, so its number equals the count of
// ids before it. The assertion catches a table with too few or too many rows. It cannot catch one
// id written twice with another id left out, because the count still matches then.
constexpr size_t kAnzahl = static_cast<size_t>(Text::Anzahl);
static_assert(sizeof(kTexte) / sizeof(kTexte[0]) == kAnzahl, "every text needs its entry");

// The table sorted by id, built once; an entry out of place is found by the tests.
const Eintrag* eintrag(Text t) {
  // The lambda runs only once, on the first call; the static local's initialisation makes sure of
  // that. It stores a pointer to each row in the slot of that row's id. If an id appears twice,
  // the later row wins, and the slot of any id without a row stays null.
  static const auto* index = [] {
    static const Eintrag* liste[kAnzahl] = {};
    for (const Eintrag& e : kTexte) liste[static_cast<size_t>(e.id)] = &e;
    return liste;
  }();
  // The lookup is a direct array access and does no search. Every value of Text below Anzahl is a
  // valid index, and a slot without a row gives nullptr.
  return index[static_cast<size_t>(t)];
}

}  // namespace

// Any value other than 1 becomes English; for example 0 or 3 both store 2. The dialog layer
// receives the same corrected value, so its standard buttons use the same language as these texts.
void SetzeSprache(int sprache) {
  g_sprache = sprache == 1 ? 1 : 2;
  kx::forms::setDialogLanguage(g_sprache);
}

int Sprache() { return g_sprache; }

// A missing row gives an empty QString instead of a crash, so the gap shows up as blank text on
// screen. fromUtf8 is needed because the table holds UTF-8 bytes, such as the umlauts in the
// German entries.
QString tx(Text t) {
  const Eintrag* e = eintrag(t);
  if (!e) return QString();
  return QString::fromUtf8(g_sprache == 1 ? e->deutsch : e->englisch);
}

// The sound comes before the message call. So the beep is heard when the text appears, even if
// showing the message waits for the user to answer.
void meldePiep(const QString& text) {
  kx::forms::beep();
  kx::forms::showMessage(text);
}
