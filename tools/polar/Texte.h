#pragma once
// Every text of the polar tool in English and German, in one table. One program serves both
// languages; Sprache() follows the language of the shared settings file (1 German, otherwise
// English), or a "-de"/"-en" argument.
#include <QString>

enum class Text {
  Titel, MenuDatei, MenuLaden, MenuSpeichern, MenuPolare, MenuGleitzahl, MenuInfo, MenuEnde,
  InfoProgramm, InfoVersion, Ok,
  UngueltigeDatei, LetzteZeichen, KlappenGroesser, KlappenKleiner, KlappenErlaubt, DateiFehler,
  KeineDatei, Ueberschreiben, Speichern, NichtGespeichert,
  Flugzeug, Ballast, Gewicht, Dichte, Hoehe, Koordinaten, PunktWerte, Klappe,
  InterpolierteWerte, BesteWerte, Rueckenflug, KnopfPolare, KnopfGleitzahl, KnopfTabelle,
  KnopfKlappen, CaCwDiagramm, CaAlfaDiagramm, KlappenKopf, Sichtbar, Aktiv, Steigung, CaMax,
  Verschiebung, Position, PunkteZurueck, Ausrichten, Trimmbereich, Bremsklappen, Stufen,
  Daten, CwKeineZahl, CwPruefen, KeineZahl, ZahlEingeben, BremsklappenBereich, BallastVor,
  BallastNach, WaehlerTitel,
  NurSechsKurven, Motorflug, KoordinatenPruefen, KoordinatenPruefen2, FlugzeugLaden,
  CrKeineZahlen, CrNegativ, CrMinMax, CrDelta, Drucken, DruckenFehler,
  EditAn, EditAus, MenuKoordinaten, MenuZurueck, MenuSchliessen, MausWerte, Start, Ende, Delta,
  Abbrechen, Tabelle, KlappenTitel, TabelleErstellen, TabKopf, KlappenKopfZeile1,
  KlappenKopfZeile2, Flugzeuglabel, Schliessen, KnopfDrucken, AchseGz, AchseW, WertVor, WertPositiv,
  Anzahl
};

// 1 German, 2 English.
void SetzeSprache(int sprache);
int Sprache();
QString tx(Text t);

// A warning: the system's sound, then the text as a message.
void meldePiep(const QString& text);
