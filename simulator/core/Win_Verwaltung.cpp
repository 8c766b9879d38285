#include "Win_Verwaltung.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "AC.h"
#include "AnzeigeBackend.h"
#include "Aufwind.h"
#include "Aufwind_Wolken.h"
#include "Autogen.h"
#include "Autogen_Zeichnen.h"
#include "Bodentexturen.h"
#include "Cockpitfenster.h"
#include "Cockpit.h"
#include "Cockpit_Instrumente.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Flugschreiber.h"
#include "Gelaende.h"
#include "Himmel.h"
#include "Joysticktools.h"
#include "Joysticktools_Effekte.h"
#include "KAVIR_Unit.h"
#include "Kit3D.h"
#include "Kumpelinfo.h"
#include "Konkurrenten.h"
#include "Aufgabenkarte.h"
#include "Landeflaechen.h"
#include "ObjekteTools_Platziert.h"
#include "Kartenseite.h"
#include "Landeflaechen_Zeichnen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Hilfsmotor.h"
#include "fliegen_Kamera.h"
#include "Landschafttools.h"
#include "ObjekteTools_Cockpitteile.h"
#include "ObjekteTools_Zeichnen.h"
#include "Navigationsanzeige.h"
#include "NumberFormat.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "StartupError.h"
#include "Strings.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Tasten_Optionen.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "UnitEndanflug.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Bildschirme.h"
#include "Win_Verwaltung_Foto.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Win_Verwaltung_Maus.h"
#include "Win_Verwaltung_Startszenario.h"
#include "Zeichenroutinen.h"
#include "moveobjekte.h"
#include "moveobjekte_Staub.h"
#include "moveobjekte_Flugplatz.h"

double Bildblockdauer = 0;
int64_t AbgefangeneFehler = 0;

namespace {

using kx::sim::services;

bool g_laufendeBegonnen = false;
bool g_tastenGeprueft = false;  // this frame has pumped the events and asked for the pause key
int64_t g_letzteFehlermeldung = 0;  // ms
int64_t g_unterdrueckteFehler = 0;

// Caught frame exceptions go to stderr: the first five, then at most one line a second. With the
// developer cheat each one is shown to the user as a message; the loop goes on either way.
void MeldeFrameFehler(const char* was) {
  ++AbgefangeneFehler;
  if (Mogelfaktor == kMogelfaktorEntwickler) {
    services().messages->show("error in frame " + std::to_string(Aufrufzaehler) + ": " + was);
    return;
  }
  const int64_t jetzt = LiesMillisekunden();
  if (AbgefangeneFehler <= 5 || jetzt - g_letzteFehlermeldung >= 1000) {
    std::string zeile = std::string("error in frame ") + std::to_string(Aufrufzaehler) + ": " + was;
    if (g_unterdrueckteFehler > 0) {
      zeile += " (" + std::to_string(g_unterdrueckteFehler) + " more not shown)";
    }
    kx::sim::warn(zeile);
    g_letzteFehlermeldung = jetzt;
    g_unterdrueckteFehler = 0;
  } else {
    ++g_unterdrueckteFehler;
  }
}

// The simulation sub-step of the flight branch.
void Teilschritt() {
  BerechneFluglage();
  VerschiebePosition();
  if (Landezustand == 0 && (AmBoden == 0 || Abgehoben == 1 || Fahrt > Abhebefahrt - 5)) {
    BerechneFlugmodell();
    BerechneSollfahrt();
    BerechneLagestoerungen();
  } else if (HoeheUeberGrund < -1) {
    // A faulty ground contact, or standing or rolling slowly: only above the ground.
    BerechneFlugmodell();
  }
  if (ZweiFensterModus == 1) {
    // The cockpit window always looks straight ahead.
    Kopfwinkel = KopfwinkelNeutral = KopfwinkelGier = Kopfdrehung = 0;
    Cockpitansicht = 1;
  }
  Drehmatrizen();
  BewegeFlugzeugUndKamera();
  AktualisiereThermik();
  AktualisiereWolkenliste();
  PruefeWendepunkte();
  PruefeAbflug();
  PruefeAnkunft();
  if (FSchlepp == 0 || Ausgeklinkt == 1) PruefeNaechstenFlugplatz();
  EntladeFernePatches();
  EntladeFerneObjekte();
  for (int k = 0; k < 3; ++k) EntladeFerneAutoGenObjekte();
  RaeumeTexturCache();
  VerschiebeGrobgitter();
  AktualisiereGelaende();
  if (HRTexturenAn == 1) PruefeHRNachladen();
  AktualisiereDunst();
  BerechneVariomittelwerte();
  WechsleZurAussensicht();
  ErzeugeFlugzeugStaub();
  ErzeugeSchlepperStaub();
}

// The sub-step while waiting: attitude, position and view only.
void Warteschritt() {
  BerechneFluglage();
  BewegeFlugzeugUndKamera();
  Drehmatrizen();
  VerschiebeGrobgitter();
  AktualisiereGelaende();
  if (HRTexturenAn == 1) PruefeHRNachladen();
  AktualisiereDunst();
  AktualisiereThermik();
  AktualisiereWolkenliste();
  ErzeugeFlugzeugStaub();
  ErzeugeSchlepperStaub();
}

// The sound of a flying frame, with the auxiliary engine while the own glider is viewed.
void Fluggeraeusche() {
  if (Fremdansicht == 0) UpdateAuxEngine();
  if (Fremdansicht == 0 && SoundHoerbar == 1) {
    SetzeSoundsFort();
    UpdateFlightSounds();
    UpdateVarioTone();
    AktualisiereSchleppSound();
  } else {
    PausiereSounds();
  }
}

// The sound while waiting at the start or standing after the landing: the launch crew's call,
// then birds while the glider stands or rolls.
void Wartegeraeusche() {
  if (Abgehoben == 0 && Bildzaehler == 10) {
    if (SelbststartAktiv == 1) {
      SpieleSound("voegel.wav", 6, 1, 40, 40, -1);
    } else {
      SpieleSound("ausein.wav", 6, 1, 70, 70, -1);
    }
  }
  if (Abgehoben == 0 && Bildzaehler >= 4) AktualisiereSchleppSound();
  if (FSchlepp == 0 && Bildzaehler > 10 && (Abgehoben == 0 || AmBoden == 1) && SoundFertig(6)) {
    const int32_t l = Cockpitansicht == 1 ? 40 : 60;
    SpieleSound("voegel.wav", 6, 1, l, l, -1);
  }
}

// Frame-rate cap: sleeps until about a millisecond before the frame's end, then spins.
void WarteBildende() {
  kx::sim::Clock& clock = *services().clock;
  for (;;) {
    Bildende = clock.microseconds();
    const int64_t rest = Bilddauer - (Bildende - Bildanfang);
    if (rest <= 0) return;
    if (rest > 2000) clock.sleepMicroseconds(rest - 1000);
  }
}

// Pumps the events (the window's close request with them) and, while Esc is held, asks the pause
// question. True when it was asked.
bool PruefePausentaste() {
  g_tastenGeprueft = true;
  kx::sim::Display& anzeige = *services().display;
  kx::sim::KeyState& tasten = *services().keys;
  tasten.pump();
  if (!tasten.isDown(kx::sim::kScanEsc)) return false;
  PausiereSounds();
  anzeige.drawPauseScreen();
  anzeige.present();
  WarteAufPausentaste();
  if (BeendenGewaehlt == 1) {
    Flugende = 1;
    LaufZuEnde = 1;
  } else {
    HalteTastenNachPause();
    anzeige.leavePause();
    anzeige.present();
    SetzeSoundsFort();
  }
  return true;
}

// One step of the end of the run: an exception is shown to the user and the sequence goes on.
void Schritt(const char* name, const std::function<void()>& tu) {
  try {
    tu();
  } catch (const std::exception& e) {
    services().messages->show(std::string(name) + ": " + e.what());
  } catch (...) {
    services().messages->show(std::string(name) + ": unknown error");
  }
}

// Starts an external program of the EXE folder when it is installed.
void StarteFallsVorhanden(const std::string& befehl, const std::string& programm,
                          const std::string& ordner, int32_t prioritaet, int32_t warten) {
  const std::string pfad = ProgrammPfad(programm);
  std::error_code ec;
  if (pfad.empty() || !std::filesystem::is_regular_file(pfad, ec)) {
    kx::sim::warn(programm + " is not installed, not started: " + befehl);
    return;
  }
  StarteProgramm(befehl, ordner, prioritaet, warten);
}

// A reader of the start-up that reports a fault ends the start-up; `abhilfe` mends it.
void Pruefe(bool ok, const kx::files::Lesefehler& fehler, Abhilfe abhilfe) {
  if (!ok) throw StartupError(fehler, abhilfe);
}

}  // namespace

void SetzeEinheitenZurueck() {
  // Settings, flight state and counters first: later resets read some of them.
  SetzeVariablenZurueck();
  SetzeBildschleifeZurueck();
  SetzeTexteZurueck();
  SetzeTransformationenZurueck();
  SetzeZeichenroutinenZurueck();
  SetzeFotoZurueck();
  SetzeKavirZurueck();
  SetzeJoysticktoolsZurueck();
  SetzeSoundZurueck();
  SetzeKumpelinfoZurueck();  // with the object models and the cockpit parts
  SetzeKonkurrentenZurueck();
  // Flight: aircraft data before the instruments, which set their cockpit values anew.
  SetzeACZurueck();
  SetzeInstrumenteZurueck();
  SetzeCockpitZurueck();
  SetzeSteuerungZurueck();
  SetzeTastenZurueck();
  SetzeOptionstastenZurueck();
  SetzeAnsichtZurueck();
  SetzeKameraZurueck();
  SetzeFliegenZurueck();
  SetzeBodenkontaktZurueck();
  SetzeSollfahrttoolsZurueck();
  SetzeEndanflugZurueck();
  SetzeFlugaufgabenZurueck();
  SetzeFlugschreiberZurueck();
  SetzeKartenseiteZurueck();
  SetzeNavigationsanzeigeZurueck();
  // World.
  SetzeLandschafttoolsZurueck();
  SetzeGelaendeZurueck();
  SetzeBodentexturenZurueck();
  SetzeTexturCacheZurueck();
  SetzeHimmelZurueck();
  SetzeAufwindZurueck();
  SetzeWolkenZurueck();
  SetzeAufgabenkarteZurueck();
  SetzeLandeflaechenZurueck();
  SetzePlatzierteObjekteZurueck();
  SetzeAutoGenZurueck();
  SetzeAutoGenZeichnenZurueck();
  SetzeFlugverkehrZurueck();
  SetzeMoveobjekteZurueck();
  SetzeStaubZurueck();
}

void FormCreate() {
  // Every unit from its start: a run before this one in the process (the tests) must leave
  // nothing behind, neither the end of the run marked as done nor handles into the kit's
  // textures and buffers that its end freed.
  SetzeEinheitenZurueck();
  KavirAusgabe = 0;
  VollendeDateigruppen();
  LeseEinstellungen();
  RichteBildschirmEin();
  SetzeSprachtexte();
  InitialisiereFlug();
  // The position output runs when the settings name its serial device.
  KavirAusgabe = KavirPort.empty() ? 0 : 1;
  kx::sim::backend::prepareDrawing();
  LadeSchriften();
  LadeHintergrundbild(Hintergrundpuffer, Datenpfade.Hintergrundbild);
  BlendeHintergrundEin();

  kx::files::Lesefehler fehler;
  ShowLoadingProgress(1);
  Pruefe(LeseHoehenKopf(fehler), fehler, Abhilfe::Landschaft);
  Pruefe(LeseLRKachelindex(fehler), fehler, Abhilfe::Landschaft);
  Pruefe(LeseHRKachelindex(fehler), fehler, Abhilfe::Landschaft);
  Pruefe(LeseHoehengitter(fehler), fehler, Abhilfe::Landschaft);
  Pruefe(LeseKumpelInfo(fehler), fehler, Abhilfe::Daten);
  PruefeKonkurrentenTypen();
  // A glider type whose name is no folder name comes from the settings.
  Pruefe(LeseFlugzeugdaten(fehler), fehler,
         fehler.art == kx::files::Fehlerart::KeinName && fehler.zeile > 0 ? Abhilfe::Menu : Abhilfe::Flugzeugtyp);
  BerechnePolarkennwerte();

  ShowLoadingProgress(5);
  Pruefe(LeseCockpitdatei(fehler), fehler, Abhilfe::Flugzeugtyp);
  Pruefe(EigeneModelleVorhanden(fehler), fehler, Abhilfe::Flugzeugtyp);
  Pruefe(LeseAirportInfo(fehler), fehler, Abhilfe::Landschaft);
  // The file as it is spelt on disk, so the user finds it.
  const std::string flugplatzdatei = kx::files::resolve(Datenpfade.Airportinfo).string();
  if (AktuellerFlugplatz >= AnzahlFlugplaetze) {
    throw StartupError(Flugplatzfehlertext(flugplatzdatei, false, AktuellerFlugplatz, AnzahlFlugplaetze, Sprache));
  }
  if (Zielflugplatz >= AnzahlFlugplaetze) {
    throw StartupError(Flugplatzfehlertext(flugplatzdatei, true, Zielflugplatz, AnzahlFlugplaetze, Sprache));
  }
  if (const auto aussen = PruefeAufgabenpunkte()) {
    const std::string einstellungen = kx::files::resolve(Basisverzeichnis + "Daten\\ksxinfo.txt").string();
    throw StartupError(Aufgabenpunktfehlertext(einstellungen, aussen->Zeile, static_cast<int>(aussen->Punkt),
                                               aussen->Breite, aussen->Laenge, Landschaftsname, Sprache));
  }
  InitStartScenario();
  SetzeSichtweiten();
  BaueNahgitter();
  BerechneZellabstaende();
  WaehleLRKachel();

  // Terrain grids and tiles, sky, clouds, thermals, panel, task, models and scenery.
  ShowLoadingProgress(16);
  BaueGrobgitter();
  SetzeFlugaufgabenZurueck();
  BerechneAufgabe();
  kx::sim::backend::createGroundTextureHandles();
  Augensprung = AugeGesprungen;
  ShowLoadingProgress(25);
  kx::sim::backend::loadLowResTextures(LRKachelSpalte, LRKachelZeile);
  ShowLoadingProgress(35);
  if (HRTexturenAn == 1) {
    WaehleHRKachel();
    kx::sim::backend::loadHiResTextures(HRKachelSpalte, HRKachelZeile);
  }
  ShowLoadingProgress(45);
  kx::sim::backend::loadSkyTextures();
  SetzeHimmelsfarben();
  BerechneGitterFarben();  // the far grid was built before the haze colours were set
  ShowLoadingProgress(50);
  kx::sim::backend::createCloudTextures();
  ShowLoadingProgress(51);
  kx::sim::backend::loadSunTexture();
  ShowLoadingProgress(53);
  Pruefe(LeseThermikkarte(fehler), fehler, Abhilfe::Landschaft);
  InitThermik();
  useLiftSource(SteigenAktuelleThermik);
  ErzeugeWolkenformen();
  ShowLoadingProgress(60);
  ErzeugeThermik(kKeineThermik);
  BaueWolkenliste();
  kx::sim::backend::drawSunAtStart(Simulationszeit);
  AktualisiereWolkenliste();
  kx::sim::backend::cloudListPrepared();
  ShowLoadingProgress(70);
  LegeAnzeigepufferAn();
  LadeInstrumententextur();
  LadeInstrumentenbrett();
  LadeAufgabenkarte();
  ZentriereKarte();
  ShowLoadingProgress(75);
  ShowLoadingProgress(76);
  SammleObjektModelle();
  ShowLoadingProgress(80);
  LoadZusatzVerkehr();
  LadeObjektModelle();
  ShowLoadingProgress(82);
  LadeFlugzeugModelle();
  ErzeugeKonkurrenten();
  LadePlatzierteObjekte();
  PlatziereFlugplatzObjekte();
  OrdneObjekteZu();
  ErzeugeAutoGenObjekte();
  LeseNotlandeplatzModelle();
  ErzeugeNotlandeplaetze();
  ShowLoadingProgress(85);
  Pruefe(LesePatchInfo(fehler), fehler, Abhilfe::Landschaft);
  OrdnePatchesZu();
  BaueFlugplatzRouten();
  InitBewegteObjekte();
  LadeCockpitTeile();
  LadeBodenflaechenModelle();
  if (LuftstartAmStartpunkt == 1) SetzeLuftstart();

  ShowLoadingProgress(90);
  SucheNaechstenFlugplatz();
  Hoehenmesserdruck = Bezugsdruck + 0.1142f * Flugplaetze[AktuellerFlugplatz].Bezugspunkt.z;
  Hoehenmesserversatz = (Hoehenmesserdruck - Bezugsdruck) / 0.1142f;

  const std::string meldung = setUpInputDevice();
  if (!meldung.empty()) services().messages->inform(meldung);

  if (SoundAn == 1) {
    StarteSound();
    SetzeGesamtlautstaerke(0, 0);
    SetzeGesamtlautstaerke(Lautstaerke, Lautstaerke);
    LadeSounds();
  }

  ShowLoadingProgress(95);
  // The kit's clip window, haze table and final 3D set-up; the OpenGL build fogs instead.
  if (kx::sim::backend::usesHazeTable()) {
    SetzeSichtfenster3D();
    if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->clearDepth();
    if (kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer)) {
      seite->setClip({Sichtfenster[0], Sichtfenster[1], Sichtfenster[2], Sichtfenster[3]});
    }
    BerechneDunstTabelle();
    WendeDunstAn();
  }
  Bildzaehler = 0;

  ShowLoadingProgress(98);
  services().display->showWindow();

  FramerateMesszeit = static_cast<double>(LiesMillisekunden());
  Laufzeitbeginn = LiesMillisekunden();
  resetFlightModelClock();
  SucheFluegelspitzen();
  if (KraftEffekteAktiv == 1) StarteKraftEffekte();
  if (Abgehoben == 0) {
    BerechneFluglage();
    BewegeFlugzeugUndKamera();
    Schraeglage = LegeFluegelspitzeAuf();
  }
  Drehmatrizen();
  if (Mogelfaktor == kMogelfaktorEntwickler) Autokoordination = 1;
  Aufwaermrunde();
}

int Programmblock() {
  const auto programmstart = std::chrono::steady_clock::now();
  kx::sim::useKeyScript(std::getenv("KESTRIX_KEY_SCRIPT"));
  try {
    FormCreate();
    CockpitfensterFormCreate();
  } catch (const std::exception& e) {
    GebeAnzeigeFrei();
    // In the pilot's language once the settings have named it.
    const auto* start = dynamic_cast<const StartupError*>(&e);
    services().messages->show(Startfehlertext(Startfehler::Kopf, Sprache) + "\n" +
                              (start ? start->text(Sprache) : std::string(e.what())));
    // Back to the launcher, where the user can mend the settings: nothing else is left running.
    StarteFallsVorhanden("Menu.EXE", "Menu.EXE", kx::files::basePathWindows() + "EXE\\", 1, 0);
    return 1;
  }
  bool ende = AppIdle();
  // The start-up benchmark reads the time to the first frame from here.
  if (std::getenv("KESTRIX_STARTUP_TIMING")) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - programmstart);
    std::cerr << "Kestrix: first frame after " << ms.count() << " ms\n";
  }
  while (!ende) ende = AppIdle();
  return 0;
}

bool AppIdle() {
  if (LaufZuEnde == 0) {
    // The cap times the whole frame, its presentation included: from here to the end of the wait.
    if (MaxFramerate > 0) Bildanfang = services().clock->microseconds();
    VerarbeiteMaus();
    g_tastenGeprueft = false;
    try {
      BerechneBild();
    } catch (const std::exception& e) {
      MeldeFrameFehler(e.what());
    } catch (...) {
      MeldeFrameFehler("unknown exception");
    }
    // A frame cut off before its keys still takes them: a step that fails frame after frame
    // must not keep Esc and the close request from ending the run.
    if (!g_tastenGeprueft) {
      try {
        PruefePausentaste();
      } catch (const std::exception& e) {
        MeldeFrameFehler(e.what());
      } catch (...) {
        MeldeFrameFehler("unknown exception");
      }
    }
    Aufrufzaehler += 1;
    if (Bildzaehler > 2) {
      services().display->presentFrame();
      ZeigeCockpitfenster();
    }
    PruefeTimer1();
    if (services().keys->closeRequested()) {
      Flugende = 1;
      LaufZuEnde = 1;
    }
    if (MaxFramerate > 0) WarteBildende();
    return false;
  }
  BeendeLauf();
  return true;
}

void BerechneBild() {
  kx::sim::Display& anzeige = *services().display;

  if (SimulationLaeuft == 1 && Ausgerollt == 0) {
    // Flying.
    VerarbeiteJoystick();
    VerarbeiteTasten();
    if (FreieKamera == 1) BewegeFreieKamera();
    for (int32_t i = 0; i < Zeitfaktor; ++i) {
      const uint8_t warAmBoden = AmBoden;
      Teilschritt();
      // The touchdown's time: the end of this sub-step (the clock moves on after the frame's).
      if (warAmBoden == 0 && AmBoden == 1) Aufsetzzeit = Simulationszeit + (i + 1) / Framerate;
    }
    AktualisiereKraftEffekte();
    ZeichneSzene();
    if (Kartenseite == 1) DrawMapPage();
    NimmFaelligesStartfotoAuf();
    Fluggeraeusche();
    Bildzaehler += 1;
    ErhoeheSimulationszeit();
  } else {
    // Waiting for the start, or rolled out after the landing; after a crash the picture stands.
    Wartegeraeusche();
    if (Bruch == 0) {
      if (Bildzaehler >= 4) {
        VerarbeiteJoystick();
        VerarbeiteTasten();
        if (FreieKamera == 1) BewegeFreieKamera();
      }
      for (int32_t i = 0; i < Zeitfaktor; ++i) Warteschritt();
      AktualisiereKraftEffekte();
      ZeichneSzene();
      if (Kartenseite == 1) DrawMapPage();
      Bildzaehler += 1;
      ErhoeheSimulationszeit();
      if (SimulationLaeuft == 1) StarteSoundSchleifen();
    }
  }

  // Every frame, also after a crash: the logo, then the video frame of what is drawn.
  if (LogoAnzeigen == 1) kx::sim::backend::drawLogo();
  if (VideoaufnahmeLaeuft == 1) kx::sim::backend::captureVideoFrame();

  // Pause question while Esc is held.
  if (!PruefePausentaste() && Bildzaehler == 2 && SimulationLaeuft == 0) anzeige.revealFirstPicture();

  if (Bildzaehler == 3) {
    anzeige.showWindow();
    StarteFlugwegAufzeichnung();
  }
  if (Bildzaehler >= 6) {
    SpeichereFlugwegpunkt();
    if (KavirAusgabe == 1) SetzeTimer1(true);
  }
}

void ZeichneSzene() { kx::sim::backend::renderScene(); }

void ZeichneSzeneMitKit(void (*nach3D)()) {
  // The view angle follows the zoom keys.
  SetzeSichtfenster3D();
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->clearDepth();
  services().display->selectPage();
  if (Kartenseite == 1) {
    ZeichneWindenseil();
    BewegeUndZeichneObjekte();  // the objects keep moving under the map page
    return;
  }
  // Far scene: sky, sun and the far terrain. Where the renderer keeps coverage, sky and sun come
  // after the terrain and the clouds below it, only into what those left uncovered: the same
  // picture without drawing the sky under the ground.
  kx::kit::Renderer3D* r3 = kx::kit::renderer3D();
  if (r3) r3->setDepthRange(5000, 2000000);
  const bool himmelZuletzt = r3 && r3->setCoverage(kx::kit::Coverage::Mark);
  if (himmelZuletzt) {
    // The depth clear above has forgotten the last frame's coverage.
    SetzeSchattenrichtung(Simulationszeit);
  } else {
    ZeichneHimmel();
    ZeichneSonne(Simulationszeit);
  }
  ZeichneGrobgelaende();
  // Near scene; the clouds before the terrain from below their base, after it from above.
  if (r3) r3->setDepthRange(1, 15000);
  if (-Wolkenbasis < AugeZ) ZeichneWolken();
  ZeichneNahgelaende();
  if (himmelZuletzt) {
    r3->setCoverage(kx::kit::Coverage::Under);
    r3->setDepthRange(5000, 2000000);
    ZeichneHimmel();
    ZeichneSonne(Simulationszeit);
    r3->setCoverage(kx::kit::Coverage::Off);
    r3->setDepthRange(1, 15000);
  }
  ZeichneLandehilfe();
  if (-Wolkenbasis >= AugeZ) ZeichneWolken();
  ZeichneStartlinie();
  ZeichneZiellinie();
  ZeichneThermikhilfe();
  ZeichneWindenseil();
  ZeichneSchlepperStaub();
  BewegeUndZeichneObjekte();
  // The cockpit over a cleared depth: the airframe seen from inside, then panel, instruments,
  // guide arrows, lamps and readouts.
  if ((Fremdansicht == 0 && Cockpitansicht == 1) || ZweiFensterModus == 1) {
    kx::kit::Renderer3D* r = kx::kit::renderer3D();
    if (CockpitAnzeigeAn == 1 || ZweiFensterModus == 1) {
      if (ZweiFensterModus == 0) {
        ZeichneFlugspur();
        ZeichneWasserablass();
      }
      if (r) {
        r->setRenderState(12);
        r->setDepthRange(0.05, 30);
        r->clearDepth();
      }
      // The airframe seen from inside only with the panel in the same view: in two-window mode
      // the main window looks out unhindered and the panel is drawn in the cockpit window.
      if (ZweiFensterModus == 0) ZeichneCockpitModell();
      if (r) r->setRenderState(0);
      ZeichneImCockpitfenster([] {
        ZeichneInstrumentenbrett();
        ZeichneInstrumente();
        if (ZweiFensterModus == 0) ZeichneCockpitHilfslinien();
        ZeichneCockpitAnzeigen();
      });
      if (r) {
        r->clearDepth();
        r->setRenderState(12);
      }
      if (ZweiFensterModus == 0) ZeichneCockpitTeile();
    } else if (r) {
      r->setRenderState(0);
    }
  } else {
    ZeichneFlugzeugStaub();
    ZeichneEigenesFlugzeug();
    ZeichneWasserablass();
    ZeichneFlugspur();
  }
  // The kit's hardware path reads its 3D frame into the page here: everything drawn in 3D comes
  // before, the page's 2D overlays after.
  if (nach3D) nach3D();
  ZeichneStatustexte();
  ErneuereMeldungen();
  ZeichneNavigationsanzeige();
}

void ErhoeheSimulationszeit() {
  MesseFramerate();
  Simulationszeit += static_cast<double>(Zeitfaktor) / Framerate;
  if (MotorLaeuft == 1) Motorlaufzeit += static_cast<float>(Zeitfaktor) / Framerate;
}

void MesseFramerate() {
  if (Bildzaehler % 20 != 0 || Bildzaehler <= 2) return;
  if (FramerateNeustart == 1) {
    FramerateMesszeit = static_cast<double>(LiesMillisekunden());
    FramerateNeustart = 0;
  } else {
    Framerate = std::max(2.0f, MesseBildzeit());
    FramerateGanzzahl = static_cast<int32_t>(kx::files::pascalRound(Framerate));
  }
  const double geflogen = Simulationszeit - static_cast<double>(Startzeit);
  if (Bildzaehler <= 500) {
    MittlereFramerate = 15.0f;
  } else if (geflogen > 0) {
    MittlereFramerate = static_cast<float>(Bildzaehler / geflogen);
  }
}

float MesseBildzeit() {
  const double jetzt = static_cast<double>(LiesMillisekunden());
  const double dauer = jetzt - FramerateMesszeit;
  if (dauer <= 0) return Framerate;  // no time measurable: keep the last rate
  Bildblockdauer = dauer;
  FramerateMesszeit = jetzt;
  return static_cast<float>(20000.0 / dauer);
}

void WechsleZurAussensicht() {
  if (Cockpitansicht != 1 || Landezustand == 0) return;
  Orbitansicht = 1;
  Cockpitansicht = Vorbeiflugansicht = Kartenseite = Fremdansicht = FramerateNeustart = 0;
  FreieKamera = 0;
  Bildseitenverhaeltnis = Bildhoehe > 0 ? static_cast<float>(Bildbreite) / Bildhoehe : 1.0f;
  KameraAbstand = 25.0f;
  LadeUmgebungNeu();
}

void Aufwaermrunde() {
  // The turn is run for what it loads (tiles, textures on first use, objects); its pages are never
  // shown, so the 3D drawing is dropped.
  kx::kit::Renderer3D* echt = kx::kit::renderer3D();
  std::optional<kx::kit::DiscardingRenderer3D> ohneBild;
  if (echt) kx::kit::setRenderer3D(&ohneBild.emplace(*echt));
  struct Zurueck {
    kx::kit::Renderer3D* r;
    ~Zurueck() { kx::kit::setRenderer3D(r); }
  } zurueck{echt};
  Aufwaermkurs = Kurswinkel;
  do {
    Warteschritt();
    ZeichneSzene();
    Kurswinkel += 0.17452007f;
  } while (Aufwaermkurs + 6.1082024f > Kurswinkel);
  Kurswinkel = Aufwaermkurs;
}

const char* Endvideo() {
  if (Bruch == 1) return "absturz.avi";
  if (Abgehoben == 1 && AmBoden == 1) return Aussenlandung == 1 ? "aussenlandung.avi" : "geschafft.avi";
  return "";
}

void BeendeLauf() {
  if (g_laufendeBegonnen) return;
  g_laufendeBegonnen = true;
  kx::sim::Display& anzeige = *services().display;

  Schritt("stopping the position output and the force feedback", [] {
    if (KavirAusgabe == 1) SetzeTimer1(false);
    SchliesseKavirPort();
    if (KraftEffekteAktiv == 1) StoppeKraftEffekte();
  });
  Schritt("releasing the joysticks", [] { releaseJoysticks(); });
  // A file that cannot be written is reported; the old one stays as it was.
  Schritt("track and result files", [] {
    std::string fehler;
    if (!SchreibeFlugdateien(fehler)) throw std::runtime_error(fehler);
  });
  Schritt("releasing the sounds", [] { GebeSoundsFrei(); });
  Schritt("closing the video", [] { BeendeVideoaufnahme(); });
  Schritt("clearing the screen", [&] {
    anzeige.wipe();
    anzeige.selectPage();
    anzeige.clearPage();
    anzeige.present();
  });
  Warte(1000);
  Schritt("freeing textures and fonts", [&] { anzeige.freeTexturesAndFonts(); });
  Warte(1000);

  if (Animationen == 1) {
    Schritt("end video", [] {
      const std::string video = Endvideo();
      if (video.empty()) return;
      StarteFallsVorhanden("CLIPSHOW.EXE " + video, "CLIPSHOW.EXE", Basisverzeichnis + "Daten\\Anim\\",
                           2, 2);
    });
  }

  Schritt("clearing the screen", [&] {
    anzeige.selectPage();
    anzeige.clearPage();
    anzeige.present();
  });
  Schritt("freeing the buffers", [&] { anzeige.freeBuffers(); });
  Schritt("restoring the display", [&] { anzeige.restoreDisplay(); });

  // The selection program runs at normal priority: a lowered one would pass to all it starts.
  Schritt("selection program", [] {
    StarteFallsVorhanden("Auswahl.EXE", "Auswahl.EXE", Basisverzeichnis + "EXE\\", 1, 1);
  });
}

void SetzeBildschleifeZurueck() {
  SetzeMausZurueck();
  g_laufendeBegonnen = false;
  g_letzteFehlermeldung = 0;
  g_unterdrueckteFehler = 0;
  Bildblockdauer = 0;
  AbgefangeneFehler = 0;
}
