#include "PendingState.h"

#include "AC.h"

float GrundgeschwX, GrundgeschwY, Bodenneigung, Hangaufwind, Boee;
float Mindestfahrt, Gierinkrement, Auftrieb, Gewicht, NickwinkelVorher;
int32_t Trudelbeginn;
float Bodenabstand;
Punkt3D wingTipPoints[2];
LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
LandeflaecheTyp Anflugpunkte;
float KameraRollwinkel, Vorbeiflugdistanz, Kartenpunkt[2], Mittelsteigen, MacCready;
uint8_t DatenboxImCockpit;
float Aufwaermkurs;
uint8_t SeilrissGeplant;
float SeilrissHoehe;
Punkt3D Seilkupplung;
int32_t Schleppflugplatz;

float Luftdichte(float hoehe) {
  return 1.225f - 0.0001170917f * hoehe + 3.9e-9f * hoehe * hoehe;
}

float Auftriebsbeiwert(int32_t klappe, float alpha) {
  if (klappe < 1 || klappe > kMaxKlappen) return 0.0f;
  const CaTabelleTyp& t = CaTabelle[klappe];
  if (alpha <= t.Alpha[0]) return t.Ca[0];
  if (alpha >= t.Alpha[kCaPunkte - 1]) return t.Ca[kCaPunkte - 1];
  int k = 1;
  while (k < kCaPunkte - 1 && t.Alpha[k] <= alpha) ++k;
  const float da = t.Alpha[k] - t.Alpha[k - 1];
  if (da <= 0.0f) return (t.Ca[k] + t.Ca[k - 1]) / 2.0f;
  return t.Ca[k - 1] + (alpha - t.Alpha[k - 1]) / da * (t.Ca[k] - t.Ca[k - 1]);
}

void SetzePendingStateZurueck() {
  GrundgeschwX = GrundgeschwY = Bodenneigung = Hangaufwind = Boee = 0.0f;
  Mindestfahrt = Gierinkrement = Auftrieb = Gewicht = NickwinkelVorher = 0.0f;
  Trudelbeginn = 0;
  Bodenabstand = 0.0f;
  wingTipPoints[0] = wingTipPoints[1] = Punkt3D{};
  for (LandeflaecheTyp& f : Landeflaechen) f = LandeflaecheTyp{};
  Anflugpunkte = LandeflaecheTyp{};
  KameraRollwinkel = Vorbeiflugdistanz = Mittelsteigen = MacCready = Aufwaermkurs = 0.0f;
  Kartenpunkt[0] = Kartenpunkt[1] = 0.0f;
  DatenboxImCockpit = 0;
  SeilrissGeplant = 0;
  SeilrissHoehe = 0.0f;
  Seilkupplung = Punkt3D{};
  Schleppflugplatz = 0;
}
