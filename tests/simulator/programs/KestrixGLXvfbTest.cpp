// A simulator program on a real X server (Xvfb), read back from the server as the user sees it:
// in two-window mode the cockpit window to the right of the main window shows the panel (every
// build; KX_XVFB_PROGRAM names the program, Kestrix_GL by default), and Kestrix_GL ending a run
// from the pause question with the end videos on darkens the pause page it showed through shades
// of grey to black. A start while another program writes in the data folder shows its own window
// saying so until the wait ends.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

std::string ms(int value) { return std::to_string(value * KX_TEST_TIME_FACTOR); }

// A demo installation of its own (with the demo's task `aufgabe`, if any) whose selection program
// ends at once.
fs::path demoInstallation(const char* name, const std::string& aufgabe = "") {
  const fs::path root = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string demo =
      std::string(KX_BUILD_DIR) + "/bin/kestrix_demo '" + root.string() + "' " + aufgabe + " > /dev/null";
  EXPECT_EQ(std::system(demo.c_str()), 0) << demo;
  const fs::path auswahl = root / "EXE" / "Auswahl";
  std::ofstream(auswahl) << "#!/bin/sh\nexit 0\n";
  fs::permissions(auswahl, fs::perms::owner_all);
  return root;
}

// Sets the integer of the settings line whose comment begins with `kommentar`.
void setzeEinstellung(const fs::path& root, const std::string& kommentar, int wert) {
  const fs::path datei = root / "Daten" / "KSXInfo.txt";
  std::ifstream in(datei, std::ios::binary);
  std::stringstream alles;
  alles << in.rdbuf();
  in.close();
  std::string text = alles.str();
  const size_t marke = text.find(kommentar);
  ASSERT_NE(marke, std::string::npos) << kommentar;
  // The number before the comment, right-aligned in its field.
  const size_t ende = text.find_last_of("0123456789", marke) + 1;
  const size_t anfang = text.find_last_not_of("-0123456789", ende - 1) + 1;
  const std::string zahl = std::to_string(wert);
  ASSERT_LE(zahl.size(), ende - anfang);
  text.replace(anfang, ende - anfang, std::string(ende - anfang - zahl.size(), ' ') + zahl);
  std::ofstream(datei, std::ios::binary) << text;
}

std::string programmname() {
  const char* name = std::getenv("KX_XVFB_PROGRAM");
  return name && *name ? name : "Kestrix_GL";
}

// The simulator program started in the background on the X display.
class Programm {
 public:
  Programm(const fs::path& root, const std::string& tasten) {
    const std::string befehl = "cd '" + (root / "EXE").string() + "' && KESTRIX_ROOT='" + root.string() +
                               "' SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy KESTRIX_KEY_SCRIPT='" +
                               tasten + "' exec '" + std::string(KX_EXE_DIR) + "/" + programmname() + "' 0 0 > '" +
                               (root / "program.log").string() + "' 2>&1";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", befehl.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Programm() {
    if (laeuft()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool laeuft() {
    if (beendet_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      beendet_ = true;
      status_ = status;
    }
    return !beendet_;
  }
  // Asks the program to close (the window's close) and waits for its end; after a minute it is
  // killed.
  int beende() {
    if (laeuft()) ::kill(pid_, SIGTERM);
    const auto ende = Uhr::now() + std::chrono::seconds(60 * KX_TEST_TIME_FACTOR);
    while (laeuft() && Uhr::now() < ende) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (laeuft()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
      beendet_ = true;
    }
    return status_;
  }
  int status() const { return status_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool beendet_ = false;
  int status_ = 0;
};

struct Bildschirm {
  Display* display = XOpenDisplay(nullptr);
  ~Bildschirm() {
    if (display) XCloseDisplay(display);
  }
  // The pixels of a rectangle of the root window as 0xRRGGBB.
  std::vector<unsigned long> lies(int x, int y, int w, int h) const {
    std::vector<unsigned long> p;
    XImage* bild = XGetImage(display, DefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap);
    if (!bild) return p;
    p.reserve(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) p.push_back(XGetPixel(bild, i, j) & 0xFFFFFF);
    XDestroyImage(bild);
    return p;
  }
};

double helligkeit(const std::vector<unsigned long>& p) {
  if (p.empty()) return 0;
  double summe = 0;
  for (unsigned long c : p) summe += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255);
  return summe / (3.0 * static_cast<double>(p.size()));
}

// The demo panel's face: a dark blue-grey, blue above green above red.
bool paneelfarbe(unsigned long c) {
  const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
  return r >= 20 && r <= 70 && g - r >= 2 && g - r <= 7 && b - r >= 6 && b - r <= 14;
}

// The share of pixels without colour (red, green and blue within 3 of each other): the pause page's
// greys and white, darkened or not, against the blue sky, green ground and blue-grey panel.
double grauanteil(const std::vector<unsigned long>& p) {
  size_t treffer = 0;
  for (unsigned long c : p) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    treffer += std::max({r, g, b}) - std::min({r, g, b}) <= 3;
  }
  return p.empty() ? 0 : static_cast<double>(treffer) / static_cast<double>(p.size());
}

double paneelanteil(const std::vector<unsigned long>& p) {
  size_t treffer = 0;
  for (unsigned long c : p) treffer += paneelfarbe(c);
  return p.empty() ? 0 : static_cast<double>(treffer) / static_cast<double>(p.size());
}

TEST(KestrixGLXvfbTest, TheCockpitWindowShowsThePanel) {
  Bildschirm schirm;
  ASSERT_NE(schirm.display, nullptr) << "no X display";
  const fs::path root = demoInstallation("kx_gl_zwei_fenster");
  setzeEinstellung(root, "!2-Fenster-Modus", 1);
  Programm programm(root, "");
  // The cockpit window lies right of the 800 x 600 main window. Wait until it shows the panel.
  const auto ende = Uhr::now() + std::chrono::seconds(120 * KX_TEST_TIME_FACTOR);
  double anteil = 0, hell = 0;
  std::vector<unsigned long> paneel;
  while (Uhr::now() < ende && programm.laeuft()) {
    paneel = schirm.lies(800, 0, 800, 600);
    anteil = paneelanteil(paneel);
    hell = helligkeit(paneel);
    if (anteil > 0.1) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_GT(anteil, 0.1) << programmname() << ": share of panel-coloured pixels; mean brightness " << hell;
  // The panel is drawn anew frame by frame: the clock's second hand moves on.
  bool bewegt = false;
  const auto bewegtBis = Uhr::now() + std::chrono::seconds(30 * KX_TEST_TIME_FACTOR);
  while (anteil > 0.1 && !bewegt && Uhr::now() < bewegtBis && programm.laeuft()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<unsigned long> p = schirm.lies(800, 0, 800, 600);
    size_t anders = 0;
    for (size_t i = 0; i < p.size() && i < paneel.size(); ++i) anders += p[i] != paneel[i];
    bewegt = anders > 20;
  }
  EXPECT_TRUE(bewegt) << programmname() << ": the cockpit window's picture stands still";
  // The main window shows the 3D view meanwhile: sky and ground, not black, and no panel in the
  // middle of the view.
  EXPECT_GT(helligkeit(schirm.lies(0, 0, 800, 600)), 40);
  EXPECT_LT(paneelanteil(schirm.lies(200, 150, 400, 300)), 0.02) << programmname();
  const int status = programm.beende();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  if (::testing::Test::HasFailure()) {
    std::ifstream log(root / "program.log");
    std::cerr << "--- " << programmname() << "'s output:\n" << log.rdbuf() << "---\n";
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST(KestrixGLXvfbTest, TheEndOfARunFadesThroughShadesToBlack) {
  Bildschirm schirm;
  ASSERT_NE(schirm.display, nullptr) << "no X display";
  const fs::path root = demoInstallation("kx_gl_ausblenden");
  setzeEinstellung(root, "!Animationen", 1);
  // Esc opens the pause page, Enter ends the run.
  Programm programm(root, "1@" + ms(3000) + "-" + ms(3500) + ",28@" + ms(5000) + "-" + ms(5500));
  // The middle of the picture (the window fills the 800 x 600 screen), as often as it can be read.
  struct Probe {
    Uhr::time_point zeit;
    double hell, grau;
  };
  std::vector<Probe> proben;
  const auto ende = Uhr::now() + std::chrono::seconds(180 * KX_TEST_TIME_FACTOR);
  while (Uhr::now() < ende && programm.laeuft()) {
    const std::vector<unsigned long> mitte = schirm.lies(320, 240, 160, 120);
    proben.push_back({Uhr::now(), helligkeit(mitte), grauanteil(mitte)});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(programm.laeuft()) << "still running";
  EXPECT_TRUE(WIFEXITED(programm.status()) && WEXITSTATUS(programm.status()) == 0) << programm.status();

  // The black at the end, and the picture shown in the 3 s before it.
  size_t schwarz = proben.size();
  while (schwarz > 0 && proben[schwarz - 1].hell < 2) --schwarz;
  ASSERT_GT(schwarz, 0u);
  ASSERT_LT(schwarz, proben.size()) << "never black";
  const auto bis = proben[schwarz].zeit;
  double vorher = 0, vorherGrau = 0;
  for (const Probe& p : proben)
    if (p.zeit > bis - std::chrono::seconds(3) && p.zeit < bis && p.hell > vorher) {
      vorher = p.hell;
      vorherGrau = p.grau;
    }
  ASSERT_GT(vorher, 20) << "no picture before the black";
  // What was on screen, the pause page, is what darkens: grey before the fade and in its first step.
  EXPECT_GT(vorherGrau, 0.9) << "the pause page before the fade";
  for (const Probe& p : proben)
    if (p.zeit > bis - std::chrono::milliseconds(2500) && p.zeit < bis && p.hell < 0.97 * vorher) {
      EXPECT_GT(p.grau, 0.9) << "the first darkened picture, brightness " << p.hell << " of " << vorher;
      break;
    }
  // The fade of 1.6 s: several shades between the picture and black, darker one after another.
  std::set<int> stufen;
  double letzte = vorher;
  bool dunkler = true;
  for (const Probe& p : proben) {
    if (p.zeit <= bis - std::chrono::milliseconds(2500) || p.zeit >= bis) continue;
    if (p.hell > 0.1 * vorher && p.hell < 0.9 * vorher) {
      stufen.insert(static_cast<int>(p.hell));
      dunkler = dunkler && p.hell <= letzte + 1;
      letzte = p.hell;
    }
  }
  EXPECT_GE(stufen.size(), 4u) << "shades between " << vorher << " and black";
  EXPECT_TRUE(dunkler);
  std::error_code ec;
  fs::remove_all(root, ec);
}

// The processes whose parent is `eltern`.
std::vector<pid_t> kinder(pid_t eltern) {
  std::vector<pid_t> gefunden;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // pid (name) state ppid ...: the name may hold blanks and parentheses.
    const size_t klammer = stat.rfind(')');
    if (klammer == std::string::npos) continue;
    std::istringstream rest(stat.substr(klammer + 1));
    char zustand = 0;
    long ppid = 0;
    if (rest >> zustand >> ppid && ppid == eltern) gefunden.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return gefunden;
}

// The top-level windows named `name` (or, with `anfang`, whose name begins with it) that are on screen.
std::vector<Window> fensterNamens(Display* display, const std::string& name, bool anfang = false) {
  std::vector<Window> gefunden;
  Window wurzel = 0, eltern = 0, *kinder = nullptr;
  unsigned int anzahl = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &wurzel, &eltern, &kinder, &anzahl)) return gefunden;
  for (unsigned int i = 0; i < anzahl; ++i) {
    // The name may be UTF-8 (not what XFetchName reads); "Kestrix" is the same in either.
    XTextProperty titel{};
    XWindowAttributes a;
    if (XGetWMName(display, kinder[i], &titel) && titel.value &&
        (anfang ? std::string(reinterpret_cast<const char*>(titel.value), titel.nitems).rfind(name, 0) == 0
                : std::string(reinterpret_cast<const char*>(titel.value), titel.nitems) == name) &&
        XGetWindowAttributes(display, kinder[i], &a) && a.map_state == IsViewable) {
      gefunden.push_back(kinder[i]);
    }
    if (titel.value) XFree(titel.value);
  }
  if (kinder) XFree(kinder);
  return gefunden;
}

// A refused start (a task point outside the landscape) shows its whole message on a 1024 x 768
// screen: the box lies on the screen; stderr has the message on one line, with the path of an
// installation below a folder with an umlaut and blanks byte for byte. Its box is open when
// SIGTERM comes: the program ends, and the copy of it that shows the box (which holds the
// program's window on screen) ends with it.
TEST(KestrixGLXvfbTest, TheBoxEndsWithTheProgram) {
  Bildschirm schirm;
  ASSERT_NE(schirm.display, nullptr) << "no X display";
  const int breite = DisplayWidth(schirm.display, DefaultScreen(schirm.display));
  const int hoehe = DisplayHeight(schirm.display, DefaultScreen(schirm.display));
  // What the program leaves behind comes to this process, which can then see it end.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  // The goal flight's settings with the triangle: its turn point 2 lies at 0 degrees.
  const fs::path root = demoInstallation("kx_box_ende f\u00fcr Piloten", "2");
  setzeEinstellung(root, "!Startscenario", 5);
  setzeEinstellung(root, "!Sprache", 2);
  if (::testing::Test::HasFatalFailure()) return;
  Programm programm(root, "");
  // The fault is written to stderr as the box opens; the box is a copy of the program itself.
  const fs::path exe = fs::path(KX_EXE_DIR) / programmname();
  const std::string anfang = (root / "Daten" / "KSXInfo.txt").string() + ":27: turn point 2 of the task (";
  std::vector<pid_t> box;
  std::string log;
  const auto ende = Uhr::now() + std::chrono::seconds(120 * KX_TEST_TIME_FACTOR);
  while (box.empty() && programm.laeuft() && Uhr::now() < ende) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(root / "program.log");
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    if (log.find("(Cairnset)") == std::string::npos) continue;
    for (pid_t kind : kinder(programm.pid())) {
      std::error_code ec;
      if (fs::equivalent(fs::read_symlink("/proc/" + std::to_string(kind) + "/exe", ec), exe, ec)) box.push_back(kind);
    }
  }
  const size_t zeile = log.find(anfang);
  ASSERT_NE(zeile, std::string::npos) << log;
  EXPECT_LT(log.find("; plan the task again in the planner (Cairnset)", zeile), log.find('\n', zeile)) << log;
  ASSERT_EQ(box.size(), 1u) << programmname() << ": no box shown";
  std::vector<Window> fenster;
  const auto bisFenster = Uhr::now() + std::chrono::seconds(30 * KX_TEST_TIME_FACTOR);
  while (fenster.empty() && Uhr::now() < bisFenster) {
    fenster = fensterNamens(schirm.display, "Kestrix");
    if (fenster.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(fenster.size(), 1u) << programmname() << ": the box's window";
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(schirm.display, fenster[0], &a));
  EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= breite && a.y + a.height <= hoehe)
      << programmname() << ": the box " << a.width << " x " << a.height << " at " << a.x << ", " << a.y << " on "
      << breite << " x " << hoehe;
  ::kill(programm.pid(), SIGTERM);
  const auto bisEnde = Uhr::now() + std::chrono::seconds(60 * KX_TEST_TIME_FACTOR);
  while (programm.laeuft() && Uhr::now() < bisEnde) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_FALSE(programm.laeuft()) << programmname() << " still running";
  EXPECT_TRUE(WIFSIGNALED(programm.status()) && WTERMSIG(programm.status()) == SIGTERM) << programm.status();
  // The box's copy, now this process's child, ends.
  bool boxEnde = false;
  const auto bisBox = Uhr::now() + std::chrono::seconds(10 * KX_TEST_TIME_FACTOR);
  while (!boxEnde && Uhr::now() < bisBox) {
    boxEnde = ::waitpid(box[0], nullptr, WNOHANG) == box[0];
    if (!boxEnde) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(boxEnde) << programmname() << ": the box outlives the program";
  if (!boxEnde) {
    ::kill(box[0], SIGKILL);
    ::waitpid(box[0], nullptr, 0);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A start while another program holds the data folder's lock: before its main window opens, the
// simulator shows a window of its own that says in the pilot's language (German here) that it
// waits for another Kestrix program, black text on grey, in its title and its picture. The window
// is gone once the lock is let go, when the main window opens. The end of the run shows it again.
TEST(KestrixGLXvfbTest, AStartWaitingForAnotherProgramShowsItsWait) {
  Bildschirm schirm;
  ASSERT_NE(schirm.display, nullptr) << "no X display";
  const fs::path root = demoInstallation("kx_warte_fenster");
  setzeEinstellung(root, "!Sprache", 1);
  if (::testing::Test::HasFatalFailure()) return;
  // The lock the writers of a folder take turns with: on the folder itself.
  int sperre = ::open((root / "Daten").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(sperre, 0);
  ASSERT_EQ(::flock(sperre, LOCK_EX), 0);
  Programm programm(root, "");
  const std::string warten = "Der Simulator wartet auf ein anderes Kestrix-Programm, das in den Ordner ";
  const std::string haupt = "Segelflugsimulator > KSX 4 <";
  // The wait window on screen, grey with black text: false after `sekunden` (the program gives up
  // after 60 s) or when the program ended.
  const auto warteFensterGezeigt = [&](int sekunden) {
    const auto ende = Uhr::now() + std::chrono::seconds(sekunden);
    while (programm.laeuft() && Uhr::now() < ende) {
      const std::vector<Window> fenster = fensterNamens(schirm.display, warten, true);
      XWindowAttributes a{};
      if (fenster.size() == 1 && XGetWindowAttributes(schirm.display, fenster[0], &a)) {
        const std::vector<unsigned long> p = schirm.lies(a.x, a.y, a.width, a.height);
        const auto schrift = std::count(p.begin(), p.end(), 0x000000UL);
        if (!p.empty() && p[0] == 0xD4D0C8 && schrift > 100) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };
  EXPECT_TRUE(warteFensterGezeigt(45)) << "no window saying that the start waits";
  EXPECT_TRUE(fensterNamens(schirm.display, haupt).empty()) << "the main window opened during the wait";
  ASSERT_EQ(::flock(sperre, LOCK_UN), 0);
  // The wait ends: its window goes before the main window comes.
  const auto bisHaupt = Uhr::now() + std::chrono::seconds(120 * KX_TEST_TIME_FACTOR);
  while (programm.laeuft() && fensterNamens(schirm.display, haupt).empty() && Uhr::now() < bisHaupt)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fensterNamens(schirm.display, haupt).empty()) << "no main window after the wait";
  EXPECT_TRUE(fensterNamens(schirm.display, warten, true).empty()) << "the wait window stays";
  // The end of the run (the window's close) waits for the lock as well: the window shows above the
  // main window, whose picture fills the screen.
  ASSERT_EQ(::flock(sperre, LOCK_EX), 0);
  ::kill(programm.pid(), SIGTERM);
  EXPECT_TRUE(warteFensterGezeigt(45)) << "no window saying that the end of the run waits";
  ::close(sperre);
  const int status = programm.beende();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream log(root / "program.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str().find("not written"), std::string::npos) << text.str();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
