/*
 * Implements the widget-free rules the header declares. Two tables pair control names with
 * SetupType fields through member pointers, and the start-up reads and writes fields through them.
 * The tables are function-local statics, built once on first call, so callers may keep the
 * returned references. Most other functions come in pairs: one turns the record into a control
 * state at start-up, the other turns a user's choice back into record values. checkVideoFile is
 * the only one that touches the file system.
 */
#include "PageRules.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

#include "NumberFormat.h"
#include "Sprachtexte.h"
#include "XanUtils.h"

using kx::files::pascalRound;

const std::vector<CheckBoxRule>& checkBoxRules() {
  // Entries with Checked 0 and Unchecked 1 are the inverted boxes, whose checked state stores 0.
  static const std::vector<CheckBoxRule> rules = {
      {"CopilotCheckBox", &SetupType::Copilot, 1, 0},
      {"SelbststartCheckBox", &SetupType::Selbststart, 1, 0},
      {"RealismusCheckBox1", &SetupType::Flugmodell, 1, 0},
      {"RealismusCheckBox2", &SetupType::Navmodell, 1, 0},
      {"RealismusCheckBox4", &SetupType::Aussenansicht, 1, 0},
      {"RealismusCheckBox5", &SetupType::KumpelInfo, 1, 0},
      {"RealismusCheckBox6", &SetupType::Wolkenhilfe, 1, 0},
      {"RealismusCheckBox7", &SetupType::Landestoss, 1, 0},
      {"RealismusCheckBox8", &SetupType::Trudeln, 0, 1},  // "Trudeln nicht zulassen"
      {"RealismusCheckBox9", &SetupType::Unzerbrechlich, 1, 0},
      {"RealismusCheckBox10", &SetupType::WendepunkteEinzeichnen, 1, 0},
      {"RealismusCheckBox11", &SetupType::Wolkengrafik, 1, 0},
      {"RealismusCheckBox12", &SetupType::ZeitrafferSperre, 0, 1},   // "Zeitraffer erlauben"
      {"RealismusCheckBox13", &SetupType::Kanzelreflexionen, 0, 1},  // "keine Spiegelungen"
      {"RealismusCheckBox14", &SetupType::MotorErlaubt, 1, 0},
      {"GrasbueschelCheckBox", &SetupType::Grasbueschel, 1, 0},
      {"ViewdistFactorCheckBox", &SetupType::SichtweiteMitHoehe, 1, 0},
      {"ObjektDetailsCheckBox", &SetupType::VolleDetails, 1, 0},
      {"DrosselreglerCheckBox", &SetupType::Bremsklappenbedienung, 0, 1},  // airbrakes on the lever
      {"FramerateCheckBox", &SetupType::FramerateUnbegrenzt, 0, 1},
      {"KAVIRCheckBox", &SetupType::KavirAusgabe, 1, 0},
  };
  return rules;
}

const std::vector<OptionGroupRule>& optionGroupRules() {
  // Otherwise -1 for Aufloesung means a value outside 1..6 checks no option. Animationen stores 1
  // for the first option and 0 for the second, and an unknown value checks the second.
  static const std::vector<OptionGroupRule> rules = {
      {{"ZeitMessungRadioButton1", "ZeitMessungRadioButton2"}, &SetupType::StartZeitzaehlung, {0, 1}, 0},
      {{"KameraRadioButton1", "KameraRadioButton2"}, &SetupType::DokuKamera, {0, 1}, 0},
      {{"GrafikRadioButton1", "GrafikRadioButton2", "GrafikRadioButton3", "GrafikRadioButton4",
        "GrafikRadioButton5", "GrafikRadioButton6"},
       &SetupType::Aufloesung, {1, 2, 3, 4, 5, 6}, -1},
      {{"FarbtiefeRadioButton1", "FarbtiefeRadioButton2"}, &SetupType::Texturfarbtiefe, {16, 32}, 0},
      {{"ATIRadioButton1", "ATIRadioButton2"}, &SetupType::GrafikkartenModus, {0, 1}, 0},
      {{"TonRadioButton1", "TonRadioButton2"}, &SetupType::SoundAn, {0, 1}, 0},
      {{"AnimRadioButton1", "AnimRadioButton2"}, &SetupType::Animationen, {1, 0}, 1},
  };
  return rules;
}

// This is a linear search where the first match wins. For example, Texturfarbtiefe 24 is not
// listed, so it yields Otherwise 0 and the 16-bit option shows checked.
int optionForValue(const OptionGroupRule& rule, int32_t value) {
  for (size_t i = 0; i < rule.Values.size(); ++i) {
    if (rule.Values[i] == value) return static_cast<int>(i);
  }
  return rule.Otherwise;
}

// 1 ft = 0.3048 m exactly; rounding both ways gives back the metres shown.
int32_t shownDepartureHeight(int32_t Abflughoehe, int32_t Einheiten) {
  // With Einheiten 2, 1000 m gives 1000 / 0.3048 = 3280.84, which rounds to 3281 ft.
  return Einheiten == 2 ? static_cast<int32_t>(pascalRound(Abflughoehe / 0.3048)) : Abflughoehe;
}

int32_t storedDepartureHeight(int32_t shown, int32_t Einheiten) {
  // Any Einheiten other than 2 passes the value through as metres.
  return Einheiten == 2 ? static_cast<int32_t>(pascalRound(shown * 0.3048)) : shown;
}

ScenarioLayout scenarioLayout(int32_t Startszenario, int32_t Thermikstaerke) {
  ScenarioLayout l{false, false, Thermikstaerke};
  // Every scenario up to 6, including 0 and negatives, takes this branch.
  if (Startszenario <= 6) {
    l.competitorsVisible = true;
    l.departureHeightVisible = true;
    l.Thermikstaerke = std::max(Thermikstaerke, 7);
  }
  // Scenario 9 and those from 14 up keep both groups hidden and the strength as passed. For
  // example, scenario 9 with strength 3 gives false, false, 3.
  switch (Startszenario) {
    case 7: case 8: case 10: case 11: case 12: case 13:
      l.departureHeightVisible = true;
      break;
    default:
      break;
  }
  return l;
}

int32_t thermalStrength(int32_t position, int32_t Startszenario) {
  // This uses the same floor as scenarioLayout, so the slider and the layout agree. Position 4 in
  // scenario 2 stores 7.
  return Startszenario < 7 ? std::max(position, 7) : position;
}

int32_t inputDevice(int option, bool forceFeedback) {
  // Option 1 and any unknown option give 0 whatever the force-feedback box says.
  switch (option) {
    case 2: return forceFeedback ? 3 : 1;
    case 3: return forceFeedback ? 4 : 2;
    default: return 0;
  }
}

// This is the inverse of inputDevice. Unknown codes, including 0, show the keyboard option 1.
int inputDeviceOption(int32_t Eingabegeraet) {
  switch (Eingabegeraet) {
    case 1: case 3: return 2;
    case 2: case 4: return 3;
    default: return 1;
  }
}

bool inputDeviceForceFeedback(int32_t Eingabegeraet) { return Eingabegeraet == 3 || Eingabegeraet == 4; }

// Codes outside 1..4 never change. Checking the box when the code is already 3 leaves it at 3.
int32_t forceFeedbackToggled(int32_t Eingabegeraet, bool checked) {
  if (checked) {
    if (Eingabegeraet == 1) return 3;
    if (Eingabegeraet == 2) return 4;
  } else {
    if (Eingabegeraet == 3) return 1;
    if (Eingabegeraet == 4) return 2;
  }
  return Eingabegeraet;
}

// For example, position 6 reversed stores -6.
int32_t rudderSensitivity(int32_t position, bool reverse) { return reverse ? -position : position; }

DriverChoice driverChosen(int option, int32_t WPDokumentation) {
  // Options 4 and 5 keep Grafiktreiber 1. Only option 1, or an unknown option, shows the
  // colour-depth group; Direct3D and software hide it.
  DriverChoice c{1, 0, WPDokumentation, false, false};
  switch (option) {
    case 2: c.Grafiktreiber = 2; break;
    case 3: c.Grafiktreiber = 3; break;
    case 4: c.ZweiFensterEinstellung = 1; break;
    case 5: c.ZweiFensterEinstellung = 2; break;
    default: c.colourDepthVisible = true; break;
  }
  // Turn points cannot be photographed with the cockpit in its own window.
  if (c.ZweiFensterEinstellung >= 1 && WPDokumentation == 1) {
    c.WPDokumentation = 0;
    c.photoMessage = true;
  }
  return c;
}

int driverOption(int32_t Grafiktreiber, int32_t ZweiFensterEinstellung) {
  // The two-window setting wins over the driver number.
  if (ZweiFensterEinstellung == 1) return 4;
  if (ZweiFensterEinstellung == 2) return 5;
  // Without two-window mode, the driver is clamped to 1..3, so 0 shows as option 1 and 7 as option
  // 3.
  return std::clamp(Grafiktreiber, 1, 3);
}

DocumentationChoice documentationChosen(int32_t wanted, int32_t ZweiFensterEinstellung) {
  // This is the same rule driverChosen applies, seen from the documentation side. Any wanted value
  // other than 1 passes unchanged.
  if (wanted == 1 && ZweiFensterEinstellung >= 1) return {0, true};
  return {wanted, false};
}

std::string frameRateLimitText(int32_t MaxFramerate, int32_t Sprache) {
  // Zero and negative limits both show the language's "unlimited" text.
  return MaxFramerate <= 0 ? Text(Meldung::Unbegrenzt, Sprache) : std::to_string(MaxFramerate);
}

const std::array<VideoCodec, 2>& videoCodecs() {
  // The option index is the array index, and videoCodecOption and videoCodecChosen both rely on
  // this order.
  static const std::array<VideoCodec, 2> codecs = {{
      {"AVIRadioButton0", nullptr, kCodecUncompressed},
      {"AVIRadioButton1", "Motion JPEG", kCodecMJPEG},
  }};
  return codecs;
}

int videoCodecOption(int32_t AviCodec) {
  // The compressed codecs of older settings files show as the codec the recording is written in.
  const int32_t code = recordedAviCodec(AviCodec);
  const auto& codecs = videoCodecs();
  for (size_t i = 0; i < codecs.size(); ++i) {
    if (codecs[i].AviCodec == code) return static_cast<int>(i);
  }
  // A code that matches no table entry checks no option.
  return -1;
}

CodecChoice videoCodecChosen(int option, int32_t previousAviCodec) {
  const auto& codecs = videoCodecs();
  // The option is clamped to 0..1, so -1 picks uncompressed and 5 picks Motion JPEG.
  const int32_t code = codecs[static_cast<size_t>(std::clamp(option, 0, static_cast<int>(codecs.size()) - 1))].AviCodec;
  // The big-file message appears only when switching to uncompressed from a different code;
  // reselecting uncompressed stays quiet.
  return {code, code == kCodecUncompressed && previousAviCodec != kCodecUncompressed,
          code != kCodecUncompressed};
}

NumberText videoNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view rest = text.substr(i);
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  const bool minus = !rest.empty() && rest.front() == '-';
  if (minus) rest.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
  // The digit test on the first character is needed because from_chars would accept a second "-".
  // Other refusals: "4 2" stops early, so end falls short; an empty text is refused; a value too
  // big for 64 bits sets ec.
  if (rest.empty() || rest.front() < '0' || rest.front() > '9' || ec != std::errc() ||
      end != rest.data() + rest.size()) {
    return {1, true};
  }
  // Parsing into 64 bits before negating lets "-2147483648" through, while "2147483648" fails the
  // range check and gives 1.
  if (minus) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return {1, true};
  return {static_cast<int32_t>(v), false};
}

VideoFileCheck checkVideoFile(const std::filesystem::path& file) {
  // O_APPEND without O_TRUNC leaves an existing recording as it is; O_EXCL tells whether this
  // test made the file, so only such a file is removed again.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return VideoFileCheck::Writable;
  }
  // A missing folder also reports ENOENT; the create below then fails and gives NotWritable.
  if (errno != ENOENT) return VideoFileCheck::NotWritable;
  fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return VideoFileCheck::NotWritable;
  ::close(fd);
  ::unlink(file.c_str());
  return VideoFileCheck::Writable;
}

WindFromDrag windRoseDrag(int x, int y, int w, int h) {
  // Offsets 0 and 1 become 2, and -1 becomes -2, so dx is never 0 for the atan division and a
  // click at the centre still has a direction.
  const auto versetzt = [](int d) { return (d == 0 || d == 1) ? 2 : d == -1 ? -2 : d; };
  const int dx = versetzt(x - static_cast<int>(pascalRound(w / 2.0)));
  const int dy = versetzt(y - static_cast<int>(pascalRound(h / 2.0)));
  // For a 100 x 100 rose with a click at (50, 20), dx 0 becomes 2 and dy is -30. The strength is
  // sqrt(904) / 5 = 6.01, giving 6, and the direction is atan(-15) = -86.2 + 90, giving 4.
  const double staerke = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) / 5.0;
  // atan(dy/dx) is 0 pointing across; +90 (right half) or +270 (left half) turns it into
  // degrees from north, clockwise, as y grows downwards.
  const double richtung = std::atan(static_cast<double>(dy) / dx) * 180.0 / M_PI + (dx > 0 ? 90.0 : 270.0);
  // A drag 60 pixels out gives a strength of 12, which is capped at 10.
  return {static_cast<int32_t>(std::clamp<int64_t>(pascalRound(staerke), 0, 10)),
          static_cast<int32_t>(std::clamp<int64_t>(pascalRound(richtung), 0, 360))};
}

std::string startTimeText(int32_t Startzeit, int32_t Sprache) {
  // Sprache 1 alone gets the suffix.
  return ZeitText(Startzeit) + (Sprache == 1 ? " Uhr" : "");
}

bool editAccepts(std::string_view text) { return text.find('!') == std::string_view::npos; }

std::string competitorName(std::string_view cp1252) {
  std::string name(cp1252);
  // Longer names are kept whole, not cut to 15. "ASK" becomes its 3 bytes plus 12 blanks.
  if (name.size() < 15) name.append(15 - name.size(), ' ');
  return name;
}
