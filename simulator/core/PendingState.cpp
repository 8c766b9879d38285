#include "PendingState.h"

float GrundgeschwX, GrundgeschwY, Hangaufwind;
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
int32_t AnzahlVerkehrsobjekte;
int32_t Zellobjektindex[985][852];
uint8_t SeilImBild;

void SetzePendingStateZurueck() {
  GrundgeschwX = GrundgeschwY = Hangaufwind = 0.0f;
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
  AnzahlVerkehrsobjekte = 0;
  for (auto& spalte : Zellobjektindex)
    for (int32_t& z : spalte) z = 0;
  SeilImBild = 0;
}
