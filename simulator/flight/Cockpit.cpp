#include "Cockpit.h"

#include "NumberFormat.h"
#include "Variablen.h"

MeldungTyp Meldungen[kMeldungszeilen];

namespace {

bool lebt(const MeldungTyp& m) { return Bildzaehler < m.Ablauf; }

}  // namespace

void ZeigeMeldung(int32_t Zeile, int32_t Ausrichtung, int32_t Farbe, int32_t Merken,
                  std::string_view Text) {
  if (FreieKamera != 0 || VideoaufnahmeLaeuft != 0) return;

  if (Merken == 1 && Zeile >= 0 && Zeile < kMeldungszeilen) {
    MeldungTyp& m = Meldungen[Zeile];
    m.Zeile = Zeile;
    // Two seconds at the frame rate of this moment.
    m.Ablauf = Bildzaehler + static_cast<int32_t>(kx::files::pascalRound(2.0 * Framerate));
    m.Text = Text;  // kept up to its 38th character
    m.Farbe = Farbe;
    m.Ausrichtung = Ausrichtung;
  }
}

void ErneuereMeldungen() {
  bool irgendeineLebt = false;
  for (const MeldungTyp& m : Meldungen) irgendeineLebt = irgendeineLebt || lebt(m);
  if (!irgendeineLebt) return;

  for (const MeldungTyp& m : Meldungen) {
    if (lebt(m)) ZeigeMeldung(m.Zeile, m.Ausrichtung, m.Farbe, 0, m.Text);
  }
}

void SetzeMeldungenZurueck() {
  for (int i = 0; i < kMeldungszeilen; ++i) {
    Meldungen[i] = MeldungTyp{};
    Meldungen[i].Zeile = i;
    Meldungen[i].Ablauf = -1;
  }
}
