/*
 * Builds and draws the name label of a competitor among the traffic records. NamensschildFuer
 * checks the switches, maps record k to its competitor number, takes that number's colour from a
 * ten-entry table, projects a point kUeberDemSegler above the record through the cockpit or the
 * outside view onto the page, and picks the font by eye distance. ZeichneNamensschild(int32_t)
 * builds and draws in one call, while the struct overload lets a caller build now and draw later.
 */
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
// Indexed by c % 10, so competitors c and c + 10 share a colour.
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

// The distance is rounded first: 300.4 m gives 300 and arial20, while 300.6 m gives 301 and
// arial18.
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

bool NamensschildFuer(int32_t k, Namensschild& schild) {
  // IstKonkurrent is asked before the bound on AnzahlVerkehrsobjekte, and a record at or past that
  // count gets no label.
  if (!NamensschilderAn() || !IstKonkurrent(k) || k >= AnzahlVerkehrsobjekte) return false;
  const int32_t c = Konkurrentennummer(k);
  if (!Namensfarbe(c, schild.rot, schild.gruen, schild.blau)) return false;
  const VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  Punkt3D s;
  if (Cockpitansicht == 1) {
    // Z grows downwards, so subtracting kUeberDemSegler puts the label above the glider.
    WeltpunktZuCockpitsicht(o.X, o.Y, o.Z - kUeberDemSegler, s.x, s.y, s.z);
  } else {
    WeltpunktZuAussensicht(o.X, o.Y, o.Z - kUeberDemSegler, s.x, s.y, s.z);
  }
  // s.x is the depth in the view frame, so points behind the eye or within 10 m of it get no
  // label.
  if (s.x <= kMindesttiefe) return false;
  const kx::kit::Renderer3D* r = kx::kit::renderer3D();
  // Without a renderer, or when the point does not project onto the page, there is no label.
  if (r == nullptr || !r->projectPoint(kitPunkt(s), schild.x, schild.y)) return false;
  schild.schrift = Namensschrift(o.AbstandAuge);
  schild.text = Namenstext(c);
  return true;
}

void ZeichneNamensschild(const Namensschild& schild) {
  kx::kit::selectFont(schild.schrift);
  ZeichneText(schild.x, schild.y, 0, schild.rot, schild.gruen, schild.blau, schild.text);
}

void ZeichneNamensschild(int32_t k) {
  Namensschild schild;
  if (NamensschildFuer(k, schild)) ZeichneNamensschild(schild);
}
