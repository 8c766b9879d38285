// The polar tool's aircraft: loading, storing and the aerodynamics.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AtomicWrite.h"
#include "Dialogs.h"
#include "Haupt.h"
#include "Messages.h"
#include "Texte.h"

namespace fs = std::filesystem;

namespace {

// One `QApplication` serves the whole process and is never deleted. `argc` and `argv` are static
// so they outlive it.
QApplication& app() {
  static int argc = 1;
  static char name[] = "test_polar";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

std::string lies(const fs::path& p) {
  std::string s;
  kx::files::readFile(p, s);
  return s;
}

// Replaces the text of line `n` (counted from 0, split at CRLF) and keeps its line ending. With
// `n` = 0 it replaces everything before the first "\r\n".
std::string mitZeile(std::string s, int n, const std::string& neu) {
  size_t pos = 0;
  for (int i = 0; i < n; ++i) pos = s.find("\r\n", pos) + 2;
  return s.replace(pos, s.find("\r\n", pos) - pos, neu);
}

class HauptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    SetzeSprache(2);
    // The process id and test name give each test its own folder. Removing it first drops
    // leftovers from an earlier run.
    ordner_ = fs::temp_directory_path() /
              ("kx_polar_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    original_ = lies(fs::path(KX_TEST_SOURCE_DIR) / "DreiklappACDATA.TXT");
    kx::forms::setMessageHandler([this](const QString& t) { meldungen_.push_back(t.toStdString()); });
    // Every question is answered with `antwort_`, so a test chooses Yes or No by setting it.
    kx::forms::setQuestionHandler([this](const QString&) { return antwort_; });
    kx::forms::setBeepHandler([this]() { ++piepser_; });
  }
  void TearDown() override {
    kx::forms::setMessageHandler({});
    kx::forms::setQuestionHandler({});
    kx::forms::setFileDialogHandler({});
    kx::forms::setBeepHandler({});
    ::chmod(ordner_.c_str(), 0755);
    fs::remove_all(ordner_);
  }
  std::string datei(const std::string& name, const std::string& inhalt) {
    const fs::path p = ordner_ / name;
    // Binary mode writes the CRLF bytes unchanged.
    std::ofstream(p, std::ios::binary) << inhalt;
    return p.string();
  }
  // The fixture loaded, at 380 kg and sea level.
  Haupt geladen() {
    Haupt h;
    EXPECT_TRUE(h.LadeACDaten(datei("DreiklappACDATA.TXT", original_)));
    h.Flugmasse = h.Startgewicht;
    return h;
  }

  fs::path ordner_;
  std::string original_;
  std::vector<std::string> meldungen_;
  bool antwort_ = true;
  int piepser_ = 0;
};

}  // namespace

TEST_F(HauptTest, LoadsOnlyAcdataNamesAndSetsPathFolderAndFlaps) {
  Haupt h;
  // The name is refused on its ending alone, before the file is read.
  EXPECT_FALSE(h.LadeACDaten(datei("DreiklappACDATA.TXT.bak", original_)));
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_EQ(meldungen_[0], "Invalid file!\nThe last characters must be 'ACDATA.TXT'.");
  EXPECT_FALSE(h.geladen());

  // A lower-case name with an underscore is accepted, so the ending check ignores case.
  const std::string pfad = datei("dreiklapp_acdata.txt", original_);
  ASSERT_TRUE(h.LadeACDaten(pfad));
  EXPECT_EQ(h.DateiPfad, pfad);
  EXPECT_EQ(h.DateiOrdner, ordner_.string() + "/");
  EXPECT_EQ(h.AktiveKlappe, 1);
  EXPECT_EQ(h.KlappenAnzahl, 3);
  EXPECT_TRUE(h.Gleitklappe[1]);
  EXPECT_TRUE(h.Gleitklappe[2]);
  EXPECT_FALSE(h.Gleitklappe[3]);  // one negative CD: the engine runs

  // The file chooser: cancelled changes nothing; a choice loads.
  std::string gefragt;
  // The handler records the folder it is offered and cancels by returning an empty string. An
  // empty path opens the chooser in the loaded file's folder.
  kx::forms::setFileDialogHandler([&](const kx::forms::FileDialogRequest& r) {
    gefragt = r.directory.toStdString();
    return QString();
  });
  EXPECT_FALSE(h.LadeACDaten(""));
  EXPECT_EQ(fs::path(gefragt), ordner_);
  EXPECT_EQ(h.DateiPfad, pfad);
}

// A refused or failed load keeps the aircraft that was there: name, path and every table.
TEST_F(HauptTest, RefusedLoadsKeepThePreviousAircraft) {
  Haupt h = geladen();
  const Haupt vorher = h;
  struct Fall {
    std::string inhalt;
    const char* meldung;
  } faelle[] = {
      {mitZeile(original_, 4, "7 flaps"), "7 is greater than 6 the allowed flap position!"},
      {mitZeile(mitZeile(original_, 0, "Other"), 4, "0 flaps"), "0 is lower than 1 the allowed flap position!"},
      {mitZeile(original_, 0, "Other").substr(0, original_.find("0.5\t")), "The file cannot be read:"},
      {mitZeile(original_, 85, "0.0   reference area"), "The file cannot be read:"},
  };
  // Each case writes a broken file under another name. Only the start of the message is compared,
  // because the read errors go on to give details.
  for (const Fall& f : faelle) {
    meldungen_.clear();
    EXPECT_FALSE(h.LadeACDaten(datei("OtherACDATA.TXT", f.inhalt)));
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(meldungen_[0].substr(0, std::string(f.meldung).size()), f.meldung);
    EXPECT_EQ(h.Flugzeugname, vorher.Flugzeugname);
    EXPECT_EQ(h.DateiPfad, vorher.DateiPfad);
    EXPECT_EQ(h.KlappenAnzahl, 3);
    EXPECT_EQ(std::memcmp(h.CaCwTabelle, vorher.CaCwTabelle, sizeof h.CaCwTabelle), 0);
  }
  meldungen_.clear();
  // A missing file reports the system's error text.
  EXPECT_FALSE(h.LadeACDaten((ordner_ / "MissingACDATA.TXT").string()));
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("No such file"), std::string::npos) << meldungen_[0];
}

TEST_F(HauptTest, StoresOnlyAfterYesAndKeepsTheFileOnFailure) {
  Haupt leer;
  // A `Haupt` with nothing loaded has no path to store to.
  EXPECT_FALSE(leer.SpeichereACDaten());
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_EQ(meldungen_[0], "No existing file!");
  EXPECT_EQ(piepser_, 1);

  Haupt h = geladen();
  h.CaCwTabelle[12][1] = 0.0111;
  antwort_ = false;
  EXPECT_FALSE(h.SpeichereACDaten());
  EXPECT_EQ(lies(h.DateiPfad), original_);
  antwort_ = true;
  ASSERT_TRUE(h.SpeichereACDaten());
  const std::string neu = lies(h.DateiPfad);
  // Row r holds CL (r − 10) / 10, so row 12 is the line starting "0.2".
  EXPECT_NE(neu.find("\r\n0.2\t0.0111\t"), std::string::npos);
  // The atomic write leaves no temporary file behind.
  for (const auto& e : fs::directory_iterator(ordner_)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }

  // A file cut short since loading: nothing is written, the message says why.
  meldungen_.clear();
  // The file is cut before its first line that starts with "  0\t", so it has fewer lines than
  // when it was loaded.
  const std::string kurz = original_.substr(0, original_.find("  0\t"));
  datei("DreiklappACDATA.TXT", kurz);
  EXPECT_FALSE(h.SpeichereACDaten());
  EXPECT_EQ(lies(h.DateiPfad), kurz);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("lines"), std::string::npos) << meldungen_[0];
  EXPECT_EQ(piepser_, 2);  // a refused store beeps, loading and asking do not

}

TEST_F(HauptTest, StoringOntoAFullDiskKeepsTheFile) {
  Haupt h = geladen();
  h.CaCwTabelle[12][1] = 0.0111;
  // The hook fails the "write" step. It is reset before the checks so later tests write normally.
  kx::files::setWriteStepHook([](std::string_view schritt, const std::filesystem::path&) { return schritt != "write"; });
  EXPECT_FALSE(h.SpeichereACDaten());
  kx::files::setWriteStepHook({});
  EXPECT_EQ(lies(h.DateiPfad), original_);
  ASSERT_EQ(meldungen_.size(), 1u);
  EXPECT_NE(meldungen_[0].find("No space left on device"), std::string::npos) << meldungen_[0];
}

TEST_F(HauptTest, DragCoefficientInterpolatesTheProfileDrag) {
  Haupt h = geladen();
  // Exactly on a row: the interval below it, which ends at that row's CD.
  EXPECT_FLOAT_EQ(h.CwAusCa(0.5, 1), static_cast<float>(h.CaCwTabelle[15][1]));
  // At CL 2.0, the top row, and beyond the table at 2.5, the result is 1.0, the same value
  // `BesteKlappe` gives when no flap has a value.
  EXPECT_FLOAT_EQ(h.CwAusCa(2.0, 1), 1.0f);
  EXPECT_FLOAT_EQ(h.CwAusCa(2.5, 2), 1.0f);
  // Between rows the profile part is linear and the induced part K / (pi A) CL^2 is added.
  const double i = 0.01 / 3.14159 / 21;
  const double p4 = h.CaCwTabelle[14][1] - i * 0.16, p5 = h.CaCwTabelle[15][1] - i * 0.25;
  EXPECT_NEAR(h.CwAusCa(0.45, 1), (p4 + p5) / 2 + i * 0.45 * 0.45, 1e-6);
  EXPECT_NEAR(h.CwAusCa(2 - 1e-9, 1), h.CaCwTabelle[30][1], 1e-6);
  // CL 0 is capped at 500 km/h.
  EXPECT_FLOAT_EQ(h.FahrtAusCa(0), 500.0f);
  EXPECT_NEAR(h.FahrtAusCa(h.CaAusFahrt(100)), 100, 1e-3);
}

TEST_F(HauptTest, BestFlapSkipsEnginesAndKeepsTheLowerFlapOnATie) {
  Haupt h = geladen();
  int k = -1;
  // Flaps 1 and 2 are equal around CL 0.45, so the tie must go to flap 1.
  h.CaCwTabelle[14][1] = h.CaCwTabelle[14][2] = 0.02;
  h.CaCwTabelle[15][1] = h.CaCwTabelle[15][2] = 0.02;
  EXPECT_FLOAT_EQ(h.BesteKlappe(0.45, k), h.CwAusCa(0.45, 1));
  EXPECT_EQ(k, 1);
  // Flap 3 would be best but runs its engine.
  for (int r = 0; r <= 30; ++r) {
    // Only rows with a real value (between 0 and 1) are lowered, so rows holding 1 stay without a
    // value.
    if (h.CaCwTabelle[r][3] > 0 && h.CaCwTabelle[r][3] < 1) h.CaCwTabelle[r][3] = 0.001;
  }
  h.BesteKlappe(0.9, k);
  EXPECT_NE(k, 3);
  h.Gleitklappe[3] = true;
  h.BesteKlappe(0.9, k);
  EXPECT_EQ(k, 3);
  // No gliding flap has a value: CD 1 and flap 0.
  EXPECT_FLOAT_EQ(h.BesteKlappe(2.0, k), 1.0f);
  EXPECT_EQ(k, 0);
}

TEST_F(HauptTest, SpeedToFlyMatchesABruteForceSearchAndEndsOnUnreachableClimbRates) {
  Haupt h = geladen();
  for (double steigen : {0.0, 1.0, 2.5, 4.0}) {
    double w = 0, gz = 0;
    int k = 0;
    const double v = h.FahrtAusSteigwert(steigen, w, gz, k);
    // The speed that maximises the cruise speed: v (c) / (c + w(v)) on the best-flap polar.
    double best = 0, bestV = 0;
    // The search steps 0.01 km/h from the minimum speed to 300. At climb 0 it maximises −sink / v,
    // which is the best glide.
    for (double x = h.Mindestfahrt(); x <= 300; x += 0.01) {
      int kk = 0;
      const double ca = h.CaAusFahrt(x);
      const double cd = h.BesteKlappe(ca, kk);
      if (cd >= 1) continue;
      const double sinken = x / 3.6 * cd / ca;
      const double reise = steigen == 0 ? -sinken / x : x * steigen / (steigen + sinken);
      // `bestV == 0` takes the first usable speed whatever its score.
      if (bestV == 0 || reise > best) {
        best = reise;
        bestV = x;
      }
    }
    EXPECT_NEAR(v, bestV, 0.5) << steigen;
    EXPECT_GT(gz, 20) << steigen;
    EXPECT_GE(k, 1);
  }
  const auto start = std::chrono::steady_clock::now();
  double w = 1, gz = 1;
  int k = 1;
  // A climb of 500 m/s can't be reached. The call must return 0 with flap 0, and within 200 ms.
  EXPECT_EQ(h.FahrtAusSteigwert(500, w, gz, k), 0);
  EXPECT_EQ(k, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  // No row with a value at all: no result at once.
  for (int r = 0; r <= 30; ++r) h.CaCwTabelle[r][1] = h.CaCwTabelle[r][2] = 1;
  EXPECT_EQ(h.Mindestfahrt(), 0);
  EXPECT_EQ(h.FahrtAusSteigwert(1, w, gz, k), 0);
}

// The line is split at its last comma only when a whole number follows. Spaces are trimmed, a
// comma inside the path stays, and a trailing comma stays part of the path.
TEST(Kommandozeile, SplitsAtTheLastCommaBeforeAWholeNumber) {
  struct Fall {
    const char* zeile;
    const char* pfad;
    int ballast;  // -1: none
  } faelle[] = {
      {"..\\DATEN\\AC-Daten\\K\\KACData.txt,100", "..\\DATEN\\AC-Daten\\K\\KACData.txt", 100},
      {" a,b\\KACData.txt , 20 ", "a,b\\KACData.txt", 20},
      {"x\\KACData.txt", "x\\KACData.txt", -1},
      {"x,y\\KACData.txt", "x,y\\KACData.txt", -1},
      {"x\\KACData.txt,", "x\\KACData.txt,", -1},
  };
  for (const Fall& f : faelle) {
    const Kommandozeile k = LeseKommandozeile(f.zeile);
    EXPECT_EQ(k.Pfad, f.pfad) << f.zeile;
    EXPECT_EQ(k.Ballast.value_or(-1), f.ballast) << f.zeile;
  }
  // The ending is matched without regard to case, and "ACDATA.TX" is too short to match.
  EXPECT_TRUE(IstACDatenName("a/x_AcData.TxT"));
  EXPECT_FALSE(IstACDatenName("ACDATA.TX"));
}
