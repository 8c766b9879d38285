// The return to the cockpit view and the reload of the surroundings. Kept apart from the key
// actions: the cameras fall back to the cockpit view, and the flight code that pulls them in needs
// neither the key handler nor a build's back-end.
#include <cmath>

#include "AC.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Tasten_Ansicht.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "fliegen_Kamera.h"

// The key handler's guard slots live here, so that the cockpit return can set F1's.
int32_t Tastensperre[kTastensperren];

void (*Augensprung)() = nullptr;
uint8_t Objektwahl, Fotosucher;
int32_t GewaehltesObjekt;

void SetzeAnsichtZurueck() {
  Objektwahl = Fotosucher = 0;
  GewaehltesObjekt = 0;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeAnsichtZurueck(), true);

constexpr float kGrad = 57.3f;

// The neutral head pitch of the screen width from the cockpit definition's rows; other widths
// keep the old value. F1 takes row 5 at 1600 pixels.
void neutralerKopfwinkel(bool tasteF1) {
  int zeile = 0;
  switch (Bildbreite) {
    case 640: zeile = 1; break;
    case 800: zeile = 2; break;
    case 1024: zeile = 3; break;
    case 1280: zeile = 4; break;
    case 1400: zeile = 5; break;
    case 1600: zeile = tasteF1 ? 5 : 6; break;
    default: break;
  }
  if (zeile > 0) KopfwinkelNeutral = Cockpitdaten.Sichtklassen[zeile][1] / kGrad;
}

void cockpitsicht(bool tasteF1) {
  if (Fremdansicht == 1) {
    RumpfpunktInWelt(Augenversatz.x, Augenversatz.y, Augenversatz.z, AugeX, AugeY, AugeZ);
    if (Augensprung) Augensprung();
  }
  Tastensperre[ansicht::kF1] = Bildzaehler;
  AnsichtenAus(true);
  Cockpitansicht = 1;
  FramerateNeustart = Objektwahl = 0;
  GeraeuschFahrt = 9999;
  neutralerKopfwinkel(tasteF1);
  if (Kopfwinkel == KopfwinkelNeutral && KopfwinkelGier == 0) {
    Cockpitversatz = 0;
  } else {
    Kopfwinkel = KopfwinkelNeutral;
    KopfwinkelGier = 0;
  }
  CockpitAnzeigeAn = 1;
  KameraAbstand = 30;
  FramerateNeustart = 1;
}

}  // namespace

void AnsichtenAus(bool freieKameraAuch) {
  Cockpitansicht = Orbitansicht = Verfolgeransicht = Platzansicht = Vorbeiflugansicht = 0;
  Standkamera = Zielansicht = Platzblick = Zielblick = Fremdansicht = Kartenseite = 0;
  Fotosucher = 0;
  if (freieKameraAuch) FreieKamera = 0;
}

void SetzeCockpitsicht() { cockpitsicht(false); }
void SetzeCockpitsichtTasteF1() { cockpitsicht(true); }

Punkt3D Turmkamerapunkt() {
  if (!validAirfield(AktuellerFlugplatz)) {
    return {FlugzeugX, FlugzeugY, GelaendeZ - 8};
  }
  const FlugplatzTyp& p = Flugplaetze[AktuellerFlugplatz];
  // Compass direction across the runway towards the circuit.
  const float c = p.Bahnrichtung + (p.Platzrundenseite < 0 ? -1.5708f : 1.5708f);
  const float x = p.Bezugspunkt.x + 150 * std::sin(c);
  const float y = p.Bezugspunkt.y - 150 * std::cos(c);
  return {x, y, GelaendeHoehe(x, y) - 8};
}

