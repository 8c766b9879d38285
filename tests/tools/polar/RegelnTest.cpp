// The rules of the polar tool's windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cmath>

#include "AtomicWrite.h"
#include "Regeln.h"
#include "Texte.h"

namespace {

Haupt dreiklapp() {
  std::string s;
  kx::files::readFile(std::string(KX_TEST_SOURCE_DIR) + "/DreiklappACDATA.TXT", s);
  Haupt h;
  std::string fehler;
  EXPECT_TRUE(kx::aircraft::parsePolarDaten(s, "f", h, fehler)) << fehler;
  h.AktiveKlappe = 1;
  h.PruefeGleitklappen();
  h.Flugmasse = h.Startgewicht;
  return h;
}

}  // namespace

TEST(Regeln, TypedNumbersFollowTheLocaleAndAcceptAPoint) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(LeseZahl("123,45").value_or(0), 123.45);
  EXPECT_EQ(LeseZahl(" 123.45 ").value_or(0), 123.45);
  EXPECT_EQ(LeseZahl("1.225").value_or(0), 1.225);
  EXPECT_EQ(LeseZahl("-0,5").value_or(0), -0.5);
  EXPECT_EQ(ZeigeZahl(1234.5, 2), "1234,50");
  EXPECT_FALSE(LeseZahl("abc"));
  EXPECT_FALSE(LeseZahl(""));
  QLocale::setDefault(QLocale::c());
}

TEST(Regeln, PointEntriesAndDensity) {
  // Sink 0.6 m/s at CL 1.0 and 80 km/h.
  EXPECT_NEAR(CwAusSinken(0.6, 80, 1.0), 0.027, 1e-12);
  // Same CL after the density changes.
  EXPECT_NEAR(FahrtBeiDichte(100, 1.225, 0.909), 116.09, 0.005);
  for (double d : {0.0, -1.0, 2.01}) EXPECT_FALSE(DichteGueltig(d)) << d;
  for (double d : {0.909, 1.225, 2.0}) EXPECT_TRUE(DichteGueltig(d)) << d;

  Haupt h = dreiklapp();
  EXPECT_FALSE(BerechnePunktWerte(h, 10, 1, 380, 1.225));  // CL 0
  const auto p = BerechnePunktWerte(h, 20, 1, 380, 1.225);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->gz, 1.0 / h.CaCwTabelle[20][1], 1e-9);
  EXPECT_NEAR(p->v, std::sqrt(2 * 380 * 9.81 / 1.225 / 10.5) * 3.6, 1e-9);
  EXPECT_NEAR(p->w, p->v / 3.6 / p->gz, 1e-12);

  // Interpolated values: nothing at 0, above 300 or where the flap has no value.
  for (double v : {0.0, 301.0, 40.0}) EXPECT_FALSE(BerechneInterpolation(h, v, 380)) << v;
  const auto r = BerechneInterpolation(h, 123.45, 380);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->w, 123.45 / 3.6 * r->cw / r->ca, 1e-9);
}

TEST(Regeln, LiftCurveShiftResetAndAlignment) {
  Haupt h = dreiklapp();
  // "<-" only when row -19 is below 0.
  h.CaAlfa(-19, 1) = 0;
  EXPECT_FALSE(VerschiebeLinks(h, 1));
  EXPECT_EQ(h.CaAlfa(-20, 1), -0.8f * 1.0);

  // Reset, then Alignment: a straight line through 0 degrees, capped at CLmax.
  SetzePunkteZurueck(h, 1);
  EXPECT_DOUBLE_EQ(h.CaAlfa(-1, 1), -0.01);
  EXPECT_DOUBLE_EQ(h.CaAlfa(22, 1), 0);
  Ausrichten(h, 1, 5.73, 1.2);
  EXPECT_NEAR(h.CaAlfa(0, 1), 0, 1e-9);
  EXPECT_NEAR(h.CaAlfa(5, 1), 0.5, 0.001);
  EXPECT_NEAR(h.CaAlfa(-5, 1), -0.5, 0.001);
  VerschiebeRechts(h, 1);
  EXPECT_NEAR(h.CaAlfa(1, 1), 0, 1e-9);
  ASSERT_TRUE(VerschiebeLinks(h, 1));
  EXPECT_NEAR(h.CaAlfa(0, 1), 0, 1e-9);

  // The example: first exact zero at -2 degrees, slope 5.73 per rad, CLmax 1.2.
  for (int a = -20; a <= 20; ++a) h.CaAlfa(a, 2) = a < -2 ? -0.3 : (a == -2 ? 0 : 0.5);
  Ausrichten(h, 2, 5.73, 1.2);
  EXPECT_NEAR(h.CaAlfa(-2, 2), 0, 1e-9);
  EXPECT_NEAR(h.CaAlfa(3, 2), 0.5, 0.001);
  EXPECT_NEAR(h.CaAlfa(9, 2), 1.1, 0.001);
  EXPECT_DOUBLE_EQ(h.CaAlfa(10, 2), 1.2);
  EXPECT_DOUBLE_EQ(h.CaAlfa(20, 2), 1.2);
  EXPECT_DOUBLE_EQ(h.CaAlfa(21, 2), 10);
  EXPECT_DOUBLE_EQ(h.CaAlfa(22, 2), 1.2);

  // A point set with the mouse: CLmax and its angle follow the first maximum.
  SetzeCaMitMaus(h, 2, 15, 1.4567);
  EXPECT_DOUBLE_EQ(h.CaAlfa(15, 2), 1.46);
  EXPECT_DOUBLE_EQ(h.CaAlfa(22, 2), 1.46);
  EXPECT_DOUBLE_EQ(h.CaAlfa(21, 2), 15);

  // The CLmax hint: the CL below the first row from CL 0 up without a value (flap 1: 1.2).
  EXPECT_NEAR(CaMaxHinweis(h, 1).value_or(0), 1.2, 1e-6);
}

TEST(Regeln, AxesAndCurves) {
  EXPECT_TRUE(AchsenGueltig(Standardachsen(false)));
  EXPECT_TRUE(AchsenGueltig(Standardachsen(true)));
  for (const Achsen& a : {Achsen{50, 250, 0, 0, 5, 1}, Achsen{50, 250, -25, 0, 5, 1},
                          Achsen{250, 50, 25, 0, 5, 1}, Achsen{50, 250, 25, 0, 5, 0}, Achsen{50, 250, 25, 5, 5, 1}}) {
    EXPECT_FALSE(AchsenGueltig(a));
  }
  const QColor farben[6] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255),
                            QColor(127, 0, 127), QColor(0, 127, 0), QColor(180, 180, 0)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Kurvenfarbe(i), farben[i]);

  Haupt h = dreiklapp();
  const Kurve k2 = BerechneKurve(h, 2, false, false, false, 250, 1);
  EXPECT_EQ(k2.legende, "Dreiklapp 18  380 kg Kl 2");
  EXPECT_EQ(k2.farbe, QColor(255, 0, 0));
  ASSERT_FALSE(k2.linie.empty());
  // Starts at the stall speed of flap 2 (CL 1.5), one point per km/h up to 250.
  EXPECT_NEAR(k2.linie.front().x(), h.FahrtAusCa(1.5), 1e-3);
  EXPECT_LE(k2.linie.back().x(), 250);
  EXPECT_EQ(k2.punkte.size(), k2.zeilen.size());
  EXPECT_EQ(k2.zeilen.front(), 25);
  EXPECT_EQ(k2.zeilen.back(), 11);
  for (size_t i = 0; i < k2.punkte.size(); ++i) {
    const double ca = h.CaCwTabelle[k2.zeilen[i]][0];
    EXPECT_NEAR(k2.punkte[i].y(), KurvenY(false, k2.punkte[i].x(), ca, h.CaCwTabelle[k2.zeilen[i]][2]), 1e-9);
  }

  // Best values: no flap in the legend, starts at the stall speed of the last flap.
  const Kurve beste = BerechneKurve(h, 1, true, false, true, 250, 0);
  EXPECT_EQ(beste.legende, "Dreiklapp 18  380 kg");
  EXPECT_TRUE(beste.punkte.empty());
  EXPECT_NEAR(beste.linie.front().x(), h.FahrtAusCa(1.3), 1e-3);
  // Never worse than a single flap.
  const Kurve g1 = BerechneKurve(h, 1, false, false, true, 250, 0);
  EXPECT_GE(beste.linie.back().y() + 1e-9, g1.linie.back().y());

  // Inverted: negative CL rows, never below -0.99999; table points of rows 0..9.
  const Kurve rueck = BerechneKurve(h, 1, false, true, false, 250, 0);
  ASSERT_FALSE(rueck.linie.empty());
  EXPECT_NEAR(rueck.linie.front().x(), h.FahrtAusCa(-0.6), 1e-3);
  for (int z : rueck.zeilen) EXPECT_LE(z, 9);

  // The drag edit puts the point where it was dropped, in both modes.
  for (bool gz : {false, true}) {
    const double cd = CwAusKurvenY(gz, 1.2, 0.8, 90);
    EXPECT_NEAR(KurvenY(gz, 90, 0.8, cd), 1.2, 1e-12);
  }
}

TEST(Regeln, ClimbRateTableRowsAndScrollRange) {
  SetzeSprache(2);
  Steigbereich b = PruefeSteigbereich("0", "5", "0.5");
  EXPECT_TRUE(b.meldung.isEmpty());
  EXPECT_EQ(b.zeilen, 10);
  EXPECT_FALSE(b.leiste);
  Haupt h = dreiklapp();
  EXPECT_EQ(SollfahrtTabelle(h, b.erster, b.letzter, b.delta).size(), 11u);

  b = PruefeSteigbereich("0", "10", "0.5");
  EXPECT_EQ(b.zeilen, 20);
  EXPECT_TRUE(b.leiste);
  EXPECT_EQ(b.leisteMax, 3);
  EXPECT_EQ(SollfahrtTabelle(h, b.erster, b.letzter, b.delta).size(), 19u);
  double erster = 0, letzter = 0;
  SichtbareSteigwerte(b, 3, erster, letzter);
  EXPECT_DOUBLE_EQ(erster, 1.0);
  EXPECT_DOUBLE_EQ(letzter, 10.0);

  // Later failures replace earlier messages.
  struct Fall {
    const char *von, *bis, *delta, *meldung;
  } faelle[] = {
      {"x", "-1", "0", "CRmin, CRmax and Delta must be figures!"},
      {"-1", "5", "0.5", "Figures < 0 are not allowed!"},
      {"6", "5", "-1", "CRmin must be lower than CRmax!"},
      {"6", "5", "0", "Delta don't be 0!"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(PruefeSteigbereich(f.von, f.bis, f.delta).meldung, f.meldung) << f.von;

  // Climb rates no speed up to 300 km/h gives are marked, not computed.
  const auto zeilen = SollfahrtTabelle(h, 50, 50, 1);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_FALSE(zeilen[0].erreicht);
}

TEST(Regeln, FlapTableEndsEvenWhereFlapOneNeverWins) {
  Haupt h = dreiklapp();
  const auto zeilen = KlappenTabelle(h);
  ASSERT_GE(zeilen.size(), 2u);
  EXPECT_EQ(zeilen.front().klappe, 2);  // the slow flap at the minimum speed
  EXPECT_EQ(zeilen.back().klappe, 1);
  EXPECT_EQ(zeilen.front().bis, zeilen[1].von);
  // Flap 1 removed from the race: the table ends at 300 km/h.
  for (int r = 0; r <= 30; ++r) h.CaCwTabelle[r][1] = 1;
  const auto ohne = KlappenTabelle(h);
  ASSERT_EQ(ohne.size(), 1u);
  EXPECT_EQ(ohne[0].klappe, 2);
  EXPECT_EQ(ohne[0].bis, 0);
  // One flap: one line.
  h.KlappenAnzahl = 1;
  for (int r = 0; r <= 30; ++r) h.CaCwTabelle[r][1] = 0.01 + 0.01 * h.CaCwTabelle[r][0] * h.CaCwTabelle[r][0];
  EXPECT_EQ(KlappenTabelle(h).size(), 1u);
}

TEST(Texte, EveryTextInBothLanguages) {
  for (int s : {1, 2}) {
    SetzeSprache(s);
    for (int i = 0; i < static_cast<int>(Text::Anzahl); ++i) {
      EXPECT_FALSE(tx(static_cast<Text>(i)).isEmpty()) << s << " " << i;
    }
  }
  SetzeSprache(2);
  EXPECT_EQ(tx(Text::Titel), "Curvana 2.1");
}
