/*
 * Defines the pending shared flight and map-page values, and resets every one of them to zero.
 */
#include "PendingState.h"

float GrundgeschwX, GrundgeschwY, Hangaufwind;
float Kartenpunkt[2];
uint8_t DatenboxImCockpit;
float Aufwaermkurs;

void SetzePendingStateZurueck() {
  GrundgeschwX = GrundgeschwY = Hangaufwind = 0.0f;
  Aufwaermkurs = 0.0f;
  Kartenpunkt[0] = Kartenpunkt[1] = 0.0f;
  DatenboxImCockpit = 0;
}
