// The wings held level on the ground before the start. Its own file, so that the ground contact
// that calls it does not pull the whole key handler (and the photo it takes) into programs that
// only fly the model.
#include <cmath>

#include "Tasten.h"
#include "Variablen.h"
#include "fliegen.h"

void RichteFluegelAus() {
  if (Bildzaehler <= 30) return;
  if (std::fabs(Schraeglage) > 0.2f / 57.2f) {
    Schuetteln(static_cast<float>(RandomReal()) * 0.1f);
    Schraeglage -= Schraeglage / Framerate;  // a time constant of one second
  } else {
    Schraeglage = 0;
    if (FSchlepp == 1) Schuetteln(static_cast<float>(RandomReal()) * 0.1f);
  }
}
