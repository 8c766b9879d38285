#include "Aufwind_Wolken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "Aufwind.h"
#include "Kit3D.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// Keeps what the clouds hand to the 3D kit: textures with their texels, selections and polygons.
class Recorder : public kx::kit::Renderer3D {
 public:
  struct Polygon {
    kx::kit::TextureHandle texture;
    std::vector<kx::kit::TexPoint3> points;
  };
  std::vector<std::vector<uint32_t>> textures;  // handle h at h - 1
  std::vector<std::optional<uint32_t>> transparent;
  std::vector<kx::kit::TextureHandle> selections;
  std::vector<Polygon> polygons;
  kx::kit::TextureHandle selected = 0;

  void setDepthRange(double, double) override {}
  void setRenderState(int32_t) override {}
  void setColourRGB(int, int, int) override {}
  void drawPolygon(const kx::kit::Point3*, int) override {}
  void drawTexturedPolygon(const kx::kit::TexPoint3* p, int n) override {
    polygons.push_back({selected, std::vector<kx::kit::TexPoint3>(p, p + n)});
  }
  void drawLine(const kx::kit::Point3&, const kx::kit::Point3&) override {}
  kx::kit::TextureHandle createTexture(const uint32_t* texels, int w, int h, std::optional<uint32_t> t) override {
    textures.emplace_back(texels, texels + w * h);
    transparent.push_back(t);
    return static_cast<kx::kit::TextureHandle>(textures.size());
  }
  void selectTexture(kx::kit::TextureHandle h) override {
    selections.push_back(h);
    selected = h;
  }
  void releaseTexture(kx::kit::TextureHandle) override {}
  void releaseAllTextures() override {}
  void clearDepth() override {}
};

// A mid-strength day: cloud range 12000 m, cloud base 1500 m, flat ground; the eye and the glider
// at the origin 1000 m up, looking east; thermals placed by hand.
class WolkenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeLandschafttoolsZurueck();
    SetzeTransformationenZurueck();
    SetzeAufwindZurueck();
    SetzeWolkenZurueck();
    SetzeLandschaftsgrenzen(-60000.0f, 60000.0f, -60000.0f, 60000.0f);
    Thermikstaerke = 3;
    Sichtweite[0] = 9000;
    Sichtweite[1] = 12000;
    Wolkenbasis = 1500;
    HoeheUeberGrund = -1000;
    FlugzeugX = FlugzeugY = AugeX = AugeY = 0;
    FlugzeugZ = AugeZ = -1000;
    Cockpitansicht = 0;
    Bildzaehler = 1;
    RandSeed = 4711;
    ErzeugeWolkenformen();
  }

  // Thermal i at (x, y): strength 3 on class 2, top at -1500, rise time 500 s, life factor 5,
  // aged `alter`; the column from its front down to its lower end.
  ThermikTyp& thermal(int32_t i, float x, float y, float alter = 2000) {
    if (AnzahlThermiken <= i) AnzahlThermiken = i + 1;
    ThermikTyp& t = Thermiken[i];
    t = ThermikTyp{};
    t.X = x;
    t.Y = y;
    t.Staerke = 3;
    t.Klasse = 2;
    t.Obergrenze = -1500;
    t.Steigzeit = 500;
    t.Lebensfaktor = 5;
    t.Wolkenform = i % kWolkenformen;
    t.Alter = alter;
    t.Steigfront = -t.Staerke * t.Alter;
    t.Untergrenze = t.Steigzeit * t.Lebensfaktor * t.Staerke + t.Steigfront;
    return t;
  }

  std::vector<int32_t> list() const { return {SichtbareThermiken, SichtbareThermiken + AnzahlSichtbare}; }

  // The cloud's scale (m per shape unit) from the base puff farthest east of its centre.
  float scale(int32_t j) const {
    const WolkenformTyp& f = Wolkenformen[Thermiken[SichtbareThermiken[j]].Wolkenform];
    int32_t best = 0;
    for (int32_t q = 1; q < f.AnzahlBasis; ++q)
      if (std::fabs(f.Basis[q][0]) > std::fabs(f.Basis[best][0])) best = q;
    return (Wolkendaten[j].Basis[best].P.x - Thermiken[SichtbareThermiken[j]].X) / f.Basis[best][0];
  }
};

TEST_F(WolkenTest, ShapesKeepTheirPuffsInsideTheOutlineAndApart) {
  const WolkenformTyp& letzte = Wolkenformen[kWolkenformen - 1];
  double mx = 0, my = 0;
  for (const auto& p : letzte.Umriss) {
    mx += std::fabs(p[0]) / 9;
    my += std::fabs(p[1]) / 9;
  }
  const double r0 = 1000 * std::sqrt(mx * mx + my * my);
  for (const WolkenformTyp& f : Wolkenformen) {
    ASSERT_GE(f.Faktor, 0.5f);
    ASSERT_LT(f.Faktor, 1.5f);
    EXPECT_EQ(f.AnzahlBasis, static_cast<int32_t>(std::nearbyint(f.Faktor * f.Faktor * 40)));
    EXPECT_EQ(f.AnzahlKuppe, static_cast<int32_t>(std::nearbyint(f.Faktor * f.Faktor * 13.333333)));
    EXPECT_GE(f.AnzahlBasis, 10);
    EXPECT_LE(f.AnzahlBasis, 90);
    EXPECT_GE(f.AnzahlKuppe, 3);
    EXPECT_LE(f.AnzahlKuppe, 30);
    const struct {
      const float (*puffs)[2];
      int32_t n;
      float massstab, abstand;
      const float* skala;
    } lagen[] = {{f.Basis, f.AnzahlBasis, 1000, 1150 / std::sqrt(static_cast<float>(f.AnzahlBasis)), f.BasisSkala},
                 {f.Kuppe, f.AnzahlKuppe, 800, 700 / std::sqrt(static_cast<float>(f.AnzahlKuppe)), f.KuppenSkala}};
    for (const auto& l : lagen) {
      float umriss[9][3];
      for (int k = 0; k < 9; ++k) {
        umriss[k][0] = std::nearbyint(f.Umriss[k][0] * l.massstab);
        umriss[k][1] = std::nearbyint(f.Umriss[k][1] * l.massstab);
        umriss[k][2] = 0;
      }
      for (int32_t q = 0; q < l.n; ++q) {
        const float x = l.puffs[q][0] * 1000, y = l.puffs[q][1] * 1000;
        EXPECT_TRUE(PunktImPolygon(9, umriss, x, y));
        EXPECT_GE(l.skala[q], 1.0f);
        EXPECT_LT(l.skala[q], 2.0f);
        for (int32_t p = 0; p < q; ++p)
          EXPECT_GE(Entfernung2D(x, y, l.puffs[p][0] * 1000, l.puffs[p][1] * 1000), l.abstand - 0.01f);
      }
    }
    for (int32_t q = 0; q < f.AnzahlBasis; ++q) {
      int32_t art = 0;
      if (std::hypot(f.Basis[q][0] * 1000.0, f.Basis[q][1] * 1000.0) / r0 < 0.7) {
        art = q % 2 == 1 ? 1 : 3;
      } else {
        art = q % 63 == 0 ? 3 : q % 33 == 0 ? 2 : q % 16 == 0 ? 1 : 0;
      }
      EXPECT_EQ(f.BasisArt[q], art) << q;
    }
    for (int32_t q = 0; q < f.AnzahlKuppe; ++q)
      EXPECT_EQ(f.KuppenArt[q], q % 50 == 0 ? 3 : q % 30 == 0 ? 2 : q % 20 == 0 ? 1 : 0) << q;
  }
}

TEST_F(WolkenTest, PuffTexturesFadeIntoTheHaze) {
  Recorder r;
  kx::kit::setRenderer3D(&r);
  ErzeugeWolkenTexturen();
  kx::kit::setRenderer3D(nullptr);
  ASSERT_EQ(r.textures.size(), 120u);
  auto rgb = [](uint32_t c) { return std::array<int, 3>{int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)}; };
  const std::array<int, 3> dunkel[4] = {{255, 255, 255}, {247, 250, 255}, {241, 244, 249}, {235, 239, 246}};
  for (int32_t art = 0; art < 4; ++art) {
    const std::vector<uint32_t>& shade0 = r.textures[Wolkentexturen[art][0] - 1];
    EXPECT_EQ(rgb(shade0[31 * 64 + 31]), dunkel[art]) << art;
    EXPECT_EQ(shade0[0], 0u);           // corner: the transparent colour
    EXPECT_EQ(shade0[63 * 64 + 63], 0u);
    EXPECT_EQ(r.transparent[Wolkentexturen[art][0] - 1], 0u);
    for (int32_t s = 15; s < 30; ++s) EXPECT_EQ(Wolkenfarbe(art, s), Wolkenfarbe(0, s)) << art << " " << s;
    const auto letzte = rgb(r.textures[Wolkentexturen[art][29] - 1][31 * 64 + 31]);
    EXPECT_NEAR(letzte[0], 215, 1);
    EXPECT_NEAR(letzte[1], 230, 1);
    EXPECT_NEAR(letzte[2], 247, 1);
  }
}

TEST_F(WolkenTest, CloudGrowsStaysAndShrinksWithItsThermal) {
  ThermikTyp& t = thermal(0, 3000, 0);
  const float E = t.Steigzeit, L = t.Lebensfaktor;
  const float A = std::pow(3.0f, 0.25f) / 1.78f;
  const WolkenformTyp& f = Wolkenformen[0];
  const float G = 1.5f * f.Faktor * 3 / 3 * 400 / 3 * A * A;
  const float H0 = G * (L - 1) / std::sqrt(static_cast<float>(f.AnzahlBasis)) * 3 * A;
  const struct {
    float alter;
    bool wolke;
    float skala, basisGroesse;  // scale and the base puffs' size factor against full size
  } cases[] = {{0.9f * E, false, 0, 0},
               {E, true, 0, 0},
               {3 * E, true, G * 2, 0.5f},
               {L * E, true, G * (L - 1), 1},
               {(L + 1) * E, true, G * (L - 1), 1},
               {(L + 2) * E, true, G * (L - 1), 0.5f},
               {(L + 3) * E, true, G * (L - 1), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alter);
    t.Alter = c.alter;
    AnzahlSichtbare = 0;
    SichtbareThermiken[AnzahlSichtbare++] = 0;
    BereiteWolkeVor(0, 1);
    ASSERT_EQ(Wolkendaten[0].Zeichenbar, c.wolke ? 1 : 0);
    if (!c.wolke) continue;
    EXPECT_NEAR(scale(0), c.skala, 1e-2f * std::max(1.0f, c.skala));
    EXPECT_NEAR(Wolkendaten[0].Basis[0].Groesse, std::nearbyint(H0 * c.basisGroesse * 0.4f * f.BasisSkala[0]), 1);
  }
  // Class 10 against class 2: (2 + 1) / (10 + 1) of the size.
  t.Alter = L * E;
  BereiteWolkeVor(0, 1);
  const float klasse2 = scale(0);
  t.Klasse = 10;
  BereiteWolkeVor(0, 1);
  EXPECT_NEAR(scale(0) / klasse2, 3.0f / 11.0f, 1e-4f);
}

TEST_F(WolkenTest, ListFollowsTheEvents) {
  thermal(0, 5000, 0);
  thermal(1, 1000, 0).Untergrenze = 1e6f;  // the glider's column
  thermal(2, 12500, 0);                    // beyond the cloud range, inside the extra 1000 m
  thermal(3, 14000, 0);                    // beyond both
  BaueWolkenliste();
  EXPECT_EQ(list(), (std::vector<int32_t>{1, 0, 2}));
  EXPECT_EQ(AktuelleThermik, 1);
  EXPECT_EQ(Thermiken[3].Sichtbar, 0);
  EXPECT_EQ(Thermiken[2].Sichtbar, 1);

  // Added inside the extra 1000 m: waits for the next full pass.
  thermal(4, 0, 12600);
  ThermikEreignis = 1;
  ThermikEreignisIndex = 4;
  AktualisiereWolkenliste();
  EXPECT_EQ(list().size(), 3u);
  ThermikEreignis = 0;
  AktualisiereWolkenliste();
  EXPECT_EQ(list(), (std::vector<int32_t>{1, 0, 2, 4}));

  // The glider leaves every column: the current thermal stays the last one that held it.
  FlugzeugZ = -7000;
  AktualisiereWolkenliste();
  EXPECT_EQ(AktuelleThermik, 1);

  // Re-created far away: dropped from the list.
  Thermiken[0].X = 40000;
  Thermiken[0].Sichtbar = 0;
  ThermikEreignis = 2;
  ThermikEreignisIndex = 0;
  AktualisiereWolkenliste();
  EXPECT_EQ(list(), (std::vector<int32_t>{1, 2, 4}));

  // A deletion rebuilds the list from the stored distances, sorted by the preparation.
  AktuelleThermik = 1;
  LoescheThermik(0);
  EXPECT_EQ(AktuelleThermik, 0);
  ThermikEreignis = -1;
  AktualisiereWolkenliste();
  EXPECT_EQ(list(), (std::vector<int32_t>{0, 1, 3}));
  for (int32_t j = 1; j < AnzahlSichtbare; ++j)
    EXPECT_LE(Thermiken[SichtbareThermiken[j - 1]].AbstandAuge, Thermiken[SichtbareThermiken[j]].AbstandAuge);
}

// More thermals in range than cloud records: the list keeps the nearest, whatever the table order.
TEST_F(WolkenTest, AFullListKeepsTheNearestClouds) {
  const int32_t n = kWolkendatenMax + 20;
  for (int32_t i = 0; i < n; ++i) thermal(i, 0, 10000.0f - 30.0f * i);  // the last ones nearest
  BaueWolkenliste();
  ASSERT_EQ(AnzahlSichtbare, kWolkendatenMax);
  for (int32_t i = 0; i < n; ++i) EXPECT_EQ(Thermiken[i].Sichtbar, i >= 20 ? 1 : 0) << i;
  std::vector<int32_t> l = list();
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l.front(), 20);
  EXPECT_EQ(l.back(), n - 1);
}

TEST_F(WolkenTest, ShadeByDistanceAndEyeHeight) {
  AugeZ = -Wolkenbasis / 2;  // no eye-height term
  EXPECT_EQ(Wolkenschattierung(1000), 0);
  EXPECT_EQ(Wolkenschattierung(4500), 0);
  EXPECT_EQ(Wolkenschattierung(Wolkensichtweite), 29);
  EXPECT_EQ(Wolkenschattierung((4500 + Wolkensichtweite) / 2), 14);  // half way: h just below 0.5
  AugeZ = 0;  // at z = 0 the eye-height term adds a quarter beyond 4500 m
  EXPECT_EQ(Wolkenschattierung(4500), 0);
  EXPECT_EQ(Wolkenschattierung(4501), 7);
  AugeZ = -Wolkenbasis;  // at the base it takes a quarter off
  EXPECT_EQ(Wolkenschattierung((4500 + Wolkensichtweite) / 2), 7);
}

TEST_F(WolkenTest, CloudsDrawnFarToNearWithTheirLayersByEyeHeight) {
  Recorder r;
  r.setView({0, 799, 0, 599}, 1.0);
  kx::kit::setRenderer3D(&r);
  ErzeugeWolkenTexturen();
  thermal(0, 9000, 0);
  thermal(1, 4000, 0);
  thermal(2, -6000, 0);  // behind the eye: left out
  BaueWolkenliste();
  AugeZ = -2500;  // 1000 m above the base: base layers first
  ZeichneWolken();
  kx::kit::setRenderer3D(nullptr);

  const int32_t n0 = 2 * (Wolkenformen[0].AnzahlBasis + Wolkenformen[0].AnzahlKuppe);
  const int32_t n1 = 2 * (Wolkenformen[1].AnzahlBasis + Wolkenformen[1].AnzahlKuppe);
  ASSERT_EQ(static_cast<int32_t>(r.polygons.size()), n0 + n1);
  // Far cloud first: every polygon of thermal 0 is deeper than every one of thermal 1.
  EXPECT_GT(r.polygons[n0 - 1].points[0].z, r.polygons[n0].points[0].z);
  // Base layer first: its puffs hang below the cap's.
  const auto mitteY = [&](int k) { return (r.polygons[k].points[0].y + r.polygons[k].points[2].y) / 2; };
  EXPECT_LT(mitteY(0), mitteY(n0 - 1));
  for (size_t k = 1; k < r.selections.size(); ++k) EXPECT_NE(r.selections[k], r.selections[k - 1]);
  EXPECT_LE(r.selections.size(), r.polygons.size() / 2);

  // From below the base the cap layer comes first.
  r.polygons.clear();
  kx::kit::setRenderer3D(&r);
  AugeZ = -1000;
  ZeichneWolken();
  kx::kit::setRenderer3D(nullptr);
  ASSERT_EQ(static_cast<int32_t>(r.polygons.size()), n0 + n1);
  EXPECT_GT(mitteY(0), mitteY(n0 - 1));
}

struct Linie {
  int32_t anzahl;
  uint8_t rot, gruen, blau;
  Punkt3D oben, unten;
};
std::vector<Linie> g_linien;
void merke(int32_t anzahl, uint8_t rot, uint8_t gruen, uint8_t blau, const Punkt3D& oben, const Punkt3D& unten) {
  g_linien.push_back({anzahl, rot, gruen, blau, oben, unten});
}

TEST_F(WolkenTest, ThermalAidMarksNearThermals) {
  thermal(0, 2000, 0).Art = 'a';
  thermal(1, 3000, 0, 200);  // young: its front at -600
  thermal(2, 9000, 0);       // beyond 8000 m
  BaueWolkenliste();
  g_linien.clear();
  ZeichneThermikhilfe(merke);
  EXPECT_TRUE(g_linien.empty());  // off
  Thermikhilfe = 1;
  ZeichneThermikhilfe(merke);
  ASSERT_EQ(g_linien.size(), 2u);
  std::map<float, Linie> nachX;
  for (const Linie& l : g_linien) nachX[l.oben.x] = l;
  const Linie& a = nachX.at(2000);
  EXPECT_EQ(a.rot, 0);
  EXPECT_EQ(a.blau, 255);
  EXPECT_FLOAT_EQ(a.oben.z, -1500);  // the top, above the front
  EXPECT_FLOAT_EQ(a.unten.z, 0);     // the ground, above the lower end
  EXPECT_EQ(a.anzahl, 15);           // 1500 / 300 x 3
  const Linie& b = nachX.at(3000);
  EXPECT_EQ(b.rot, 255);
  EXPECT_EQ(b.blau, 0);
  EXPECT_FLOAT_EQ(b.oben.z, -600);
  EXPECT_EQ(b.anzahl, 6);
}

}  // namespace
