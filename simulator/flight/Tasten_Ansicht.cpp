// The view and camera keys, the return to the cockpit view and the reload of the surroundings.
#include "Tasten_Ansicht.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "AC.h"
#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Bodentexturen.h"
#include "Cockpit.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "moveobjekte_Staub.h"
#include "SimulatorServices.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Win_Verwaltung_Maus.h"
#include "fliegen_Kamera.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kFuenfGrad = 5.0f / kGrad;
// The head limits lie on the grid of steps; kRand keeps the rounding of summed steps from
// allowing one step too many.
constexpr float kRand = 1e-4f;

bool unten(int taste) { return kx::sim::services().keys->isDown(taste); }
void klick() { SpieleSound("tock.wav", 6, 1, 50, 50, -1); }

// True only while ZweiFensterModus is 0; most target, traffic and distance keys below do nothing
// in two-window mode.
bool einFenster() { return ZweiFensterModus == 0; }
bool aussenErlaubt() { return AussenansichtErlaubt == 1; }
// "Outside only": outside views allowed and no other aircraft viewed.
bool nurAussen() { return aussenErlaubt() && Fremdansicht == 0; }

// Cockpit view looking at the task point `ziel` (Ctrl with 2, 3, 4, 7).
void cockpitblickZiel(int32_t ziel) {
  // When viewing another aircraft only Zielblick is set, and Blickziel keeps the previous target
  // rather than taking `ziel`; FramerateNeustart is set in both branches.
  if (Fremdansicht == 1) {
    Zielblick = 1;
  } else {
    AnsichtenAus(true);
    Cockpitansicht = 1;
    Zielblick = 1;
    Blickziel = ziel;
  }
  FramerateNeustart = 1;
}

// Outside camera looking past the glider at the task point `ziel` (Alt with 2, 3, 4, 7).
void zielansicht(int32_t ziel) {
  // This branch runs before the aussenErlaubt test, so with another aircraft viewed only the
  // distance resets, even when outside views are not allowed; Zielansicht is not set.
  if (Fremdansicht == 1) {
    FramerateNeustart = 1;
    KameraAbstand = 30;
    return;
  }
  if (!aussenErlaubt()) return;
  AnsichtenAus(true);
  Zielansicht = 1;
  Blickziel = ziel;
  KameraAbstand = 30;
  FramerateNeustart = 1;
}

// From these outside cameras F2, F3 and Ctrl+F3 go over to the orbit camera.
void zumOrbit() {
  // Unlike most callers this passes false to AnsichtenAus and sets no FramerateNeustart itself;
  // drehe sets it after the call.
  AnsichtenAus(false);
  Orbitansicht = 1;
}

// The fly-by distance's message: "<text> <distance> <unit>".
void umschaltdistanzMelden() {
  // The distance is multiplied by Einheitenfaktoren[0] before formatting, so it is shown in the
  // unit named by EinheitHoehe.
  const std::string text = std::string(TxtUmschaltdistanz.view()) + " " +
                           kx::files::formatReal(Vorbeiflugdistanz * Einheitenfaktoren[0], 3, 0) + " " +
                           std::string(EinheitHoehe.view());
  ZeigeMeldung(2, 0, 0, 1, text);
}

// Wraps `i` one step forwards or backwards within erster..letzter.
int32_t schritt(int32_t i, int32_t erster, int32_t letzter, bool rueckwaerts) {
  // Example with erster 7, letzter 9: forwards 9 gives 7 and 8 gives 9; backwards 7 gives 9. An
  // out-of-range index such as -1 goes to erster forwards and to letzter backwards.
  if (rueckwaerts) return (i <= erster || i > letzter) ? letzter : i - 1;
  return (i < erster || i >= letzter) ? erster : i + 1;
}

}  // namespace

namespace ansicht {

bool freieKamera() { return FreieKamera == 1; }

Druck f1() {
  SetzeCockpitsichtTasteF1();
  return Druck::verbraucht;
}

// Kopfwinkel is written after SetzeCockpitsicht returns, so the value of 10 steps replaces
// whatever that call leaves.
Druck strgF1() {
  if (Cockpitansicht == 1) {
    SetzeCockpitsicht();
    Kopfwinkel = 10 * Blickschritt;
  }
  return Druck::verbraucht;
}

// F2 and F3: the head or the camera turns left (+1) or right (-1).
Druck drehe(float seite) {
  // In the cockpit, a press leaves the field or target view for the plain cockpit and turns the
  // head one Blickschritt. Yaw stops at ±30 steps; kRand keeps a sum of 30 steps that is slightly
  // short from passing the test for a 31st step.
  if (Cockpitansicht == 1) {
    if (Platzblick == 1 || Zielblick == 1) {
      AnsichtenAus(true);
      Cockpitansicht = 1;
      Orbitansicht = 1;  // for the next outside view
    }
    if (seite > 0 && KopfwinkelGier < 30 * Blickschritt - kRand) KopfwinkelGier += Blickschritt;
    if (seite < 0 && KopfwinkelGier > -30 * Blickschritt + kRand) KopfwinkelGier -= Blickschritt;
  } else if (Fremdansicht == 1 && Vorbeiflugansicht == 0) {
    KameraAzimut += seite * kFuenfGrad;
  } else {
    // The fixed outside cameras first switch to the orbit camera. The free camera turns the
    // opposite way, so the same key moves the picture in the same direction.
    if (nurAussen() && (Verfolgeransicht == 1 || Platzansicht == 1 || Standkamera == 1 ||
                        Vorbeiflugansicht == 1 || (Zielansicht == 1 && FreieKamera == 0))) {
      zumOrbit();
    }
    KameraAzimut += (FreieKamera == 1 ? -seite : seite) * kFuenfGrad;
  }
  FramerateNeustart = 1;
  return Druck::verbraucht;
}
Druck f2() { return drehe(1); }
Druck f3() { return drehe(-1); }

Druck strgF2() {
  if (Cockpitansicht == 1) {
    // Head pitch runs from -3 to +15 steps. This key stops at 15, and either key closes the photo
    // viewfinder.
    if (Kopfwinkel < 15 * Blickschritt - kRand) Kopfwinkel += Blickschritt;
    Fotosucher = 0;
  } else {
    KameraElevation += (FreieKamera == 1 ? 1 : -1) * kFuenfGrad;
  }
  return Druck::verbraucht;
}

Druck strgF3() {
  if (Cockpitansicht == 1) {
    // The test is >= -2 steps, so from -2 one more step reaches -3 and the next press is refused.
    if (Kopfwinkel >= -2 * Blickschritt - kRand) Kopfwinkel -= Blickschritt;
    Fotosucher = 0;
  } else {
    if (Platzansicht == 1 && aussenErlaubt()) {
      zumOrbit();
      // Writes the current frame into the slot numbered by F4's scan code (62, within the 80
      // slots), so that slot's guard period counts from now.
      Tastensperre[kF4] = Bildzaehler;
    }
    KameraElevation += (FreieKamera == 1 ? -1 : 1) * kFuenfGrad;
  }
  return Druck::verbraucht;
}

Druck f4() {
  // Returning behalten leaves the guard slot unchanged, so the key is tried again next frame. The
  // same happens after switching the orbit camera onto another aircraft.
  if (!aussenErlaubt()) return Druck::behalten;
  const bool fremd = Fremdansicht == 1;
  // With another aircraft viewed, false is passed and Fremdansicht is written back explicitly, so
  // the camera stays on that aircraft.
  AnsichtenAus(!fremd);
  Orbitansicht = 1;
  Fremdansicht = fremd ? 1 : 0;
  FramerateNeustart = 1;
  KameraAbstand = 30;
  return fremd ? Druck::behalten : Druck::verbraucht;
}

Druck f5() {
  // Aufgabentyp 5 consumes the press without changing the view. The same holds for Ctrl+F5 and
  // Ctrl+7.
  if (Aufgabentyp == 5) return Druck::verbraucht;
  if (nurAussen()) {
    AnsichtenAus(true);
    Platzansicht = 1;
  }
  FramerateNeustart = 1;
  KameraAbstand = 30;
  return Druck::verbraucht;
}

Druck strgF5() {
  if (!einFenster() || Aufgabentyp == 5) return Druck::verbraucht;
  // The toggled value is taken before AnsichtenAus and written after it, so the toggle works from
  // the value found at the press.
  const uint8_t blick = Platzblick == 1 ? 0 : 1;
  if (Fremdansicht == 0) {
    AnsichtenAus(true);
    Cockpitansicht = 1;
  }
  Platzblick = blick;
  FramerateNeustart = 1;
  return Druck::verbraucht;
}

Druck f6() {
  if (nurAussen()) {
    AnsichtenAus(false);
    Verfolgeransicht = 1;
  }
  KameraAbstand = 30;
  FramerateNeustart = 1;
  return Druck::verbraucht;
}

Druck strgF6() {
  if (!einFenster() || !aussenErlaubt()) return Druck::behalten;
  const bool warFremd = Fremdansicht == 1;
  AnsichtenAus(true);
  Standkamera = 1;
  // warFremd is read before AnsichtenAus runs. With another aircraft viewed the eye starts at the
  // glider's coordinates; otherwise it starts at the tower point.
  if (warFremd) {
    AugeX = FlugzeugX;
    AugeY = FlugzeugY;
    AugeZ = FlugzeugZ;
  } else {
    const Punkt3D p = Turmkamerapunkt();
    AugeX = p.x;
    AugeY = p.y;
    AugeZ = p.z;
  }
  // The tower may lie far from the glider: its surroundings are loaded either way.
  AugeGesprungen();
  KameraEntfernung = Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ);
  FramerateNeustart = 1;
  return Druck::verbraucht;
}

// Each digit key below picks a task point: 7 picks 1, 3 picks 2 (Startszenario 1..6), 4 picks 3
// (Startszenario 5 or 6) and 2 picks 0. Ctrl gives the cockpit look and Alt the outside camera;
// the press is consumed even when its conditions fail.
Druck strg7() {
  if (einFenster() && Aufgabentyp != 5) cockpitblickZiel(1);
  return Druck::verbraucht;
}
Druck alt7() {
  if (einFenster() && Aufgabentyp != 5) zielansicht(1);
  return Druck::verbraucht;
}
Druck strg3() {
  if (einFenster() && Startszenario >= 1 && Startszenario <= 6) cockpitblickZiel(2);
  return Druck::verbraucht;
}
Druck alt3() {
  if (einFenster() && Startszenario >= 1 && Startszenario <= 6) zielansicht(2);
  return Druck::verbraucht;
}
Druck strg4() {
  if (einFenster() && (Startszenario == 5 || Startszenario == 6)) cockpitblickZiel(3);
  return Druck::verbraucht;
}
Druck alt4() {
  if (einFenster() && (Startszenario == 5 || Startszenario == 6)) zielansicht(3);
  return Druck::verbraucht;
}
Druck strg2() {
  if (einFenster()) cockpitblickZiel(0);
  return Druck::verbraucht;
}
Druck alt2() {
  if (einFenster()) zielansicht(0);
  return Druck::verbraucht;
}

Druck f7() {
  if (!aussenErlaubt()) return Druck::behalten;
  // With another aircraft viewed, the fly-by switches onto it and returns behalten, leaving the
  // guard slot unchanged.
  if (Fremdansicht == 1) {
    AnsichtenAus(false);
    Fremdansicht = 1;
    Vorbeiflugansicht = 1;
    FramerateNeustart = 1;
    return Druck::behalten;
  }
  // The eye goes 50 m along the heading, scaled by cos(Nickwinkel), plus a random offset of (0.5 -
  // RandomReal()) * 40 on each horizontal axis. Example: heading 0, pitch 0 and RandomReal 0.25
  // give AugeX = FlugzeugX + 60 and AugeY = FlugzeugY + 10.
  const float cn = std::cos(Nickwinkel);
  AugeX = FlugzeugX + 50 * std::cos(Kurswinkel) * cn + (0.5f - static_cast<float>(RandomReal())) * 40;
  AugeY = FlugzeugY + 50 * std::sin(Kurswinkel) * cn + (0.5f - static_cast<float>(RandomReal())) * 40;
  AugeZ = FlugzeugZ + 5;
  KameraEntfernung = Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ);
  AnsichtenAus(true);
  Vorbeiflugansicht = 1;
  FramerateNeustart = 1;
  return Druck::verbraucht;
}

Druck f8() {
  if (!aussenErlaubt()) return Druck::behalten;
  KameraAbstand = 60;
  if (Fremdansicht == 0) {
    const float cn = std::cos(Nickwinkel);
    AugeX = FlugzeugX + 60 * std::cos(Kurswinkel) * cn + (0.5f - static_cast<float>(RandomReal())) * 40;
    AugeY = FlugzeugY + 60 * std::sin(Kurswinkel) * cn + (0.5f - static_cast<float>(RandomReal())) * 40;
    // The eye takes the smaller of the glider's Z and GelaendeHoehe - 2. This is the same side of
    // the terrain height that freieKameraRunter keeps AugeZ on.
    AugeZ = std::min(FlugzeugZ, GelaendeHoehe(AugeX, AugeY) - 2);
  } else {
    AugeX = FlugzeugX;
    AugeY = FlugzeugY;
    AugeZ = FlugzeugZ;
    AugeGesprungen();
  }
  AnsichtenAus(true);
  Standkamera = 1;
  KameraEntfernung = Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ);
  FramerateNeustart = 1;
  return Druck::verbraucht;
}

// F9: the competitors, the last AnzahlKonkurrenten traffic objects.
Druck f9() {
  if (!einFenster()) return Druck::behalten;
  // The competitors are the last AnzahlKonkurrenten objects. For example, 10 objects and 3
  // competitors give 7..9, and Ctrl steps backwards. With no competitors, or with more competitors
  // than objects, nothing is chosen but the click still sounds.
  const int32_t letzter = AnzahlVerkehrsobjekte - 1;
  const int32_t erster = AnzahlVerkehrsobjekte - AnzahlKonkurrenten;
  if (AnzahlKonkurrenten > 0 && erster >= 0) {
    Fotosucher = 0;
    Objektwahl = 1;
    GewaehltesObjekt = schritt(GewaehltesObjekt, erster, letzter, unten(scan::kCtrl));
  }
  klick();
  return Druck::verbraucht;
}

// F10: the other traffic objects. With none, nothing is chosen.
Druck f10() {
  if (!einFenster()) return Druck::behalten;
  // Example: 10 objects and 3 competitors give 0..6.
  const int32_t letzter = AnzahlVerkehrsobjekte - AnzahlKonkurrenten - 1;
  if (letzter >= 0) {
    Fotosucher = 0;
    Objektwahl = 1;
    GewaehltesObjekt = schritt(GewaehltesObjekt, 0, letzter, unten(scan::kCtrl));
  }
  klick();
  return Druck::verbraucht;
}

// F11 and F12: the fly-by distance or the orbit distance (-1 nearer, +1 farther).
Druck abstand(float richtung) {
  // In the cockpit view, or in two-window mode, the press is consumed with no click. The fly-by
  // distance moves in 5 m steps within 50..250, so 248 + 5 gives 250. The orbit distance moves in
  // 2 m steps within 5..250.
  if (!einFenster() || Cockpitansicht == 1) return Druck::verbraucht;
  if (Vorbeiflugansicht == 1) {
    Vorbeiflugdistanz = std::clamp(Vorbeiflugdistanz + 5 * richtung, 50.0f, 250.0f);
    umschaltdistanzMelden();
  } else {
    KameraAbstand = std::clamp(KameraAbstand + 2 * richtung, 5.0f, 250.0f);
  }
  klick();
  return Druck::verbraucht;
}
Druck f11() { return abstand(-1); }
Druck f12() { return abstand(1); }

// Alt+F11 and Alt+F12: the cockpit's field of view.
Druck bildwinkel(float d) {
  if (Cockpitansicht == 1) {
    // The field of view moves 2 per press within 20..60; outside the cockpit view nothing changes
    // and no click sounds.
    Bildwinkel = std::clamp(Bildwinkel + d, 20.0f, 60.0f);
    klick();
  }
  return Druck::verbraucht;
}
Druck altF11() { return bildwinkel(-2); }
Druck altF12() { return bildwinkel(2); }

Druck enter() {
  klick();
  // Enter first ends selection mode. An index outside 0..AnzahlVerkehrsobjekte-1 drops the choice.
  // Otherwise the eye is placed 40 m from the object, against the camera direction: azimuth 0 and
  // elevation 0 put it at o.X - 40 with the same Y and Z.
  if (Objektwahl == 1) {
    // View the chosen object: the orbit camera 40 m from it.
    Objektwahl = 0;
    if (GewaehltesObjekt < 0 || GewaehltesObjekt >= AnzahlVerkehrsobjekte) return Druck::verbraucht;
    const VerkehrsobjektTyp& o = Verkehrsobjekte[GewaehltesObjekt];
    FremdobjektNr = GewaehltesObjekt;
    AnsichtenAus(true);
    Fremdansicht = 1;
    Orbitansicht = 1;
    KameraAbstand = 40;
    AugeX = o.X - 40 * std::cos(KameraAzimut) * std::cos(KameraElevation);
    AugeY = o.Y - 40 * std::sin(KameraAzimut) * std::cos(KameraElevation);
    AugeZ = o.Z + 40 * std::sin(KameraElevation);
    AugeGesprungen();
    return Druck::verbraucht;
  }
  // Otherwise Enter toggles the photo viewfinder, but only for task types 3 and 4 with
  // WPDokumentation 1. Platzblick and the viewfinder state are saved across AnsichtenAus.
  if ((Aufgabentyp != 3 && Aufgabentyp != 4) || WPDokumentation != 1) return Druck::verbraucht;
  const uint8_t platzblick = Platzblick, sucher = Fotosucher;
  AnsichtenAus(true);
  Platzblick = platzblick;
  Cockpitansicht = 1;
  Objektwahl = FlugspurAn = Smartview = FramerateNeustart = 0;
  CockpitAnzeigeAn = 1;
  Fotosucher = sucher == 1 ? 0 : 1;
  if (Fotosucher == 1) {
    // The camera is held out of the side window: left with DokuKamera 0, else right.
    KopfwinkelGier = DokuKamera == 0 ? 1.5706806f : -1.5706806f;
    Kopfwinkel = KopfwinkelNeutral;
  }
  if (Fotosucher == 0) {
    // Closing the viewfinder takes the turn-point photo; once taken the head looks ahead again.
    PruefeFotoWendepunkt();
    if (FotoGemacht == 1) {
      Kopfwinkel = KopfwinkelNeutral;
      KopfwinkelGier = 0;
    }
  }
  return Druck::verbraucht;
}

Druck freieKameraHoch() {
  // Each call moves AugeZ by 0.2, or by 10 with Ctrl, and never below -2500. From -2495 with Ctrl
  // the result is -2500, not -2505.
  AugeZ = std::max(-2500.0f, AugeZ - (unten(scan::kCtrl) ? 10.0f : 0.2f));
  return Druck::verbraucht;
}
Druck freieKameraRunter() {
  // AugeZ moves only while it is at most GelaendeHoehe - 1 and stops there. A camera already
  // beyond that value is not moved.
  const float boden = GelaendeHoehe(AugeX, AugeY);
  if (AugeZ <= boden - 1) AugeZ = std::min(boden - 1, AugeZ + (unten(scan::kCtrl) ? 10.0f : 0.2f));
  return Druck::verbraucht;
}

// The free camera starts aimed along the glider's heading, and the mouse is centred so mouse look
// starts from rest.
Druck strgS() {
  SetzeCockpitsicht();
  FreieKamera = 1;
  Cockpitansicht = 0;
  KameraAzimut = Kurswinkel;
  Mausmitte();
  klick();
  return Druck::verbraucht;
}

Druck strgI() {
  MausblickOhneTaste = MausblickOhneTaste == 1 ? 0 : 1;
  Kopfwinkel = KopfwinkelNeutral;
  KopfwinkelGier = 0;
  return Druck::verbraucht;
}
Druck umschaltI() {
  if (MausblickOhneTaste == 1) {
    Kopfwinkel = KopfwinkelNeutral;
    KopfwinkelGier = 0;
  }
  return Druck::verbraucht;
}

}  // namespace ansicht
