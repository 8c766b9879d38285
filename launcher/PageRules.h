#pragma once
// The rules of the settings pages that need no widget: what a control's state means for the
// settings record, and what the record means for the controls. The main window connects them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SetupFile.h"

// --- Check boxes that store one of two values (no side effects) ---------------------------------

struct CheckBoxRule {
  const char* Control;
  int32_t SetupType::*Field;
  int32_t Checked;    // stored while checked
  int32_t Unchecked;  // stored while not checked
};

// Every plain check box of the pages. At start a box is checked exactly when its field holds
// the value it stores while checked.
const std::vector<CheckBoxRule>& checkBoxRules();

// --- Option groups that store one value per option (no side effects) ----------------------------

struct OptionGroupRule {
  std::vector<const char*> Controls;
  int32_t SetupType::*Field;
  std::vector<int32_t> Values;  // the value each option stores
  int Otherwise;  // the option checked at start for a value not in the list; -1: none
};

const std::vector<OptionGroupRule>& optionGroupRules();

// The option (0-based) the start-up checks for a field value; -1 for none.
int optionForValue(const OptionGroupRule& rule, int32_t value);

// --- Flight planning -----------------------------------------------------------------------------

// The departure height as the spin edit shows it: metres, or feet with US units (Einheiten 2).
int32_t shownDepartureHeight(int32_t Abflughoehe, int32_t Einheiten);
// The metres stored for what the spin edit shows.
int32_t storedDepartureHeight(int32_t shown, int32_t Einheiten);

struct ScenarioLayout {
  bool competitorsVisible;       // the competitor group
  bool departureHeightVisible;   // the departure-height label and edit
  int32_t Thermikstaerke;        // raised to at least 7 for scenarios 1..6
};

// What choosing scenario `Startszenario` (1-based) shows, and the thermal strength it leaves.
ScenarioLayout scenarioLayout(int32_t Startszenario, int32_t Thermikstaerke);

// The thermal strength a slider position stores: at least 7 below scenario 7.
int32_t thermalStrength(int32_t position, int32_t Startszenario);

// --- Controls ------------------------------------------------------------------------------------

// `Eingabegeraet` for the device option (1 keyboard, 2 joystick, 3 joystick + pedals) and the
// force-feedback box.
int32_t inputDevice(int option, bool forceFeedback);
// The device option (1..3) and the force-feedback box the start-up shows for `Eingabegeraet`.
int inputDeviceOption(int32_t Eingabegeraet);
bool inputDeviceForceFeedback(int32_t Eingabegeraet);
// Checking the force-feedback box turns 1 into 3 and 2 into 4; unchecking turns them back.
int32_t forceFeedbackToggled(int32_t Eingabegeraet, bool checked);

// `SeitenruderEmpfindlichkeit` from the slider position (1..10), negative while reversed.
int32_t rudderSensitivity(int32_t position, bool reverse);

// --- Graphics driver and documentation ------------------------------------------------------------

struct DriverChoice {
  int32_t Grafiktreiber;
  int32_t ZweiFensterEinstellung;
  int32_t WPDokumentation;
  bool photoMessage;         // photo documentation was switched to GPS: tell the user
  bool colourDepthVisible;   // the colour-depth group
};

// Choosing driver option 1..5 (OpenGL, Direct3D, software, two windows A, two windows B).
DriverChoice driverChosen(int option, int32_t WPDokumentation);
// The driver option (1..5) the start-up checks.
int driverOption(int32_t Grafiktreiber, int32_t ZweiFensterEinstellung);

struct DocumentationChoice {
  int32_t WPDokumentation;
  bool refused;  // photos asked for in two-window mode: tell the user, GPS stays
};

// Choosing documentation 0 (GPS) or 1 (photos).
DocumentationChoice documentationChosen(int32_t wanted, int32_t ZweiFensterEinstellung);

// The frame-rate limit label: the number, or "unbegrenzt" (by language) for 0 and below. UTF-8.
std::string frameRateLimitText(int32_t MaxFramerate, int32_t Sprache);

// --- Video recording ------------------------------------------------------------------------------

inline constexpr int32_t kCodecUncompressed = kAviCodecUncompressed;
inline constexpr int32_t kCodecMJPEG = kAviCodecMotionJpeg;

struct VideoCodec {
  const char* Control;
  const char* Caption;  // nullptr: the caption comes from the language table
  int32_t AviCodec;
};

// The codecs the simulator's recorder writes: an uncompressed AVI and a Motion-JPEG AVI.
const std::array<VideoCodec, 2>& videoCodecs();

// The option (0-based) the start-up checks for `AviCodec`: the option of the codec the recording
// is written in (recordedAviCodec, so Motion-JPEG for the compressed codes of older settings
// files), -1 for any other code.
int videoCodecOption(int32_t AviCodec);

struct CodecChoice {
  int32_t AviCodec;
  bool bigFileMessage;      // uncompressed chosen after another codec
  bool compressionVisible;  // the compression slider and its labels
};

CodecChoice videoCodecChosen(int option, int32_t previousAviCodec);

struct NumberText {
  int32_t value;
  bool replaced;  // the text was no integer: the edit shows "1"
};

// A video edit's text as an integer: leading blanks, an optional sign and digits; anything
// else, or a number outside 32 bits, gives 1.
NumberText videoNumber(std::string_view text);

// The longest video path the settings file keeps.
inline constexpr size_t kMaxVideopfad = 80;

enum class VideoFileCheck { Writable, NotWritable };

// Whether the recorder will be able to write `file`, found without harming it: an existing file
// is opened for appending and left as it was; a new file is created and removed again.
VideoFileCheck checkVideoFile(const std::filesystem::path& file);

// --- Weather ------------------------------------------------------------------------------------

struct WindFromDrag {
  int32_t Windstaerke;   // 0..10
  int32_t Windrichtung;  // degrees 0..360, where the wind blows to
};

// The wind set by dragging on the wind rose of w x h pixels at (x, y): the arrow points from the
// centre towards the mouse, 5 pixels per strength step.
WindFromDrag windRoseDrag(int x, int y, int w, int h);

// The start-time label: `ZeitText`, with " Uhr" in German. UTF-8.
std::string startTimeText(int32_t Startzeit, int32_t Sprache);

// --- Text edits -----------------------------------------------------------------------------------

// Texts the edits refuse: "!" starts the comment of a settings-file line, so the rest of the
// value would be lost when the file is read again.
bool editAccepts(std::string_view text);

// A competitor name as it is stored: padded on the right with blanks to 15 characters.
std::string competitorName(std::string_view cp1252);
