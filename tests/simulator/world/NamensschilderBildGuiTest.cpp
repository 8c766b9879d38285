// Two competitors' name labels in the demo landscape, one 500 m and one 3 km from the eye, drawn
// with the kit's text through the software rasteriser (Kestrix_Soft) and the kit's OpenGL path
// (Kestrix_D3D's own frame): each name stands centred where the point 10 m above its glider
// projects, in its colour, the near one in the larger font, and the letters' soft edges lie between
// their colour and the scene behind them (no dark fringe). With KX_FRAME_DIR set the pictures are
// written there as BMP files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "AnzeigeBackend.h"
#include "DemoInstallation.h"
#include "FakeServices.h"
#include "Flugverkehr.h"
#include "Himmel.h"
#include "Kit3DGLContext.h"
#include "Kit3DOpenGL.h"
#include "ObjekteTools.h"
#include "ObjekteTools_Texturen.h"
#include "Pictures.h"
#include "SceneryPictures.h"
#include "SettingsFixture.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Zeichenroutinen.h"

namespace {

using Schild = kx::test::Namensschild;
constexpr const Schild* kSchilder = kx::test::kNamensschilder;

// The label's pixels: those that differ around the point where it is anchored (its lower edge
// centred on the point), their count, the height they cover, the centre column and whether one of
// them has the label's colour.
struct Fund {
  int anzahl = 0, oben = 1 << 20, unten = -1;
  double mitte = 0;
  bool farbe = false;
  int dunkel = 0;  // pixels darker than both the letter colour and the scene behind them
};

int hell(int r, int g, int b) { return 3 * r + 6 * g + b; }

Fund Suche(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, int px, int py, const Schild& s) {
  Fund f;
  for (int y = std::max(0, py - 30); y <= std::min(mit.height() - 1, py + 6); ++y) {
    for (int x = std::max(0, px - 60); x <= std::min(mit.width() - 1, px + 60); ++x) {
      const kx::kit::Pixel p = mit.at(x, y);
      if (p == ohne.at(x, y)) continue;
      ++f.anzahl;
      f.mitte += x;
      f.oben = std::min(f.oben, y);
      f.unten = std::max(f.unten, y);
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (std::abs(r - s.rot) <= 2 && std::abs(g - s.gruen) <= 2 && std::abs(b - s.blau) <= 2) f.farbe = true;
      const kx::kit::Pixel q = ohne.at(x, y);
      const int hinten = hell((q >> 16) & 255, (q >> 8) & 255, q & 255);
      if (hell(r, g, b) < std::min(hinten, hell(s.rot, s.gruen, s.blau)) - 60) ++f.dunkel;
    }
  }
  if (f.anzahl) f.mitte /= f.anzahl;
  return f;
}

bool Bildpunkt(const VerkehrsobjektTyp& o, int& px, int& py) {
  Punkt3D s;
  WeltpunktZuAussensicht(o.X, o.Y, o.Z - 10, s.x, s.y, s.z);
  return kx::kit::renderer3D()->projectPoint(kitPunkt(s), px, py);
}

void Speichere(const kx::kit::Buffer& bild, const char* name) {
  if (const char* ordner = std::getenv("KX_FRAME_DIR")) kx::kit::writeBmp(std::filesystem::path(ordner) / name, bild);
}

void PruefeSchilder(const kx::kit::Buffer& mit, const kx::kit::Buffer& ohne, const char* build) {
  Fund funde[2];
  for (int i = 0; i < 2; ++i) {
    const int32_t k = AnzahlVerkehrsobjekte - 2 + i;
    int px = 0, py = 0;
    ASSERT_TRUE(Bildpunkt(Verkehrsobjekte[k], px, py)) << build << " " << kSchilder[i].name;
    funde[i] = Suche(mit, ohne, px, py, kSchilder[i]);
    EXPECT_GE(funde[i].anzahl, 8) << build << " " << kSchilder[i].name << " at " << px << "," << py;
    EXPECT_NEAR(funde[i].mitte, px, 4.0) << build << " " << kSchilder[i].name;
    EXPECT_LE(funde[i].unten, py + 4) << build << " " << kSchilder[i].name << ": the name stands on the point";
    EXPECT_TRUE(funde[i].farbe) << build << " " << kSchilder[i].name;
    EXPECT_EQ(funde[i].dunkel, 0) << build << " " << kSchilder[i].name << ": dark fringe pixels of "
                                  << funde[i].anzahl;
  }
  // arial18 at 500 m, arial8 at 3 km.
  EXPECT_GT(funde[0].anzahl, 2 * funde[1].anzahl) << build;
  EXPECT_GT(funde[0].unten - funde[0].oben, funde[1].unten - funde[1].oben + 4) << build;
}

TEST(NamensschilderBildGuiTest, TwoCompetitorsLabelsInSoftAndD3D) {
  kxtest::TempInstallation inst;
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(inst.root(), fehler)) << fehler;
  kxtest::FakeServices fake;
  SetzeVariablenZurueck();
  FormCreate();
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Bildschirmpuffer);
  ASSERT_NE(seite, nullptr);
  const int w = seite->width(), h = seite->height();
  FlugzeugModelle[0].AnzahlFlaechen = 0;
  FlugzeugModelle[0].AnzahlSchattenpolygone = 0;
  Zeitfaktor = 0;
  kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  WendeDunstAn();

  // Two competitors behind the landscape's traffic, in the air above the village.
  ASSERT_LE(AnzahlVerkehrsobjekte + 2, kVerkehrsobjekteMax);
  kx::test::SetzeNamensschildKonkurrenten();  // the own glider's model, emptied above
  for (int i = 0; i < 2; ++i) {
    const Schild& s = kSchilder[i];
    Konkurrenten[i].Konkurrentenname = std::string(" ") + s.name + std::string(14 - std::string(s.name).size(), ' ');
  }
  AktualisiereVerkehrsabstaende();
  ASSERT_NEAR(Verkehrsobjekte[AnzahlVerkehrsobjekte - 2].AbstandAuge, 500, 2);
  KumpelInfo = 1;

  NamenAnzeigen = 1;
  ZeichneSzeneMitKit();
  const kx::kit::Buffer soft = *seite;
  NamenAnzeigen = 0;
  ZeichneSzeneMitKit();
  const kx::kit::Buffer softOhne = *seite;
  Speichere(soft, "names_soft.bmp");
  PruefeSchilder(soft, softOhne, "soft");
  // Without the settings' competitor information the I key shows nothing.
  NamenAnzeigen = 1;
  KumpelInfo = 0;
  ZeichneSzeneMitKit();
  EXPECT_EQ(kx::test::unterschied(*seite, softOhne, w / 2, h / 2, w / 2 - 1, h / 2 - 1).anzahl, 0);
  KumpelInfo = 1;

  kx::kit::test::GLContext context(w, h);
  ASSERT_TRUE(context.ok()) << context.error();
  kx::kit::OpenGLRenderer3D gl(&kx::kit::test::GLContext::load, w, h);
  ASSERT_TRUE(gl.ok());
  kx::kit::Renderer3D* alt = kx::kit::renderer3D();
  kx::kit::setRenderer3D(&gl);
  kx::test::BereiteKitRendererVor(gl);
  kx::test::DefiniereModelltexturenNeu();
  kx::test::setzeSzenenblick(kx::test::kSzeneX, kx::test::kSzeneY, kx::test::kSzenePeilung);
  WendeDunstAn();
  // Kestrix_D3D's frame: its page cleared to a key colour, the 3D picture read back into it.
  kx::sim::setBackend(kx::sim::programBackend());
  kx::sim::backend::prepareDrawing();
  NamenAnzeigen = 1;
  kx::sim::backend::renderScene();
  const kx::kit::Buffer d3d = *seite;
  NamenAnzeigen = 0;
  kx::sim::backend::renderScene();
  const kx::kit::Buffer d3dOhne = *seite;
  Speichere(d3d, "names_d3d.bmp");
  PruefeSchilder(d3d, d3dOhne, "d3d");
  kx::kit::setRenderer3D(alt);
  kx::sim::resetBackend();
  GebeAnzeigeFrei();
}

}  // namespace
