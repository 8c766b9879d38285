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
float SchleppNickzittern;
float SchleppRollzittern;
float Seildurchhang;
int32_t AnzahlVerkehrsobjekte;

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
  SchleppNickzittern = 0.0f;
  SchleppRollzittern = 0.0f;
  Seildurchhang = 0.0f;
  AnzahlVerkehrsobjekte = 0;
}
