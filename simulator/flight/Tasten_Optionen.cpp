// The display, sound, language and option keys: what each entry of the list does.
#include "Tasten_Optionen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "AnzeigeBackend.h"
#include "Aufgabenkarte.h"
#include "Aufwind_Wolken.h"
#include "Buffer.h"
#include "Bodentexturen.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "Flugaufgaben.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Input.h"
#include "Joysticktools_Effekte.h"
#include "Kartenseite.h"
#include "Kumpelinfo.h"
#include "NumberFormat.h"
#include "moveobjekte_Staub.h"
#include "SimulatorServices.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Bildschirme.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "fliegen_Kamera.h"

uint8_t NamenAnzeigen, FramerateAnzeigen, Navigationsseite, HoeheUeberGrundAnzeigen,
    FlugplaetzeAufKarte, FlugwegAufKarte, DatenboxImCockpit;
int32_t Navigationsmodus, Ortschaftendichte;
float GespeicherteFramerate;

void SetzeOptionstastenZurueck() {
  NamenAnzeigen = FramerateAnzeigen = Navigationsseite = HoeheUeberGrundAnzeigen = 0;
  NotlandefelderZeigen = FlugplaetzeAufKarte = FlugwegAufKarte = DatenboxImCockpit = 0;
  Smartview = 0;
  Navigationsmodus = 1;
  Ortschaftendichte = 4;
  GespeicherteFramerate = 15;
}

namespace {
[[maybe_unused]] const bool g_initialised = (SetzeOptionstastenZurueck(), true);

constexpr int32_t kEinmalSlot = 6;

void klick() { SpieleSound("tock.wav", kEinmalSlot, 1, 50, 50, -1); }
void meldung(int32_t zeile, int32_t farbe, std::string_view text) { ZeigeMeldung(zeile, 0, farbe, 1, text); }
void kippe(uint8_t& flag) { flag = flag == 1 ? 0 : 1; }
// A toggle that confirms with a click.
Druck umschalten(uint8_t& flag) {
  kippe(flag);
  klick();
  return Druck::verbraucht;
}

// The terrain textures again after a change of their kind: the near grid and the low-resolution
// window, and the high-resolution block while it is shown.
void ladeLRTexturenNeu() {
  BaueNahgitter();
  WaehleLRKachel();
  kx::sim::backend::loadLowResTextures(LRKachelSpalte, LRKachelZeile);
}
void ladeHRTexturenNeu() {
  WaehleHRKachel();
  kx::sim::backend::loadHiResTextures(HRKachelSpalte, HRKachelZeile);
}

Druck navigationsmodus(int32_t modus) {
  Navigationsmodus = modus;
  return Druck::verbraucht;
}

Druck sprache(int32_t s) {
  Sprache = s;
  SetzeSprachtexte();
  klick();
  return Druck::verbraucht;
}

}  // namespace

int32_t volumeStep(int32_t lautstaerke, int32_t schritt) { return std::clamp(lautstaerke + schritt, 1, 99); }

bool airfieldPressure(int32_t flugplatz, float& druck) {
  if (!validAirfield(flugplatz)) {
    druck = Bezugsdruck;
    return false;
  }
  druck = Bezugsdruck + 0.1142f * Flugplaetze[flugplatz].Bezugspunkt.z;
  return true;
}

namespace optionstasten {

// The camera at full volume and a numbered screenshot of the finished frame (read back first
// where the build keeps it outside the page).
Druck bildschirmfoto() {
  SpieleSound("camera.wav", kEinmalSlot, 1, 100, 100, -1);
  Aufgabenfoto(0);
  return Druck::verbraucht;
}

Druck hilfslinien() { return umschalten(CockpitHilfslinien); }

Druck sichtanpassung() {
  kippe(SichtweiteMitHoehe);
  meldung(2, 0, SichtweiteMitHoehe == 1 ? TxtSichtanpassungEin : TxtSichtanpassungAus);
  klick();
  return Druck::verbraucht;
}

Druck objekteReduziert() {
  kippe(ObjekteReduziert);
  meldung(2, 0, ObjekteReduziert == 1 ? TxtObjekteReduziert : TxtObjekteNormal);
  klick();
  return Druck::verbraucht;
}

Druck variomodus() {
  WechsleVariomodus();
  return Druck::verbraucht;
}

bool freieKameraAus() { return FreieKamera == 0; }

Druck macCreadyHoch() {
  if (Sollfahrtmodus == 1) ErhoeheMacCready();
  return Druck::verbraucht;
}
Druck macCreadyRunter() {
  if (Sollfahrtmodus == 1) ErniedrigeMacCready();
  return Druck::verbraucht;
}

// Master volume in steps of 2 (every frame while held), kept within 1 .. 99.
Druck lauter() {
  if (SoundAn != 1) return Druck::verbraucht;
  Lautstaerke = volumeStep(Lautstaerke, 2);
  SetzeGesamtlautstaerke(Lautstaerke, Lautstaerke);
  klick();
  return Druck::verbraucht;
}
Druck leiser() {
  if (SoundAn != 1) return Druck::verbraucht;
  Lautstaerke = volumeStep(Lautstaerke, -2);
  SetzeGesamtlautstaerke(Lautstaerke, Lautstaerke);
  klick();
  return Druck::verbraucht;
}
Druck variotonLauter() {
  Variolautstaerke = volumeStep(Variolautstaerke, 2);
  return Druck::verbraucht;
}
Druck variotonLeiser() {
  Variolautstaerke = volumeStep(Variolautstaerke, -2);
  return Druck::verbraucht;
}

// The map page: the frame rate is kept while it is shown (the page halves the frame's work). With
// a navigation model the cursor starts where the glider is shown.
Druck kartenseite() {
  kippe(Kartenseite);
  if (Kartenseite == 1) {
    GespeicherteFramerate = Framerate;
    if (Navmodell > 0) {
      Kartenursprung = ZielAufSchirm({MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)});
      kx::kit::selectBuffer(Bildschirmpuffer);
      kx::window::mouse().warp(Bildbreite / 2 - 1, Bildhoehe / 2 - 1);
    } else {
      kx::window::mouse().warp(Bildbreite / 2, Bildhoehe / 2);
    }
    DrawMapPage();
  } else {
    Framerate = GespeicherteFramerate;
    FramerateNeustart = 1;
  }
  klick();
  return Druck::verbraucht;
}

Druck namen() { return umschalten(NamenAnzeigen); }
Druck framerateAnzeige() { return umschalten(FramerateAnzeigen); }

Druck uhrzeit() {
  UhrSimulationszeit = 1 - UhrSimulationszeit;
  klick();
  return Druck::verbraucht;
}

Druck hrTexturen() {
  kippe(HRTexturenAn);
  if (HRTexturenAn == 1) {
    ladeHRTexturenNeu();
    FramerateNeustart = 1;
  }
  ladeLRTexturenNeu();
  // The haze joins the new ground at once, not only when the sweep reaches it.
  WendeDunstAn();
  klick();
  return Druck::verbraucht;
}

// Linear texture filtering: only the OpenGL build's texture loading reads it; every build reloads.
Druck texturglaettung() {
  kippe(Texturfilterung);
  ladeLRTexturenNeu();
  FramerateNeustart = 1;
  if (HRTexturenAn == 1) ladeHRTexturenNeu();
  klick();
  return Druck::verbraucht;
}

Druck soundPause() {
  if (SoundAn != 1) return Druck::verbraucht;
  kippe(SoundHoerbar);
  if (SoundHoerbar == 0) {
    PausiereSounds();
  } else {
    SetzeSoundsFort();
  }
  return Druck::verbraucht;
}

Druck navigationsseite() { return umschalten(Navigationsseite); }
bool navigationsseiteAn() { return Navigationsseite == 1; }
Druck navigationsmodus0() { return navigationsmodus(10); }
Druck navigationsmodus1() { return navigationsmodus(1); }
Druck navigationsmodus2() { return navigationsmodus(2); }
Druck navigationsmodus3() { return navigationsmodus(3); }
Druck navigationsmodus4() { return navigationsmodus(4); }
Druck navigationsmodus5() { return navigationsmodus(5); }
Druck navigationsmodus6() { return navigationsmodus(6); }
Druck navigationsmodus7() { return navigationsmodus(7); }
Druck navigationsmodus8() { return navigationsmodus(8); }
Druck navigationsmodus9() { return navigationsmodus(9); }

Druck druckEinstellen() {
  kippe(DruckEinstellen);
  return Druck::verbraucht;
}
bool druckEinstellenAn() { return DruckEinstellen == 1; }

Druck druckHoch() {
  if (Hoehenmesserdruck < 1100) Hoehenmesserdruck += 1;
  Hoehenmesserversatz = (Hoehenmesserdruck - Bezugsdruck) / 0.1142f;
  return Druck::verbraucht;
}
Druck druckRunter() {
  if (Hoehenmesserdruck > 750) Hoehenmesserdruck -= 1;
  Hoehenmesserversatz = (Hoehenmesserdruck - Bezugsdruck) / 0.1142f;
  return Druck::verbraucht;
}

Druck diaschau() {
  FramerateNeustart = 1;
  Warte(100);
  ZeigeDiaschau();
  return Druck::verbraucht;
}

Druck thermikhilfe() {
  if (Wolkenhilfe == 1) {
    kippe(Thermikhilfe);
    meldung(1, 0, Thermikhilfe == 1 ? TxtThermikhilfenEin : TxtThermikhilfenAus);
    klick();
  }
  return Druck::verbraucht;
}

Druck deutsch() { return sprache(1); }
Druck englisch() { return sprache(2); }
Druck franzoesisch() { return sprache(3); }

Druck varioton() {
  kippe(VarioTonAn);
  return Druck::verbraucht;
}

Druck datenbox() { return umschalten(DatenboxImCockpit); }

Druck cockpitbewegung() {
  kippe(CockpitbewegungAn);
  klick();
  meldung(1, 0, CockpitbewegungAn == 1 ? TxtCockpitbewegungErlaubt : TxtCockpitFixiert);
  return Druck::verbraucht;
}

Druck cockpitanzeige() { return umschalten(CockpitAnzeigeAn); }

Druck flugspur() {
  kippe(FlugspurAn);
  if (FlugspurAn == 1) {
    for (Punkt3D& p : Flugspurpunkte) p = Punkt3D{FlugzeugX, FlugzeugY, FlugzeugZ};
  }
  klick();
  return Druck::verbraucht;
}

// One entry for N and Ctrl+N: Ctrl is looked at once the guard has let the key act.
Druck landehilfen() {
  if (kx::sim::services().keys->isDown(scan::kCtrl)) {
    kippe(NotlandefelderZeigen);
    meldung(1, 0, NotlandefelderZeigen == 1 ? TxtLandeplaetzeAn : TxtLandeplaetzeAus);
  } else {
    kippe(Landehilfe);
    meldung(1, 0, Landehilfe == 1 ? TxtLandebereichAn : TxtLandebereichAus);
  }
  klick();
  return Druck::verbraucht;
}

Druck hoeheUeberGrund() { return umschalten(HoeheUeberGrundAnzeigen); }

// Pressure at the current airfield's height. Far from every airfield (an index outside the table)
// the reference pressure is reported without a name.
Druck luftdruck() {
  float p = 0;
  const bool platz = airfieldPressure(AktuellerFlugplatz, p);
  if (Aufgabentyp != 5) {
    meldung(1, 0, TxtLuftdruck);
    if (platz) meldung(2, 1, Flugplaetze[AktuellerFlugplatz].Flugplatzname);
  }
  meldung(3, 0, kx::files::formatReal(p * Einheitenfaktoren[4], 4, 1) + std::string(EinheitDruck.view()));
  klick();
  return Druck::verbraucht;
}

Druck flugplaetze() { return umschalten(FlugplaetzeAufKarte); }

Druck smartview() {
  kippe(Smartview);
  meldung(1, 0, Smartview == 1 ? TxtSmartviewEin : TxtSmartviewAus);
  klick();
  return Druck::verbraucht;
}

// Plain climb on the main variometer and back; both vario tones fall silent.
Druck variomodusTaste() {
  SetzeSteigton(300, 0);
  SetzeSinkton(300, 0);
  if (Variomodus == 0) {
    Variomodus = 1;
    Sollfahrtmodus = 0;
  } else {
    Variomodus = 0;
  }
  klick();
  return Druck::verbraucht;
}

// Force feedback, only with a force-feedback joystick. Switching off stops the effects while the
// switch still lets them act, so none keeps pushing the stick; the joystick's own centring takes
// over.
Druck kraftEffekte() {
  if (Eingabegeraet == 3 || Eingabegeraet == 4) {
    if (KraftEffekteAktiv == 1) {
      SchalteAutozentrierung(true);
      StoppeKraftEffekte();
      KraftEffekteAktiv = 0;
      meldung(1, 0, TxtKraftEffekteAus);
    } else {
      KraftEffekteAktiv = 1;
      StarteKraftEffekte();
      SchalteAutozentrierung(false);
      meldung(1, 0, TxtKraftEffekteAn);
    }
  }
  klick();
  return Druck::verbraucht;
}

Druck flugweg() { return umschalten(FlugwegAufKarte); }
Druck video() {
  umschalten(VideoaufnahmeLaeuft);
  // Switched off before the first frame was written.
  if (VideoaufnahmeLaeuft == 0 && AviOffen == 1 && Videobildzahl == 0) MeldeVideoOhneBild();
  return Druck::verbraucht;
}

Druck ortschaften() {
  if (Ortschaftendichte == 0) {
    Ortschaftendichte = 4;
    meldung(1, 0, TxtOrtschaftenAlle);
  } else {
    Ortschaftendichte = 0;
    meldung(1, 0, TxtOrtschaftenReduziert);
  }
  klick();
  return Druck::verbraucht;
}

Druck logo() {
  kippe(LogoAnzeigen);
  klick();
  if (Logotextur == 9999) kx::sim::backend::loadLogo();
  return Druck::verbraucht;
}
Druck kanzelreflexionen() { return umschalten(Kanzelreflexionen); }

}  // namespace optionstasten
