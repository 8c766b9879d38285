// Curvana on the demo installation, offscreen: the launcher's command line, the diagrams, a
// two-curve polar, both tables, printing to PDF and storing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "AndererSchreiber.h"
#include "AtomicWrite.h"
#include "Bildfeld.h"
#include "CurvanaForm.h"
#include "DemoAircraft.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Paths.h"
#include "Layout.h"
#include "PolareForm.h"
#include "PolarDatei.h"
#include "DemoInstallation.h"
#include "Resultfile.h"
#include "Printing.h"
#include "TabellenForm.h"
#include "Texte.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_polar_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Pixels of a colour inside a picture.
int zaehle(const QImage& bild, const QColor& farbe) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      if (bild.pixelColor(x, y) == farbe) ++n;
    }
  }
  return n;
}

// Pixels of a colour inside the plot area of a picture box (its axis texts lie outside).
int zaehleImFeld(const Bildfeld& feld, const QColor& farbe) {
  const QRect r = feld.Zeichenflaeche().toAlignedRect().adjusted(1, 1, -1, -1);
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += feld.Bild().pixelColor(x, y) == farbe;
  return n;
}

// The share of a picture box's pixels that the window's screenshot shows unchanged where the box lies.
double imFenster(QWidget& fenster, const Bildfeld& feld) {
  const QImage schirm = fenster.grab().toImage();
  const QImage& bild = feld.Bild();
  const QPoint o = feld.mapTo(&fenster, QPoint(0, 0));
  int gleich = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x)
      gleich += schirm.rect().contains(o.x() + x, o.y() + y) &&
                schirm.pixelColor(o.x() + x, o.y() + y).rgb() == bild.pixelColor(x, y).rgb();
  return static_cast<double>(gleich) / (bild.width() * bild.height());
}

class CurvanaGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    SetzeSprache(2);
    wurzel_ = fs::temp_directory_path() / ("kx_curvana_" + std::to_string(::getpid()));
    fs::remove_all(wurzel_);
    fs::create_directories(wurzel_ / "EXE");
    fs::create_directories(wurzel_ / "Daten" / "AC-Daten" / "Kestrel15");
    std::string fehler;
    ASSERT_TRUE(kx::demo::writeDemoAircraft(wurzel_, fehler)) << fehler;
    kx::files::setInstallationRoot(wurzel_);
    kx::files::clearPathCache();
    bilder_ = fs::path(KX_BUILD_DIR) / "curvana_gui";
    fs::create_directories(bilder_);
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_.push_back(t.toStdString()); });
    kx::forms::setQuestionHandler([](const QString&) { return true; });
    kx::forms::setBeepHandler([this]() { ++piepser_; });
  }
  void TearDown() override {
    kx::forms::setMessageHandler({});
    kx::forms::setQuestionHandler({});
    kx::forms::setBeepHandler({});
    kx::forms::setPrintToPdf({});
    kx::files::setInstallationRoot({});
    fs::remove_all(wurzel_);
  }
  void speichere(const QImage& bild, const char* name) { bild.save(QString::fromStdString((bilder_ / name).string())); }

  fs::path wurzel_, bilder_;
  std::vector<std::string> meldungen_;
  int piepser_ = 0;
};

}  // namespace

TEST_F(CurvanaGuiTest, LauncherCommandLineDiagramsPolarsTablesAndStore) {
  Haupt h;
  frmCurvana form(h);
  form.show();
  // What the launcher passes: the aircraft data file below its data path, a comma, the ballast.
  form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,100");
  ASSERT_TRUE(h.geladen()) << (meldungen_.empty() ? "" : meldungen_[0]);
  EXPECT_TRUE(meldungen_.empty());
  EXPECT_EQ(form.BallastWert(), 100);
  EXPECT_EQ(form.findChild<QLabel*>("GewichtLabel")->text().toDouble(), h.Startgewicht + 100);
  EXPECT_FALSE(form.findChild<QPushButton*>("KnopfKlappen")->isVisible());  // one flap
  EXPECT_GT(zaehle(form.Diagramm->Bild(), Qt::black), 500);
  speichere(form.Diagramm->Bild(), "CaCw.png");

  // A typed speed keeps its decimals; the scroll bar shows the whole number.
  auto* fahrt = form.findChild<QLineEdit*>("FahrtBox");
  fahrt->setText("123.45");
  QTest::keyClick(fahrt, Qt::Key_Return);
  EXPECT_EQ(fahrt->text(), "123.45");
  EXPECT_EQ(form.findChild<QScrollBar*>("FahrtLeiste")->value(), 123);
  EXPECT_FALSE(form.findChild<QLineEdit*>("IntW")->text().isEmpty());
  // Density 0.909 keeps the CL: 100 km/h becomes 116.09.
  fahrt->setText("100");
  QTest::keyClick(fahrt, Qt::Key_Return);
  auto* dichte = form.findChild<QLineEdit*>("DichteBox");
  dichte->setText("0.909");
  QTest::keyClick(dichte, Qt::Key_Return);
  EXPECT_EQ(fahrt->text(), "116.09");
  // Letters in the CL max box: "No number!" and its reset value.
  auto* caMax = form.findChild<QLineEdit*>("CaMax");
  caMax->setText("abc");
  QTest::keyClick(caMax, Qt::Key_Return);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_EQ(meldungen_[0], "No number!");
  EXPECT_EQ(piepser_, 1);
  EXPECT_EQ(caMax->text(), "0.3");
  caMax->setText("2");
  QTest::keyClick(caMax, Qt::Key_Return);
  dichte->setText("1.225");
  QTest::keyClick(dichte, Qt::Key_Return);

  // The CD of a point: typed into the entry that a double-click opens, checked, or computed from
  // a typed sink (0.6 m/s at CL 1.0).
  auto* punkt = form.findChild<QScrollBar*>("PunktLeiste");
  punkt->setValue(-20);
  auto* cwLabel = form.findChild<QLabel*>("CwLabel");
  auto* cwEingabe = form.findChild<QLineEdit*>("CwEingabe");
  QTest::mouseDClick(cwLabel, Qt::LeftButton);
  ASSERT_TRUE(cwEingabe->isVisible());
  meldungen_.clear();
  for (const char* falsch : {"abc", "3.5"}) {
    cwEingabe->setText(falsch);
    QTest::keyClick(cwEingabe, Qt::Key_Return);
  }
  EXPECT_EQ(meldungen_, (std::vector<std::string>{"CD-value must be a figure!", "Check CD-value!!!"}));
  cwEingabe->setText("0.0150");
  QTest::keyClick(cwEingabe, Qt::Key_Return);
  EXPECT_FALSE(cwEingabe->isVisible());
  EXPECT_FLOAT_EQ(h.CaCwTabelle[20][1], 0.015f);
  EXPECT_EQ(cwLabel->text(), "0.0150");
  auto* sinken = form.findChild<QLineEdit*>("PunktW");
  auto* pv = form.findChild<QLineEdit*>("PunktV");
  EXPECT_TRUE(sinken->isReadOnly());
  QTest::mouseDClick(sinken, Qt::LeftButton);
  ASSERT_FALSE(sinken->isReadOnly());
  const double vPunkt = pv->text().toDouble();
  sinken->setText("0.6");
  QTest::keyClick(sinken, Qt::Key_Return);
  EXPECT_NEAR(h.CaCwTabelle[20][1], std::round(0.6 * 3.6 / vPunkt * 1.0 * 1e4) / 1e4, 1e-7);
  EXPECT_TRUE(sinken->isReadOnly());

  form.findChild<QRadioButton*>("CaAlfaOption")->setChecked(true);
  EXPECT_TRUE(form.findChild<QWidget*>("AlfaRahmen")->isVisible());
  speichere(form.Diagramm->Bild(), "CaAlfa.png");
  speichere(form.grab().toImage(), "Hauptfenster.png");
  // The lift curve and its points in black inside the plot area, and the window shows the diagram.
  EXPECT_GT(zaehleImFeld(*form.Diagramm, Qt::black), 100);
  EXPECT_GT(imFenster(form, *form.Diagramm), 0.98);
  form.findChild<QRadioButton*>("CaCwOption")->setChecked(true);

  // Two curves: flap 1 dry, then set aside and again with 180 kg.
  form.findChild<QScrollBar*>("BallastLeiste")->setValue(0);
  form.findChild<QPushButton*>("KnopfPolare")->click();
  frmPolare* polare = form.Polare();
  ASSERT_NE(polare, nullptr);
  EXPECT_TRUE(polare->isVisible());
  EXPECT_FALSE(form.isVisible());
  polare->Zurueck();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.findChild<QPushButton*>("KnopfGleitzahl")->isVisible());
  form.findChild<QScrollBar*>("BallastLeiste")->setValue(180);
  form.findChild<QPushButton*>("KnopfPolare")->click();
  ASSERT_EQ(polare->Kurven().size(), 2u);
  EXPECT_EQ(polare->findChild<QLabel*>("Legende1")->text(), "Kestrel 15  530 kg");
  const QImage polarbild = polare->Bild()->Bild();
  EXPECT_GT(zaehle(polarbild, QColor(255, 0, 0)), 100);
  speichere(polarbild, "Polare.png");
  speichere(polare->grab().toImage(), "Polarfenster.png");
  EXPECT_GT(zaehleImFeld(*polare->Bild(), QColor(255, 0, 0)), 100);
  EXPECT_GT(imFenster(*polare, *polare->Bild()), 0.98);
  // Curves 3 to 6, then a seventh is refused.
  for (int i = 0; i < 4; ++i) {
    polare->Zurueck();
    form.findChild<QPushButton*>("KnopfPolare")->click();
  }
  EXPECT_EQ(polare->Kurvenzahl(), 5);
  polare->Zurueck();
  meldungen_.clear();
  form.findChild<QPushButton*>("KnopfPolare")->click();
  EXPECT_EQ(meldungen_, std::vector<std::string>{"Only 6 curves can be drawn!"});
  EXPECT_EQ(polare->Kurvenzahl(), 5);
  polare->show();
  polare->Schliessen();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(polare->Kurvenzahl(), 0);

  // The glide ratio over speed, with "Best values": one curve, no flap in its legend.
  form.findChild<QScrollBar*>("BallastLeiste")->setValue(0);
  form.findChild<QCheckBox*>("BesteWerte")->setChecked(true);
  form.findChild<QPushButton*>("KnopfGleitzahl")->click();
  EXPECT_TRUE(polare->Gleitzahlmodus());
  EXPECT_EQ(polare->windowTitle(), "Gliding number");
  EXPECT_EQ(polare->findChild<QLabel*>("Legende0")->text(), "Kestrel 15  350 kg");
  EXPECT_GT(zaehle(polare->Bild()->Bild(), Qt::black), 200);
  speichere(polare->Bild()->Bild(), "Gleitzahl.png");
  polare->Schliessen();
  form.findChild<QCheckBox*>("BesteWerte")->setChecked(false);
  EXPECT_FALSE(polare->Gleitzahlmodus());

  // Dragging a table point in the speed polar changes that row's CD, once, on release.
  form.findChild<QScrollBar*>("BallastLeiste")->setValue(0);
  form.findChild<QPushButton*>("KnopfPolare")->click();
  polare->SchalteEdit();
  const double ca = 0.5;
  const double v = h.FahrtAusCa(ca);
  polare->MausRunter(QPointF(v, 1.0));
  polare->MausBewegt(QPointF(v, 1.5));
  polare->MausHoch(QPointF(v, 2.0));
  EXPECT_NEAR(h.CaCwTabelle[15][1], 2.0 * ca * 3.6 / v, 1e-6);
  polare->Schliessen();

  // The speed-to-fly table and the flap table, and the table printed to a PDF.
  frmTabellen tabelle(form, false);
  ASSERT_TRUE(tabelle.Init());
  tabelle.show();
  EXPECT_EQ(tabelle.Zeilen().size(), 11u);
  EXPECT_FALSE(tabelle.Leiste()->isVisible());
  speichere(tabelle.Blatt()->Bild(), "Tabelle.png");
  EXPECT_GT(zaehle(tabelle.Blatt()->Bild(), Qt::black), 11 * 100) << "the sheet's rows of figures";
  const fs::path pdf = wurzel_ / "Tabelle.pdf";
  fs::remove(pdf);
  kx::forms::setPrintToPdf(QString::fromStdString(pdf.string()));
  tabelle.Drucken();
  std::string inhalt;
  ASSERT_TRUE(kx::files::readFile(pdf, inhalt));
  EXPECT_EQ(inhalt.substr(0, 4), "%PDF");
  tabelle.close();
  frmTabellen klappen(form, true);
  ASSERT_TRUE(klappen.Init());
  klappen.show();
  EXPECT_EQ(klappen.Klappenzeilen().size(), 1u);
  speichere(klappen.Blatt()->Bild(), "Klappen.png");
  EXPECT_GT(zaehle(klappen.Blatt()->Bild(), Qt::black), 400) << "the sheet's heading and row";
  klappen.close();

  // A ballast above the glider's maximum (180 kg) is refused; the file loads all the same.
  Haupt h2;
  frmCurvana zweites(h2);
  meldungen_.clear();
  zweites.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,200");
  EXPECT_TRUE(h2.geladen());
  EXPECT_EQ(meldungen_, std::vector<std::string>{"Parameter Ballast = 200 is too large!!"});
  EXPECT_EQ(zweites.BallastWert(), 0);

  // Store into a copy (answer Yes): the tables change, every other line stays.
  const fs::path ordner = wurzel_ / "Daten" / "AC-Daten" / "Kestrel15";
  std::string alt;
  ASSERT_TRUE(kx::files::readFile(ordner / "Kestrel15ACData.txt", alt));
  // The copy's own trim values: the boxes show them after loading, so storing keeps them.
  const size_t trimm = alt.find("trimm region");
  const size_t zeilenAnfang = alt.rfind("\r\n", trimm) + 2;
  alt.replace(zeilenAnfang, trimm - zeilenAnfang, "-3.0 9.0 ");
  ASSERT_TRUE(kx::files::writeFileAtomic(ordner / "KopieACData.txt", alt));
  form.Laden((ordner / "KopieACData.txt").string());
  form.Speichern();
  std::string neu, nochmal;
  ASSERT_TRUE(kx::files::readFile(ordner / "KopieACData.txt", neu));
  form.Laden((ordner / "KopieACData.txt").string());
  form.Speichern();
  ASSERT_TRUE(kx::files::readFile(ordner / "KopieACData.txt", nochmal));
  EXPECT_EQ(nochmal, neu);
  EXPECT_NE(neu.find("\r\n  -3.0       9.0 trimm region"), std::string::npos);
  const QStringList a = QString::fromStdString(alt).split("\r\n");
  const QStringList b = QString::fromStdString(neu).split("\r\n");
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) {
    if (i >= 6 && i < 80) continue;
    const bool schluessel = a[i].contains("trimm region") || a[i].contains("dcl/d") || a[i].contains("dCDmax") ||
                            a[i].contains("dCDsteps");
    if (!schluessel) {
      EXPECT_EQ(b[i], a[i]) << i;
    }
  }
}

// The launcher imports an archive while the polar tool shows the glider's file; then "Store". The
// file is read again: what the import brought stays where the tool changed nothing, the tool's own
// change goes in beside it, and where both changed one row the user chooses, the import's kept
// unless the user overwrites it. The tool shows the file as stored.
TEST_F(CurvanaGuiTest, StoreAfterAnImportKeepsTheImportedPolar) {
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(wurzel_, fehler)) << fehler;
  kx::files::clearPathCache();
  const fs::path daten = wurzel_ / "Daten", datei = daten / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt";
  std::string original, einstellungen, ergebnisse;
  ASSERT_TRUE(kx::files::readFile(datei, original) && kx::files::readFile(daten / "KSXInfo.txt", einstellungen) &&
              kx::files::readFile(daten / "Allgemeines" / "results.txt", ergebnisse));
  kx::aircraft::PolarDaten fremd;
  ASSERT_TRUE(kx::aircraft::parsePolarDaten(original, datei.string(), fremd, fehler)) << fehler;
  constexpr int kImportiert = 14, kAndere = 18;
  ASSERT_NE(fremd.CaCwTabelle[kImportiert][1], 1);
  ASSERT_NE(fremd.CaCwTabelle[kAndere][1], 1);
  // The archive's glider: one row of the polar tuned elsewhere.
  fremd.CaCwTabelle[kImportiert][1] += 0.0011;
  std::string fremdeDatei;
  ASSERT_TRUE(kx::aircraft::schreibePolarDaten(original, fremd, fremdeDatei, fehler)) << fehler;
  const fs::path archiv = wurzel_ / "fremd.KX41";
  ASSERT_TRUE(kx::files::writeFileAtomic(
      archiv, kx::resultfile::Baue({"Kestrel15", einstellungen, ergebnisse, fremdeDatei})));
  struct Fall {
    const char* was;
    int zeile;                     // the row the tool changes; -1: none
    std::optional<bool> behalten;  // the answer to the question; none: no question
  } faelle[] = {{"nothing changed in the tool", -1, std::nullopt},
                {"another row changed in the tool", kAndere, std::nullopt},
                {"the same row changed, the import's kept", kImportiert, true},
                {"the same row changed, overwritten", kImportiert, false}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    ASSERT_TRUE(kx::files::writeFileAtomic(datei, original));
    QStringList fragen;
    kx::forms::setQuestionHandler([&](const QString& t) {
      if (!t.contains("Another Kestrix program")) return true;  // "... will be overwritten!"
      fragen << t;
      return fall.behalten.value_or(true);
    });
    Haupt h;
    frmCurvana form(h);
    form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,0");
    ASSERT_TRUE(h.geladen());
    double eigen = 0;
    if (fall.zeile >= 0) eigen = h.CaCwTabelle[fall.zeile][1] += 0.0023;
    std::string typ;
    const kx::resultfile::Ergebnis e = kx::resultfile::Importiere(archiv, "..\\Daten\\", typ);
    ASSERT_TRUE(e.ok()) << e.meldung;
    form.Speichern();
    ASSERT_EQ(fragen.size(), fall.behalten.has_value() ? 1 : 0);
    std::string gespeichert;
    ASSERT_TRUE(kx::files::readFile(datei, gespeichert));
    kx::aircraft::PolarDaten q;
    ASSERT_TRUE(kx::aircraft::parsePolarDaten(gespeichert, datei.string(), q, fehler)) << fehler;
    const bool eigeneZeile = fall.zeile == kImportiert && !fall.behalten.value_or(true);
    EXPECT_NEAR(q.CaCwTabelle[kImportiert][1], eigeneZeile ? eigen : fremd.CaCwTabelle[kImportiert][1], 1e-6);
    if (fall.zeile == kAndere) {
      EXPECT_NEAR(q.CaCwTabelle[kAndere][1], eigen, 1e-6);
    }
    for (int r : {kImportiert, kAndere}) EXPECT_NEAR(h.CaCwTabelle[r][1], q.CaCwTabelle[r][1], 1e-6) << r;
  }
}

// Store while another Kestrix program writes: with the data folder's lock held (the import's), the
// window stays alive with a notice in the tool's language, and the polar is stored once the other
// lets go; with the aircraft's own folder kept past the wait, nothing is stored and the message
// names that folder.
TEST_F(CurvanaGuiTest, StoreWaitsVisiblyForAnotherProgramAndSaysWhyItGaveUp) {
  std::string fehler;
  ASSERT_TRUE(kx::demo::generateDemoInstallation(wurzel_, fehler)) << fehler;
  kx::files::clearPathCache();
  const fs::path daten = wurzel_ / "Daten", ordner = daten / "AC-Daten" / "Kestrel15",
                 datei = ordner / "Kestrel15ACData.txt";
  const auto polare = [&] {
    std::string bytes, grund;
    kx::aircraft::PolarDaten q;
    EXPECT_TRUE(kx::files::readFile(datei, bytes) && kx::aircraft::parsePolarDaten(bytes, datei.string(), q, grund))
        << grund;
    return q.CaCwTabelle[18][1];
  };
  SetzeSprache(1);
  Haupt h;
  frmCurvana form(h);
  form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,0");
  ASSERT_TRUE(h.geladen());
  const double eigen = h.CaCwTabelle[18][1] += 0.0023;
  kxtest::WarteHinweis hinweis;
  kxtest::wartetAufAnderen(daten, hinweis, [&] { form.Speichern(); });
  EXPECT_TRUE(hinweis.sichtbar);
  EXPECT_EQ(hinweis.text.toStdString(), "Warte auf ein anderes Kestrix-Programm..");
  EXPECT_TRUE(meldungen_.empty());
  EXPECT_NEAR(polare(), eigen, 1e-6);

  // Given up, in English.
  SetzeSprache(2);
  h.CaCwTabelle[18][1] += 0.0011;
  kxtest::gibtAnderemNach(ordner, [&] { form.Speichern(); });
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("Another Kestrix program kept writing in the folder\n" + ordner.string() +
                               "\nfor 60 s; nothing was written."),
            std::string::npos)
      << meldungen_[0];
  EXPECT_NEAR(polare(), eigen, 1e-6);
}

// The aircraft name is line 0 of the file, in code page 1252.
TEST_F(CurvanaGuiTest, AircraftNameWithAnUmlaut) {
  const fs::path ordner = wurzel_ / "Daten" / "AC-Daten" / "Kestrel15";
  std::string inhalt;
  ASSERT_TRUE(kx::files::readFile(ordner / "Kestrel15ACData.txt", inhalt));
  inhalt.replace(0, inhalt.find("\r\n"), "M\xF6we 15");
  ASSERT_TRUE(kx::files::writeFileAtomic(ordner / "MoeweACData.txt", inhalt));
  Haupt h;
  frmCurvana form(h);
  form.show();
  form.Laden((ordner / "MoeweACData.txt").string());
  ASSERT_TRUE(h.geladen()) << (meldungen_.empty() ? "" : meldungen_[0]);
  const std::string name = "M\xC3\xB6we 15";  // UTF-8
  EXPECT_EQ(form.findChild<QLabel*>("FlugzeugLabel")->text().toStdString(), name);
  form.findChild<QPushButton*>("KnopfPolare")->click();
  ASSERT_NE(form.Polare(), nullptr);
  EXPECT_EQ(form.Polare()->findChild<QLabel*>("Legende0")->text().toStdString(), name + "  350 kg");
  form.Polare()->Schliessen();
  frmTabellen tabelle(form, false);
  ASSERT_TRUE(tabelle.Init());
  EXPECT_EQ(tabelle.Titel().toStdString().substr(0, name.size() + 2), name + "  ");
}

// Cancelling the file choice is the user's choice: no message, the loaded aircraft stays.
TEST_F(CurvanaGuiTest, CancelledLoadSaysNothingAndKeepsTheAircraft) {
  kx::forms::setFileDialogHandler([](const kx::forms::FileDialogRequest&) { return QString(); });
  Haupt h;
  frmCurvana form(h);
  form.show();
  form.Start("");
  form.Laden("");
  EXPECT_TRUE(meldungen_.empty()) << meldungen_[0];
  EXPECT_EQ(piepser_, 0);
  form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,100");
  ASSERT_TRUE(h.geladen());
  form.Laden("");
  EXPECT_TRUE(meldungen_.empty());
  EXPECT_TRUE(h.geladen());
  EXPECT_EQ(form.BallastWert(), 100);
  kx::forms::setFileDialogHandler({});
}

// The speed-to-fly table's heading words keep clear of each other in both languages.
// In both languages, on the main window, the polar window and both tables: every caption fits and
// no control lies over another, also with the controls shown that the tool shows at times.
TEST_F(CurvanaGuiTest, NoControlCoversAnotherAndCaptionsFit) {
  // The drag coefficient's edit box takes its label's place while a value is typed.
  const auto pruefe = [](QWidget* w, int sprache, const QStringList& nie = {"CwEingabe"}) {
    kx::forms::showHiddenControls(w, nie);
    QApplication::processEvents();
    EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(w)).toStdString(), "")
        << sprache << " " << w->metaObject()->className();
    EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(w)).toStdString(), "")
        << sprache << " " << w->metaObject()->className();
  };
  for (int sprache : {1, 2}) {
    SetzeSprache(sprache);
    Haupt h;
    frmCurvana form(h);
    form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,0");
    ASSERT_TRUE(h.geladen());
    form.show();
    form.findChild<QPushButton*>("KnopfPolare")->click();
    ASSERT_NE(form.Polare(), nullptr);
    pruefe(form.Polare(), sprache);
    form.Polare()->Zurueck();
    pruefe(&form, sprache);
    form.findChild<QWidget*>("CwLabel")->hide();
    form.findChild<QWidget*>("CwEingabe")->show();
    pruefe(&form, sprache, {"CwLabel"});
    for (bool klappen : {false, true}) {
      frmTabellen tabelle(form, klappen);
      ASSERT_TRUE(tabelle.Init());
      tabelle.show();
      pruefe(&tabelle, sprache);
      tabelle.close();
    }
  }
  SetzeSprache(2);
}

TEST_F(CurvanaGuiTest, TableHeadingsDoNotOverlap) {
  for (int sprache : {1, 2}) {
    SetzeSprache(sprache);
    Haupt h;
    frmCurvana form(h);
    form.Start("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,0");
    ASSERT_TRUE(h.geladen());
    frmTabellen tabelle(form, false);
    ASSERT_TRUE(tabelle.Init());
    tabelle.show();
    const std::vector<QRectF>& r = tabelle.KopfRechtecke();
    ASSERT_GE(r.size(), 6u) << sprache;
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_GE(r[i].left(), 0) << sprache;
      EXPECT_LE(r[i].right(), tabelle.Blatt()->width()) << sprache;
      for (size_t j = i + 1; j < r.size(); ++j) {
        EXPECT_FALSE(r[i].adjusted(-2, 0, 2, 0).intersects(r[j])) << sprache << ": " << i << " and " << j;
      }
    }
    tabelle.close();
  }
  SetzeSprache(2);
}

// The speed-to-fly table of the demo glider as the launcher opens the tool (0 kg of ballast and
// 100 kg), climb rates 0 to 5 m/s.
TEST_F(CurvanaGuiTest, SpeedToFlyRowsAreTheTangentPointsOfThePolar) {
  for (const char* ballast : {"0", "100"}) {
    SCOPED_TRACE(ballast);
    Haupt h;
    frmCurvana form(h);
    form.Start(std::string("..\\DATEN\\AC-Daten\\Kestrel15\\Kestrel15ACData.txt,") + ballast);
    ASSERT_TRUE(h.geladen());
    frmTabellen tabelle(form, false);
    ASSERT_TRUE(tabelle.Init());
    tabelle.show();
    ASSERT_EQ(tabelle.Zeilen().size(), 11u);
    // Each row's speed is where the tangent from its climb rate touches the best-flap polar (the
    // speed with the highest cruise speed v c / (c + w)); so the speed never falls as the climb rate
    // rises, and two rows share a speed only at a corner of the interpolated polar, a table row's CL.
    const auto& zeilen = tabelle.Zeilen();
    for (size_t i = 0; i < zeilen.size(); ++i) {
      const SollfahrtZeile& z = zeilen[i];
      ASSERT_TRUE(z.erreicht) << z.steigen;
      double bestV = 0, best = -1e9;
      for (double x = h.Mindestfahrt(); x <= 300; x += 0.02) {
        int k = 0;
        const double cl = h.CaAusFahrt(x), cd = h.BesteKlappe(cl, k);
        const double w = x / 3.6 * cd / cl;
        const double reise = z.steigen == 0 ? -w / x : x * z.steigen / (z.steigen + w);
        if (cd < 1 && reise > best) {
          best = reise;
          bestV = x;
        }
      }
      EXPECT_NEAR(z.v, bestV, 0.5) << z.steigen;
      if (i == 0) continue;
      EXPECT_GT(z.v, zeilen[i - 1].v - 0.01) << z.steigen;
      if (z.v - zeilen[i - 1].v < 0.5) {
        const double zehntel = h.CaAusFahrt(z.v) * 10;
        EXPECT_NEAR(zehntel, std::round(zehntel), 0.01) << z.steigen << " " << z.v;
      }
    }
    tabelle.close();
  }
}
