// The order of a frame, recorded through the call table and the scene steps (no context needed).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "AC.h"
#include "GLAufrufe.h"
#include "GLBild.h"
#include "Variablen.h"

namespace {

using Log = std::vector<std::string>;

// Fixture that swaps every GL call and every scene step for a closure that appends one line to
// `log`, so a test checks a frame by comparing its ordered list of strings.
class RenderOrderTest : public ::testing::Test {
 protected:
  // The defaults give a 640x480 picture, a 45-degree view and an eye below the cloud base, seen
  // from the cockpit with the panel on, in one window; each test changes only the variables it
  // needs.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeGLBildZurueck();
    Bildbreite = 640;
    Bildhoehe = 480;
    Bildwinkel = 45;
    Bildseitenverhaeltnis = 640.0f / 480.0f;
    Wolkenbasis = 1000;
    // With z pointing down, -500 is 500 m up, below the base at -1000, so clouds come before the
    // near terrain unless a test moves the eye.
    AugeZ = -500;
    Cockpitansicht = 1;
    Fremdansicht = 0;
    CockpitAnzeigeAn = 1;
    ZweiFensterModus = 0;

    kx::gl::GLCalls c;
    c.viewport = [this](int, int, int w, int h) { put("viewport " + num(w) + "x" + num(h)); };
    c.clear = [this](unsigned m) {
      // Only two masks are named; any other mask logs "clear ?", which makes the comparison fail
      // instead of passing silently.
      put(m == GL_DEPTH_BUFFER_BIT ? "clear depth" : m == (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) ? "clear all"
                                                                                                      : "clear ?");
    };
    c.enable = [this](unsigned cap) { put(cap == GL_DEPTH_TEST ? "depth on" : "enable ?"); };
    c.disable = [this](unsigned cap) { put(cap == GL_DEPTH_TEST ? "depth off" : "disable ?"); };
    c.depthRange = [this](double n, double f) { put("range " + num(n) + " " + num(f)); };
    // The aspect ratio is not logged, so the expected strings hold only the view angle and the
    // near and far planes.
    c.perspective = [this](double fovy, double, double n, double f) {
      put("projection " + num(fovy) + " " + num(n) + " " + num(f));
    };
    c.ortho2D = [this](double, double, double, double) { put("ortho"); };
    c.makeCurrent = [this](kx::gl::Context k) { put(k == kx::gl::Context::Main ? "current main" : "current cockpit"); };
    c.swap = [this](kx::gl::Context k) { put(k == kx::gl::Context::Main ? "swap main" : "swap cockpit"); };
    c.sleep = [this](int ms) { put("sleep " + num(ms)); };
    kx::gl::installGLCalls(c);

    SzenenteileGL& s = Szenenteile;
    // The outer lambda returns an inner closure bound to one literal, so each scene step logs its
    // own fixed name when BereiteBildVorGL calls it.
    auto step = [this](const char* name) { return [this, name] { put(name); }; };
    s.ZeichneHimmelGL = step("sky");
    s.ZeichneSonneGL = step("sun");
    s.ZeichneGrobgelaende = step("far terrain");
    s.ZeichneWolkenGL = step("clouds");
    s.ZeichneNahgelaende = step("near terrain");
    s.ZeichneLandehilfeGL = step("landing aid");
    s.ZeichneStartlinieGL = step("start line");
    s.ZeichneZiellinieGL = step("finish line");
    s.ZeichneThermikhilfe = step("thermal aid");
    s.ZeichneWindenseilGL = step("winch cable");
    s.ZeichneSchlepperStaubGL = step("tow dust");
    s.BewegeUndZeichneObjekte = step("objects");
    s.ZeichneFlugspur = step("trail");
    s.ZeichneBallastspur = step("ballast");
    s.ZeichneCockpitModell = step("cockpit model");
    s.ZeichneInstrumentenbrettGL = step("panel");
    s.ZeichneInstrumente = step("instruments");
    s.ZeichneCockpitHilfslinienGL = step("guide lines");
    s.ZeichneCockpitAnzeigenGL = step("readouts");
    s.ZeichneCockpitTeileGL = step("cockpit parts");
    s.ZeichneStatustexteGL = step("status");
    s.ErneuereMeldungenGL = step("messages");
    s.ZeichneFlugzeugStaubGL = step("glider dust");
    s.ZeichneEigenesFlugzeug = step("own glider");
    s.ZeichneNavigationsanzeige = step("navigation");
  }
  // The call table is reset first so that no logging closure, which captures `this`, outlives the
  // fixture.
  void TearDown() override {
    kx::gl::resetGLCalls();
    SetzeGLBildZurueck();
    SetzeVariablenZurueck();
    SetzeACZurueck();
  }

  // Default stream formatting keeps six significant digits, so 2000000 prints as "2e+06" and 0.005
  // as "0.005", as the expected lines spell them.
  static std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  void put(const std::string& s) { log.push_back(s); }
  // The log is cleared before the frame, so each result holds exactly one call of
  // BereiteBildVorGL.
  Log frame() {
    log.clear();
    BereiteBildVorGL();
    return log;
  }
  // Returns the index of the first match, or l.size() when the entry is absent.
  static std::ptrdiff_t at(const Log& l, const std::string& s) {
    return std::find(l.begin(), l.end(), s) - l.begin();
  }

  Log log;
};

// The far and near scene up to the moving objects, with the clouds wherever the eye puts them.
Log scene(const Log& clouds1, const Log& clouds2) {
  // The far part is drawn with depth testing off and a far plane of 2e6; the near part then
  // switches to planes 0.5 and 15000 and turns depth testing back on.
  Log l = {"depth off", "projection 45 5000 2e+06", "sky", "sun", "far terrain",
           "projection 45 0.5 15000", "range 0 1", "depth on"};
  l.insert(l.end(), clouds1.begin(), clouds1.end());
  l.insert(l.end(), {"near terrain", "landing aid"});
  l.insert(l.end(), clouds2.begin(), clouds2.end());
  l.insert(l.end(), {"start line", "finish line", "thermal aid", "winch cable", "tow dust", "objects"});
  return l;
}

// Concatenates the parts in the order given.
Log join(std::initializer_list<Log> parts) {
  Log l;
  for (const Log& p : parts) l.insert(l.end(), p.begin(), p.end());
  return l;
}

TEST_F(RenderOrderTest, CloudsFollowTheEyeAgainstTheCloudBase) {
  // z points down: the cloud base at 1000 m is z = -1000.
  struct Row {
    float augeZ;
    Log before, after;
  } const rows[] = {
      {-500, {"clouds"}, {}},   // below the base: clouds before the terrain
      {-1500, {}, {"clouds"}},  // above: after the terrain and the landing aid
      {-1000, {}, {}},          // exactly at the base: no clouds in this frame
  };
  // Each row sets the eye height and expects the clouds in the `before` slot, the `after` slot, or
  // neither.
  for (const Row& r : rows) {
    AugeZ = r.augeZ;
    Cockpitansicht = 0;  // the outside view keeps the tail short
    const Log expected = join({{"viewport 640x480", "clear depth"},
                               scene(r.before, r.after),
                               {"glider dust", "own glider", "ballast", "trail", "status", "messages", "navigation"}});
    EXPECT_EQ(frame(), expected) << "AugeZ " << r.augeZ;
  }
}

// With the map page on, only the winch cable and the moving objects follow the viewport and depth
// clear.
TEST_F(RenderOrderTest, MapPageDrawsOnlyTheWinchCableAndTheMovingObjects) {
  Kartenseite = 1;
  EXPECT_EQ(frame(), (Log{"viewport 640x480", "clear depth", "winch cable", "objects"}));
}

// The cockpit model gets a fresh depth clear, planes 0.05 to 30 and depth range 0.005 to 1; the
// panel and readouts follow with depth off, then a second clear precedes the cockpit parts.
TEST_F(RenderOrderTest, CockpitOneWindow) {
  const Log expected = join({{"viewport 640x480", "clear depth"},
                             scene({"clouds"}, {}),
                             {"trail", "ballast", "clear depth", "projection 45 0.05 30", "depth on",
                              "range 0.005 1", "cockpit model", "depth off", "panel", "instruments", "guide lines",
                              "readouts", "clear depth", "depth on", "cockpit parts", "status", "messages",
                              "navigation"}});
  EXPECT_EQ(frame(), expected);
}

// With the panel off, only depth off and the text steps follow the trail-less scene.
TEST_F(RenderOrderTest, CockpitWithoutPanel) {
  CockpitAnzeigeAn = 0;
  const Log expected = join({{"viewport 640x480", "clear depth"},
                             scene({"clouds"}, {}),
                             {"depth off", "status", "messages", "navigation"}});
  EXPECT_EQ(frame(), expected);
}

// The cockpit goes to its own context with planes 0.05 to 10, and the text steps run after
// switching back to main.
TEST_F(RenderOrderTest, TwoWindowsDrawTheCockpitInItsOwnWindow) {
  ZweiFensterModus = 1;
  ZweiFensterEinstellung = 1;
  Fremdansicht = 1;  // two-window mode draws the cockpit whatever the view
  CockpitAnzeigeAn = 0;
  const Log s = scene({"clouds"}, {});
  Log far = s;
  // The main view uses 60 degrees in two-window mode.
  for (std::string& e : far)
    if (e.rfind("projection 45", 0) == 0) e.replace(11, 2, "60");
  const Log expected = join({{"viewport 640x480", "clear depth", "current main", "viewport 640x480", "clear depth"},
                             far,
                             {"current cockpit", "projection 28.7 0.05 10", "clear all", "depth off", "panel",
                              "instruments", "readouts", "clear depth", "depth on", "current main", "status",
                              "messages", "navigation"}});
  EXPECT_EQ(frame(), expected);
  // The frame leaves Bildwinkel at 60, not the 45 set in SetUp.
  EXPECT_FLOAT_EQ(Bildwinkel, 60.0f);
}

TEST_F(RenderOrderTest, OutsideView) {
  Fremdansicht = 1;
  const Log expected = join({{"viewport 640x480", "clear depth"},
                             scene({"clouds"}, {}),
                             {"glider dust", "own glider", "ballast", "trail", "status", "messages", "navigation"}});
  EXPECT_EQ(frame(), expected);
}

// An empty step table logs none of the named steps, so at() returns the size; the frame still logs
// its GL calls.
TEST_F(RenderOrderTest, StepsNotBuiltAreSkipped) {
  Szenenteile = SzenenteileGL{};
  const Log l = frame();
  EXPECT_EQ(at(l, "sky"), static_cast<std::ptrdiff_t>(l.size()));
  EXPECT_EQ(l.front(), "viewport 640x480");
  EXPECT_EQ(l.back(), "depth on");  // after the cockpit's depth clear
}

// No swap happens before frame 3; in two-window mode both contexts swap and the main context is
// made current again.
TEST_F(RenderOrderTest, PresentationStartsWithTheThirdFrame) {
  struct Row {
    int32_t bildzaehler;
    uint8_t zweiFenster;
    Log swaps;
  } const rows[] = {
      {1, 0, {}}, {2, 0, {}}, {3, 0, {"swap main"}}, {2, 1, {}}, {3, 1, {"swap main", "current cockpit", "swap cockpit", "current main"}},
  };
  for (const Row& r : rows) {
    Bildzaehler = r.bildzaehler;
    ZweiFensterModus = r.zweiFenster;
    log.clear();
    ZeigeFertigesBildGL();
    EXPECT_EQ(log, r.swaps) << r.bildzaehler << " " << int(r.zweiFenster);
  }
}

}  // namespace
