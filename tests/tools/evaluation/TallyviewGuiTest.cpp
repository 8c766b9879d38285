#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <functional>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QPainter>
#include <QFontMetrics>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoEvaluation.h"
#include "DemoFlight.h"
#include "DemoInstallation.h"
#include "DemoSettings.h"
#include "Dialogs.h"
#include "Ergebnisdatei.h"
#include "Flugwegdatei.h"
#include "Layout.h"
#include "Messages.h"
#include "Paths.h"
#include "frmAuswertung.h"
#include "frmDatei.h"
#include "modArchiv.h"
#include "modStatistik.h"
#include "modVergleich.h"

namespace fs = std::filesystem;
using namespace kx::tallyview;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "test_tallyview_gui";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// The tool on the demo installation's last flight and archive; questions and dialogs answered here.
class TallyviewGui : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    root_ = fs::temp_directory_path() / ("kx_tallyview_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "EXE");
    fs::create_directories(root_ / "Daten" / "Allgemeines");
    std::string error;
    ASSERT_TRUE(kx::demo::writeDemoSettings(root_, error) && kx::demo::writeDemoFlight(root_, error) &&
                kx::demo::writeDemoEvaluation(root_, error))
        << error;
    kx::files::setInstallationRoot(root_);
    kx::files::clearPathCache();
    kx::forms::setMessageHandler([this](const QString& t) { messages_.push_back(t.toStdString()); });
    kx::forms::setBeepHandler([this]() { ++beeps_; });
    kx::forms::setQuestionHandler([this](const QString& t) {
      questions_.push_back(t.toStdString());
      const auto it = answers_.find(t.toStdString());
      return it != answers_.end() && it->second;
    });
    setDateiDialogHandler([this](const fs::path&, bool speichern) {
      return DateiAuswahl{speichern ? saveAs_ : loadName_, false};
    });
    setVergleichsDialogHandler([this](std::array<std::string, 4>& namen) {
      namen[2] = vergleich_[0];
      namen[3] = vergleich_[1];
      return true;
    });
    ResetVergleich();
  }
  void TearDown() override {
    if (w_) {
      answers_["Soll der Flug im Archiv gespeichert werden?"] = false;
      w_->close();
      w_.reset();
    }
    kx::forms::setMessageHandler({});
    kx::forms::setBeepHandler({});
    kx::forms::setQuestionHandler({});
    setDateiDialogHandler({});
    setVergleichsDialogHandler({});
    kx::files::setInstallationRoot({});
    fs::remove_all(root_);
  }

  frmAuswertung& start() {
    w_ = std::make_unique<frmAuswertung>();
    w_->beiEnde = [this]() { ended_ = true; };
    EXPECT_TRUE(w_->laden());
    w_->show();
    return *w_;
  }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w_.get(), static_cast<Qt::Key>(k), m);
  }
  static bool is(QRgb p, int r, int g, int b) { return qRed(p) == r && qGreen(p) == g && qBlue(p) == b; }

  fs::path root_;
  std::unique_ptr<frmAuswertung> w_;
  std::vector<std::string> messages_, questions_;
  std::map<std::string, bool> answers_;
  std::string loadName_, saveAs_;
  std::array<std::string, 2> vergleich_;
  bool ended_ = false;
  int beeps_ = 0;
};

TEST_F(TallyviewGui, LastFlightOnMapBarogramAndPages) {
  frmAuswertung& w = start();
  ASSERT_FALSE(questions_.empty());
  EXPECT_EQ(questions_.front(), "Aus Archiv laden?");
  ASSERT_GT(N(), 100);
  EXPECT_EQ(w.windowTitle(), "Auswertung");
  EXPECT_EQ(w.seite(), frmAuswertung::kAllgemein);
  EXPECT_TRUE(w.seitentext().startsWith("DREIECK:"));
  EXPECT_TRUE(w.seitentext().contains("Gesamt ("));

  // The track is red on the map picture at the frame positions of its samples.
  const QImage karte = w.kartenbild();
  int rot = 0, geprueft = 0;
  for (int r = N() / 4; r <= N() * 3 / 4; r += 37) {
    const QPointF p = frmAuswertung::kartenpunkt(Flugwegdaten[r].Breite, Flugwegdaten[r].Laenge);
    ++geprueft;
    if (is(karte.pixel(p.toPoint()), 255, 0, 0) || is(karte.pixel(p.toPoint()), 255, 255, 0)) ++rot;
  }
  EXPECT_GE(rot, geprueft * 9 / 10);

  key(Qt::Key_Down);
  EXPECT_EQ(w.seite(), frmAuswertung::kPunkt);
  EXPECT_TRUE(w.seitentext().startsWith("Flugdaten:"));
  key(Qt::Key_Down);
  EXPECT_EQ(w.seite(), frmAuswertung::kAbschnitt);
  EXPECT_EQ(w.hinweis(), "Anfangspunkt einstellen und mit 'RETURN' übernehmen!");
  EXPECT_TRUE(w.seitentext().contains("Anfang     Ende"));

  // A stretch marked backwards is stored in time order.
  w.setzeCursor(200);
  key(Qt::Key_Return);
  EXPECT_EQ(w.hinweis(), "Endpunkt einstellen und mit 'RETURN' übernehmen!");
  w.setzeCursor(120);
  key(Qt::Key_Return);
  EXPECT_EQ(AbschnittAnfang, 120);
  EXPECT_EQ(AbschnittEnde, 200);
  EXPECT_TRUE(w.seitentext().contains("Abschnitt-Daten"));
  EXPECT_EQ(w.hinweis(), "Abschnitt mit Doppelklick oder 'Entf'-Taste löschen!");
  key(Qt::Key_Delete);
  EXPECT_EQ(AbschnittAnfang, 0);
  EXPECT_FALSE(w.seitentext().contains("Abschnitt-Daten"));

  // Cursor keys: Ctrl 30 records, kept within 1..N; Shift does not move.
  w.setzeCursor(N() - 10);
  key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(w.cursor(), N());
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(w.cursor(), N());
  key(Qt::Key_Left);
  EXPECT_EQ(w.cursor(), N() - 1);

  // Zoom: the window shrinks to a fifth and follows the cursor.
  for (int i = 0; i < 6; ++i) key(Qt::Key_Minus);
  EXPECT_EQ(w.zoom(), 5);
  const double L = (Flugwegdaten[N()].Zeit - Flugwegdaten[1].Zeit) / 5;
  EXPECT_NEAR(w.fenster().Ende - w.fenster().Anfang, L, 1e-6);
  EXPECT_LE(w.fenster().Anfang, Flugwegdaten[w.cursor()].Zeit);
  EXPECT_GT(w.fenster().Ende, Flugwegdaten[w.cursor()].Zeit);

  // The circling plot.
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(w.seite(), frmAuswertung::kAllgemein);
  key(Qt::Key_PageDown);
  EXPECT_TRUE(w.flugwegAnsicht());
  w.setzeCursor(50);
  EXPECT_EQ(w.kreisplot().letzter(), 50);
  EXPECT_EQ(w.kreisplot().Eintraege().size(), 20u);
  EXPECT_TRUE(w.seitentext().startsWith("Flugdaten:"));
  key(Qt::Key_Right);
  EXPECT_EQ(w.kreisplot().erster(), 32);
  key(Qt::Key_PageUp);
  EXPECT_FALSE(w.flugwegAnsicht());
  EXPECT_TRUE(messages_.empty());
}

// A weak thermal followed by a glide that gains nearly as much height: every cross-country speed
// the tool shows on the demo installation lies within the demo glider's never-exceed speed from its
// aircraft data, or is "-" (the glide after the thermal, seen on the "Punkt" page).
TEST_F(TallyviewGui, CrossCountrySpeedsStayWithinTheGlidersNeverExceedSpeed) {
  std::string error;
  fs::create_directories(root_ / "Daten" / "AC-Daten" / kx::demo::kGliderType);
  ASSERT_TRUE(kx::demo::writeDemoAircraft(root_, error)) << error;
  kx::demo::DemoFlight flug = kx::demo::synthesiseDemoFlight();
  std::vector<FlugwegpunktTyp>& p = flug.track.Punkte;
  size_t k = 0;
  while (k < flug.thermals.size() && p[flug.thermals[k].first].Uhrzeit <= flug.result.Zeiten[0] + 60) ++k;
  ASSERT_LT(k + 1, flug.thermals.size());
  // The thermal climbs 0.5 m/s, the glide to the next one 0.45 m/s.
  const size_t a = flug.thermals[k].first, b = flug.thermals[k].end, c = flug.thermals[k + 1].first;
  std::vector<float> steigen(p.size(), 0);
  for (size_t i = 1; i < p.size(); ++i) steigen[i] = p[i].Flughoehe - p[i - 1].Flughoehe;
  for (size_t i = a + 1; i < c; ++i) steigen[i] = (i < b ? 0.5f : 0.45f) * (p[i].Uhrzeit - p[i - 1].Uhrzeit);
  for (size_t i = a + 1; i < p.size(); ++i) p[i].Flughoehe = p[i - 1].Flughoehe + steigen[i];
  ASSERT_TRUE(kx::flightfiles::writeTrackFile(aktuelleDateien().Flugweg, p, flug.track.Zusammenfassung, &error))
      << error;

  frmAuswertung& w = start();
  // Every figure behind "mSt/VM" on a page: a speed of 0 .. 250 km/h or "-".
  const auto pruefe = [](const QString& text, const QString& marke) {
    int gesehen = 0, striche = 0;
    for (const QString& z : text.split(QChar(u'\n'))) {
      if (!z.startsWith(marke)) continue;
      ++gesehen;
      const QString vm = z.mid(29).trimmed();
      if (vm == "-") {
        ++striche;
        continue;
      }
      EXPECT_TRUE(vm.endsWith(" km/h")) << z.toStdString();
      bool zahl = false;
      const double v = vm.chopped(5).toDouble(&zahl);
      EXPECT_TRUE(zahl && v >= 0 && v <= 250) << z.toStdString();
    }
    EXPECT_GT(gesehen, 0) << text.toStdString();
    return striche;
  };
  EXPECT_NEAR(neverExceedSpeed, 69.4 * 3.6, 0.01);
  pruefe(w.seitentext(), "mSt/VM:");
  key(Qt::Key_Down);
  ASSERT_EQ(w.seite(), frmAuswertung::kPunkt);
  w.setzeCursor(PunktZurZeit(p[(b + c) / 2].Uhrzeit));
  EXPECT_EQ(pruefe(w.seitentext(), "mSt/VM("), 1);
  EXPECT_TRUE(messages_.empty());
}

// The barogram's hour labels (grey) and task labels (black) lie in two rows at the top, and no
// vertical line crosses either row, so no label overprints another.
TEST_F(TallyviewGui, HourAndTaskLabelsLieInTwoRows) {
  frmAuswertung& w = start();
  const QImage baro = w.barogrammbild();
  const int h = QFontMetrics(QApplication::font()).height();
  int schwarzOben = 0, schwarzUnten = 0, grauOben = 0, grauUnten = 0;
  for (int y = 0; y < 2 * h; ++y) {
    for (int x = 0; x < baro.width(); ++x) {
      const QRgb p = baro.pixel(x, y);
      const bool schwarz = qGray(p) < 60, grau = is(p, 150, 150, 150);
      (y < h ? schwarzOben : schwarzUnten) += schwarz;
      (y < h ? grauOben : grauUnten) += grau;
    }
  }
  EXPECT_GT(grauOben, 10);  // the hours
  EXPECT_EQ(schwarzOben, 0);
  EXPECT_GT(schwarzUnten, 10);  // "Abflug", "WP1", "WP2", "Ankunft"
  EXPECT_EQ(grauUnten, 0);
}

// Every caption fits, no control lies over another on any page, the page list shows all four pages,
// and no page's text is cut at the right.
TEST_F(TallyviewGui, CaptionsPageListAndPageTextsFit) {
  frmAuswertung& w = start();
  vergleich_ = {kx::demo::kArchivedFlights[0], kx::demo::kArchivedFlights[1]};
  auto* text = w.findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  for (int s : {frmAuswertung::kAllgemein, frmAuswertung::kPunkt, frmAuswertung::kAbschnitt, frmAuswertung::kVergleich}) {
    w.waehleSeite(s);
    QApplication::processEvents();
    EXPECT_EQ(kx::forms::describe(kx::forms::captionsThatDoNotFit(&w)).toStdString(), "") << s;
    EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&w)).toStdString(), "") << s;
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << s << "\n" << text->toPlainText().toStdString();
  }
  auto* seiten = w.findChild<QListWidget*>();
  ASSERT_NE(seiten, nullptr);
  int hoehe = 2 * seiten->frameWidth();
  for (int i = 0; i < seiten->count(); ++i) hoehe += seiten->sizeHintForRow(i);
  EXPECT_EQ(seiten->count(), 4);
  EXPECT_LE(hoehe, seiten->height());
}

// The Down key walks the page list to "Vergleich", which is seen highlighted: nothing lies over
// the list.
TEST_F(TallyviewGui, DownKeyHighlightsTheComparisonPageInView) {
  frmAuswertung& w = start();
  auto* seiten = w.findChild<QListWidget*>();
  ASSERT_NE(seiten, nullptr);
  for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
  ASSERT_EQ(w.seite(), frmAuswertung::kVergleich);
  QApplication::processEvents();
  const QRect zeile = seiten->visualItemRect(seiten->item(frmAuswertung::kVergleich));
  ASSERT_TRUE(seiten->viewport()->rect().contains(zeile));
  // A point of the row right of its text, in window coordinates.
  const QPoint p = seiten->viewport()->mapTo(&w, QPoint(zeile.right() - 4, zeile.center().y()));
  const QRgb farbe = w.grab().toImage().pixel(p);
  const QPalette& pal = seiten->palette();
  EXPECT_TRUE(farbe == pal.color(QPalette::Active, QPalette::Highlight).rgb() ||
              farbe == pal.color(QPalette::Inactive, QPalette::Highlight).rgb())
      << std::hex << farbe;
}

// On the comparison page the time axis counts hours of elapsed time: a flight that crossed the
// start line at 13:00:00 has "01:00", not "14:00", over 3600 s.
TEST_F(TallyviewGui, ComparisonBarogramLabelsElapsedHours) {
  const Flugdateien d = aktuelleDateien();
  kx::flightfiles::Ergebnisdatei ergebnis;
  kx::flightfiles::Flugwegdatei track;
  ASSERT_TRUE(kx::flightfiles::readResultFile(d.Ergebnis, ergebnis).ok());
  ASSERT_TRUE(kx::flightfiles::readTrackFile(d.Flugweg, track).ok());
  const double versatz = 13 * 3600 - ergebnis.Zeiten[0];
  for (double& z : ergebnis.Zeiten)
    if (z != 0) z += versatz;
  for (FlugwegpunktTyp& p : track.Punkte) p.Uhrzeit += static_cast<float>(versatz);
  ASSERT_TRUE(kx::flightfiles::writeResultFile(d.Ergebnis, ergebnis) &&
              kx::flightfiles::writeTrackFile(d.Flugweg, track.Punkte, track.Zusammenfassung));
  frmAuswertung& w = start();
  ASSERT_EQ(Punktzeiten[1], 13 * 3600);
  ASSERT_GT(Punktzeiten[4] - Punktzeiten[1], 3600);
  w.waehleSeite(frmAuswertung::kVergleich);
  const QImage baro = w.barogrammbild();
  const double x = w.barogrammX(3600);
  // The fewest pixels of the label's box that differ from the barogram when `t` is drawn centred
  // at the top over 3600 s (give or take two pixels: the centring may round).
  const auto abweichend = [&](const QString& t) {
    int wenigste = 1 << 30;
    for (int viertel = -8; viertel <= 8; ++viertel) {
      QImage bild = baro;
      QPainter p(&bild);
      const QFontMetricsF fm = p.fontMetrics();
      const QRectF kasten(x - fm.horizontalAdvance(t) / 2 + viertel / 4.0, 0, fm.horizontalAdvance(t), fm.height());
      p.fillRect(kasten.adjusted(-3, 0, 3, 0), baro.pixel(0, 0));
      p.setPen(QColor(150, 150, 150));
      p.drawText(QPointF(kasten.left(), fm.ascent()), t);
      p.end();
      int n = 0;
      for (int y = 0; y < kasten.bottom(); ++y)
        for (int i = static_cast<int>(kasten.left()) - 4; i <= kasten.right() + 4; ++i) n += bild.pixel(i, y) != baro.pixel(i, y);
      wenigste = std::min(wenigste, n);
    }
    return wenigste;
  };
  EXPECT_EQ(abweichend("01:00"), 0);
  EXPECT_GT(abweichend("14:00"), 20);
}

TEST_F(TallyviewGui, ComparisonWithBothArchivedFlights) {
  frmAuswertung& w = start();
  vergleich_ = {kx::demo::kArchivedFlights[0], kx::demo::kArchivedFlights[1]};
  answers_["Neue Vergleichsflüge laden?"] = true;
  w.waehleSeite(frmAuswertung::kVergleich);
  // "Laden" in the comparison box.
  QPushButton* laden = nullptr;
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == "Laden") laden = b;
  ASSERT_NE(laden, nullptr);
  laden->click();
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  ASSERT_FALSE(Vergleichsflugwege[2].empty());
  ASSERT_FALSE(Vergleichsflugwege[3].empty());
  // A cursor where the three squares lie apart.
  const auto platz = [](int f, double e) {
    const VergleichsDatensatz& d = Vergleichsflugwege[f][VergleichsPunkt(f, e)];
    return frmAuswertung::kartenpunkt(d.Breite, d.Laenge);
  };
  int cursor = 0;
  for (int r = N() / 4; r < N() && cursor == 0; r += 5) {
    const double e = Flugwegdaten[r].Zeit - Flugwegdaten[1].Zeit;
    const QPointF a = frmAuswertung::kartenpunkt(Flugwegdaten[r].Breite, Flugwegdaten[r].Laenge);
    const QPointF b = platz(2, e), c = platz(3, e);
    const auto weit = [](QPointF x, QPointF y) { return QLineF(x, y).length() > 14; };
    if (weit(a, b) && weit(a, c) && weit(b, c)) cursor = r;
  }
  ASSERT_GT(cursor, 0);
  w.setzeCursor(cursor);
  const QString t = w.seitentext();
  EXPECT_TRUE(t.startsWith("Vergleichsdaten:"));
  EXPECT_TRUE(t.contains("Aktuell (Rot)"));
  EXPECT_TRUE(t.contains(QString(kx::demo::kArchivedFlights[0]) + " (Blau)"));
  EXPECT_TRUE(t.contains(QString(kx::demo::kArchivedFlights[1]) + " (Gelb)"));

  // Blue and yellow squares where the comparison flights are at the cursor's elapsed time.
  QWidget* karte = w.findChild<QScrollArea*>()->widget();
  const QImage bild = karte->grab().toImage();
  const double e = Flugwegdaten[w.cursor()].Zeit - Flugwegdaten[1].Zeit;
  const int farben[4][3] = {{}, {}, {0, 0, 255}, {255, 255, 0}};
  for (int f = 2; f <= 3; ++f) {
    const VergleichsDatensatz& d = Vergleichsflugwege[f][VergleichsPunkt(f, e)];
    const QPoint m = frmAuswertung::kartenpunkt(d.Breite, d.Laenge).toPoint();
    int voll = 0;
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (is(bild.pixel(m + QPoint(dx, dy)), farben[f][0], farben[f][1], farben[f][2])) ++voll;
    EXPECT_EQ(voll, 25) << f;
  }
}

TEST_F(TallyviewGui, F2LoadsAgainAndAnArchivedFlightClosesWithoutAsking) {
  frmAuswertung& w = start();
  w.setzeCursor(100);
  w.waehleSeite(frmAuswertung::kPunkt);
  answers_["Aus Archiv laden?"] = true;
  loadName_ = kx::demo::kArchivedFlights[0];
  key(Qt::Key_F2);
  EXPECT_EQ(w.cursor(), 1);
  EXPECT_EQ(w.seite(), frmAuswertung::kAllgemein);
  EXPECT_TRUE(w.archivmodus());
  EXPECT_FALSE(ended_);
  questions_.clear();
  w.close();
  EXPECT_TRUE(questions_.empty());
  w_.reset();
}

TEST_F(TallyviewGui, ClosingSavesTheFlightAsThreeCopies) {
  frmAuswertung& w = start();
  answers_["Soll der Flug im Archiv gespeichert werden?"] = true;
  saveAs_ = "Test";
  w.close();
  w_.reset();
  const fs::path archiv = root_ / "Archiv";
  const std::pair<const char*, fs::path> kopien[3] = {{"Test.ifo", root_ / "Daten" / "KSXInfo.txt"},
                                                     {"Test.rst", root_ / "Daten" / "Allgemeines" / "results.txt"},
                                                     {"Test.trs", root_ / "Daten" / "Allgemeines" / "flightpath.trs"}};
  for (const auto& [name, quelle] : kopien) {
    std::string a, b;
    ASSERT_TRUE(kx::files::readFile(archiv / name, a)) << name;
    ASSERT_TRUE(kx::files::readFile(quelle, b));
    EXPECT_EQ(a, b) << name;
  }
}

// "No" to overwriting goes back to the name choice: a new name saves there, the old flight stays;
// a cancelled choice then saves nothing.
TEST_F(TallyviewGui, SavingUnderAnExistingNameAsksAndNoChoosesAgain) {
  const std::string vorhanden = kx::demo::kArchivedFlights[0];
  const std::string frage = vorhanden + "existiert schon. Überschreiben?";
  for (const char* zweiterName : {"Neu", ""}) {
    for (const char* e : {".ifo", ".rst", ".trs"}) fs::remove(root_ / "Archiv" / (std::string("Neu") + e));
    frmAuswertung& w = start();
    answers_["Soll der Flug im Archiv gespeichert werden?"] = true;
    answers_[frage] = false;
    std::vector<std::string> namen = {vorhanden, zweiterName};
    setDateiDialogHandler([&](const fs::path&, bool) {
      const std::string n = namen.empty() ? "" : namen.front();
      if (!namen.empty()) namen.erase(namen.begin());
      return DateiAuswahl{n, false};
    });
    std::string vorher, nachher;
    kx::files::readFile(root_ / "Archiv" / (vorhanden + ".trs"), vorher);
    w.close();
    w_.reset();
    EXPECT_NE(std::find(questions_.begin(), questions_.end(), frage), questions_.end());
    EXPECT_TRUE(namen.empty()) << zweiterName;
    kx::files::readFile(root_ / "Archiv" / (vorhanden + ".trs"), nachher);
    EXPECT_EQ(vorher, nachher);
    EXPECT_EQ(fs::exists(root_ / "Archiv" / "Neu.trs"), std::string(zweiterName) == "Neu");
  }
}

TEST_F(TallyviewGui, YesThenCancelInTheSaveDialogSavesNothing) {
  frmAuswertung& w = start();
  answers_["Soll der Flug im Archiv gespeichert werden?"] = true;
  saveAs_ = "";
  w.close();
  w_.reset();
  EXPECT_FALSE(fs::exists(root_ / "Archiv" / ".ifo"));
  size_t dateien = 0;
  for (const auto& e : fs::directory_iterator(root_ / "Archiv")) dateien += e.is_regular_file();
  EXPECT_EQ(dateien, 6u);  // the demo's two flights
}

TEST_F(TallyviewGui, ArchiveDialogRefusesUnsafeNamesAndEndsWhenTheLastFlightIsDeleted) {
  setDateiDialogHandler({});
  const fs::path archiv = root_ / "Archiv";
  fs::remove_all(archiv);
  fs::create_directories(archiv);
  for (const char* e : {".ifo", ".rst", ".trs"}) std::ofstream(archiv / (std::string("a") + e)) << "x";
  answers_["'a' löschen?"] = true;
  int schritt = 0;
  std::function<void()> bediene = [&]() {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) {
      QTimer::singleShot(10, bediene);
      return;
    }
    auto* name = d->findChild<QLineEdit*>();
    QPushButton* loeschen = nullptr;
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == "Loeschen") loeschen = b;
    EXPECT_EQ(d->windowTitle(), "Flug auswählen");
    EXPECT_EQ(name->text(), "a");
    name->setText("*");
    loeschen->click();
    EXPECT_EQ(schritt, 0);
    EXPECT_TRUE(fs::exists(archiv / "a.ifo"));
    name->setText("a");
    loeschen->click();  // the archive is now empty: the dialog closes and the program ends
    ++schritt;
  };
  QTimer::singleShot(0, bediene);
  const DateiAuswahl a = frmDatei(nullptr, archiv, false);
  EXPECT_EQ(schritt, 1);
  EXPECT_TRUE(a.Ende);
  EXPECT_TRUE(fs::is_empty(archiv));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].rfind("Ungültiger Name", 0), 0u);
  EXPECT_EQ(messages_[1], kKeineDateien);
  EXPECT_EQ(beeps_, 2);  // before the question to delete and before the last message
}

// A run's end cut off between the renames of its track and its result (the track new, the result
// still in its temporary): the start finishes the group and reads the new flight whole.
TEST_F(TallyviewGui, AFlightCutOffBetweenItsRenamesIsReadWhole) {
  const Flugdateien d = aktuelleDateien();
  std::string track, ergebnis;
  ASSERT_TRUE(kx::files::readFile(d.Flugweg, track) && kx::files::readFile(d.Ergebnis, ergebnis));
  const size_t name = ergebnis.find("Demo Pilot");
  ASSERT_NE(name, std::string::npos);
  const std::string neuesErgebnis = std::string(ergebnis).replace(name, 10, "Neuer Pilot");
  const std::string neuerTrack = track + " ";
  kx::files::setWriteStepHook(
      [&](std::string_view schritt, const fs::path& datei) { return schritt != "rename" || datei != d.Ergebnis; });
  EXPECT_FALSE(kx::files::writeFileGroup(root_ / "Daten" / "flightfiles.pending",
                                         {{d.Flugweg, neuerTrack}, {d.Ergebnis, neuesErgebnis}}));
  kx::files::setWriteStepHook({});
  std::string vorher;
  ASSERT_TRUE(kx::files::readFile(d.Flugweg, vorher) && vorher == neuerTrack);
  ASSERT_TRUE(kx::files::readFile(d.Ergebnis, vorher) && vorher == ergebnis);

  start();
  EXPECT_EQ(Kopfdaten.Pilot, "Neuer Pilot");
  std::string nachher;
  EXPECT_TRUE(kx::files::readFile(d.Ergebnis, nachher) && nachher == neuesErgebnis);
  EXPECT_TRUE(kx::files::readFile(d.Flugweg, nachher) && nachher == neuerTrack);
  EXPECT_FALSE(fs::exists(root_ / "Daten" / "flightfiles.pending"));
  EXPECT_GT(N(), 100);
  EXPECT_TRUE(messages_.empty());
}

// A flight file that is missing or faulty ends the program with one German message: the file's
// path once, the system's own reason or the faulty line, and for a missing flight the advice.
TEST_F(TallyviewGui, MissingOrFaultyFlightFileIsNamedInGermanAndEndsTheProgram) {
  const Flugdateien d = aktuelleDateien();
  const std::string fehlt = std::strerror(ENOENT);
  struct Fall {
    fs::path datei;
    int zeile;  // replaced by `ersatz`; 0: the file is removed
    const char* ersatz;
    std::string meldung;
  } faelle[] = {
      {d.Ergebnis, 0, "", "Fehler beim Lesen von " + d.Ergebnis.string() + ":\n" + fehlt + kRat},
      {d.Flugweg, 0, "", "Fehler beim Lesen von " + d.Flugweg.string() + ":\n" + fehlt + kRat},
      {d.Einstellungen, 0, "", "Fehler beim Lesen von " + d.Einstellungen.string() + ":\n" + fehlt},
      {d.Ergebnis, 7, "abc",
       "Fehler beim Lesen von " + d.Ergebnis.string() + ":\nZeile 7: die Aufgabenart fehlt oder ist keine ganze Zahl"},
      // An arrival a second after the latest the reader takes.
      {d.Ergebnis, 19, "1000 :00 :00",
       "Fehler beim Lesen von " + d.Ergebnis.string() +
           ":\nZeile 19: eine Uhrzeit (s) ist 3600000; erlaubt sind 0 bis 3599999"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.datei.string() + " " + std::to_string(c.zeile));
    std::string vorher;
    ASSERT_TRUE(kx::files::readFile(c.datei, vorher));
    if (c.zeile > 0) {
      size_t a = 0;
      for (int i = 1; i < c.zeile; ++i) a = vorher.find('\n', a) + 1;
      ASSERT_TRUE(kx::files::writeFileAtomic(c.datei, vorher.substr(0, a) + c.ersatz + vorher.substr(vorher.find('\r', a))));
    } else {
      fs::remove(c.datei);
    }
    messages_.clear();
    beeps_ = 0;
    ended_ = false;
    w_ = std::make_unique<frmAuswertung>();
    w_->beiEnde = [this]() { ended_ = true; };
    if (w_->laden()) w_->show();  // the track is read when the window first shows
    EXPECT_TRUE(ended_);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], c.meldung);
    EXPECT_EQ(beeps_, 1);
    w_.reset();
    ASSERT_TRUE(kx::files::writeFileAtomic(c.datei, vorher));
  }
}

// An altitude or an arrival time far beyond any flight (from a manipulated archive or last
// flight) once made the barogram's grid loop for ever; the flight now loads and its grid is
// left out.
TEST_F(TallyviewGui, AbsurdAltitudeOrArrivalTimeStillLoads) {
  const Flugdateien d = aktuelleDateien();
  std::string demoTrack, demoErgebnis;
  ASSERT_TRUE(kx::files::readFile(d.Flugweg, demoTrack) && kx::files::readFile(d.Ergebnis, demoErgebnis));
  // Line `zeile` (from 1) of the file's text with its field `feld` (from 0; -1: the whole line)
  // replaced.
  const auto ersetze = [](std::string text, int zeile, int feld, const std::string& wert) {
    size_t a = 0;
    for (int i = 1; i < zeile; ++i) a = text.find('\n', a) + 1;
    const size_t e = text.find('\r', a);
    std::istringstream in(text.substr(a, e - a));
    std::vector<std::string> felder{std::istream_iterator<std::string>(in), {}};
    if (feld < 0) felder.assign(1, wert);
    felder[static_cast<size_t>(std::max(feld, 0))] = wert;
    std::string neu;
    for (const std::string& f : felder) neu += " " + f;
    return text.replace(a, e - a, neu);
  };
  // The latest arrival the result reader takes.
  const std::string ankunft = "999 :59 :59";
  const std::array<std::pair<std::string, std::string>, 3> faelle = {{
      // The largest altitudes the track reader takes (beyond them it refuses the line).
      {ersetze(demoTrack, 1500, 4, "1E5"), demoErgebnis},
      {ersetze(demoTrack, 1500, 4, "-1E5"), demoErgebnis},
      {demoTrack, ersetze(demoErgebnis, 19, -1, ankunft)},
  }};
  for (const auto& [track, ergebnis] : faelle) {
    SCOPED_TRACE(&track - &faelle[0].first);
    ASSERT_TRUE(kx::files::writeFileAtomic(d.Flugweg, track) && kx::files::writeFileAtomic(d.Ergebnis, ergebnis));
    start();
    EXPECT_FALSE(ended_) << (messages_.empty() ? "" : messages_.back());
    EXPECT_GT(N(), 100);
    EXPECT_TRUE(HoeheMax > 99999 || HoeheMin < -99999 || Punktzeiten[4] >= 3599999);
    answers_["Soll der Flug im Archiv gespeichert werden?"] = false;
    w_->close();
    w_.reset();
  }
}

}  // namespace
