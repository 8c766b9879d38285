// The task of the planner's main window: the point buttons, the airfield of a point, the task
// lines and distance, clearing, OK and the task files.
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <optional>

#include "Aufgabendateien.h"
#include "AtomicWrite.h"
#include "CairnsetU.h"
#include "Codepage.h"
#include "Dialogs.h"
#include "FormText.h"
#include "Hinweisfenster.h"
#include "Kalibrierung.h"
#include "Listen.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "PlanerTexte.h"

namespace cairnset {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

const Dreisprachig kSchonGesetzt = {"Wegpunkt schon gesetzt!", "Waypoint already set!", "PV existe déjà!"};
const Dreisprachig kKeinFlugplatz = {"Kein Flugplatz!", "Not an airfield!", "Pas un aérodrome!"};

// The name without a final "_" and letter: the two entries of an airfield with both launches.
std::string basisname(const std::string& name) {
  const std::string n = kx::files::trim(name);
  // Strips a two-character suffix whose first character is "_". "Feld_W" gives "Feld", while
  // "Feld" and "Feld_WS" stay as they are.
  if (n.size() >= 2 && n[n.size() - 2] == '_') return n.substr(0, n.size() - 2);
  return n;
}

// The trimmed name of the airfield with file number `nummer` (what BestimmeFlugplatz returns).
QString flugplatzname(int32_t nummer) {
  // The list holds airfield number n at entry n + 1, the same offset Aufgabenlaenge uses. nummer
  // must lie in 0..FlugplatzAnzahl - 1.
  return kx::forms::fromCp1252(kx::files::trim(FlugplatzListe[static_cast<size_t>(nummer + 1)].Name));
}

}  // namespace

const SzenarioTyp& TCairnsetForm::Szenario() const {
  static const SzenarioTyp leer;
  const int32_t n = Setup.Startszenario;
  // Scenario numbers are 1-based. Any number outside 1..kMaxSzenarien yields a shared
  // default-constructed scenario, so callers never index outside the table.
  return n >= 1 && n <= kMaxSzenarien ? Szenarien.Szenarien[static_cast<size_t>(n - 1)] : leer;
}

QString TCairnsetForm::Listenname() const {
  const int i = WPListBox->currentRow();
  // No selection (row -1), or a row beyond the loaded entries, gives an empty name. The point
  // buttons take that as "use the position text".
  if (i < 0 || i >= WPAnzahl) return {};
  return kx::forms::fromCp1252(kx::files::trim(WPListe[static_cast<size_t>(i)].Name));
}

QString TCairnsetForm::Positionstext(QPoint p) const {
  return kx::forms::fromCp1252(cairnset::Positionstext(PixelXNachLaenge(p.x()), PixelYNachBreite(p.y())));
}

void TCairnsetForm::RichteAufgabeEin() {
  // Every point button starts hidden, disabled and unchecked, with all placed flags false. Only
  // the switch below brings back the buttons the task type uses.
  for (QToolButton* b : {WP1Btn, WP2Btn, WP3Btn}) {
    b->setVisible(false);
    b->setEnabled(false);
    b->setChecked(false);
  }
  StartGesetzt = WP1Gesetzt = WP2Gesetzt = false;
  const int32_t s = Setup.Sprache;
  const auto zeige = [](QToolButton* b, const char* text) {
    b->setText(QString::fromUtf8(text));
    b->setVisible(true);
    b->setEnabled(true);
    b->setChecked(true);
  };
  // Task type 0 uses the start only, 1 start and goal, 2 start and one turn point, and 3 start and
  // two turn points. Other values show no button. Each shown point is flagged as placed, so the
  // stored task counts as current until ZeigeGespeicherteAufgabe checks exactly these flagged
  // points.
  switch (Szenario().Aufgabenart) {
    case 0:
      zeige(WP1Btn, PunktText(Punktname::Start, s));
      StartGesetzt = true;
      break;
    case 1:
    case 2:
      zeige(WP1Btn, PunktText(Punktname::Start, s));
      zeige(WP2Btn, PunktText(Szenario().Aufgabenart == 1 ? Punktname::Ziel : Punktname::Wendepunkt, s));
      StartGesetzt = WP1Gesetzt = true;
      break;
    case 3:
      zeige(WP1Btn, PunktText(Punktname::Start, s));
      zeige(WP2Btn, PunktText(Punktname::Wendepunkt1, s));
      zeige(WP3Btn, PunktText(Punktname::Wendepunkt2, s));
      StartGesetzt = WP1Gesetzt = WP2Gesetzt = true;
      break;
    default:
      break;
  }
  // Scenario 7 overrides the task type. Only the first button stays, now labelled as the goal, and
  // WP2 and WP3 are hidden whatever the switch showed.
  if (Setup.Startszenario == 7) {
    for (QToolButton* b : {WP2Btn, WP3Btn}) {
      b->setVisible(false);
      b->setEnabled(false);
    }
    zeige(WP1Btn, PunktText(Punktname::Ziel, s));
    StartGesetzt = true;
  }
}

void TCairnsetForm::LeseLetzteStrecke() {
  const std::string name = LetzteStreckeName(Setup.Startszenario);
  const std::filesystem::path datei = kx::files::resolve(Ini.Menupfad + name);
  std::error_code ec;
  // When there is no file, or its existence cannot be checked, the form is left as it is without
  // any message.
  if (!std::filesystem::exists(datei, ec)) return;
  LetzteStrecke s;
  std::string fehler;
  // A file that is short or holds a coordinate that does not convert changes nothing.
  if (!LeseLetzteStreckeDatei(datei, s, fehler, Setup.Sprache)) {
    kx::forms::showMessage(utf8(MeldungText(Meldung::LesefehlerVor, Setup.Sprache) + datei.string() + "\n" + fehler));
    return;
  }
  // A file without a task leaves the fields and settings untouched.
  if (s.OhneAufgabe()) return;
  Edit4->setText(kx::forms::fromCp1252(s.Name[0]));
  Setup.StartlinieBreite = s.Breite[0];
  Setup.StartlinieLaenge = s.Laenge[0];
  Edit1->setText(kx::forms::fromCp1252(s.Position[0]));
  Edit5->setText(kx::forms::fromCp1252(s.Name[1]));
  Setup.Wendepunkt1Breite = s.Breite[1];
  Setup.Wendepunkt1Laenge = s.Laenge[1];
  Edit2->setText(kx::forms::fromCp1252(s.Position[1]));
  Edit6->setText(kx::forms::fromCp1252(s.Name[2]));
  Setup.Wendepunkt2Breite = s.Breite[2];
  Setup.Wendepunkt2Laenge = s.Laenge[2];
  Edit3->setText(kx::forms::fromCp1252(s.Position[2]));
  Edit7->setText(kx::forms::fromCp1252(s.Entfernung));
  // -1 marks the distance as not computed here. LetzteStreckeJetzt then writes Edit7's text from
  // the file as it stands instead of reformatting it.
  Aufgabenstrecke = -1;
}

void TCairnsetForm::ZeigeGespeicherteAufgabe() {
  // The settings' coordinates become map pixels first, because both the area check and the drawing
  // below work on pixels.
  Aufgabenpunkte[0] = {LaengeNachPixelX(Setup.StartlinieLaenge), BreiteNachPixelY(Setup.StartlinieBreite)};
  Aufgabenpunkte[1] = {LaengeNachPixelX(Setup.Wendepunkt1Laenge), BreiteNachPixelY(Setup.Wendepunkt1Breite)};
  Aufgabenpunkte[2] = {LaengeNachPixelX(Setup.Wendepunkt2Laenge), BreiteNachPixelY(Setup.Wendepunkt2Breite)};
  // A point of the task at 0 deg N 0 deg E was never planned (settings written before any task):
  // then there is no stored task and every point is free to place.
  const bool nullpunkt[3] = {Setup.StartlinieLaenge == 0 && Setup.StartlinieBreite == 0,
                             Setup.Wendepunkt1Laenge == 0 && Setup.Wendepunkt1Breite == 0,
                             Setup.Wendepunkt2Laenge == 0 && Setup.Wendepunkt2Breite == 0};
  const bool gesetzt[3] = {StartGesetzt, WP1Gesetzt, WP2Gesetzt};
  GespeicherteAufgabe = true;
  // A point outside the area a task may use (an older planner wrote unplaced points as the map's
  // corner) was not placed by anyone either.
  for (size_t i = 0; i < 3; ++i) {
    const bool draussen = !ImErlaubtenBereich(Aufgabenpunkte[i].x(), Aufgabenpunkte[i].y());
    // Only points flagged as placed by RichteAufgabeEin are checked. A start-and-goal task keeps
    // its stored start and goal even when turn point 2 is at 0, 0.
    if (gesetzt[i] && (nullpunkt[i] || draussen)) GespeicherteAufgabe = false;
  }
  if (!GespeicherteAufgabe) {
    // One unusable point drops the whole stored task, and VergissAufgabe clears every field and
    // flag.
    VergissAufgabe();
    return;
  }
  ZeigePunkttexte({GeoPunkt{Setup.StartlinieLaenge, Setup.StartlinieBreite},
                   GeoPunkt{Setup.Wendepunkt1Laenge, Setup.Wendepunkt1Breite},
                   GeoPunkt{Setup.Wendepunkt2Laenge, Setup.Wendepunkt2Breite}});
  AktualisiereAufgabe();
  ZeichneStrecke();
  // The view is scrolled so the start point is in its middle.
  ZentriereAnsicht(ViewVonKarte(Aufgabenpunkte[0].x()), ViewVonKarte(Aufgabenpunkte[0].y()));
}

// Takes the current mark as task point i and shows its position text. Clearing MarkeGesetzt makes
// AktualisiereAufgabe disable the point buttons until a new mark is set.
void TCairnsetForm::SetzePunkt(int i, QLineEdit* position) {
  ZeichneNadel(0, MarkeX, MarkeY);
  MarkeGesetzt = false;
  Aufgabenpunkte[static_cast<size_t>(i)] = QPoint(MarkeX, MarkeY);
  position->setText(Positionstext(Aufgabenpunkte[static_cast<size_t>(i)]));
}

void TCairnsetForm::WP1BtnClick() {
  // The button is kept pressed even when the click is refused below.
  WP1Btn->setChecked(true);
  if (StartGesetzt) {
    ZeigeStatus(QString::fromUtf8(Text(kSchonGesetzt, Setup.Sprache)));
    kx::forms::beep();
    return;
  }
  MassbandSpeedButton->setChecked(false);
  // Without a selected list entry the point is named by its position.
  Edit4->setText(Listenname().isEmpty() ? Positionstext(QPoint(MarkeX, MarkeY)) : Listenname());
  // When the scenario needs an airfield start, PruefeListenpunkt must report 2 for the mark.
  // Otherwise the click only shows "Not an airfield" and beeps, and no point is placed.
  if (Szenario().Startpunktart == 3 && PruefeListenpunkt(MarkeX, MarkeY) != 2) {
    ZeigeStatus(QString::fromUtf8(Text(kKeinFlugplatz, Setup.Sprache)));
    kx::forms::beep();
    return;
  }
  SetzePunkt(0, Edit1);
  const GeoPunkt p{PixelXNachLaenge(MarkeX), PixelYNachBreite(MarkeY)};
  if (Setup.Startszenario == 7) {
    double r = 0;
    // Asks until the answer parses and is at least 1. Cancel answers 10, so the loop always ends.
    // "0,5" parses as 0.5 and is asked again.
    while (!FrageRadius(r) || r < 1) {
    }
    Radius = r;
    ZeigeStatus(utf8(MeldungText(Meldung::ZielGesetzt, Setup.Sprache)));
    // Mode 0 picks the airfield without a popup or question. Its name replaces whatever Edit4
    // showed.
    Setup.Zielflugplatz = BestimmeFlugplatz(0, p.Laenge, p.Breite);
    Edit4->setText(flugplatzname(Setup.Zielflugplatz));
    Aufgabenkoordinaten[0] = p;
  }
  if (Szenario().Startpunktart == 3) {
    ZeigeStatus(utf8(MeldungText(Meldung::StartGesetzt, Setup.Sprache)));
    // Mode 2 asks for the launch method when the airfield offers both.
    Setup.EigenerFlugplatz = BestimmeFlugplatz(2, p.Laenge, p.Breite);
    Edit4->setText(flugplatzname(Setup.EigenerFlugplatz));
    Aufgabenkoordinaten[0] = p;
  }
  // A start that is also the goal sets the goal airfield from the same point. Several of these
  // branches may run for one click, and the last one sets the status.
  if (Szenario().StartGleichZiel) {
    ZeigeStatus(utf8(MeldungText(Meldung::StartZielGesetzt, Setup.Sprache)));
    Setup.Zielflugplatz = BestimmeFlugplatz(0, p.Laenge, p.Breite);
    Aufgabenkoordinaten[0] = p;
  }
  StartGesetzt = true;
  AktualisiereAufgabe();
}

void TCairnsetForm::WP2BtnClick() {
  WP2Btn->setChecked(true);
  if (WP1Gesetzt) {
    ZeigeStatus(QString::fromUtf8(Text(kSchonGesetzt, Setup.Sprache)));
    kx::forms::beep();
    return;
  }
  // The same airfield rule as for the start applies here, driven by the scenario's goal point
  // type.
  if (Szenario().Zielpunktart == 3 && PruefeListenpunkt(MarkeX, MarkeY) != 2) {
    ZeigeStatus(QString::fromUtf8(Text(kKeinFlugplatz, Setup.Sprache)));
    kx::forms::beep();
    return;
  }
  const QString name = Listenname().isEmpty() ? Positionstext(QPoint(MarkeX, MarkeY)) : Listenname();
  SetzePunkt(1, Edit2);
  Edit5->setText(name);
  // The geographic point comes from the placed pixel, so it is rounded to the map's resolution.
  const GeoPunkt p{PixelXNachLaenge(Aufgabenpunkte[1].x()), PixelYNachBreite(Aufgabenpunkte[1].y())};
  // For a start-to-goal task, the goal airfield is the nearest one and its name replaces the list
  // name. A turn point only keeps its coordinates.
  if (Szenario().Aufgabenart == 1) {
    ZeigeStatus(utf8(MeldungText(Meldung::ZielGesetzt, Setup.Sprache)));
    Setup.Zielflugplatz = BestimmeFlugplatz(0, p.Laenge, p.Breite);
    Edit5->setText(flugplatzname(Setup.Zielflugplatz));
    Aufgabenkoordinaten[1] = p;
  }
  if (Szenario().Aufgabenart == 2) {
    ZeigeStatus(utf8(MeldungText(Meldung::WendepunktGesetzt, Setup.Sprache)));
    Aufgabenkoordinaten[1] = p;
  }
  WP1Gesetzt = true;
  AktualisiereAufgabe();
}

void TCairnsetForm::WP3BtnClick() {
  WP3Btn->setChecked(true);
  if (WP2Gesetzt) {
    ZeigeStatus(QString::fromUtf8(Text(kSchonGesetzt, Setup.Sprache)));
    kx::forms::beep();
    return;
  }
  // Turn point 2 needs no airfield and changes no settings. It is only named and placed.
  Edit6->setText(Listenname().isEmpty() ? Positionstext(QPoint(MarkeX, MarkeY)) : Listenname());
  SetzePunkt(2, Edit3);
  WP2Gesetzt = true;
  AktualisiereAufgabe();
}

int32_t TCairnsetForm::BestimmeFlugplatz(int modus, double laenge, double breite) {
  int32_t naechster = 0;
  double bestD = 50.0;
  // Finds the nearest airfield strictly within 50, in the units Distance returns (50 km by the
  // message below). On a tie the earlier entry wins, because the comparison is strict.
  for (int32_t i = 1; i <= FlugplatzAnzahl; ++i) {
    const AirportInfoType& a = FlugplatzListe[static_cast<size_t>(i)];
    const double d = Distance(laenge, breite, a.Laenge, a.Breite);
    if (d < bestD) {
      bestD = d;
      naechster = i;
    }
  }
  if (naechster == 0) {
    // The airfield the settings then name: number 0, the first of the file.
    const std::string erster = FlugplatzAnzahl > 0 ? kx::files::trim(FlugplatzListe[1].Name) : "?";
    kx::forms::showMessage("Kein Flugplatz in 50 km Umkreis gefunden, nehme " + kx::forms::fromCp1252(erster) + "!");
    return 0;
  }
  const AirportInfoType& nah = FlugplatzListe[static_cast<size_t>(naechster)];
  const std::string basis = basisname(nah.Name);
  int32_t winde = -1, schlepp = -1;
  // Collects the entries that share the nearest one's base name. Startart 1 is the winch entry and
  // 2 the aero-tow entry, and a later duplicate overrides an earlier one. The value returned is
  // that entry's Nummer, not its list index.
  for (int32_t i = 1; i <= FlugplatzAnzahl; ++i) {
    const AirportInfoType& a = FlugplatzListe[static_cast<size_t>(i)];
    if (basisname(a.Name) != basis) continue;
    if (a.Startart == 1) winde = a.Nummer;
    if (a.Startart == 2) schlepp = a.Nummer;
  }
  const int32_t s = Setup.Sprache;
  const QString name = kx::forms::fromCp1252(kx::files::trim(nah.Name)) + ":";
  // Popups appear only in mode 1, and only before the start is placed.
  const bool hinweis = modus == 1 && !StartGesetzt;
  if (winde >= 0 && schlepp < 0) {
    static const Dreisprachig t = {"Auf diesem Platz starten Sie mit Windenstart!", "This airfield offers take off by winch!",
                                   "Cet aérodrome propose des décollages par treuil !"};
    if (hinweis) ZeigePopup(name, QString::fromUtf8(Text(t, s)));
    return winde;
  }
  if (schlepp >= 0 && winde < 0) {
    static const Dreisprachig t = {"Auf diesem Platz starten Sie mit Flugzeugschlepp!", "This airfield offers take off by aero tow!",
                                   "Cet aérodrome propose des décollages par remorquage !"};
    if (hinweis) ZeigePopup(name, QString::fromUtf8(Text(t, s)));
    return schlepp;
  }
  // A base name with neither launch type is reported as a file error and falls back to number 0.
  if (winde < 0 && schlepp < 0) {
    kx::forms::showMessage("Fehler in AIRPORTINFO.TXT!\r" + kx::forms::fromCp1252(basis) + " " +
                           kx::forms::fromCp1252(cairnset::Positionstext(nah.Laenge, nah.Breite)));
    return 0;
  }
  static const Dreisprachig beide = {"Dieser Platz bietet Windenstart und Flugzeugschlepp!",
                                     "This airfield offers both take off by winch and by aero tow!",
                                     "Cet aérodrome propose des décollages par treuil et par remorquage !"};
  if (hinweis) ZeigePopup(name, QString::fromUtf8(Text(beide, s)));
  // With both launches, mode 2 lets the user choose: an answer of 2 picks aero tow and any other
  // answer the winch. Other modes take the winch.
  if (modus == 2) {
    static const Dreisprachig titel = {"Startmethode", "Take off method", "Décollage"};
    static const Dreisprachig w = {"Windenstart", "by winch", "par treuil"};
    static const Dreisprachig f = {"F-Schlepp", "by aero tow", "par remorquage"};
    const int wahl = FrageStartmethode({QString::fromUtf8(Text(titel, s)), QString::fromUtf8(Text(w, s)),
                                        QString::fromUtf8(Text(f, s))});
    return wahl == 2 ? schlepp : winde;
  }
  return winde;
}

bool TCairnsetForm::FrageRadius(double& radius) {
  static const Dreisprachig titel = {"Radius eingeben", "Input radius", "Entrez le rayon:"};
  static const Dreisprachig frage = {"Radius des Startort um Ziel:", "Radius of start location around target:",
                                     "Rayon de zone de départ autour de la cible:"};
  const auto antwort = kx::forms::askText({QString::fromUtf8(Text(titel, Setup.Sprache)),
                                           QString::fromUtf8(Text(frage, Setup.Sprache)), "10"});
  // Cancel gives the default; "." and "," are both taken as the decimal point.
  QString text = antwort ? antwort->trimmed() : QString("10");
  // The comma is replaced and the C locale parses, so "12,5" and "12.5" both give 12.5. Text that
  // does not parse, or parses to infinity or NaN, returns false.
  text.replace(',', '.');
  bool ok = false;
  radius = QLocale::c().toDouble(text, &ok);
  return ok && std::isfinite(radius);
}

void TCairnsetForm::ZeichneStrecke() {
  QPainter p(&Image1->Bild);
  p.setPen(QPen(Stiftfarbe, Stiftbreite));
  const auto& a = Aufgabenpunkte;
  // Two placed points give one leg. With the third point the triangle closes back to the start.
  if (StartGesetzt && WP1Gesetzt) p.drawLine(a[0], a[1]);
  if (StartGesetzt && WP1Gesetzt && WP2Gesetzt) {
    p.drawLine(a[1], a[2]);
    p.drawLine(a[2], a[0]);
  }
  // Scenario 7 shows the start zone as a ring from 0.8 to 1.2 times Radius around the goal point.
  // At 2 pixels per km and a 10 km radius, the circles have radii of 16 and 24 pixels.
  if (Setup.Startszenario == 7 && StartGesetzt) {
    const double k = PixelProKm();
    const int ri = static_cast<int>(std::nearbyint(k * Radius * 0.8));
    const int ro = static_cast<int>(std::nearbyint(k * Radius * 1.2));
    // The ring between the two circles, hatched diagonally.
    QPainterPath ring;
    ring.addEllipse(QPointF(a[0]), ro, ro);
    ring.addEllipse(QPointF(a[0]), ri, ri);
    // Odd-even filling leaves the inner disc empty, so only the band between the circles is
    // hatched.
    ring.setFillRule(Qt::OddEvenFill);
    p.fillPath(ring, QBrush(Stiftfarbe, Qt::BDiagPattern));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(a[0]), ri, ri);
    p.drawEllipse(QPointF(a[0]), ro, ro);
  }
  p.end();
  const bool gesetzt[3] = {StartGesetzt, WP1Gesetzt, WP2Gesetzt};
  QToolButton* knoepfe[3] = {WP1Btn, WP2Btn, WP3Btn};
  // The button's own visible flag, not its on-screen state: at start-up the form is not shown yet.
  for (size_t i = 0; i < 3; ++i) {
    if (gesetzt[i] && !knoepfe[i]->isHidden()) ZeichneMarkierung(a[i].x(), a[i].y(), knoepfe[i]->text());
  }
  Image1->update();
}

void TCairnsetForm::AktualisiereAufgabe() {
  // The point buttons and DefWPBtn work only while a mark is set on the map.
  for (QWidget* w : {static_cast<QWidget*>(WP1Btn), static_cast<QWidget*>(WP2Btn), static_cast<QWidget*>(WP3Btn),
                     static_cast<QWidget*>(DefWPBtn)})
    w->setEnabled(MarkeGesetzt);
  ZeigeStatus("zeichne Strecke..");
  ZeichneStrecke();
  ZeigeStatus("");
  ZeigeStatus("berechne Entfernung..");
  const auto geo = [this](size_t i) {
    return GeoPunkt{PixelXNachLaenge(Aufgabenpunkte[i].x()), PixelYNachBreite(Aufgabenpunkte[i].y())};
  };
  const int32_t art = Szenario().Aufgabenart;
  double d = -1;
  // The distance needs every point of the task type: two for types 1 and 2, three for type 3. Type
  // 0 leaves d at -1, and Edit7 then keeps its text.
  if ((art == 1 || art == 2) && StartGesetzt && WP1Gesetzt) {
    Aufgabenkoordinaten[0] = geo(0);
    Aufgabenkoordinaten[1] = geo(1);
    d = Aufgabenlaenge();
  } else if (art == 3 && StartGesetzt && WP1Gesetzt && WP2Gesetzt) {
    for (size_t i = 0; i < 3; ++i) Aufgabenkoordinaten[i] = geo(i);
    d = Aufgabenlaenge();
  }
  if (d >= 0) {
    Aufgabenstrecke = d;
    // Aufgabenstrecke keeps kilometres, and only the shown value is turned into nautical miles.
    // For example, 100 km shows as 54.0.
    if (Setup.Einheiten == 2) d /= 1.852;
    Edit7->setText(QString::fromStdString(kx::files::formatReal(d, 5, 1)));
  }
  const bool fertig = (art == 0 && StartGesetzt) || ((art == 1 || art == 2) && StartGesetzt && WP1Gesetzt) ||
                      (art == 3 && StartGesetzt && WP1Gesetzt && WP2Gesetzt) ||
                      (Setup.Startszenario == 7 && StartGesetzt);
  // Until the task is whole, the status line names the point still to place.
  const QString fehlt = fertig ? QString() : FehlenderPunkt();
  ZeigeStatus(fehlt);
  OKBtn->setToolTip(fehlt);
  // OK and save are only enabled here. VergissAufgabe is what disables them again.
  if (fertig) {
    OKBtn->setEnabled(true);
    SaveWPsBtn->setEnabled(true);
  }
}

QString TCairnsetForm::UnbrauchbarerPunkt(size_t i, Ablehnung warum, const std::string& position) const {
  static const Dreisprachig fehltText = {" fehlt in der Datei.", " is missing from the file.", " manque dans le fichier."};
  static const Dreisprachig draussen = {" der Datei liegt außerhalb des Gebiets, das eine Aufgabe nutzen darf: ",
                                        " of the file lies outside the area a task may use: ",
                                        " du fichier est hors de la zone permise pour une épreuve : "};
  static const Dreisprachig keinFlugplatz = {" der Datei liegt auf keinem Flugplatz: ", " of the file is not on an airfield: ",
                                             " du fichier n'est pas sur un aérodrome : "};
  static const Dreisprachig brauchtFlugplatz = {"Diese Aufgabe braucht dort einen Flugplatz.\n",
                                                "This task needs an airfield there.\n",
                                                "Cette épreuve exige un aérodrome à cet endroit.\n"};
  static const Dreisprachig bleibt = {"Die zuvor geplante Aufgabe bleibt.", "The task planned before stays.",
                                      "L'épreuve planifiée avant reste."};
  const int32_t s = Setup.Sprache;
  // Uses the point's name with its first letter raised. A start missing from the file reads "Der
  // Start fehlt in der Datei.", followed by the line saying the earlier task stays.
  QString t = Punktname(i);
  t[0] = t[0].toUpper();
  if (warum == Ablehnung::Fehlt) {
    t += QString::fromUtf8(Text(fehltText, s));
  } else {
    t += QString::fromUtf8(Text(warum == Ablehnung::Draussen ? draussen : keinFlugplatz, s)) +
         kx::forms::fromCp1252(position);
  }
  t += "\n";
  if (warum == Ablehnung::KeinFlugplatz) t += QString::fromUtf8(Text(brauchtFlugplatz, s));
  return t + QString::fromUtf8(Text(bleibt, s));
}

void TCairnsetForm::ZeigePunkttexte(const std::array<GeoPunkt, 3>& orte) {
  QLineEdit* const texte[3] = {Edit1, Edit2, Edit3};
  const bool gesetzt[3] = {StartGesetzt, WP1Gesetzt, WP2Gesetzt};
  for (size_t i = 0; i < 3; ++i) {
    const bool nie = !gesetzt[i] && orte[i].Laenge == 0 && orte[i].Breite == 0;
    // The position text is made from the placed pixel point, not from orte. orte only decides
    // whether the point was never set (unflagged and at 0, 0).
    texte[i]->setText(nie ? QString("n/a") : Positionstext(Aufgabenpunkte[i]));
  }
}

double TCairnsetForm::Aufgabenlaenge() const {
  const auto ort = [this](size_t i) {
    return Ort{PixelXNachLaenge(Aufgabenpunkte[i].x()), PixelYNachBreite(Aufgabenpunkte[i].y())};
  };
  // Settings numbers in 0..FlugplatzAnzahl - 1 map to entry n + 1. Any other number gives no
  // airfield, and the plain point is used.
  const auto flugplatz = [](int32_t n) -> const AirportInfoType* {
    return n >= 0 && n < FlugplatzAnzahl ? &FlugplatzListe[static_cast<size_t>(n + 1)] : nullptr;
  };
  // The simulator flies from and to the airfields of the settings, where it puts them in the
  // settings' wind; a point that is no airfield counts where it stands.
  Ort start = ort(0);
  const AirportInfoType* eigener = flugplatz(Setup.EigenerFlugplatz);
  if (Szenario().Startpunktart == 3 && eigener) start = FlugplatzImWind(eigener->Block, static_cast<float>(Setup.Windrichtung)).Start;
  const int32_t art = Szenario().Aufgabenart;
  // Type 1 flies to point 1, and every other type ends at the start.
  Ort ziel = art == 1 ? ort(1) : start;
  const AirportInfoType* zielplatz = flugplatz(Setup.Zielflugplatz);
  // The goal airfield replaces the goal only for a goal task whose goal must be an airfield, or a
  // triangle whose start is also the goal.
  if (zielplatz && ((art == 1 && Szenario().Zielpunktart == 3) || (art == 3 && Szenario().StartGleichZiel))) {
    ziel = FlugplatzImWind(zielplatz->Block, static_cast<float>(Setup.Windrichtung)).Ziel;
  }
  return ::GewerteteLaenge(art, start, ort(1), ort(2), ziel);
}

QString TCairnsetForm::Punktname(size_t i) const {
  static const Dreisprachig namen[] = {{"der Start", "the start", "le départ"},
                                       {"das Ziel", "the goal", "l'arrivée"},
                                       {"der Wendepunkt", "the turn point", "le point de virage"},
                                       {"Wendepunkt 1", "turn point 1", "le point de virage 1"},
                                       {"Wendepunkt 2", "turn point 2", "le point de virage 2"}};
  // Scenario 7 counts as type 0, and its single point is named the goal.
  const int32_t art = Setup.Startszenario == 7 ? 0 : Szenario().Aufgabenart;
  size_t n = 0;
  if (i == 0) {
    n = Setup.Startszenario == 7 ? 1 : 0;
  } else if (i == 1) {
    // Point 1 is the goal in type 1, the turn point in type 2 and turn point 1 otherwise. Point 2
    // is always turn point 2.
    n = art == 1 ? 1 : art == 2 ? 2 : 3;
  } else {
    n = 4;
  }
  return QString::fromUtf8(Text(namen[n], Setup.Sprache));
}

QString TCairnsetForm::FehlenderPunkt() const {
  static const Dreisprachig vorsatz = {"Noch zu setzen: ", "Still to place: ", "Reste à placer : "};
  const int32_t art = Setup.Startszenario == 7 ? 0 : Szenario().Aufgabenart;
  size_t i = 0;
  // Names the first unplaced point in task order. Type 3 with start and point 1 placed gives
  // "Still to place: turn point 2", and a complete task gives an empty text.
  if (!StartGesetzt) {
    i = 0;
  } else if (art >= 1 && art <= 3 && !WP1Gesetzt) {
    i = 1;
  } else if (art == 3 && !WP2Gesetzt) {
    i = 2;
  } else {
    return {};
  }
  return QString::fromUtf8(Text(vorsatz, Setup.Sprache)) + Punktname(i);
}

void TCairnsetForm::ClearWPsBtnClick() {
  ZeigeStatus("Wegpunkte werden gelöscht...");
  MassbandSpeedButton->setChecked(false);
  LadeGezeigtesBild();
  Stiftbreite = 3;
  VergissAufgabe();
  // Replaces the missing-point status left by the AktualisiereAufgabe call inside VergissAufgabe.
  ZeigeStatus(utf8(MeldungText(Meldung::NachLoeschen, Setup.Sprache)));
}

void TCairnsetForm::VergissAufgabe() {
  // Every point, text and flag goes back to the never-planned state. The closing
  // AktualisiereAufgabe then disables the point buttons, since no mark is set, and names the start
  // as still to place.
  Aufgabenpunkte = {};
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) e->setText("n/a");
  Aufgabenstrecke = -1;
  for (QToolButton* b : {WP1Btn, WP2Btn, WP3Btn}) b->setChecked(false);
  StartGesetzt = WP1Gesetzt = WP2Gesetzt = false;
  SaveWPsBtn->setEnabled(false);
  OKBtn->setEnabled(false);
  MarkeGesetzt = false;
  AktualisiereAufgabe();
}

LetzteStrecke TCairnsetForm::LetzteStreckeJetzt() const {
  LetzteStrecke s;
  s.Szenario = Setup.Startszenario;
  const QLineEdit* namen[3] = {Edit4, Edit5, Edit6};
  const QLineEdit* positionen[3] = {Edit1, Edit2, Edit3};
  for (size_t i = 0; i < 3; ++i) {
    // Names and positions are taken from the edit fields as shown, so an unplaced point written by
    // OKBtnClick carries "n/a".
    s.Name[i] = kx::forms::toCp1252(namen[i]->text());
    s.Position[i] = kx::forms::toCp1252(positionen[i]->text());
  }
  s.Breite = {Setup.StartlinieBreite, Setup.Wendepunkt1Breite, Setup.Wendepunkt2Breite};
  s.Laenge = {Setup.StartlinieLaenge, Setup.Wendepunkt1Laenge, Setup.Wendepunkt2Laenge};
  s.Entfernung = kx::forms::toCp1252(Edit7->text().trimmed());
  // The launcher converts the distance once; it must be km whatever the units shown, taken from
  // the points and not from the rounded nm. Edit7 not computed since holds km or "n/a" already.
  if (Setup.Einheiten == 2 && Aufgabenstrecke >= 0) {
    // For example, 100 km shown as 54.0 nm is written as 100.0, taken from Aufgabenstrecke rather
    // than converted back from the rounded miles.
    s.Entfernung = kx::files::trim(kx::files::formatReal(Aufgabenstrecke, 5, 1));
  }
  return s;
}

bool TCairnsetForm::OKBtnClick() {
  const int32_t n = Setup.Startszenario;
  // This copy restores the settings whenever nothing is written, so a failed or declined OK leaves
  // them as before.
  const SetupType vorher = Setup;
  // The air start is the start line as read at start-up.
  if (n == 2 || n == 4 || n == 6 || n == 8 || (n >= 10 && n <= 13)) {
    Setup.StartortLaenge = Setup.StartlinieLaenge;
    Setup.StartortBreite = Setup.StartlinieBreite;
  }
  // A point the user has not placed is no point of the task: 0 degrees and "n/a", as a task
  // that was never planned, never the map's corner.
  const bool gesetzt[3] = {StartGesetzt, WP1Gesetzt, WP2Gesetzt};
  double* const laenge[3] = {&Setup.StartlinieLaenge, &Setup.Wendepunkt1Laenge, &Setup.Wendepunkt2Laenge};
  double* const breite[3] = {&Setup.StartlinieBreite, &Setup.Wendepunkt1Breite, &Setup.Wendepunkt2Breite};
  QLineEdit* const texte[3][2] = {{Edit4, Edit1}, {Edit5, Edit2}, {Edit6, Edit3}};
  // An unplaced point becomes 0, 0 and gets "n/a" in both its name and position fields, before
  // LetzteStreckeJetzt reads them.
  for (size_t i = 0; i < 3; ++i) {
    *laenge[i] = gesetzt[i] ? PixelXNachLaenge(Aufgabenpunkte[i].x()) : 0.0;
    *breite[i] = gesetzt[i] ? PixelYNachBreite(Aufgabenpunkte[i].y()) : 0.0;
    if (!gesetzt[i]) {
      for (QLineEdit* e : texte[i]) e->setText("n/a");
    }
  }
  // The settings and the last task belong together: both are written or neither. The settings
  // file is read again under the lock: what another program wrote since the start (an import)
  // stays, the task replaces only what the planner read. Where both changed the task, the user
  // chooses; keeping the other's writes nothing and leaves the planner open.
  const std::filesystem::path einstellungen = kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt");
  const std::filesystem::path letzteStrecke = kx::files::resolve(Ini.Menupfad + LetzteStreckeName(n));
  // The task text is built once, after the fields above are final, so each retry of the loop
  // writes the same text.
  const std::string aufgabe = LetzteStreckeText(LetzteStreckeJetzt());
  std::string fehler;
  kx::files::WriteFault fehlerArt = kx::files::WriteFault::None;
  std::optional<bool> eigeneVorziehen;
  for (;;) {
    bool frage = false;
    const bool geschrieben = kx::files::withFolderLock(
        einstellungen.parent_path(),
        [&] {
          std::string jetzt;
          // A settings file that cannot be read is compared as if it still held what the planner
          // read at start-up.
          if (!kx::files::readFile(einstellungen, jetzt)) jetzt = SetupDateiBytes(SetupGelesen);
          const SetupAbgleich a = GleicheSetupAb(SetupGelesen, Setup, jetzt, eigeneVorziehen.value_or(false));
          // On a conflict, the first pass writes nothing and the user is asked once the lock is
          // released. If the user then keeps the other program's settings, the next pass meets the
          // conflict again with the stored answer and ends without writing and without a second
          // question.
          if (a.Konflikt && !eigeneVorziehen.value_or(false)) {
            frage = !eigeneVorziehen.has_value();
            return false;
          }
          return kx::files::writeFileGroup(einstellungen.parent_path() / kAufgabeJournal,
                                           {{einstellungen, a.Bytes}, {letzteStrecke, aufgabe}}, &fehler,
                                           &fehlerArt);
        },
        &fehler, &fehlerArt);
    if (frage) {
      // Asked with the lock let go: the other programs do not wait for the user.
      eigeneVorziehen = !kx::forms::askKeepOthersChanges(QString::fromStdString(einstellungen.string()));
      continue;
    }
    if (geschrieben) break;
    Setup = vorher;
    // Kept as the other program wrote it, by the user's choice: nothing more to say.
    if (eigeneVorziehen.has_value() && !*eigeneVorziehen) return false;
    // The task stays in the planner, as it was before OK: the user can free room and try again.
    kx::forms::showMessage(utf8(MeldungText(Meldung::AufgabeNichtGeschrieben, Setup.Sprache)) + "\n" +
                           kx::forms::writeFaultText(Setup.Sprache, fehlerArt, einstellungen.parent_path(), fehler,
                                                     einstellungen.parent_path() / kAufgabeJournal));
    return false;
  }
  // Only a completed write closes the planner.
  Beende();
  return true;
}

void TCairnsetForm::SaveWPsBtnClick() {
  kx::forms::FileDialogRequest anfrage;
  anfrage.kind = kx::forms::FileDialogRequest::Kind::Save;
  anfrage.filter = "Waypoint File (*.WPS)";
  anfrage.directory = QString::fromStdString(kx::files::resolve(Ini.Menupfad).string());
  QString datei = kx::forms::askFileName(anfrage);
  if (datei.isEmpty()) return;
  if (QFileInfo(datei).suffix().isEmpty()) datei += "." + SaveDialog1Extension;
  WPSDatei w;
  for (size_t i = 0; i < 3; ++i) {
    // The stored geographic coordinates are written, not the pixel points. For a loaded file they
    // are the file's own values.
    w.Laenge[i] = Aufgabenkoordinaten[i].Laenge;
    w.Breite[i] = Aufgabenkoordinaten[i].Breite;
  }
  w.Name = {kx::forms::toCp1252(Edit4->text()), kx::forms::toCp1252(Edit5->text()), kx::forms::toCp1252(Edit6->text())};
  std::string fehler;
  if (!SchreibeWPSDatei(datei.toStdString(), w, fehler))
    kx::forms::showMessage(utf8(std::string(MeldungText(Meldung::WPDateiNichtGeschrieben, Setup.Sprache)) + "\n" + fehler));
}

void TCairnsetForm::LoadWPsBtnClick() {
  kx::forms::FileDialogRequest anfrage;
  QString filter = OpenDialog1Filter;  // "Text|*.WPS" in Qt's form
  const int strich = filter.indexOf('|');
  // "Text|*.WPS" becomes "Text (*.WPS)". A filter without "|" is used unchanged.
  if (strich >= 0) filter = filter.left(strich) + " (" + filter.mid(strich + 1) + ")";
  anfrage.filter = filter;
  anfrage.directory = QString::fromStdString(kx::files::resolve(Ini.Menupfad).string());
  const QString datei = kx::forms::askFileName(anfrage);
  if (datei.isEmpty()) return;
  WPSDatei w;
  std::string fehler;
  if (!LeseWPSDatei(datei.toStdString(), w, fehler, Setup.Sprache)) {
    kx::forms::showMessage(utf8(std::string(MeldungText(Meldung::WPDateiNichtGelesen, Setup.Sprache)) + "\n" + fehler));
    return;
  }
  std::array<QPoint, 3> punkte;
  for (size_t i = 0; i < 3; ++i) punkte[i] = {LaengeNachPixelX(w.Laenge[i]), BreiteNachPixelY(w.Breite[i])};
  // Only the points of the scenario's task count as placed; the others are kept as read.
  const int32_t art = Setup.Startszenario == 7 ? 0 : Szenario().Aufgabenart;
  // Every point the scenario flies must be in the file and where a point may be placed by hand;
  // else the task planned before stays.
  const size_t geflogen = art == 3 ? 3 : art >= 1 ? 2 : 1;
  for (size_t i = 0; i < geflogen; ++i) {
    // A point at exactly 0, 0 counts as missing from the file. The first missing or outside point
    // stops the load before anything changes.
    const bool fehlt = w.Laenge[i] == 0 && w.Breite[i] == 0;
    if (!fehlt && ImErlaubtenBereich(punkte[i].x(), punkte[i].y())) continue;
    kx::forms::showMessage(UnbrauchbarerPunkt(i, fehlt ? Ablehnung::Fehlt : Ablehnung::Draussen,
                                              cairnset::Positionstext(w.Laenge[i], w.Breite[i])));
    return;
  }
  // A point the scenario wants on an airfield must be one, as when it is placed by hand; else the
  // task planned before stays.
  for (size_t i = 0; i < 2; ++i) {
    // Point 0 must be an airfield when the start type asks for one. Point 1 must be one only for
    // task types with a second point whose goal type asks for one.
    const bool flugplatz = i == 0 ? Szenario().Startpunktart == 3 : art >= 1 && Szenario().Zielpunktart == 3;
    if (!flugplatz || PruefeListenpunkt(punkte[i].x(), punkte[i].y()) == 2) continue;
    kx::forms::beep();
    kx::forms::showMessage(
        UnbrauchbarerPunkt(i, Ablehnung::KeinFlugplatz, cairnset::Positionstext(w.Laenge[i], w.Breite[i])));
    return;
  }
  // The loaded task replaces the old one on the map too: a fresh picture, the mark kept.
  if (LadeGezeigtesBild() && MarkeGesetzt) ZeichneNadel(1, MarkeX, MarkeY);
  for (size_t i = 0; i < 3; ++i) {
    Aufgabenkoordinaten[i] = {w.Laenge[i], w.Breite[i]};
    Aufgabenpunkte[i] = punkte[i];
  }
  Edit4->setText(kx::forms::fromCp1252(w.Name[0]));
  Edit5->setText(kx::forms::fromCp1252(w.Name[1]));
  Edit6->setText(kx::forms::fromCp1252(w.Name[2]));
  // The flags follow the task type: the start is always placed, point 1 from type 1 on, and point
  // 2 only in type 3. Unflagged points keep their coordinates but are neither drawn nor counted.
  StartGesetzt = true;
  WP1Gesetzt = art >= 1;
  WP2Gesetzt = art >= 3;
  ZeigePunkttexte({GeoPunkt{w.Laenge[0], w.Breite[0]}, GeoPunkt{w.Laenge[1], w.Breite[1]},
                   GeoPunkt{w.Laenge[2], w.Breite[2]}});
  WP1Btn->setChecked(true);
  WP2Btn->setChecked(WP1Gesetzt);
  WP3Btn->setChecked(WP2Gesetzt);
  // The airfields the settings fly, and their names in place of the file's, as by hand.
  if (Setup.Startszenario == 7) {
    ZeigeStatus(utf8(MeldungText(Meldung::ZielGesetzt, Setup.Sprache)));
    Setup.Zielflugplatz = BestimmeFlugplatz(0, w.Laenge[0], w.Breite[0]);
    Edit4->setText(flugplatzname(Setup.Zielflugplatz));
  }
  if (Szenario().Startpunktart == 3) {
    ZeigeStatus(utf8(MeldungText(Meldung::StartGesetzt, Setup.Sprache)));
    Setup.EigenerFlugplatz = BestimmeFlugplatz(2, w.Laenge[0], w.Breite[0]);
    Edit4->setText(flugplatzname(Setup.EigenerFlugplatz));
  }
  if (Szenario().StartGleichZiel) {
    ZeigeStatus(utf8(MeldungText(Meldung::StartZielGesetzt, Setup.Sprache)));
    Setup.Zielflugplatz = BestimmeFlugplatz(0, w.Laenge[0], w.Breite[0]);
  }
  // Task type 1 also takes its goal airfield and name from point 1, as WP2BtnClick does.
  if (art == 1) {
    ZeigeStatus(utf8(MeldungText(Meldung::ZielGesetzt, Setup.Sprache)));
    Setup.Zielflugplatz = BestimmeFlugplatz(0, w.Laenge[1], w.Breite[1]);
    Edit5->setText(flugplatzname(Setup.Zielflugplatz));
  }
  AktualisiereAufgabe();
  // The file's coordinates, not the pixel-rounded ones AktualisiereAufgabe kept.
  for (size_t i = 0; i < 3; ++i) Aufgabenkoordinaten[i] = {w.Laenge[i], w.Breite[i]};
}

}  // namespace cairnset
