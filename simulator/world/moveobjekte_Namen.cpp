#include "moveobjekte_Namen.h"

#include "Fonts.h"
#include "Flugverkehr.h"
#include "NumberFormat.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Zeichenroutinen.h"

namespace {

struct Farbe {
  int32_t rot, gruen, blau;
};
constexpr Farbe kNamensfarben[10] = {{189, 178, 3},  {254, 101, 30}, {29, 151, 255}, {59, 115, 59},
                                     {0, 0, 255},    {0, 255, 0},    {141, 7, 39},   {59, 155, 9},
                                     {255, 0, 0},    {248, 104, 240}};

// Nearer than this the label is not drawn (m of depth).
constexpr float kMindesttiefe = 10;
// The label stands this far above the glider (m).
constexpr float kUeberDemSegler = 10;

}  // namespace

bool NamensschilderAn() { return NamenAnzeigen == 1 && KumpelInfo == 1; }

bool Namensfarbe(int32_t c, int32_t& rot, int32_t& gruen, int32_t& blau) {
  if (c < 0 || c >= kMaxKonkurrenten) return false;
  const Farbe& f = kNamensfarben[c % 10];
  rot = f.rot;
  gruen = f.gruen;
  blau = f.blau;
  return true;
}

int32_t Namensschrift(float abstand) {
  const int64_t m = kx::files::pascalRound(abstand);
  if (m <= 300) return arial20;
  if (m <= 500) return arial18;
  if (m <= 800) return arial16;
  if (m <= 1200) return arial14;
  if (m <= 1700) return arial12;
  if (m <= 2500) return arial10;
  return arial8;
}

std::string Namenstext(int32_t c) {
  if (c < 0 || c >= kMaxKonkurrenten) return {};
  return kx::files::trim(Konkurrenten[c].Konkurrentenname);
}

void ZeichneNamensschild(int32_t k) {
  if (!NamensschilderAn() || !IstKonkurrent(k) || k >= AnzahlVerkehrsobjekte) return;
  const int32_t c = Konkurrentennummer(k);
  int32_t rot = 0, gruen = 0, blau = 0;
  if (!Namensfarbe(c, rot, gruen, blau)) return;
  const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  Punkt3D s;
  if (Cockpitansicht == 1) {
    WeltpunktZuCockpitsicht(o.X, o.Y, o.Z - kUeberDemSegler, s.x, s.y, s.z);
  } else {
    WeltpunktZuAussensicht(o.X, o.Y, o.Z - kUeberDemSegler, s.x, s.y, s.z);
  }
  if (s.x <= kMindesttiefe) return;
  const kx::kit::Renderer3D* r = kx::kit::renderer3D();
  int px = 0, py = 0;
  if (r == nullptr || !r->projectPoint(kitPunkt(s), px, py)) return;
  kx::kit::selectFont(Namensschrift(o.AbstandAuge));
  ZeichneText(px, py, 0, rot, gruen, blau, Namenstext(c));
}
