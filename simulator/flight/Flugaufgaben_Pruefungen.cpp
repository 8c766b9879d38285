// The task checks of every sub-step, the photo check and the kit builds' task lines.
#include "Flugaufgaben.h"

#include <cmath>

#include "AnzeigeBackend.h"
#include "Cockpit.h"
#include "Kit3D.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "moveobjekte_Staub.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten_Ansicht.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Navigationsanzeige.h"
#include "ObjekteTools_Platziert.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"

namespace {

constexpr float kGrad = 57.3f;            // degrees per radian
constexpr float kSenkrecht = -1.5706806f;  // camera elevation looking straight down, rad

struct Vektor {
  float x, y;
};
// Unit vector along a compass bearing b (degrees) and the one across it to the right.
Vektor entlang(float b) { return {std::sin(b / kGrad), -std::cos(b / kGrad)}; }
Vektor quer(float b) { return {std::cos(b / kGrad), std::sin(b / kGrad)}; }

float abstandG(float x, float y) { return Entfernung2D(FlugzeugX, FlugzeugY, x, y); }

// Every task message: centred, normal colour, kept.
void meldung(int32_t zeile, std::string_view text) { ZeigeMeldung(zeile, 0, 0, 1, text); }

void klang(const char* datei, int32_t lautstaerke, int32_t slot = 6) {
  SpieleSound(datei, slot, 1, lautstaerke, lautstaerke, -1);
}

// Course of the finish line's normal, degrees: the line lies across it at the finish point.
float Zielkurs() {
  switch (Aufgabentyp) {
    case 2: return Peilung(ZielX, ZielY, StartpunktX, StartpunktY);
    case 3: return Peilung(Wendepunkt1X, Wendepunkt1Y, StartpunktX, StartpunktY);
    case 4: return Peilung(Wendepunkt2X, Wendepunkt2Y, StartpunktX, StartpunktY);
    default: return Peilung(StartpunktX, StartpunktY, ZielX, ZielY);
  }
}

// After the start or finish photo: the camera of before, and the cockpit view when the overhead
// photo camera had taken it.
void StelleKameraWiederHer() {
  KameraElevation = GespeicherteKamera.Elevation;
  KameraAbstand = GespeicherteKamera.Abstand;
  KameraAzimut = GespeicherteKamera.Azimut;
  if (Fotoanflug == 1) {
    Bildseitenverhaeltnis = Bildhoehe > 0 ? static_cast<float>(Bildbreite) / Bildhoehe : 1.0f;
    Cockpitansicht = 1;
    Verfolgeransicht = Orbitansicht = Vorbeiflugansicht = FramerateNeustart = Kartenseite = 0;
    Platzansicht = Standkamera = Fremdansicht = Objektwahl = FlugspurAn = Fotosucher = 0;
    GeraeuschFahrt = 9999.0f;
  }
  Fotoanflug = 0;
  Fotosucher = 0;
}

// The overhead camera that takes the start or finish photo from straight above the glider.
void SchalteFotokameraEin() {
  Kartenseite = 0;
  Fotosucher = 1;
  Fotoanflug = 1;
  Orbitansicht = 1;
  Vorbeiflugansicht = Cockpitansicht = Verfolgeransicht = 0;
  KameraAbstand = 40.0f;
  GespeicherteKamera = {KameraElevation, 40.0f, Kurswinkel};
  KameraElevation = kSenkrecht;
  KameraAbstand = 100.0f;
  if (Fremdansicht == 1) {
    // Back from another aircraft: the eye jumps to the own glider.
    AugeX = FlugzeugX;
    AugeY = FlugzeugY;
    AugeZ = FlugzeugZ;
    AugeGesprungen();
  }
  Fremdansicht = 0;
}

// Whether the view-space image of a turn point lies in the viewfinder: in front of the eye and
// on the screen, or (`mitte`) within 200 pixels of the view centre in both directions.
bool ImSucher(float x, float y, float z, bool mitte) {
  float tiefe = 0, rechts = 0, unten = 0;
  WeltpunktZuCockpitsicht(x, y, z, tiefe, rechts, unten);
  if (tiefe <= 10.0f) return false;
  kx::kit::Projection projektion;
  projektion.setView({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]}, Sichtmassstab());
  double sx = 0, sy = 0;
  if (!projektion.project({rechts, -unten, tiefe}, sx, sy)) return false;
  const double r = Sichtfenster[1], b = Sichtfenster[3];
  if (mitte) return std::abs(sx - r / 2) < 200 && std::abs(sy - b / 2) < 200;
  return sx >= 0 && sx <= r && sy >= 0 && sy <= b;
}

}  // namespace

std::string Aufgabenfoto(int32_t art) {
  kx::sim::backend::readFrameIntoPage();
  return Bildschirmfoto(art);
}

void NimmFaelligesStartfotoAuf() {
  if (StartfotoFaellig == 0) return;
  StartfotoFaellig = 0;
  Startfoto = Aufgabenfoto(3);
}

void PruefeAbflug() {
  if (AbflugGueltig == 1) return;
  if (Abfluganmeldung == 0 && Aufgabentyp == 5) {
    AbflugGueltig = 1;
    ZielAnflug = 1;
    Abflugzeit = static_cast<float>(Simulationszeit);
    return;
  }
  if (Abfluganmeldung != 1 || Aufgabentyp < 2 || Aufgabentyp > 4) return;

  if (StartlinieBerechnet == 0) {
    StartlinieBerechnet = 1;
    const float b = Aufgabentyp == 2 ? Peilung(StartpunktX, StartpunktY, ZielX, ZielY)
                                     : Peilung(StartpunktX, StartpunktY, Wendepunkt1X, Wendepunkt1Y);
    const Vektor u = entlang(b), r = quer(b);
    const float sx = StartpunktX, sy = StartpunktY;
    StartlinieA = pointAboveTerrain(sx - 1000 * r.x, sy - 1000 * r.y);
    StartlinieB = pointAboveTerrain(sx + 1000 * r.x, sy + 1000 * r.y);
    StartpfeilSpitze = pointAboveTerrain(sx + 100 * u.x, sy + 100 * u.y);
    StartpfeilEnde = pointAboveTerrain(sx - 100 * u.x, sy - 100 * u.y);
    const float mx = sx + 65 * u.x, my = sy + 65 * u.y;
    StartpfeilLinks = pointAboveTerrain(mx - 30 * r.x, my - 30 * r.y);
    StartpfeilRechts = pointAboveTerrain(mx + 30 * r.x, my + 30 * r.y);
  }

  // p: how far the glider is past the line towards the next point.
  const float p = Aufgabentyp == 2 ? Schenkel1 - abstandG(ZielX, ZielY) : Schenkel1 - abstandG(Wendepunkt1X, Wendepunkt1Y);
  const float e = abstandG(StartpunktX, StartpunktY);
  const float h = -HoeheUeberGrund;

  // Only a glider released and in the air departs: a line crossed on the ground roll (a self
  // launch) or rolling out after a touchdown starts no task.
  const bool imFlug = Ausgeklinkt == 1 && Abgehoben == 1 && AmBoden == 0;
  if (imFlug && std::abs(p) < 50 && e <= 1000) {
    if (h < Abflughoehe) {
      AbflugGueltig = 1;
      Abflugzeit = static_cast<float>(Simulationszeit);
      if (Aufgabentyp == 2) ZielAnflug = 1;
    } else if (h > Abflughoehe) {
      klang("tock.wav", 50);
      meldung(1, TxtAbflugUngueltig);
      const auto grenze = kx::files::pascalRound(Abflughoehe * Einheitenfaktoren[0]);
      meldung(2, TxtHoeheGroesser.str() + kx::files::formatInt(grenze, 5) + EinheitHoehe.str());
    }
  } else if (imFlug && std::abs(p) < 50 && e > 1000 && h < Abflughoehe) {
    klang("variobeep.wav", 100);
    meldung(1, TxtAbflugUngueltig);
    meldung(2, TxtAusserhalbStartlinie);
  }

  if (AbflugGueltig == 1) {
    meldung(1, TxtAbflugRegistriert);
    meldung(2, TxtZeitLaeuft);
    if (WPDokumentation == 1) {
      Startfoto = Aufgabenfoto(3);
      klang("camera.wav", -1);
      StelleKameraWiederHer();
    } else {
      klang("variobeep.wav", 100);
    }
    return;
  }

  if (WPDokumentation == 1 && std::abs(p) < 200 && e <= 1200 && Fotoanflug == 0) SchalteFotokameraEin();
  if (e < 9000 && ((e > 5000 && Abflugwarnung == 0) || (e > Warnabstand && Bildzaehler % 100 == 0))) {
    if (e > Warnabstand) Warnabstand = e;
    Abflugwarnung = 1;
    klang("tock.wav", 50);
    meldung(1, TxtAchtung);
    meldung(2, TxtKeinRegelgerechterAbflug);
  }
}

void PruefeWendepunkte() {
  if (AbflugGueltig != 1) return;
  if (Aufgabentyp == 2 && Bildzaehler % 64 == 0 && abstandG(Wendepunkt1X, Wendepunkt1Y) < 5000) ZielAnflug = 1;
  if (WPDokumentation != 0 || (Aufgabentyp != 3 && Aufgabentyp != 4)) return;

  const float abstandStart = abstandG(StartpunktX, StartpunktY);
  if (Wendepunkt1Erreicht == 0) {
    const float d = abstandG(Wendepunkt1X, Wendepunkt1Y);
    if (d < 600) {
      if (d < 400 && Wendepunktwarnung[0] == 0) {
        klang("5pieps.wav", 100, 7);
        Wendepunktwarnung[0] = 1;
      }
      // Past the turn point as seen from the start, or close to it.
      if (abstandStart > Schenkel1 || d < 380) {
        Wendepunkt1Erreicht = 1;
        VersteckeWendepunktmarke(Wendepunktmarke1);
        klang("tock.wav", 100);
        meldung(1, TxtWP1Registriert);
        Wendepunkt1Zeit = static_cast<float>(Simulationszeit);
        if (Aufgabentyp == 3) ZielAnflug = 1;
      }
    }
  } else if (Aufgabentyp == 4 && Wendepunkt2Erreicht == 0) {
    const float d = abstandG(Wendepunkt2X, Wendepunkt2Y);
    if (d < 600) {
      if (d < 400 && Wendepunktwarnung[1] == 0) {
        klang("5pieps.wav", 100, 7);
        Wendepunktwarnung[1] = 1;
      }
      // Farther from the start than turn point 2 is (not the last leg's length: the finish may
      // lie apart from the start).
      const float start2 = Entfernung2D(StartpunktX, StartpunktY, Wendepunkt2X, Wendepunkt2Y);
      if (abstandStart > start2 || d < 380) {
        Wendepunkt2Erreicht = 1;
        VersteckeWendepunktmarke(Wendepunktmarke2);
        klang("tock.wav", 100);
        meldung(1, TxtWP2Registriert);
        ZielAnflug = 1;
        Wendepunkt2Zeit = static_cast<float>(Simulationszeit);
      }
    }
  }
}

void PruefeAnkunft() {
  if (ZielAnflug != 1 || Aufgabentyp < 2 || AbflugGueltig != 1 || ZielErreicht != 0) return;
  const float f = abstandG(ZielX, ZielY);
  const bool letzterSchenkel = Aufgabentyp == 2 || Aufgabentyp == 5 || (Aufgabentyp == 3 && Wendepunkt1Erreicht == 1) ||
                               (Aufgabentyp == 4 && Wendepunkt2Erreicht == 1);
  if (ZiellinieBerechnet == 0 && f < 7000 && letzterSchenkel) {
    const Vektor r = quer(Zielkurs());
    ZiellinieA = pointAboveTerrain(ZielX - 1000 * r.x, ZielY - 1000 * r.y);
    ZiellinieB = pointAboveTerrain(ZielX + 1000 * r.x, ZielY + 1000 * r.y);
    ZiellinieBerechnet = 1;
  }

  if (ZiellinieBerechnet == 1 && Bildzaehler % 16 == 0) {
    bool vorbei = false;
    switch (Aufgabentyp) {
      case 2: vorbei = abstandG(StartpunktX, StartpunktY) > Schenkel1; break;
      case 3: vorbei = abstandG(Wendepunkt1X, Wendepunkt1Y) > Schenkel1 && Wendepunkt1Erreicht == 1; break;
      case 4: vorbei = abstandG(Wendepunkt2X, Wendepunkt2Y) > Schenkel3 && Wendepunkt2Erreicht == 1; break;
      default:
        vorbei = abstandG(StartpunktX, StartpunktY) > Entfernung2D(StartpunktX, StartpunktY, ZielX, ZielY);
        break;
    }
    if (vorbei) {
      if (f < 1000) {
        ZielErreicht = 1;
        Zielzeit = static_cast<float>(Simulationszeit);
      } else {
        klang("tock.wav", 50);
        meldung(1, TxtAnkunftUngueltig);
        meldung(2, TxtAusserhalbZiellinie);
      }
    }
  }

  if (ZielErreicht == 1) {
    meldung(1, TxtAnkunftRegistriert);
    meldung(2, TxtZeitAngehalten);
    if (WPDokumentation == 1) {
      Aufgabenfoto(4);
      klang("camera.wav", -1);
      StelleKameraWiederHer();
    } else {
      klang("variobeep.wav", 100);
    }
    return;
  }
  if (WPDokumentation == 1 && Fotoanflug == 0 && f <= 1200) {
    // Distance from the finish line along its normal: the camera is over the glider for the
    // last 200 m before the line and the first 200 m after it, in every task type.
    const Vektor u = entlang(Zielkurs());
    const float p = (FlugzeugX - ZielX) * u.x + (FlugzeugY - ZielY) * u.y;
    if (std::abs(p) < 200) SchalteFotokameraEin();
  }
}

void PruefeFotoWendepunkt() {
  FotoGemacht = 0;
  if (AbflugGueltig != 1 || WPDokumentation != 1) return;
  auto fehler = [](std::string_view text) {
    klang("tock.wav", 50);
    meldung(1, text);
  };
  const float abstandStart = abstandG(StartpunktX, StartpunktY);
  int32_t wendepunkt = 0;  // the turn point photographed, 0 none
  if (Aufgabentyp == 3) {
    if (Wendepunkt1Erreicht == 1) return fehler(TxtWP1SchonRegistriert);
    if (abstandG(Wendepunkt1X, Wendepunkt1Y) >= 3000) return fehler(TxtWP1ZuEntfernt);
    if (abstandStart <= Schenkel1) return fehler(TxtFalscherFotosektor);
    if (!ImSucher(Wendepunkt1X, Wendepunkt1Y, Wendepunkt1Z, false)) return fehler(TxtWPNichtImSucher);
    wendepunkt = 1;
  } else if (Aufgabentyp == 4) {
    if (Wendepunkt1Erreicht == 0) {
      if (abstandG(Wendepunkt1X, Wendepunkt1Y) >= 3000) return fehler(TxtWP1ZuEntfernt);
      if (abstandStart <= Schenkel1 || abstandG(Wendepunkt2X, Wendepunkt2Y) <= Schenkel2) {
        return fehler(TxtFalscherFotosektor);
      }
      if (!ImSucher(Wendepunkt1X, Wendepunkt1Y, Wendepunkt1Z, true)) return fehler(TxtWPNichtImSucher);
      wendepunkt = 1;
    } else if (Wendepunkt2Erreicht == 0) {
      if (abstandG(Wendepunkt2X, Wendepunkt2Y) >= 3000) return fehler(TxtWP2ZuEntfernt);
      const float start2 = Entfernung2D(StartpunktX, StartpunktY, Wendepunkt2X, Wendepunkt2Y);
      if (abstandStart <= start2 || abstandG(Wendepunkt1X, Wendepunkt1Y) <= Schenkel2) {
        return fehler(TxtFalscherFotosektor);
      }
      if (!ImSucher(Wendepunkt2X, Wendepunkt2Y, Wendepunkt2Z, true)) return fehler(TxtWPNichtImSucher);
      wendepunkt = 2;
    } else {
      return fehler(TxtWP2SchonRegistriert);
    }
  } else {
    return;
  }

  // The viewfinder with time and date goes into the picture.
  kx::sim::backend::drawViewfinder();
  Aufgabenfoto(wendepunkt);
  if (wendepunkt == 1) {
    Wendepunkt1Erreicht = 1;
    meldung(1, TxtWP1Registriert);
    Wendepunkt1Zeit = static_cast<float>(Simulationszeit);
    if (Aufgabentyp == 3) ZielAnflug = 1;
  } else {
    Wendepunkt2Erreicht = 1;
    meldung(1, TxtWP2Registriert);
    Wendepunkt2Zeit = static_cast<float>(Simulationszeit);
    ZielAnflug = 1;
  }
  FotoGemacht = 1;
  klang("camera.wav", -1);
}

namespace {

// The red terrain-following line of the kit builds, render state 10.
void ZeichneBodenlinie(const Punkt3D& a, const Punkt3D& b) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  Punkt3D welt[11], sicht[11];
  Linienpunkte(a, b, welt);
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(11, welt, sicht);
  else WeltpunkteZuAussensicht(11, welt, sicht);
  r->setRenderState(10);
  r->setColourRGB(255, 0, 0);
  for (int i = 0; i < 10; ++i) {
    r->drawLine(kitPunkt(sicht[i]), kitPunkt(sicht[i + 1]));
  }
}

}  // namespace

void ZeichneStartlinie() {
  float abstand = 0;
  if (!StartlinieZeigen(abstand)) return;
  ZeichneBodenlinie(StartlinieA, StartlinieB);
  Aufgabenstrich striche[6];
  const int32_t n = StartlinieStriche(striche);
  for (int32_t i = 0; i < n; ++i) ZeichneWeltlinie3D(striche[i].rot, striche[i].gruen, striche[i].blau, striche[i].a, striche[i].b);
}

void ZeichneZiellinie() {
  float abstand = 0;
  if (!ZiellinieZeigen(abstand)) return;
  ZeichneBodenlinie(ZiellinieA, ZiellinieB);
}

