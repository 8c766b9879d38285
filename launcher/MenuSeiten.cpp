// The settings pages of the main window: every control writes its field of `Setup` when it
// changes, whether the user or the start-up changed it. The rules themselves are in PageRules.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Dialogs.h"
#include "FormText.h"
#include "Kennzeichen.h"
#include "MenuForm.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PageRules.h"
#include "Paths.h"
#include "Sprachtexte.h"
#include "XanUtils.h"

namespace fs = std::filesystem;
using kx::forms::fromCp1252;
using kx::forms::toCp1252;

namespace {

// A control whose value is one integer field of the record.
struct FieldControl {
  // Object name that kind() looks up among the form's descendants; the callers use the result
  // without a null check, so each name in these tables must name an existing control of the right
  // type.
  const char* Control;
  // Pointer to a member of SetupType. Handlers write through it with Setup.*Field and
  // SetzeBedienelemente reads through it, so one table serves both the connections and the
  // start-up.
  int32_t SetupType::*Field;
};

// Sliders whose position is their field, with no side effects.
const FieldControl kSchieber[] = {
    {"StartzeitTrackBar", &SetupType::Startzeit},
    {"SeilrissTrackBar", &SetupType::SeilrissWahrscheinlichkeit},
    {"DistancefactorTrackBar", &SetupType::SichtweitenFaktor},
    {"ViewdistanceTrackBar", &SetupType::SichtweiteObjekte},
    {"ObjektdichteTrackBar", &SetupType::Objektdichte},
    {"AutoObjectLevel1TrackBar", &SetupType::AutoGenDichte1},
    {"AutoObjectLevel2TrackBar", &SetupType::AutoGenDichte2},
    {"VolumeTrackBar", &SetupType::Lautstaerke},
    {"CockpitTrackBar", &SetupType::Cockpitbewegung},
    {"AVICompressionTrackBar", &SetupType::AviKompression},
};

// The three video edits that take any integer.
const FieldControl kVideoEdits[] = {
    {"AVIBreiteEdit", &SetupType::AviBreite},
    {"AVIHoeheEdit", &SetupType::AviHoehe},
    {"AVIFPSEdit", &SetupType::AviBildrate},
};

// Controls that ZeigeSteuerungsElemente enables or disables together: disabled for input option 1,
// and at start-up disabled when Eingabegeraet is 0.
const char* const kSteuerungsElemente[] = {"ForceFeedbackCheckBox", "DrosselreglerCheckBox", "RuderstaerkeTrackBar",
                                           "RuderstaerkeLabel1",    "RuderstaerkeLabel2",    "RuderstaerkeLabel3",
                                           "ReverseCheckBox"};

// Controls that ZeigeKompression shows and enables together; a hidden one is also disabled.
const char* const kKompressionsElemente[] = {"AVICompressionTrackBar", "AVICompressionLabel", "AVILabel1",
                                             "AVILabel2"};

// Typed lookup by object name through QObject::findChild, which searches children recursively; it
// returns null when no descendant has that name and type.
template <class T>
T* kind(QWidget* w, const char* name) {
  return w->findChild<T*>(name);
}

}  // namespace

// Converts the wind direction from degrees to radians and negates it; for example, Windrichtung 90
// gives about -1.5708. The arrow and gust drawings take this angle.
float TMenuForm::Windwinkel() const { return static_cast<float>(-Setup.Windrichtung * M_PI / 180.0); }

// ---------------------------------------------------------------------------------------------
// Connections.

void TMenuForm::verbindeSeiten() {
  // Text edits refuse "!": the settings file would cut the value there.
  for (const char* name : {"PilotnameEdit", "VereinEdit", "KennungEdit", "KumpelnameEdit", "NMEAPortEdit"}) {
    // The validator is parented to the form, so Qt deletes it with the form. The pattern accepts
    // any text without "!", including empty text.
    kind<QLineEdit>(this, name)->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[^!]*"), this));
  }

  // Pilot
  connect(kind<QLineEdit>(this, "PilotnameEdit"), &QLineEdit::textChanged, this,
          [this](const QString& t) { Setup.Pilotenname = toCp1252(t); });
  // Stored untrimmed on each keystroke, unlike the port below and the registration.
  connect(kind<QLineEdit>(this, "VereinEdit"), &QLineEdit::textChanged, this,
          [this](const QString& t) { Setup.Verein = toCp1252(t); });
  // Trimmed before it is stored, so leading or trailing spaces never reach the record.
  connect(kind<QLineEdit>(this, "NMEAPortEdit"), &QLineEdit::textChanged, this,
          [this](const QString& t) { Setup.KavirPort = toCp1252(t.trimmed()); });
  connect(kind<QPushButton>(this, "PilotBildButton"), &QPushButton::clicked, this, [this] { PilotBildButtonClick(); });

  // Flugzeug
  connect(FlugzeugListBox, &QListWidget::currentRowChanged, this, [this](int zeile) {
    // currentRowChanged sends -1 when the list is cleared or loses its current row; that case
    // leaves the record and the preview untouched.
    if (zeile >= 0) FlugzeugListBoxClick();
  });
  // Stored as it stands. FlugzeugListBoxClick sets the maximum per aircraft type, and Qt clamps
  // the value to that maximum.
  connect(BallastRegler, &QSlider::valueChanged, this, [this](int v) { Setup.Wasserballast = v; });
  // A registration change repaints the registration, then reads the preview model again so the
  // model is shown with the new registration.
  connect(kind<QLineEdit>(this, "KennungEdit"), &QLineEdit::textChanged, this, [this](const QString& t) {
    // Trimmed after the CP1252 conversion, so the record never holds surrounding spaces.
    Setup.Flugzeugkennung = kx::files::trim(toCp1252(t));
    MaleKennzeichen();
    LeseVorschaumodell();
  });

  // Check boxes and option groups without side effects.
  for (const CheckBoxRule& r : checkBoxRules()) {
    // The rule is captured by reference into what checkBoxRules() returns, so those rules must
    // live as long as the form. On is written as r.Checked and off as r.Unchecked.
    connect(kind<QCheckBox>(this, r.Control), &QCheckBox::toggled, this,
            [this, &r](bool an) { Setup.*r.Field = an ? r.Checked : r.Unchecked; });
  }
  // One connection per button of each exclusive group. Button i stores r.Values[i].
  for (const OptionGroupRule& r : optionGroupRules()) {
    for (size_t i = 0; i < r.Controls.size(); ++i) {
      // Switching buttons emits toggled(false) on the old button and toggled(true) on the new one.
      // Only the true signal writes, so each switch stores exactly one value.
      connect(kind<QRadioButton>(this, r.Controls[i]), &QRadioButton::toggled, this, [this, &r, i](bool an) {
        if (an) Setup.*r.Field = r.Values[i];
      });
    }
  }
  // Each slider in kSchieber writes its own field directly. The table is static, so capturing the
  // entry by reference holds for the form's lifetime.
  for (const FieldControl& r : kSchieber) {
    connect(kind<QSlider>(this, r.Control), &QSlider::valueChanged, this, [this, &r](int v) { Setup.*r.Field = v; });
  }

  // Flugplanung
  connect(SzenarioListBox, &QListWidget::currentRowChanged, this, [this](int zeile) {
    // Row -1 comes from a cleared list or a list with no current row, and it is ignored.
    if (zeile >= 0) SzenarioListBoxClick();
  });
  connect(kind<QSpinBox>(this, "FlughoeheSpinEdit1"), &QSpinBox::valueChanged, this,
          [this](int v) { FlughoeheSpinEdit1Change(v); });
  connect(KumpelSpinEdit1, &QSpinBox::valueChanged, this, [this](int n) { KumpelSpinEdit1Change(n); });
  // Combo boxes act on the user's choice only; the code that fills them shows the values itself.
  connect(KumpelComboBox2, &QComboBox::activated, this, [this](int z) { KumpelComboBox2Change(z); });
  // textChanged also fires when KumpelComboBox2Change shows a name with setText. That writes the
  // shown name back, through competitorName, into the same competitor slot.
  connect(KumpelnameEdit, &QLineEdit::textChanged, this, [this](const QString& t) { KumpelnameEditChange(t); });
  connect(KumpelComboBox3, &QComboBox::activated, this, [this](int z) { KumpelComboBox3Change(z); });
  connect(KumpelComboBox4, &QComboBox::activated, this, [this](int z) { KumpelComboBox4Change(z); });

  // Wetter
  connect(kind<QSlider>(this, "StartzeitTrackBar"), &QSlider::valueChanged, this, [this](int v) {
    // A second connection on the start-time slider; the kSchieber entry stores the value. The
    // label is built from v, so it does not depend on which of the two slots runs first.
    StartzeitWertLabel->setText(QString::fromStdString(startTimeText(v, Setup.Sprache)));
  });
  connect(kind<QSlider>(this, "ThermikTrackBar"), &QSlider::valueChanged, this,
          [this](int v) { ThermikTrackBarChange(v); });
  connect(kind<QSlider>(this, "WindstaerkeRegler"), &QSlider::valueChanged, this,
          [this](int v) { WindstaerkeReglerChange(v); });
  connect(kind<QSlider>(this, "WindrichtungRegler"), &QSlider::valueChanged, this,
          [this](int v) { WindrichtungReglerChange(v); });
  connect(kind<QSlider>(this, "BoeenstaerkeRegler"), &QSlider::valueChanged, this,
          [this](int v) { BoeenstaerkeReglerChange(v); });
  // Checked stores 0 and unchecked stores -1. Start-up checks the box for any value of 0 or more.
  connect(kind<QCheckBox>(this, "RandomizeCheckBox"), &QCheckBox::toggled, this,
          [this](bool an) { Setup.Zufallssteuerung = an ? 0 : -1; });

  // Realismus
  connect(kind<QRadioButton>(this, "DocButton2"), &QRadioButton::toggled, this, [this](bool an) {
    // DocButton2 passes 0 and DocButton3 passes 1. Start-up checks DocButton3 only for
    // WPDokumentation 1.
    if (an) DocButtonClick(0);
  });
  connect(kind<QRadioButton>(this, "DocButton3"), &QRadioButton::toggled, this, [this](bool an) {
    if (an) DocButtonClick(1);
  });
  // Both units buttons pass their own number, 1 or 2, which is the value Einheiten holds.
  for (int n = 1; n <= 2; ++n) {
    connect(kind<QRadioButton>(this, ("MetrischRadioButton" + std::to_string(n)).c_str()), &QRadioButton::toggled,
            this, [this, n](bool an) {
              if (an) MetrischRadioButtonClick(n);
            });
  }

  // Grafik
  for (int n = 1; n <= 5; ++n) {
    connect(kind<QRadioButton>(this, ("TreiberRadioButton" + std::to_string(n)).c_str()), &QRadioButton::toggled,
            this, [this, n](bool an) {
              if (an) TreiberRadioButtonClick(n);
            });
  }
  connect(kind<QSlider>(this, "FPSLimitTrackBar"), &QSlider::valueChanged, this, [this](int v) {
    // Stores the limit and rewrites the label from the same value, so the label follows every
    // move.
    Setup.MaxFramerate = v;
    FPSLimitLabel->setText(QString::fromStdString(frameRateLimitText(v, Setup.Sprache)));
  });

  // Steuerung / Ton
  for (int n = 1; n <= 3; ++n) {
    // Three input-device options. SteuerungRadioButtonClick combines the option with the
    // force-feedback box state.
    connect(kind<QRadioButton>(this, ("SteuerungRadioButton" + std::to_string(n)).c_str()),
            &QRadioButton::toggled, this, [this, n](bool an) {
              if (an) SteuerungRadioButtonClick(n);
            });
  }
  connect(kind<QCheckBox>(this, "ForceFeedbackCheckBox"), &QCheckBox::toggled, this,
          [this](bool an) { ForceFeedbackCheckBoxClick(an); });
  // Both the slider and the reverse box run RuderChange, which rebuilds the one signed field from
  // both controls. Neither control writes its part alone.
  connect(kind<QSlider>(this, "RuderstaerkeTrackBar"), &QSlider::valueChanged, this, [this] { RuderChange(); });
  connect(kind<QCheckBox>(this, "ReverseCheckBox"), &QCheckBox::toggled, this, [this] { RuderChange(); });
  for (const FieldControl& r : kVideoEdits) {
    QLineEdit* edit = kind<QLineEdit>(this, r.Control);
    connect(edit, &QLineEdit::textChanged, this, [this, edit, &r](const QString& t) {
      // videoNumber turns the text into a value and reports whether it replaced the text.
      const NumberText n = videoNumber(toCp1252(t));
      Setup.*r.Field = n.value;
      // When it replaced the text, the edit is reset to "1". That fires textChanged again, and the
      // nested call stores the value videoNumber gives for "1".
      if (n.replaced) edit->setText("1");
    });
  }
  connect(kind<QLineEdit>(this, "AVIMaxFileSizeEdit"), &QLineEdit::textChanged, this,
          [this](const QString& t) { AVIMaxFileSizeEditChange(t); });
  // The codec buttons come from the videoCodecs table. Each one passes its table index, so index
  // order defines the options.
  const auto& codecs = videoCodecs();
  for (size_t i = 0; i < codecs.size(); ++i) {
    connect(kind<QRadioButton>(this, codecs[i].Control), &QRadioButton::toggled, this, [this, i](bool an) {
      if (an) AVIRadioButtonClick(static_cast<int>(i));
    });
  }
  connect(kind<QPushButton>(this, "AVIPathButton"), &QPushButton::clicked, this, [this] { AVIPathButtonClick(); });
}

// ---------------------------------------------------------------------------------------------
// Start-up: every control from the record. The handlers run as the controls change and write
// `Setup`, so the controls are set from a copy of the record taken before the first of them.

void TMenuForm::SetzeBedienelementeAusSetup() { SetzeBedienelemente(SetupType(Setup)); }

// s is a copy, while the handlers write Setup as each control changes. Reading every control value
// from s keeps later controls from seeing values written by earlier handlers. The labels further
// down read Setup on purpose, to show what the handlers stored.
void TMenuForm::SetzeBedienelemente(const SetupType& s) {
  // Works for check boxes and radio buttons alike. setChecked on a button already in that state
  // emits nothing, so its handler does not run and Setup keeps the copied value.
  const auto check = [this](const char* name, bool an) { kind<QAbstractButton>(this, name)->setChecked(an); };
  // setValue clamps to the slider range and emits valueChanged only on a real change. A value
  // outside the range is stored back clamped; an unchanged value runs no handler.
  const auto wert = [this](const char* name, int v) { kind<QSlider>(this, name)->setValue(v); };

  // Pilot
  if (s.Sprache >= 1 && s.Sprache <= 3) SpracheRadioButton[s.Sprache - 1]->setChecked(true);
  ZeigePilotbild();

  // Check boxes, option groups and plain sliders of every page.
  for (const CheckBoxRule& r : checkBoxRules()) check(r.Control, s.*r.Field == r.Checked);
  for (const OptionGroupRule& r : optionGroupRules()) {
    // optionForValue gives -1 for a value that matches no option. Then no button is checked and
    // the field keeps the stored value.
    const int option = optionForValue(r, s.*r.Field);
    if (option >= 0) check(r.Controls[static_cast<size_t>(option)], true);
  }
  for (const FieldControl& r : kSchieber) wert(r.Control, s.*r.Field);

  // Flugplanung, after the units the height is shown in. The units' handler (captions, last task)
  // runs only for units other than the ones the form shows: the same units are shown already, and
  // reading the last task again would say a read error twice.
  {
    // Both units buttons are blocked while one is checked, so neither toggled(true) nor the
    // partner's toggled(false) reaches MetrischRadioButtonClick.
    const QSignalBlocker metrisch(kind<QRadioButton>(this, "MetrischRadioButton1"));
    const QSignalBlocker us(kind<QRadioButton>(this, "MetrischRadioButton2"));
    check(s.Einheiten == 2 ? "MetrischRadioButton2" : "MetrischRadioButton1", true);
  }
  // Any value other than 2 counts as 1, matching the button checked above.
  const int32_t einheiten = s.Einheiten == 2 ? 2 : 1;
  if (einheiten != gezeigteEinheiten_) MetrischRadioButtonClick(einheiten);
  // The spin box's setValue is not blocked, so FlughoeheSpinEdit1Change runs and stores
  // storedDepartureHeight of the shown value back into Abflughoehe.
  ZeigeAbflughoehe(s.Abflughoehe, s.Einheiten);

  // Wetter; the texts also when a slider did not move.
  wert("ThermikTrackBar", s.Thermikstaerke);
  wert("WindstaerkeRegler", s.Windstaerke);
  wert("WindrichtungRegler", s.Windrichtung);
  wert("BoeenstaerkeRegler", s.Boeenstaerke);
  // Any non-negative value checks the box. Its handler then stores 0 only when the box changes
  // state.
  check("RandomizeCheckBox", s.Zufallssteuerung >= 0);
  // From here the labels read Setup, which the slider handlers above have just written. For
  // example, the thermal label shows the strength ThermikTrackBarChange stored, which may differ
  // from s.Thermikstaerke.
  StartzeitWertLabel->setText(QString::fromStdString(startTimeText(Setup.Startzeit, Setup.Sprache)));
  kind<QLabel>(this, "ThermikWertLabel")->setText(QString::number(Setup.Thermikstaerke));
  kind<QLabel>(this, "BoeenWertLabel")->setText(QString::number(Setup.Boeenstaerke));
  WetterTexte();
  ZeichneWindpfeil(static_cast<float>(Setup.Windstaerke), Windwinkel());

  // Realismus
  check(s.WPDokumentation == 1 ? "DocButton3" : "DocButton2", true);

  // Grafik
  check(("TreiberRadioButton" + std::to_string(driverOption(s.Grafiktreiber, s.ZweiFensterEinstellung))).c_str(),
        true);
  // Reads Setup, which holds what the driver button's handler stored; that equals s's fields when
  // the button was already checked.
  kind<QWidget>(this, "FarbtiefeGroupBox")
      ->setVisible(driverOption(Setup.Grafiktreiber, Setup.ZweiFensterEinstellung) == 1);
  wert("FPSLimitTrackBar", s.MaxFramerate);
  FPSLimitLabel->setText(QString::fromStdString(frameRateLimitText(Setup.MaxFramerate, Setup.Sprache)));

  // Steuerung / Ton
  check(("SteuerungRadioButton" + std::to_string(inputDeviceOption(s.Eingabegeraet))).c_str(), true);
  // The device button is checked first, then the force-feedback box. The box's handler, when it
  // runs, passes the device code through forceFeedbackToggled.
  check("ForceFeedbackCheckBox", inputDeviceForceFeedback(s.Eingabegeraet));
  // Reads Setup after both handlers above, so the enabling follows the stored device code.
  ZeigeSteuerungsElemente(Setup.Eingabegeraet != 0);
  // Magnitude to the slider, sign to the reverse box. For -30 the slider gets 30, then the box is
  // checked. Each change runs RuderChange, so the field may hold the unreversed value between the
  // two steps before it settles.
  wert("RuderstaerkeTrackBar", std::abs(s.SeitenruderEmpfindlichkeit));
  check("ReverseCheckBox", s.SeitenruderEmpfindlichkeit < 0);
  // setText runs the port handler, which stores the trimmed text.
  kind<QLineEdit>(this, "NMEAPortEdit")->setText(fromCp1252(s.KavirPort));
  // Each setText runs the video-edit handler, which stores videoNumber of the shown number.
  for (const FieldControl& r : kVideoEdits) kind<QLineEdit>(this, r.Control)->setText(QString::number(s.*r.Field));
  const int codec = videoCodecOption(s.AviCodec);
  // A negative option means the code matches no codec in the table.
  if (codec >= 0) check(videoCodecs()[static_cast<size_t>(codec)].Control, true);
  // An unknown code checks no option and leaves the compression controls shown.
  ZeigeKompression(codec != 0);
}

// ---------------------------------------------------------------------------------------------
// Pilot.

void TMenuForm::ZeigePilotbild() {
  auto* bild = kind<QLabel>(this, "PilotImage");
  // The picture is read from PILOT.BMP in the menu folder each time, so a picture just saved shows
  // at once.
  const QImage pilot = kx::forms::loadPicture(kx::files::resolve(Ini.Menupfad + "PILOT.BMP"));
  // A missing or unreadable picture clears the label instead of keeping an older picture.
  if (pilot.isNull()) {
    bild->clear();
    return;
  }
  // Scaled to the label's size, ignoring the aspect ratio.
  bild->setPixmap(QPixmap::fromImage(pilot.scaled(bild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TMenuForm::PilotBildButtonClick() {
  kx::forms::FileDialogRequest frage;
  frage.kind = kx::forms::FileDialogRequest::Kind::Open;
  frage.filter = "Windows Bitmap (*.BMP *.bmp);;Alle Dateien (*)";
  frage.directory = QString::fromStdString(kx::files::resolve(Ini.Menupfad).string());
  const QString name = kx::forms::askFileName(frage);
  // An empty name means the dialog was cancelled.
  if (name.isEmpty()) return;
  const QImage bild = kx::forms::loadPicture(name.toStdString());
  if (bild.isNull()) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::LeseFehler, Setup.Sprache)) + name);
    return;
  }
  // A picture wider or taller than 1024 pixels is refused and PILOT.BMP stays unchanged.
  if (bild.width() > 1024 || bild.height() > 1024) {
    kx::forms::showMessage(QString::fromUtf8("Bild ist zu groß! / Picture size to big!"));
    return;
  }
  const fs::path ziel = kx::files::resolve(Ini.Menupfad + "PILOT.BMP");
  QSaveFile datei(QString::fromStdString(ziel.string()));
  // The checks short-circuit in order: open, save, commit. QSaveFile replaces the target only on
  // commit, so a failed save leaves the old PILOT.BMP in place.
  if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "BMP") || !datei.commit()) {
    kx::forms::showMessage("Fehler beim Schreiben von " + QString::fromStdString(ziel.string()));
    return;
  }
  // After a save, the picture, the registration and the preview model are refreshed in that order.
  ZeigePilotbild();
  MaleKennzeichen();
  LeseVorschaumodell();
}

void TMenuForm::LeseVorschaumodell() {
  // Returns early when no aircraft is selected.
  const int typ = ausgewaehlterTyp();
  if (typ < 0) return;
  const std::string& modell = Flugzeugkatalog[static_cast<size_t>(typ)].Modelldatei;
  // Both the type folder name and the model file name must pass isPlainName before they are joined
  // into a path under AC-DATEN.
  if (!kx::files::isPlainName(kx::files::trim(Setup.Flugzeugtyp)) || !kx::files::isPlainName(modell)) return;
  const std::string ordner = Ini.Datenpfad + "AC-DATEN\\" + kx::files::trim(Setup.Flugzeugtyp) + "\\";
  const std::string datei = ordner + modell;
  // Reading starts from a copy of the current model, so a failed read leaves vorschau_ as it was.
  Vorschaumodell m = vorschau_.modell();
  std::string fehler;
  if (!::LeseVorschaumodell(kx::files::resolve(datei), m, fehler)) {
    kx::forms::showMessage("Fehler beim Lesen von " + QString::fromStdString(kx::files::resolve(datei).string()) + "!");
    return;
  }
  // Texture slots 1 and 2 use Texturname[0] and Texturname[1]. An empty name clears the slot.
  for (int k = 1; k <= 2; ++k) {
    const std::string& name = m.Texturname[static_cast<size_t>(k - 1)];
    if (name.empty()) {
      vorschau_.setzeTextur(k, QImage());
      continue;
    }
    const QImage bild = kx::forms::loadPicture(kx::files::resolve(ordner + name));
    // An unreadable texture is noted in the memo, but the null image is still passed on, so the
    // slot does not keep a stale texture.
    if (bild.isNull()) FlugzeugMemo->appendPlainText("Konnte Texturdatei nicht lesen: " + fromCp1252(name));
    vorschau_.setzeTextur(k, Texturblock(bild, m.T));
  }
  // The model is moved in after both textures are set, then the preview is redrawn once.
  vorschau_.setzeModell(std::move(m));
  ZeigeVorschau();
}

void TMenuForm::DreheVorschau() {
  // Turns the view only while page index 1 is shown.
  if (PageControl1->currentIndex() != 1) return;
  DreheAnsicht(ansicht_);
  ZeigeVorschau();
}

void TMenuForm::ZeigeVorschau() {
  vorschau_.ZeichneVorschau(ansicht_);
  FlugzeugImage->setPixmap(QPixmap::fromImage(vorschau_.bild()));
}

void TMenuForm::FlugzeugImageMouseMove(Qt::MouseButtons Tasten, int x, int y) {
  // Passes the left and right button states and the image's geometry, so VorschauMaus can relate x
  // and y to the picture.
  VorschauMaus(ansicht_, Tasten & Qt::LeftButton, Tasten & Qt::RightButton, x, y, FlugzeugImage->x(),
               FlugzeugImage->y(), FlugzeugImage->width(), FlugzeugImage->height());
}

void TMenuForm::MaleKennzeichen() {
  const KennzeichenErgebnis e = ::MaleKennzeichen(Ini.Datenpfad, Ini.Menupfad, Setup.Flugzeugtyp, Setup.Flugzeugkennung);
  // On an error the message is shown and no beep follows. Otherwise it beeps when the result has
  // no pilot picture.
  if (!e.Fehler.empty()) {
    kx::forms::showMessage(QString::fromStdString(e.Fehler));
    return;
  }
  if (!e.Pilotbild) QApplication::beep();
}

// ---------------------------------------------------------------------------------------------
// Flugzeug.

void TMenuForm::FlugzeugListBoxClick() {
  const int typ = ausgewaehlterTyp();
  // Row -1 or no valid type leaves the record unchanged.
  if (typ < 0) return;
  const FlugzeugEintrag& e = Flugzeugkatalog[static_cast<size_t>(typ)];
  Setup.Flugzeugtyp = e.Typname;
  Meldungsliste meldungen;
  // Messages from reading the ballast maximum are collected and shown together.
  const int32_t maxBallast = LeseMaxBallast(Ini.Datenpfad, kx::files::trim(e.Typname), meldungen);
  zeigeMeldungen(meldungen);
  // setMaximum clamps the current value and emits valueChanged, so the ballast handler stores the
  // clamped load. For example, 120 with a new maximum of 80 stores 80.
  BallastRegler->setMaximum(maxBallast);
  BallastSpinEdit->setMaximum(maxBallast);
  for (const char* name : {"BallastLabel", "BallastRegler", "BallastSpinEdit"}) {
    kind<QWidget>(this, name)->setVisible(e.MitBallast);
  }
  kind<QWidget>(this, "CopilotCheckBox")->setVisible(e.MitPassagier);
  kind<QWidget>(this, "SelbststartCheckBox")->setVisible(e.MitSelbststart);
  // The engine hint is shown only for a self-launching type while RealismusCheckBox14 is
  // unchecked.
  if (e.MitSelbststart && !kind<QCheckBox>(this, "RealismusCheckBox14")->isChecked()) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::MotorHinweis, Setup.Sprache)));
  }
  // These follow Flugzeugtyp, set above, so they must run after it.
  MaleKennzeichen();
  LadeBeschreibung();
  LeseVorschaumodell();
}

// ---------------------------------------------------------------------------------------------
// Flugplanung.

void TMenuForm::SzenarioListBoxClick() {
  // Row 0 is scenario 1, so the stored number is one-based.
  Setup.Startszenario = SzenarioListBox->currentRow() + 1;
  // The layout runs first because it can change the thermal strength before the last task is taken
  // over and read.
  ZeigeSzenarioElemente();
  UebernimmLetzteAufgabe(Setup.Startszenario);
  LeseLetzteAufgabe(Setup.Startszenario);
}

void TMenuForm::ZeigeSzenarioElemente() {
  const ScenarioLayout l = scenarioLayout(Setup.Startszenario, Setup.Thermikstaerke);
  kind<QWidget>(this, "KumpelGroupBox")->setVisible(l.competitorsVisible);
  kind<QWidget>(this, "AbflughoeheLabel")->setVisible(l.departureHeightVisible);
  kind<QWidget>(this, "FlughoeheSpinEdit1")->setVisible(l.departureHeightVisible);
  // Setup is written before the slider moves, and the slider's handler then runs
  // ThermikTrackBarChange with the new value.
  if (l.Thermikstaerke != Setup.Thermikstaerke) {
    Setup.Thermikstaerke = l.Thermikstaerke;
    kind<QSlider>(this, "ThermikTrackBar")->setValue(l.Thermikstaerke);
    kind<QLabel>(this, "ThermikWertLabel")->setText(QString::number(l.Thermikstaerke));
  }
}

void TMenuForm::FlughoeheSpinEdit1Change(int32_t Wert) {
  // The box shows the height in the current units; storedDepartureHeight converts it back for the
  // record.
  Setup.Abflughoehe = storedDepartureHeight(Wert, Setup.Einheiten);
}

void TMenuForm::KumpelSpinEdit1Change(int32_t Anzahl) {
  Setup.AnzahlKonkurrenten = Anzahl;
  for (QWidget* w : {static_cast<QWidget*>(KumpelComboBox2), static_cast<QWidget*>(KumpelnameEdit),
                     static_cast<QWidget*>(KumpelComboBox3), static_cast<QWidget*>(KumpelComboBox4)}) {
    // A count of 0 or less disables the four competitor controls and leaves the record's
    // competitor entries untouched.
    w->setEnabled(Anzahl > 0);
  }
  if (Anzahl <= 0) return;
  {
    // The number box is rebuilt with its signals blocked. For example, Anzahl 3 gives items "1",
    // "2", "3" with row 2 current.
    const QSignalBlocker sperre(KumpelComboBox2);
    KumpelComboBox2->clear();
    for (int32_t k = 1; k <= Anzahl; ++k) KumpelComboBox2->addItem(QString::number(k));
    KumpelComboBox2->setCurrentIndex(Anzahl - 1);
  }
  // The controls below show the competitor the number box now names.
  KumpelComboBox2Change(Anzahl - 1);
}

void TMenuForm::KumpelComboBox2Change(int Zeile) {
  // The row is clamped to the last competitor, limited by kSetupMaxCompetitors. For example, row 5
  // with 3 competitors gives k 2; with 0 competitors k is -1 and nothing is shown.
  const int k = std::min(Zeile, static_cast<int>(std::min(Setup.AnzahlKonkurrenten, kSetupMaxCompetitors)) - 1);
  if (k < 0) return;
  // Puts the number box on the clamped row without running its signals again.
  if (k != KumpelComboBox2->currentIndex()) {
    const QSignalBlocker sperre(KumpelComboBox2);
    KumpelComboBox2->setCurrentIndex(k);
  }
  const auto i = static_cast<size_t>(k);
  // This setText runs KumpelnameEditChange, which writes the name back into slot k, the current
  // row.
  KumpelnameEdit->setText(fromCp1252(kx::files::trim(Setup.KonkurrentName[i])));
  const int32_t def = Setup.KonkurrentDefinition[i];
  int typZeile = -1;
  // A definition number is accepted only when it lies in range and its type row maps back to the
  // same number.
  if (def >= 0 && def <= kMaxKumpelNummer) {
    const int32_t t = Kumpeltypen.KumpelTypIndex[static_cast<size_t>(def)];
    // A number that is no competitor type of the list shows no line.
    if (t >= 0 && t < Kumpeltypen.Anzahl && Kumpeltypen.KumpelTypNummer[static_cast<size_t>(t)] == def) typZeile = t;
  }
  // Row -1 clears the selection; a row past the box's items also clears it.
  KumpelComboBox3->setCurrentIndex(typZeile < KumpelComboBox3->count() ? typZeile : -1);
  // The skill is clamped to 1..10 and shown as rows 0..9. For example, 0 shows row 0 and 12 shows
  // row 9. Setting the index by code emits no activated, so the stored skill is not rewritten.
  KumpelComboBox4->setCurrentIndex(std::clamp(Setup.KonkurrentGeschick[i], 1, 10) - 1);
}

void TMenuForm::KumpelnameEditChange(const QString& Text) {
  if (Setup.AnzahlKonkurrenten <= 0) return;
  const int k = KumpelComboBox2->currentIndex();
  // Guards against rows the record's arrays cannot hold.
  if (k < 0 || k >= kSetupMaxCompetitors) return;
  Setup.KonkurrentName[static_cast<size_t>(k)] = competitorName(toCp1252(Text));
}

void TMenuForm::KumpelComboBox3Change(int Zeile) {
  const int k = KumpelComboBox2->currentIndex();
  if (Setup.AnzahlKonkurrenten <= 0 || k < 0 || k >= kSetupMaxCompetitors) return;
  // A row outside the type list stores nothing.
  if (Zeile < 0 || Zeile >= Kumpeltypen.Anzahl) return;
  Setup.KonkurrentDefinition[static_cast<size_t>(k)] = Kumpeltypen.KumpelTypNummer[static_cast<size_t>(Zeile)];
}

void TMenuForm::KumpelComboBox4Change(int Zeile) {
  const int k = KumpelComboBox2->currentIndex();
  if (Setup.AnzahlKonkurrenten <= 0 || k < 0 || k >= kSetupMaxCompetitors || Zeile < 0) return;
  // Row 4 stores skill 5.
  Setup.KonkurrentGeschick[static_cast<size_t>(k)] = Zeile + 1;
}

// ---------------------------------------------------------------------------------------------
// Wetter.

void TMenuForm::ThermikTrackBarChange(int32_t Wert) {
  // thermalStrength may change the value for the scenario. Setup and the label get the adjusted
  // value.
  const int32_t staerke = thermalStrength(Wert, Setup.Startszenario);
  Setup.Thermikstaerke = staerke;
  kind<QLabel>(this, "ThermikWertLabel")->setText(QString::number(staerke));
  // Moving the slider to the adjusted value runs this handler again with that value, and it ends
  // once thermalStrength returns its input.
  if (staerke != Wert) kind<QSlider>(this, "ThermikTrackBar")->setValue(staerke);
}

void TMenuForm::WindstaerkeReglerChange(int32_t Wert) {
  Setup.Windstaerke = Wert;
  // The arrow is redrawn from the new strength and the stored direction.
  ZeichneWindpfeil(static_cast<float>(Wert), Windwinkel());
  ZeigeWindstaerke(Wert);
}

void TMenuForm::WindrichtungReglerChange(int32_t Wert) {
  Setup.Windrichtung = Wert;
  WetterTexte();
  // The direction is stored before Windwinkel reads it for the arrow.
  ZeichneWindpfeil(static_cast<float>(Setup.Windstaerke), Windwinkel());
  // The wind decides the runway, and so where the task starts and ends.
  ZeigeGewerteteLaenge();
}

void TMenuForm::BoeenstaerkeReglerChange(int32_t Wert) {
  Setup.Boeenstaerke = Wert;
  kind<QLabel>(this, "BoeenWertLabel")->setText(QString::number(Wert));
  // Gusts are drawn with the stored wind strength and the current direction.
  ZeichneBoeen(Wert, static_cast<float>(Setup.Windstaerke), Windwinkel());
}

// ---------------------------------------------------------------------------------------------
// Realismus.

void TMenuForm::DocButtonClick(int32_t Dokumentation) {
  const DocumentationChoice c = documentationChosen(Dokumentation, Setup.ZweiFensterEinstellung);
  Setup.WPDokumentation = c.WPDokumentation;
  // When refused, checking DocButton2 runs DocButtonClick(0), which stores the choice for option
  // 0.
  if (c.refused) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::NichtZweiFenster, Setup.Sprache)));
    kind<QRadioButton>(this, "DocButton2")->setChecked(true);
  }
}

void TMenuForm::MetrischRadioButtonClick(int32_t Einheiten) {
  Setup.Einheiten = Einheiten;
  // Captions and the height box follow the new units, then the last task is read again.
  SetzeBeschriftungen(Setup.Sprache);
  ZeigeAbflughoehe(Setup.Abflughoehe, Einheiten);
  LeseLetzteAufgabe(Setup.Startszenario);
}

// The box's range is 10 .. 15000 m in the unit shown, so a switch of units never clamps (and so
// changes) the stored metres.
void TMenuForm::ZeigeAbflughoehe(int32_t Abflughoehe, int32_t Einheiten) {
  auto* box = kind<QSpinBox>(this, "FlughoeheSpinEdit1");
  {
    // Range and step change while the box is blocked, so clamping during setRange stores nothing.
    // The final setValue is not blocked and stores the height through FlughoeheSpinEdit1Change.
    // Units 2 step by 500, others by 100.
    const QSignalBlocker sperre(box);
    box->setRange(shownDepartureHeight(10, Einheiten), shownDepartureHeight(15000, Einheiten));
    box->setSingleStep(Einheiten == 2 ? 500 : 100);
  }
  box->setValue(shownDepartureHeight(Abflughoehe, Einheiten));
}

// ---------------------------------------------------------------------------------------------
// Grafik.

void TMenuForm::TreiberRadioButtonClick(int Option) {
  const DriverChoice c = driverChosen(Option, Setup.WPDokumentation);
  Setup.Grafiktreiber = c.Grafiktreiber;
  Setup.ZweiFensterEinstellung = c.ZweiFensterEinstellung;
  // The colour-depth group is shown only when the choice says so.
  kind<QWidget>(this, "FarbtiefeGroupBox")->setVisible(c.colourDepthVisible);
  if (c.photoMessage) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::ZweiFensterFoto, Setup.Sprache)));
    // Checking DocButton2 runs DocButtonClick(0). The next line then overwrites WPDokumentation
    // with the driver choice's value, so that value wins.
    kind<QRadioButton>(this, "DocButton2")->setChecked(true);
  }
  Setup.WPDokumentation = c.WPDokumentation;
}

// ---------------------------------------------------------------------------------------------
// Steuerung / Ton.

void TMenuForm::ZeigeSteuerungsElemente(bool An) {
  for (const char* name : kSteuerungsElemente) kind<QWidget>(this, name)->setEnabled(An);
}

void TMenuForm::SteuerungRadioButtonClick(int Option) {
  Setup.Eingabegeraet = inputDevice(Option, kind<QCheckBox>(this, "ForceFeedbackCheckBox")->isChecked());
  // Option 1 disables the control-element group.
  ZeigeSteuerungsElemente(Option != 1);
}

void TMenuForm::ForceFeedbackCheckBoxClick(bool An) {
  // Only the device code changes; the device buttons stay as they are.
  Setup.Eingabegeraet = forceFeedbackToggled(Setup.Eingabegeraet, An);
}

// The slider gives the strength, the reverse box the sign.
void TMenuForm::RuderChange() {
  // For example, slider 30 with the reverse box checked gives rudderSensitivity(30, true).
  Setup.SeitenruderEmpfindlichkeit = rudderSensitivity(kind<QSlider>(this, "RuderstaerkeTrackBar")->value(),
                                                       kind<QCheckBox>(this, "ReverseCheckBox")->isChecked());
}

void TMenuForm::ZeigeKompression(bool Sichtbar) {
  for (const char* name : kKompressionsElemente) {
    kind<QWidget>(this, name)->setVisible(Sichtbar);
    kind<QWidget>(this, name)->setEnabled(Sichtbar);
  }
}

void TMenuForm::AVIRadioButtonClick(int Option) {
  const CodecChoice c = videoCodecChosen(Option, Setup.AviCodec);
  // Stored before the message, so the record already holds the new codec when the message shows.
  Setup.AviCodec = c.AviCodec;
  if (c.bigFileMessage) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::Unkomprimiert, Setup.Sprache)));
  }
  ZeigeKompression(c.compressionVisible);
}

void TMenuForm::AVIMaxFileSizeEditChange(const QString& Text) {
  // The typed size is capped at half the measured free space. For example, 5000 with a limit of
  // 2000 stores 2000.
  const int32_t groesse = std::min(videoNumber(toCp1252(Text)).value, freierSpeicherHaelfte_);
  Setup.AviGroesse = groesse;
  auto* edit = kind<QLineEdit>(this, "AVIMaxFileSizeEdit");
  // Rewriting only on a difference stops the loop: setText runs this handler again, and the second
  // pass finds the text equal.
  if (edit->text() != QString::number(groesse)) edit->setText(QString::number(groesse));
}

void TMenuForm::MesseFreienSpeicher() {
  // Half of the free space, rounded with pascalRound. The cap in AVIMaxFileSizeEditChange uses
  // this value.
  freierSpeicherHaelfte_ = static_cast<int32_t>(kx::files::pascalRound(FreierSpeicher(Setup.Videopfad) / 2.0));
  FreierSpeicherText();
}

void TMenuForm::AVIPathButtonClick() {
  kx::forms::FileDialogRequest frage;
  frage.kind = kx::forms::FileDialogRequest::Kind::Save;
  frage.title = QString::fromStdString(Text(Meldung::VideoDialogTitel, Setup.Sprache));
  frage.filter = "AVI-Files (*.avi *.AVI)";
  frage.directory = QString::fromStdString(InstallationsPfad(kx::files::trim(Setup.Videopfad)).string());
  const QString name = kx::forms::askFileName(frage);
  if (name.isEmpty()) return;
  const std::string pfad = toCp1252(name);
  // Paths longer than kMaxVideopfad bytes in CP1252 are refused before anything is stored.
  if (pfad.size() > kMaxVideopfad) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::PfadZuLang, Setup.Sprache)));
    return;
  }
  const fs::path datei = InstallationsPfad(pfad);
  const QString nichtSchreibbar = "Error writing " + name + "!\nPlease select another path or name";
  // The settings file would cut the path at a "!".
  if (!editAccepts(pfad)) {
    kx::forms::showMessage(nichtSchreibbar);
    return;
  }
  std::error_code ec;
  // With an error code, exists reports false instead of throwing, so a failed check skips the
  // overwrite question.
  if (fs::exists(datei, ec) &&
      !kx::forms::askYesNo(QString::fromStdString(VideoUeberschreibenText(Setup.Sprache, name.toStdString())))) {
    return;
  }
  // The path is stored only after the checks above and the overwrite question.
  Setup.Videopfad = pfad;
  auto* edit = kind<QLineEdit>(this, "AVIPathEdit");
  edit->setText(name);
  edit->setToolTip(name);
  // Free space is measured again for the new path's location, then the stored size is capped at
  // half of it.
  MesseFreienSpeicher();
  Setup.AviGroesse = std::min(Setup.AviGroesse, freierSpeicherHaelfte_);
  // This setText runs AVIMaxFileSizeEditChange, which caps the size once more against the same
  // limit.
  kind<QLineEdit>(this, "AVIMaxFileSizeEdit")->setText(QString::number(Setup.AviGroesse));
  // A path found not writable is only reported; it stays stored.
  if (checkVideoFile(datei) == VideoFileCheck::NotWritable) {
    kx::forms::showMessage(nichtSchreibbar);
  }
}
