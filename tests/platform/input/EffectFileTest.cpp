/*
 * Checks the effect-file text format in both directions: effectFileText writes each definition as
 * a CRLF-ended line with a name, a lower-case type word and eight integers, and parseEffectFile
 * reads text back into effects plus faults. It also checks that the fake haptic device refuses
 * types in its unsupported set and records calls as text.
 */
#include <gtest/gtest.h>

#include "EffectFile.h"
#include "FakeJoysticks.h"

namespace {

using kx::input::EffectDefinition;
using kx::input::EffectType;

TEST(EffectFileTest, WrittenEffectsReadBackAlike) {
  const std::vector<EffectDefinition> effects = {
      {"Feder", EffectType::Spring, -1, 0, 10000, 0, 0, 0, 0, 0},
      {"Rollen", EffectType::Sine, -1, 5, 6000, 100, 1, 2, 3, 4},
      {"Landung", EffectType::Constant, 300, 0, 10000, 0, 10000, 0, 0, 200},
  };
  const std::string text = kx::input::effectFileText(effects);
  EXPECT_NE(text.find("\r\nRollen sine -1 5 6000 100 1 2 3 4\r\n"), std::string::npos) << text;
  const kx::input::EffectFile f = kx::input::parseEffectFile(text);
  EXPECT_TRUE(f.faults.empty());
  ASSERT_EQ(f.effects.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const EffectDefinition &a = effects[i], &b = f.effects[i];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(std::vector<int32_t>({b.durationMs, b.delayMs, b.magnitude, b.periodMs, b.attackLevel, b.attackMs,
                                    b.fadeLevel, b.fadeMs}),
              std::vector<int32_t>({a.durationMs, a.delayMs, a.magnitude, a.periodMs, a.attackLevel, a.attackMs,
                                    a.fadeLevel, a.fadeMs}))
        << a.name;
  }
}

TEST(EffectFileTest, FaultyLinesAreSkippedAndNamed) {
  struct Case {
    const char* line;
    const char* fault;  // part of the report; "" the line is good
  };
  // Five good lines (an effect, three comments led by whitespace, a blank) and seven faulty ones;
  // each expected fault is a fragment searched for in the report.
  const Case cases[] = {
      {"vibrate1 sine -1 0 10000 40 0 0 0 0", ""},
      {"  ; a comment", ""},
      {"\v;Feder spring -1 0 10000 0 0 0 0 0", ""},  // a comment too: no name begins with ";"
      {"\f ;Rollen sine -1 0 10000 0 0 0 0 0", ""},
      {"", ""},
      {"Feder", "name and type expected"},
      {"Feder wobble -1 0 10000 0 0 0 0 0", "unknown effect type \"wobble\""},
      {"Feder spring -1 0 10000 0 0 0 0", "fade time missing"},
      {"Feder spring -1 0 1e4 0 0 0 0 0", "magnitude is not a whole number"},
      {"Feder spring -1 0 10001 0 0 0 0 0", "magnitude 10001 is outside 0..10000"},
      {"Feder spring -2 0 100 0 0 0 0 0", "duration -2 is outside"},
      {"vibrate1 constant -1 0 1 0 0 0 0 0", "a second effect \"vibrate1\""},
  };
  std::string text;
  // The lines end in a bare "\n", while the writer uses "\r\n"; the parser accepts both.
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  const kx::input::EffectFile f = kx::input::parseEffectFile(text);
  // The duplicate "vibrate1" on the last line is refused and does not replace the first one.
  ASSERT_EQ(f.effects.size(), 1u);
  EXPECT_EQ(f.effects[0].type, EffectType::Sine) << "the first vibrate1 counts";
  size_t fault = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case i is file line i + 1, so each fault must start "line N: "; faults are matched in order,
    // and good lines are skipped.
    if (*cases[i].fault == 0) continue;
    ASSERT_LT(fault, f.faults.size()) << cases[i].line;
    EXPECT_EQ(f.faults[fault].rfind("line " + std::to_string(i + 1) + ": ", 0), 0u) << f.faults[fault];
    EXPECT_NE(f.faults[fault].find(cases[i].fault), std::string::npos) << f.faults[fault];
    ++fault;
  }
  EXPECT_EQ(fault, f.faults.size());
}

TEST(EffectFileTest, FakeHapticRecordsByEffectNameAndRefusesUnsupportedTypes) {
  kx::input::FakeHaptic h;
  h.unsupported.insert(EffectType::Spring);
  // Refusing Spring uses up no handle, so the next effect still gets handle 0.
  EXPECT_EQ(h.create({"Feder", EffectType::Spring}), -1);
  const int rollen = h.create({"Rollen", EffectType::Sine});
  ASSERT_EQ(rollen, 0);
  h.setPeriod(rollen, 150);
  h.setForce(rollen, -3, 4);
  h.setAutoCentre(true);
  // calls keeps every call in order; callsOf keeps only those naming the effect, so the
  // auto-centre call is left out.
  EXPECT_EQ(h.calls, (std::vector<std::string>{"Rollen period 150", "Rollen force -3 4", "autocentre on"}));
  EXPECT_EQ(h.callsOf("Rollen").size(), 2u);
}

}  // namespace
