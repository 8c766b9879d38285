#include "PendingState.h"

float GrundgeschwX, GrundgeschwY, Hangaufwind;
float Bodenabstand;
Punkt3D wingTipPoints[2];
LandeflaecheTyp Landeflaechen[kLandeflaechenMax];
LandeflaecheTyp Anflugpunkte;
float Kartenpunkt[2];
uint8_t DatenboxImCockpit;
float Aufwaermkurs;
uint8_t SeilrissGeplant;
float SeilrissHoehe;
Punkt3D Seilkupplung;
int32_t Schleppflugplatz;
uint8_t SchleppWirbel;
float SchleppWirbelStaerke;
uint8_t FlugspurAn, WasserAblassen;
Punkt3D Flugspurpunkte[kFlugspurpunkte];
uint8_t MotorAnlassen;
float Gasstellung;
int32_t AnzahlVerkehrsobjekte;

void SetzePendingStateZurueck() {
  GrundgeschwX = GrundgeschwY = Hangaufwind = 0.0f;
  Bodenabstand = 0.0f;
  wingTipPoints[0] = wingTipPoints[1] = Punkt3D{};
  for (LandeflaecheTyp& f : Landeflaechen) f = LandeflaecheTyp{};
  Anflugpunkte = LandeflaecheTyp{};
  Aufwaermkurs = 0.0f;
  Kartenpunkt[0] = Kartenpunkt[1] = 0.0f;
  DatenboxImCockpit = 0;
  SeilrissGeplant = 0;
  SeilrissHoehe = 0.0f;
  Seilkupplung = Punkt3D{};
  Schleppflugplatz = 0;
  SchleppWirbel = 0;
  SchleppWirbelStaerke = 0.0f;
  FlugspurAn = WasserAblassen = 0;
  for (Punkt3D& p : Flugspurpunkte) p = Punkt3D{};
  MotorAnlassen = 0;
  Gasstellung = 0.0f;
  AnzahlVerkehrsobjekte = 0;
}
