#include "Cockpit.h"

#include "AC.h"
#include "Buffer.h"
#include "Fonts.h"
#include "NumberFormat.h"
#include "Variablen.h"
#include "Zeichenroutinen.h"

MeldungTyp Meldungen[kMeldungszeilen];
int32_t Meldungspuffer = -1;
int32_t Meldungsschrift = -1;
int32_t Instrumentenbildpuffer = -1;

namespace {

// The last justification (-1 left, 0 centred); an alignment other than -1 and 0 draws with it.
int32_t letzteAusrichtung = -1;

bool lebt(const MeldungTyp& m) { return Bildzaehler < m.Ablauf; }
// A live row with text: a row blanked by an empty message keeps the window hidden on its own.
bool zeigt(const MeldungTyp& m) { return lebt(m) && !m.Text.empty(); }

int32_t fensterBreite() { return Cockpitdaten.Meldungsbereich[2]; }
int32_t fensterHoehe() { return Cockpitdaten.Meldungsbereich[3]; }

// Draws one text into the message window: lower edge of the text at y = 16 * row + 30, over the
// whole window whatever its clip.
void zeichneMeldung(int32_t Zeile, int32_t Ausrichtung, int32_t Farbe, std::string_view Text) {
  if (!kx::kit::selectBuffer(Meldungspuffer) || !kx::kit::selectFont(Meldungsschrift)) return;

  int32_t x = 0;
  if (Ausrichtung == -1) {
    letzteAusrichtung = -1;
  } else if (Ausrichtung == 0) {
    letzteAusrichtung = 0;
    x = fensterBreite() / 2;
  }
  const int64_t y = 16 * static_cast<int64_t>(Zeile) + 30;
  if (y < -1000 || y > 100000) return;  // a row far outside the window (16 * row kept in range)

  if (Farbe == 0) {
    ZeichneText(x, static_cast<int32_t>(y), letzteAusrichtung, 10, 10, 10, Text);
  } else if (Farbe == 1) {
    ZeichneText(x, static_cast<int32_t>(y), letzteAusrichtung, 255, 10, 10, Text);
  }
}

}  // namespace

void ZeigeMeldung(int32_t Zeile, int32_t Ausrichtung, int32_t Farbe, int32_t Merken,
                  std::string_view Text) {
  if (FreieKamera != 0 || VideoaufnahmeLaeuft != 0) return;

  zeichneMeldung(Zeile, Ausrichtung, Farbe, Text);  // in full, however long
  if (Merken == 1 && Zeile >= 0 && Zeile < kMeldungszeilen) {
    MeldungTyp& m = Meldungen[Zeile];
    m.Zeile = Zeile;
    // Two seconds at the frame rate of this moment.
    m.Ablauf = Bildzaehler + static_cast<int32_t>(kx::files::pascalRound(2.0 * Framerate));
    m.Text = Text;  // kept up to its 38th character
    m.Farbe = Farbe;
    m.Ausrichtung = Ausrichtung;
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
}

bool BereiteMeldungsfensterVor() {
  bool irgendeineZeigt = false;
  for (const MeldungTyp& m : Meldungen) irgendeineZeigt = irgendeineZeigt || zeigt(m);
  if (!irgendeineZeigt) return false;

  const int32_t X = Cockpitdaten.Meldungsbereich[0], Y = Cockpitdaten.Meldungsbereich[1];
  const int32_t W = fensterBreite(), H = fensterHoehe();
  kx::kit::Buffer* fenster = kx::kit::bufferByHandle(Meldungspuffer);
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);

  // The window's background from the instrument sheet: all old text disappears.
  if (fenster != nullptr && blatt != nullptr) {
    kx::kit::copyRect(*blatt, {X, X + W - 1, Y, Y + H - 1}, *fenster, 0, H - 1);
  }
  for (const MeldungTyp& m : Meldungen) {
    if (lebt(m)) ZeigeMeldung(m.Zeile, m.Ausrichtung, m.Farbe, 0, m.Text);
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
  return true;
}

void ErneuereMeldungen() {
  if (!BereiteMeldungsfensterVor()) return;
  const int32_t W = fensterBreite(), H = fensterHoehe();
  const kx::kit::Buffer* fenster = kx::kit::bufferByHandle(Meldungspuffer);
  // 20 pixels from the right edge of the 3D view, below its top 30 rows.
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (fenster != nullptr && seite != nullptr) {
    kx::kit::copyRect(*fenster, {0, W - 1, 0, H - 1}, *seite, Sichtfenster[1] - W - 20, H + 30);
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void SetzeMeldungenZurueck() {
  for (int i = 0; i < kMeldungszeilen; ++i) {
    Meldungen[i] = MeldungTyp{};
    Meldungen[i].Zeile = i;
    Meldungen[i].Ablauf = -1;
  }
}

void SetzeCockpitZurueck() {
  SetzeMeldungenZurueck();
  Meldungspuffer = Meldungsschrift = Instrumentenbildpuffer = -1;
  letzteAusrichtung = -1;
}
