/*
 * Checks three helpers against fixed cases: the text of a seconds count, the plane distance, and
 * whether a Windows-style relative path names an existing file under a temporary installation
 * root. The last test sets that root before any lookup, then clears it and removes the folder
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <unistd.h>

#include "Hilfsroutinen.h"
#include "Paths.h"

namespace {
namespace fs = std::filesystem;

TEST(Hilfsroutinen, ZeittextTable) {
  // Seconds round to a whole second before being split, so 3599.7 becomes 3600 and reads 1 :00
  // :00, while 62.5 rounds to 62.
  const std::pair<float, const char*> cases[] = {
      {65, "0 :01 :05"},      {600, "0 :10 :00"},  {3725, "1 :02 :05"},
      {36000, "10 :00 :00"},  {0, "0 :00 :00"},    {59.4f, "0 :00 :59"},
      {3599.7f, "1 :00 :00"},  // minutes and seconds agree in the last half second
      {119.6f, "0 :02 :00"},  {62.5f, "0 :01 :02"},  // halves to even
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(SekundenZuZeittext(s), text) << s;
}

TEST(Hilfsroutinen, Entfernung2D) {
  EXPECT_FLOAT_EQ(Entfernung2D(0, 0, 3, 4), 5);
  EXPECT_FLOAT_EQ(Entfernung2D(3, 4, 0, 0), 5);
  EXPECT_FLOAT_EQ(Entfernung2D(-1, 2, -1, 2), 0);
}

TEST(Hilfsroutinen, DateiVorhanden) {
  const fs::path root = fs::temp_directory_path() / ("kx_sharedcore_" + std::to_string(::getpid()));
  fs::create_directories(root / "EXE");
  fs::create_directories(root / "Daten");
  kx::files::setInstallationRoot(root);
  std::ofstream(root / "Daten" / "Da.txt") << "x";
  EXPECT_FALSE(DateiVorhanden(""));
  EXPECT_TRUE(DateiVorhanden("..\\DATEN\\da.TXT"));
  EXPECT_FALSE(DateiVorhanden("..\\Daten\\fehlt.txt"));
  EXPECT_FALSE(DateiVorhanden("..\\Daten"));  // a folder is no file
  kx::files::setInstallationRoot({});
  fs::remove_all(root);
}

}  // namespace
