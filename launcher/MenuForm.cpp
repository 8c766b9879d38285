/*
 * Builds and runs the launcher window. baueFenster creates eight tab pages of controls, each with
 * an object name, and later code finds them again by that name: setzeText for captions, findChild
 * for handlers and values. FormCreate runs the start-up in numbered steps: it reads MENU.INI,
 * checks the installation, reads the settings file and the catalogues, fills the lists and sets
 * every control from Setup. Setup holds the settings being edited, and SetupGelesen holds the
 * state last read or written. schreibeSetup merges the two with the file on disk under a folder
 * lock before the simulator, planner or debriefing is started. Once such a start succeeds,
 * BeendeMenu ends the launcher.
 */
#include "MenuForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "AtomicWrite.h"
#include "Dialogs.h"
#include "FormText.h"
#include "JoystickDialog.h"
#include "Kennzeichen.h"
#include "LockWaitNotice.h"
#include "MeldungForm.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PageRules.h"
#include "Paths.h"
#include "Programmstarts.h"
#include "Sprachtexte.h"
#include "Wetteranzeige.h"
#include "XanUtils.h"

namespace fs = std::filesystem;
using kx::forms::fromCp1252;

// A rounded frame filled with a bitmap brush (the yellow-black stripes behind the buttons).
class TShape : public QWidget {
 public:
  using QWidget::QWidget;
  // Stores the brush and schedules a repaint. A null pixmap makes paintEvent draw only the black
  // outline with no fill.
  void setBrushPixmap(const QPixmap& p) {
    pixmap_ = p;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    if (pixmap_.isNull()) {
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.setBrush(QBrush(pixmap_));
    }
    // The rectangle is shrunk by one pixel on the right and bottom so the 1-pixel pen stays inside
    // the widget. The corners are rounded with radius 8.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
  }

 private:
  QPixmap pixmap_;
};

// The wind rose: a background drawn once, the wind arrow over it.
class TWindrose : public QWidget {
 public:
  // The size is fixed at 121 by 121 before the background is drawn, because the pixmap, the ring
  // and the compass letters are all laid out from width() and height().
  explicit TWindrose(QWidget* parent) : QWidget(parent) {
    setFixedSize(121, 121);
    hintergrund_ = QPixmap(size());
    hintergrund_.fill(QColor(236, 236, 236));
    QPainter p(&hintergrund_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(120, 120, 120));
    // The ring spans 4 to 116 in both directions, leaving 4 pixels free at the top-left and 5 at
    // the bottom-right.
    p.drawEllipse(QRectF(4, 4, width() - 9, height() - 9));
    p.drawText(QRect(0, 2, width(), 14), Qt::AlignHCenter, "N");
    p.drawText(QRect(0, height() - 16, width(), 14), Qt::AlignHCenter, "S");
    p.drawText(QRect(4, 0, 14, height()), Qt::AlignVCenter, "W");
    p.drawText(QRect(width() - 14, 0, 12, height()), Qt::AlignVCenter, "E");
  }
  // repaint() paints at once rather than queueing an update. So while the widget is visible, each
  // of the successive arrows ZeichneBoeen sets is drawn before the next one replaces it.
  void setzePfeil(const std::array<Pixelpunkt, 12>& punkte) {
    punkte_ = punkte;
    repaint();
  }
  const std::array<Pixelpunkt, 12>& pfeil() const { return punkte_; }

  // Runs for mouse moves with the left button held.
  std::function<void(int x, int y)> beimZiehen;

 protected:
  // Mouse tracking is not turned on here, so moves arrive only while a button is held. The left
  // button is still tested, so drags with other buttons do nothing.
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    if ((e->buttons() & Qt::LeftButton) && beimZiehen) beimZiehen(p.x(), p.y());
  }
  // The cached background is copied first. The 12 points are then joined into one closed polygon,
  // outlined in black and filled blue.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, hintergrund_);
    QPolygon polygon;
    for (const auto& q : punkte_) polygon << QPoint(q.x, q.y);
    p.setPen(Qt::black);
    p.setBrush(Qt::blue);
    p.drawPolygon(polygon);
  }

 private:
  QPixmap hintergrund_;
  std::array<Pixelpunkt, 12> punkte_{};
};

// The aircraft preview's image: reports every mouse move over it with the buttons held.
class TFlugzeugBild : public QLabel {
 public:
  // Mouse tracking makes move events arrive even with no button pressed, so beiMaus also gets
  // moves with an empty button set; the handler has to test tasten itself.
  explicit TFlugzeugBild(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }
  std::function<void(Qt::MouseButtons tasten, int x, int y)> beiMaus;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    if (beiMaus) beiMaus(e->buttons(), p.x(), p.y());
  }
  // A press is passed on as a move, so a single click already reaches beiMaus with its button
  // state and position.
  void mousePressEvent(QMouseEvent* e) override { mouseMoveEvent(e); }
};

namespace {

// The launcher offers German and English only: a language number from 2 up is English.
const SetupReadRules kSetupRegeln{.languagesFromTwoAreEnglish = true};

// Every control is created through here so it has an object name. setzeText and the findChild
// lookups find controls only by these names, so a renamed control loses its caption, its handler
// and its settings value.
template <class T>
T* neu(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(name);
  return w;
}

QLabel* label(QWidget* parent, const char* name) { return neu<QLabel>(parent, name); }

// A tick of 0 (the default) gives a slider without marks. A positive tick draws marks below at
// that spacing, e.g. 900 on the 36000..57600 start-time slider.
QSlider* regler(QWidget* parent, const char* name, int min, int max, int tick = 0) {
  auto* s = neu<QSlider>(parent, name);
  s->setOrientation(Qt::Horizontal);
  s->setRange(min, max);
  if (tick > 0) {
    s->setTickInterval(tick);
    s->setTickPosition(QSlider::TicksBelow);
  }
  return s;
}

// Radio buttons get a fixed caption only where texte has an entry at the same index; the others
// wait for the caption table. The buttons in one group box exclude each other because they share
// the box as parent.
QGroupBox* gruppe(QWidget* parent, const char* name, const std::vector<const char*>& radios,
                  const std::vector<const char*>& texte = {}) {
  auto* g = neu<QGroupBox>(parent, name);
  auto* l = new QVBoxLayout(g);
  for (size_t i = 0; i < radios.size(); ++i) {
    auto* r = neu<QRadioButton>(g, radios[i]);
    if (i < texte.size()) r->setText(QString::fromUtf8(texte[i]));
    l->addWidget(r);
  }
  return g;
}

// std::clamp requires lo not to exceed hi; the callers pass fixed bounds with lo below hi.
int32_t klemme(int32_t v, int32_t lo, int32_t hi) { return std::clamp(v, lo, hi); }

// Sets a caption or hint on the control named `name` below `root` (or `root` itself).
void setzeText(QWidget* root, const char* name, TextArt art, const QString& text) {
  // The root is matched by its own name first, so a caption entry for the form itself sets the
  // window title. findChild searches all descendants, so the first control with that name anywhere
  // below the window is the one changed.
  QWidget* w = root->objectName() == name ? root : root->findChild<QWidget*>(name);
  // Names the table lists but the window lacks are skipped without a message.
  if (!w) return;
  if (art == TextArt::Hint) {
    w->setToolTip(text);
    return;
  }
  if (w == root) {
    w->setWindowTitle(text);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(text);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                       : nullptr)) {
    // A widget with no caption of its own is taken for a tab page. QTabWidget keeps its pages
    // inside an internal stack widget, so the tab widget is the page's grandparent, and the page's
    // tab text is set through it.
    tabs->setTabText(tabs->indexOf(w), text);
  }
}

}  // namespace

// Only the window and the message form are built here; no file is read until FormCreate.
TMenuForm::TMenuForm(std::vector<std::string> argumente) : argumente_(std::move(argumente)) {
  setObjectName("MenuForm");
  baueFenster();
  meldungForm_ = new TMeldungForm(this);
  // While it waits for another Kestrix program's lock on a folder (a start, an import, a settings
  // write), the window stays alive and a notice says why; before the settings are read (the
  // start), their language is read ahead.
  kx::forms::installLockWaitNotice([this] {
    // While Setup.Sprache is still 0, the notice uses the language read ahead from the settings
    // file. It is capped at 2 because the launcher shows only German or English.
    return Setup.Sprache != 0 ? Setup.Sprache
                              : std::min(LeseSpracheVorab(kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt")), 2);
  });
}

TMenuForm::~TMenuForm() {
  // The notice's callback captures this, so it is removed before anything else is torn down.
  // hintergrund_ is a raw pointer this window owns and frees.
  kx::forms::removeLockWaitNotice();
  delete meldungForm_;
  delete hintergrund_;
}

// ---------------------------------------------------------------------------------------------
// The window and its pages.

void TMenuForm::baueFenster() {
  // This is only the starting size. FormResize centres the tab control and places the buttons for
  // whatever size the window takes later.
  resize(940, 680);
  Label1 = label(this, "Label1");
  QFont titel = Label1->font();
  // The title is six points larger than the default font and bold; FormResize centres it 16 pixels
  // from the top.
  titel.setPointSize(titel.pointSize() + 6);
  titel.setBold(true);
  Label1->setFont(titel);
  Shape1 = neu<TShape>(this, "Shape1");
  Shape2 = neu<TShape>(this, "Shape2");
  PageControl1 = neu<QTabWidget>(this, "PageControl1");
  const char* seiten[8] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                           "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8"};
  QWidget* seite[8];
  for (int i = 0; i < 8; ++i) {
    // The pages are created without a parent and addTab reparents them. Their tab text is the
    // object name until a caption entry replaces it through setzeText's tab case.
    seite[i] = neu<QWidget>(nullptr, seiten[i]);
    PageControl1->addTab(seite[i], seiten[i]);
  }
  // The order of the pages fixes the tab indices other code relies on: index 7 is the help page,
  // and Setup.LetzteKarteikarte stores an index in 0..7.
  bauePilotSeite(seite[0]);
  baueFlugzeugSeite(seite[1]);
  baueFlugplanungSeite(seite[2]);
  baueWetterSeite(seite[3]);
  baueRealismusSeite(seite[4]);
  baueGrafikSeite(seite[5]);
  baueSteuerungSeite(seite[6]);
  baueHilfeSeite(seite[7]);
  // The page control keeps this fixed size. FormResize only moves it, to the centre of the window.
  PageControl1->resize(880, 520);

  StartBitBtn = neu<QPushButton>(this, "StartBitBtn");
  ExitBitBtn = neu<QPushButton>(this, "ExitBitBtn");
  StartBitBtn->resize(200, 36);
  ExitBitBtn->resize(200, 36);
  // Lowered so the striped frames lie behind the buttons they surround instead of covering them.
  Shape1->lower();
  Shape2->lower();

  connect(StartBitBtn, &QPushButton::clicked, this, [this] { StartBitBtnClick(); });
  // Only pressing the button ends the launcher; leaving it by keyboard focus does not.
  connect(ExitBitBtn, &QPushButton::clicked, this, [this] { ExitBitBtnClick(); });
  // These lookups need the pages built above. If a name were missing, findChild would return null
  // and the connection would not be made.
  connect(findChild<QPushButton*>("CairnsetBitBtn"), &QPushButton::clicked, this,
          [this] { CairnsetBitBtnClick(); });
  connect(findChild<QPushButton*>("NachBesprBitBtn"), &QPushButton::clicked, this,
          [this] { NachBesprBitBtnClick(); });
  connect(findChild<QPushButton*>("CurvanaButton"), &QPushButton::clicked, this,
          [this] { CurvanaButtonClick(); });
  connect(findChild<QPushButton*>("KalibrierButton"), &QPushButton::clicked, this,
          [this] { KalibrierButtonClick(); });
  connect(findChild<QPushButton*>("ExportResultsButton2"), &QPushButton::clicked, this,
          [this] { ExportResultsButton2Click(); });
  connect(findChild<QPushButton*>("ImportResultsButton2"), &QPushButton::clicked, this,
          [this] { ImportResultsButton2Click(); });
  // Dragging on the wind rose sets both wind sliders through WindroseImageMouseMove.
  WindroseImage->beimZiehen = [this](int x, int y) { WindroseImageMouseMove(x, y); };
  verbindeSeiten();

  // The German texts are the window's own until a language is set, so no check box ever shows a
  // caption of the opposite sense to the value it stores.
  for (const Beschriftung& b : Beschriftungstabelle()) {
    // Entries without a German text are skipped and keep the text they were built with, such as
    // the fixed resolution captions.
    if (b.Text[0]) setzeText(this, b.Control, b.Art, QString::fromUtf8(b.Text[0]));
  }
}

void TMenuForm::bauePilotSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  l->addWidget(label(s, "Label6"), 0, 0);
  auto* name = neu<QLineEdit>(s, "PilotnameEdit");
  // The edit keeps at most 20 characters, the same limit as the club edit below.
  name->setMaxLength(20);
  l->addWidget(name, 0, 1);
  l->addWidget(label(s, "VereinLabel"), 1, 0);
  auto* verein = neu<QLineEdit>(s, "VereinEdit");
  verein->setMaxLength(20);
  l->addWidget(verein, 1, 1);
  auto* bild = neu<QGroupBox>(s, "PilotBildGroupBox");
  auto* bl = new QVBoxLayout(bild);
  auto* pilotImage = label(bild, "PilotImage");
  pilotImage->setFixedSize(64, 64);
  bl->addWidget(pilotImage);
  bl->addWidget(neu<QPushButton>(bild, "PilotBildButton"));
  l->addWidget(bild, 2, 0);
  auto* sprache = gruppe(s, "SpracheGroupBox",
                         {"SpracheRadioButton1", "SpracheRadioButton2", "SpracheRadioButton3"});
  // SpracheRadioButton[0..2] stand for languages 1..3. FormCreate connects them only at its end,
  // so checking one while loading the settings does not switch the language.
  for (int i = 0; i < 3; ++i) {
    SpracheRadioButton[i] =
        sprache->findChild<QRadioButton*>(QString("SpracheRadioButton%1").arg(i + 1));
  }
  l->addWidget(sprache, 2, 1);
  // The stretch on the empty fourth row pushes the pilot controls to the top of the page.
  l->setRowStretch(3, 1);
}

void TMenuForm::baueFlugzeugSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  FlugzeugListBox = neu<QListWidget>(s, "FlugzeugListBox");
  l->addWidget(FlugzeugListBox, 0, 0, 4, 1);
  l->addWidget(label(s, "BallastLabel"), 0, 1);
  // 0..99 is only the first range. FormCreate sets both maximums from the selected type's data
  // file.
  BallastRegler = regler(s, "BallastRegler", 0, 99);
  l->addWidget(BallastRegler, 0, 2);
  BallastSpinEdit = neu<QSpinBox>(s, "BallastSpinEdit");
  BallastSpinEdit->setRange(0, 99);
  l->addWidget(BallastSpinEdit, 0, 3);
  l->addWidget(label(s, "KennungLabel"), 1, 1);
  auto* kennung = neu<QLineEdit>(s, "KennungEdit");
  kennung->setMaxLength(7);
  l->addWidget(kennung, 1, 2);
  l->addWidget(neu<QCheckBox>(s, "CopilotCheckBox"), 2, 1);
  l->addWidget(neu<QCheckBox>(s, "SelbststartCheckBox"), 2, 2);
  auto* transparenz = neu<QCheckBox>(s, "TransparenzCheckBox");
  l->addWidget(transparenz, 2, 3);
  auto* bild = neu<TFlugzeugBild>(s, "FlugzeugImage");
  FlugzeugImage = bild;
  bild->setFixedSize(kVorschauBreite, kVorschauHoehe);
  bild->setAutoFillBackground(true);
  QPalette pal = bild->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 156));
  bild->setPalette(pal);
  l->addWidget(bild, 4, 0, 1, 4);
  FlugzeugMemo = neu<QPlainTextEdit>(s, "FlugzeugMemo");
  FlugzeugMemo->setReadOnly(true);
  l->addWidget(FlugzeugMemo, 3, 1, 1, 3);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(neu<QPushButton>(s, "CurvanaButton"));
  knoepfe->addWidget(neu<QPushButton>(s, "CurvanaHilfeButton"));
  l->addLayout(knoepfe, 5, 0, 1, 4);
  // The slider and the spin box mirror each other. The pair does not loop, because Qt emits
  // valueChanged only when a value actually changes.
  connect(BallastRegler, &QSlider::valueChanged, BallastSpinEdit, &QSpinBox::setValue);
  connect(BallastSpinEdit, &QSpinBox::valueChanged, BallastRegler, &QSlider::setValue);
  // The check box asks for transparency, so the cockpit flag of the preview is its inverse.
  connect(transparenz, &QCheckBox::toggled, this, [this](bool an) { ansicht_.Kanzel = !an; });
  bild->beiMaus = [this](Qt::MouseButtons tasten, int x, int y) { FlugzeugImageMouseMove(tasten, x, y); };
  // Every 55 ms DreheVorschau advances the preview. FormCreate starts the timer only after the
  // preview model has been read.
  Vorschautakt = new QTimer(this);
  Vorschautakt->setInterval(55);
  connect(Vorschautakt, &QTimer::timeout, this, [this] { DreheVorschau(); });
}

void TMenuForm::baueFlugplanungSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  l->addWidget(label(s, "Label13"), 0, 0);
  SzenarioListBox = neu<QListWidget>(s, "SzenarioListBox");
  l->addWidget(SzenarioListBox, 1, 0, 3, 1);
  l->addWidget(label(s, "AbflughoeheLabel"), 4, 0);
  auto* hoehe = neu<QSpinBox>(s, "FlughoeheSpinEdit1");
  hoehe->setRange(10, 15000);
  hoehe->setSingleStep(100);
  l->addWidget(hoehe, 5, 0);

  auto* kumpel = neu<QGroupBox>(s, "KumpelGroupBox");
  auto* kl = new QGridLayout(kumpel);
  kl->addWidget(label(kumpel, "Label2"), 0, 0);
  KumpelSpinEdit1 = neu<QSpinBox>(kumpel, "KumpelSpinEdit1");
  // The competitor count runs from 0 to kSetupMaxCompetitors; FormCreate clamps the stored count
  // to the same range.
  KumpelSpinEdit1->setRange(0, kSetupMaxCompetitors);
  kl->addWidget(KumpelSpinEdit1, 0, 1);
  kl->addWidget(label(kumpel, "Label3"), 1, 0);
  KumpelComboBox2 = neu<QComboBox>(kumpel, "KumpelComboBox2");
  kl->addWidget(KumpelComboBox2, 1, 1);
  kl->addWidget(label(kumpel, "Label7"), 2, 0);
  KumpelnameEdit = neu<QLineEdit>(kumpel, "KumpelnameEdit");
  KumpelnameEdit->setMaxLength(15);
  kl->addWidget(KumpelnameEdit, 2, 1);
  kl->addWidget(label(kumpel, "Label4"), 3, 0);
  KumpelComboBox3 = neu<QComboBox>(kumpel, "KumpelComboBox3");
  kl->addWidget(KumpelComboBox3, 3, 1);
  kl->addWidget(label(kumpel, "Label5"), 4, 0);
  KumpelComboBox4 = neu<QComboBox>(kumpel, "KumpelComboBox4");
  // The box lists 1 to 10 as text, so item index i shows the number i + 1.
  for (int i = 1; i <= 10; ++i) KumpelComboBox4->addItem(QString::number(i));
  kl->addWidget(KumpelComboBox4, 4, 1);
  kl->addWidget(label(kumpel, "Label8"), 5, 1);
  l->addWidget(kumpel, 0, 1, 4, 2);

  l->addWidget(label(s, "LastWPLabel"), 4, 1, 1, 2);
  // LastWPLabels[0..3] receive the four texts that LeseLetzteAufgabe and ZeigeGewerteteLaenge
  // write.
  for (int i = 0; i < 4; ++i) {
    LastWPLabels[i] = label(s, ("LastWPLabel" + std::to_string(i + 1)).c_str());
    l->addWidget(LastWPLabels[i], 5 + i, 1, 1, 2);
  }
  l->addWidget(neu<QPushButton>(s, "CairnsetBitBtn"), 9, 0);
  l->addWidget(neu<QPushButton>(s, "NachBesprBitBtn"), 9, 1);
  l->addWidget(neu<QPushButton>(s, "ExportResultsButton2"), 10, 0);
  l->addWidget(neu<QPushButton>(s, "ImportResultsButton2"), 10, 1);
}

void TMenuForm::baueWetterSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  l->addWidget(label(s, "StartzeitLabel"), 0, 0);
  // The start-time slider runs from 36000 to 57600 in steps of 900, which gives 25 positions.
  l->addWidget(regler(s, "StartzeitTrackBar", 36000, 57600, 900), 0, 1);
  StartzeitWertLabel = label(s, "StartzeitWertLabel");
  l->addWidget(StartzeitWertLabel, 0, 2);
  l->addWidget(label(s, "ThermikLabel"), 1, 0);
  l->addWidget(regler(s, "ThermikTrackBar", 1, 10, 1), 1, 1);
  l->addWidget(label(s, "ThermikWertLabel"), 1, 2);
  l->addWidget(label(s, "ThermikLabel3"), 2, 1);
  l->addWidget(label(s, "WindstaerkeLabel"), 3, 0);
  l->addWidget(regler(s, "WindstaerkeRegler", 0, 10, 1), 3, 1);
  WindstaerkeWertLabel = label(s, "WindstaerkeWertLabel");
  l->addWidget(WindstaerkeWertLabel, 3, 2);
  l->addWidget(label(s, "WindrichtungLabel"), 4, 0);
  // Direction runs from 0 to 360 inclusive, with a tick mark every 90.
  l->addWidget(regler(s, "WindrichtungRegler", 0, 360, 90), 4, 1);
  WindrichtungWertLabel = label(s, "WindrichtungWertLabel");
  l->addWidget(WindrichtungWertLabel, 4, 2);
  WindrichtungTextLabel = label(s, "WindrichtungTextLabel");
  l->addWidget(WindrichtungTextLabel, 5, 1);
  WindroseImage = neu<TWindrose>(s, "WindroseImage");
  l->addWidget(WindroseImage, 0, 3, 5, 1);
  l->addWidget(label(s, "BoeenLabel"), 6, 0);
  l->addWidget(regler(s, "BoeenstaerkeRegler", 0, 10, 1), 6, 1);
  l->addWidget(label(s, "BoeenWertLabel"), 6, 2);
  l->addWidget(neu<QCheckBox>(s, "RandomizeCheckBox"), 7, 1);
  l->setRowStretch(8, 1);

  // The caption and value columns are as wide as their widest text in any language and for any
  // value, so the sliders between them keep their length while the texts change.
  const QFontMetrics fm(StartzeitWertLabel->font());
  // beschriftung collects the widest of the five slider captions, and werte the widest value text.
  // Both are measured in the value label's font.
  int beschriftung = 0, werte = 0;
  const auto breiter = [&](int& breite, const std::string& text) {
    breite = std::max(breite, fm.horizontalAdvance(QString::fromStdString(text)));
  };
  // Only caption entries of the five slider labels count. A null text, for a language without an
  // entry, is skipped.
  for (const Beschriftung& b : Beschriftungstabelle()) {
    const std::string_view name = b.Control;
    if (b.Art != TextArt::Caption || (name != "StartzeitLabel" && name != "ThermikLabel" &&
                                      name != "WindstaerkeLabel" && name != "WindrichtungLabel" &&
                                      name != "BoeenLabel")) {
      continue;
    }
    for (const char* text : b.Text) {
      if (text) breiter(beschriftung, text);
    }
  }
  for (int32_t sprache = 1; sprache <= 3; ++sprache) {
    // Each of the 25 start times is measured in each of the three languages. Each wind strength
    // from 0 to 10 is measured both as text and as a plain number.
    for (int32_t zeit = 36000; zeit <= 57600; zeit += 900) breiter(werte, startTimeText(zeit, sprache));
    for (int32_t staerke = 0; staerke <= 10; ++staerke) {
      breiter(werte, ZeigeWindstaerkeText(staerke, sprache));
      breiter(werte, std::to_string(staerke));
    }
  }
  // The direction display takes no language, so it is measured once for each degree from 0 to 360.
  for (int32_t richtung = 0; richtung <= 360; ++richtung) breiter(werte, WindrichtungAnzeige(richtung));
  // Two pixels of slack are added to each measured width.
  l->setColumnMinimumWidth(0, beschriftung + 2);
  l->setColumnMinimumWidth(2, werte + 2);
}

void TMenuForm::baueRealismusSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  // The numbers skip 3, so the 13 boxes are named RealismusCheckBox1 to 14 without 3. Each box's
  // grid row is its position in this list, not its number.
  const int nummern[13] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (int i = 0; i < 13; ++i) {
    l->addWidget(neu<QCheckBox>(s, ("RealismusCheckBox" + std::to_string(nummern[i])).c_str()), i, 0);
  }
  // Each of the four option groups spans three rows of column 1, next to the check boxes in column
  // 0.
  l->addWidget(gruppe(s, "DokuGroupBox", {"DocButton2", "DocButton3"}), 0, 1, 3, 1);
  l->addWidget(gruppe(s, "MetrischGroupBox", {"MetrischRadioButton1", "MetrischRadioButton2"}), 3, 1, 3, 1);
  l->addWidget(gruppe(s, "ZeitmessungGroupBox", {"ZeitMessungRadioButton1", "ZeitMessungRadioButton2"}), 6, 1, 3, 1);
  l->addWidget(gruppe(s, "KameraGroupBox", {"KameraRadioButton1", "KameraRadioButton2"}), 9, 1, 3, 1);
  auto* seil = new QHBoxLayout;
  seil->addWidget(label(s, "SeilrissLabel1"));
  seil->addWidget(label(s, "SeilrissLabel2"));
  seil->addWidget(regler(s, "SeilrissTrackBar", 0, 10, 1));
  seil->addWidget(label(s, "SeilrissLabel3"));
  l->addLayout(seil, 13, 0, 1, 2);
}

void TMenuForm::baueGrafikSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  // The resolution buttons get fixed captions here; these stay as long as the caption table has no
  // text for them.
  l->addWidget(gruppe(s, "GrafikGroupBox",
                      {"GrafikRadioButton1", "GrafikRadioButton2", "GrafikRadioButton3",
                       "GrafikRadioButton4", "GrafikRadioButton5", "GrafikRadioButton6"},
                      {"640 x 480", "800 x 600", "1024 x 768", "1280 x 1024", "1400 x 1050",
                       "1600 x 1200"}),
               0, 0, 2, 1);
  l->addWidget(gruppe(s, "TreiberGroupBox",
                      {"TreiberRadioButton1", "TreiberRadioButton2", "TreiberRadioButton3",
                       "TreiberRadioButton4", "TreiberRadioButton5"}),
               0, 1);
  l->addWidget(gruppe(s, "FarbtiefeGroupBox", {"FarbtiefeRadioButton1", "FarbtiefeRadioButton2"}), 1, 1);
  auto* details = neu<QGroupBox>(s, "DetailsGroupBox");
  auto* dl = new QGridLayout(details);
  const char* namen[5][2] = {{"DistancefactorLabel", "DistancefactorTrackBar"},
                             {"ViewdistanceLabel", "ViewdistanceTrackBar"},
                             {"ObjektdichteLabel", "ObjektdichteTrackBar"},
                             {"AutoObjectLevel1Label", "AutoObjectLevel1TrackBar"},
                             {"AutoObjectLevel2Label", "AutoObjectLevel2TrackBar"}};
  dl->addWidget(label(details, "GeringLabel"), 0, 1);
  dl->addWidget(label(details, "HochLabel"), 0, 2, Qt::AlignRight);
  // The five detail sliders, 0..10 each, take rows 1 to 5 across columns 1 and 2, under the low
  // and high labels in row 0.
  for (int i = 0; i < 5; ++i) {
    dl->addWidget(label(details, namen[i][0]), i + 1, 0);
    dl->addWidget(regler(details, namen[i][1], 0, 10, 1), i + 1, 1, 1, 2);
  }
  dl->addWidget(neu<QCheckBox>(details, "GrasbueschelCheckBox"), 6, 0, 1, 3);
  dl->addWidget(neu<QCheckBox>(details, "ViewdistFactorCheckBox"), 7, 0, 1, 3);
  dl->addWidget(neu<QCheckBox>(details, "ObjektDetailsCheckBox"), 8, 0, 1, 3);
  l->addWidget(details, 0, 2, 2, 1);
  l->addWidget(gruppe(s, "ATIGroupBox", {"ATIRadioButton1", "ATIRadioButton2"},
                      {"NVIDIA GeForce", "ATI Radeon"}),
               2, 0);
  auto* fps = neu<QGroupBox>(s, "FPSGroupBox");
  auto* fl = new QHBoxLayout(fps);
  // The frame-rate limit slider runs from 0 to 100 with ticks every 5; FPSLimitLabel beside it
  // shows the value.
  fl->addWidget(regler(fps, "FPSLimitTrackBar", 0, 100, 5));
  FPSLimitLabel = label(fps, "FPSLimitLabel");
  fl->addWidget(FPSLimitLabel);
  l->addWidget(fps, 2, 1, 1, 2);
}

void TMenuForm::baueSteuerungSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  auto* steuerung = gruppe(s, "SteuerungGroupBox",
                           {"SteuerungRadioButton1", "SteuerungRadioButton2", "SteuerungRadioButton3"});
  // gruppe always gives its box a QVBoxLayout, which is what lets this cast add further rows below
  // the radio buttons.
  auto* sl = static_cast<QVBoxLayout*>(steuerung->layout());
  auto* ffb = neu<QCheckBox>(steuerung, "ForceFeedbackCheckBox");
  ffb->setText("Force Feedback");
  sl->addWidget(ffb);
  sl->addWidget(neu<QCheckBox>(steuerung, "DrosselreglerCheckBox"));
  sl->addWidget(label(steuerung, "RuderstaerkeLabel1"));
  auto* ruder = new QHBoxLayout;
  ruder->addWidget(label(steuerung, "RuderstaerkeLabel2"));
  ruder->addWidget(regler(steuerung, "RuderstaerkeTrackBar", 1, 10, 1));
  ruder->addWidget(label(steuerung, "RuderstaerkeLabel3"));
  sl->addLayout(ruder);
  sl->addWidget(neu<QCheckBox>(steuerung, "ReverseCheckBox"));
  sl->addWidget(neu<QPushButton>(steuerung, "KalibrierButton"));
  l->addWidget(steuerung, 0, 0, 2, 1);

  auto* ton = gruppe(s, "TonGroupBox", {"TonRadioButton1", "TonRadioButton2"});
  ton->layout()->addWidget(label(ton, "Label12"));
  // The volume slider runs from 0 to 600 with ticks every 30.
  ton->layout()->addWidget(regler(ton, "VolumeTrackBar", 0, 600, 30));
  l->addWidget(ton, 0, 1);
  auto* cockpit = neu<QGroupBox>(s, "CockpitGroupBox");
  auto* cl = new QHBoxLayout(cockpit);
  cl->addWidget(label(cockpit, "CockpitLabel1"));
  cl->addWidget(regler(cockpit, "CockpitTrackBar", 0, 10, 1));
  cl->addWidget(label(cockpit, "CockpitLabel2"));
  l->addWidget(cockpit, 1, 1);
  l->addWidget(gruppe(s, "AnimGroupBox", {"AnimRadioButton1", "AnimRadioButton2"}), 2, 1);

  auto* avi = neu<QGroupBox>(s, "AVIGroupBox");
  auto* al = new QGridLayout(avi);
  const char* edits[4][2] = {{"AVIBreiteLabel", "AVIBreiteEdit"},
                             {"AVIHoeheLabel", "AVIHoeheEdit"},
                             {"AVIFPSLabel", "AVIFPSEdit"},
                             {"AVIMaxFileSizeLabel", "AVIMaxFileSizeEdit"}};
  for (int i = 0; i < 4; ++i) {
    al->addWidget(label(avi, edits[i][0]), i, 0);
    al->addWidget(neu<QLineEdit>(avi, edits[i][1]), i, 1);
  }
  // The file-size edit takes at most 5 digits. FormCreate also caps the stored size at half the
  // measured free space.
  avi->findChild<QLineEdit*>("AVIMaxFileSizeEdit")->setMaxLength(5);
  FreierSpeicherLabel = label(avi, "FreierSpeicherLabel");
  al->addWidget(FreierSpeicherLabel, 4, 0, 1, 2);
  al->addWidget(label(avi, "AVICompressionLabel"), 5, 0);
  auto* komp = new QHBoxLayout;
  komp->addWidget(label(avi, "AVILabel2"));
  komp->addWidget(regler(avi, "AVICompressionTrackBar", 0, 10000, 1000));
  komp->addWidget(label(avi, "AVILabel1"));
  al->addLayout(komp, 5, 1);
  // The codec buttons start at row 6, one per entry of videoCodecs. The path label and the path
  // row follow in the next free rows, so the box grows with the codec list.
  int zeile = 6;
  for (const VideoCodec& c : videoCodecs()) {
    auto* r = neu<QRadioButton>(avi, c.Control);
    if (c.Caption) r->setText(c.Caption);
    al->addWidget(r, zeile++, 0, 1, 2);
  }
  al->addWidget(label(avi, "AVIPathLabel"), zeile++, 0, 1, 2);
  auto* pfad = neu<QLineEdit>(avi, "AVIPathEdit");
  // The path can only be chosen through AVIPathButton, not typed in.
  pfad->setReadOnly(true);
  al->addWidget(pfad, zeile, 0);
  al->addWidget(neu<QPushButton>(avi, "AVIPathButton"), zeile, 1);
  l->addWidget(avi, 0, 2, 4, 1);

  auto* diverses = neu<QGroupBox>(s, "DiversesGroupBox");
  auto* vl = new QVBoxLayout(diverses);
  vl->addWidget(neu<QCheckBox>(diverses, "FramerateCheckBox"));
  vl->addWidget(neu<QCheckBox>(diverses, "KAVIRCheckBox"));
  l->addWidget(diverses, 2, 0);

  // The serial device of the simulator's position output (NMEA); empty: off.
  auto* nmea = neu<QGroupBox>(s, "NMEAGroupBox");
  auto* nl = new QVBoxLayout(nmea);
  nl->addWidget(label(nmea, "NMEALabel"));
  nl->addWidget(neu<QLineEdit>(nmea, "NMEAPortEdit"));
  l->addWidget(nmea, 3, 0, 1, 2);
}

void TMenuForm::baueHilfeSeite(QWidget* s) {
  auto* l = new QGridLayout(s);
  HilfeMemo = neu<QPlainTextEdit>(s, "HilfeMemo");
  HilfeMemo->setReadOnly(true);
  l->addWidget(HilfeMemo, 0, 0, 1, 4);
  l->addWidget(label(s, "HilfeLabel"), 1, 0, 1, 4);
  const char* knoepfe[4] = {"ReadMeSpeedButton", "MenuHilfeSpeedButton", "CairnsetHilfeSpeedButton",
                            "TastaturbelegungSpeedButton"};
  for (int i = 0; i < 4; ++i) l->addWidget(neu<QPushButton>(s, knoepfe[i]), 2, i);
  HomepageButton = neu<QPushButton>(s, "HomepageButton");
  EMailButton = neu<QPushButton>(s, "EMailButton");
  l->addWidget(HomepageButton, 3, 0, 1, 2);
  l->addWidget(EMailButton, 3, 2, 1, 2);

  // sprachDatei reads Setup.Sprache when a button is pressed, not when the page is built, so the
  // help follows a language change. Language 2 picks the second name, 3 the third, and any other
  // value the first.
  const auto sprachDatei = [this](const char* d, const char* e, const char* f) {
    const int32_t sp = Setup.Sprache;
    return Ini.Menupfad + (sp == 2 ? e : sp == 3 ? f : d);
  };
  connect(findChild<QPushButton*>("ReadMeSpeedButton"), &QPushButton::clicked, this,
          [this] { LadeHilfe(Ini.Datenpfad + "readme_patch414.txt"); });
  connect(findChild<QPushButton*>("MenuHilfeSpeedButton"), &QPushButton::clicked, this,
          [this, sprachDatei] { LadeHilfe(sprachDatei("MENU_D.HLP", "MENU_E.HLP", "MENU_F.HLP")); });
  connect(findChild<QPushButton*>("CairnsetHilfeSpeedButton"), &QPushButton::clicked, this, [this, sprachDatei] {
    LadeHilfe(sprachDatei("CAIRNSET_D.HLP", "CAIRNSET_E.HLP", "CAIRNSET_F.HLP"));
  });
  connect(findChild<QPushButton*>("TastaturbelegungSpeedButton"), &QPushButton::clicked, this,
          [this, sprachDatei] {
            LadeHilfe(sprachDatei("KEYBOARD_D.TXT", "KEYBOARD_E.TXT", "KEYBOARD_F.TXT"));
          });
  // This help exists only for language 1 and for everything else, unlike the three-way choice
  // above. The button also switches to the help page at index 7.
  connect(findChild<QPushButton*>("CurvanaHilfeButton"), &QPushButton::clicked, this, [this] {
    LadeHilfe(Ini.Menupfad + (Setup.Sprache == 1 ? "curvana_d.txt" : "curvana_e.txt"));
    PageControl1->setCurrentIndex(7);
  });
  // An empty Homepage would give an empty URL; SetzeBeschriftungen disables both address buttons
  // when their address is empty.
  connect(HomepageButton, &QPushButton::clicked, this, [this] {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(Ini.Homepage)));
  });
  connect(EMailButton, &QPushButton::clicked, this, [this] {
    // The e-mail address gets the mailto scheme so the platform opens a mail program rather than a
    // browser.
    QDesktopServices::openUrl(QUrl("mailto:" + QString::fromStdString(Ini.EMailAdresse)));
  });
}

// ---------------------------------------------------------------------------------------------
// Start-up.

void TMenuForm::ZeigeJournale(const std::vector<kx::files::GroupNotice>& journale) {
  // Each unfinished file group becomes its own message box in Setup.Sprache, so this only runs
  // after the settings have been read.
  for (const kx::files::GroupNotice& n : journale)
    kx::forms::showMessage(QString::fromStdString(JournalMeldung(Setup.Sprache, n)));
}

void TMenuForm::zeigeMeldungen(const Meldungsliste& meldungen) {
  // Each message gets its own box, in the order the readers collected them.
  for (const auto& m : meldungen) kx::forms::showMessage(QString::fromStdString(m));
}

void TMenuForm::FormCreate() {
  Meldungsliste meldungen;
  // 1. The start folder is the EXE folder of the installation; MENU.INI lies there.
  Startverzeichnis = kx::files::exeFolder().string();
  // Startverzeichnis is later the working folder of every started program. The messages from
  // reading MENU.INI are held back until the installation check has passed.
  Ini = LeseMenuIni("MENU.INI", meldungen);
  // A wrong root (KESTRIX_ROOT, or the programs moved away from their data) is one message that
  // names where the launcher looked, not a box per file.
  const FehlendeDateien fehlend = FehlendeInstallationsdateien(Ini);
  // If the root is unusable, the messages from reading MENU.INI are never shown; the single
  // summary below replaces them.
  if (fehlend.Unbrauchbar) {
    const QString wurzel = QString::fromStdString(kx::files::installationRoot().string());
    QString text;
    // The text is given in both languages 1 and 2, because the user's language lives in a settings
    // file that cannot be reached without the data folder.
    for (int32_t sprache : {1, 2}) {
      text += QString::fromStdString(Text(Meldung::KeineInstallation, sprache)) + wurzel + "\n";
    }
    for (const std::string& f : fehlend.Pfade) text += "  - " + QString::fromStdString(f) + "\n";
    // The value of the root variable is appended. It is empty when the variable is not set.
    text += "KESTRIX_ROOT=" + QString::fromLocal8Bit(qgetenv(kx::files::kRootVariable));
    kx::forms::showMessage(text);
    // Both flags are set, and the function returns before the window is shown or any settings are
    // read.
    fehlstart_ = true;
    beendet_ = true;
    return;
  }
  // std::exchange hands over the collected messages and leaves the list empty for the next reader,
  // so no message is shown twice.
  zeigeMeldungen(std::exchange(meldungen, {}));

  // 2. The intro video, only when asked for and started with "1".
  if (Ini.Introvideo == 1 && !argumente_.empty() && argumente_[0] == "1") {
    // The player is a program of the EXE folder; it plays the video from the animation folder.
    StarteProzess("Clipshow.EXE", {"INTRO.AVI"},
                  kx::files::resolve(Ini.Datenpfad + "Anim").string(), 1, 2, Setup.Sprache);
  }

  // 3. Black, controls hidden, centred (maximised on request).
  QPalette schwarz = palette();
  schwarz.setColor(QPalette::Window, Qt::black);
  setPalette(schwarz);
  setAutoFillBackground(true);
  // The controls stay hidden until step 18, so the user sees a black, empty window while the files
  // load.
  ZeigeBedienelemente(false);
  Label1->setVisible(false);
  if (QScreen* screen = QApplication::primaryScreen()) {
    // On screens 650 pixels high or less, the taskbar is hidden; BeendeMenu shows it again.
    if (screen->geometry().height() <= 650) VersteckeTaskleiste();
    // The window is centred in the screen area left free by the taskbar and docks.
    move(screen->availableGeometry().center() - rect().center());
  }
  if (Ini.Maximiert == 1) setWindowState(windowState() | Qt::WindowMaximized);

  // 4. Background picture, or grey.
  delete hintergrund_;
  hintergrund_ = nullptr;
  if (Ini.Hintergrundbild == 1) {
    const QImage bild = kx::forms::loadPicture(kx::files::resolve(Ini.Menupfad + "HINTERGRUND.BMP"));
    if (!bild.isNull()) hintergrund_ = new QPixmap(QPixmap::fromImage(bild));
  }
  // If the picture is switched off or fails to load, an 8 by 8 grey pixmap is used. So
  // hintergrund_ is never null after this step, and paintEvent stretches it over the whole window.
  if (!hintergrund_) {
    hintergrund_ = new QPixmap(8, 8);
    hintergrund_->fill(QColor(128, 128, 128));
  }

  // 5. (The aircraft preview belongs to the preview unit.) Make the window visible.
  show();

  // 6. Settings file, then the last task of the start scenario. Files of a group a crash cut off
  // (an import, the planner's task, a flight's files) are completed or put back first.
  // What could not be finished is said once the settings have named the user's language.
  std::vector<kx::files::GroupNotice> journale;
  // A damaged journal is no writer's live one: it is set aside, so that it is said once.
  kx::files::finishFileGroups(kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt").parent_path(), &journale, true);
  RaeumeKennzeichenAuf(Ini.Datenpfad);
  // The reports name files as they are spelt on disk (UTF-8).
  // A language number from 2 up is English here (step 7), not a fault.
  LeseSetupDatei(Setup, kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt"),
                 [](const std::string& m) { kx::forms::showMessage(QString::fromStdString(m)); },
                 kSetupRegeln);
  // SetupGelesen keeps the settings exactly as read; schreibeSetup compares it with Setup to tell
  // the launcher's own changes from other programs' changes.
  SetupGelesen = Setup;
  // The airfields of the settings' landscape are read before any last task is judged, since
  // HaeltAufgabe and BeschreibeAufgabe take them.
  Flugplaetze = LeseFlugplaetze(Ini.Datenpfad, Setup.Landschaftsname);

  // 7. German or English only: French becomes English, its option is hidden.
  if (Setup.Sprache >= 2) Setup.Sprache = 2;
  // The third language button is hidden, and language 3 has already become 2: a file that asks for
  // language 3 shows English, and the French option never appears.
  SpracheRadioButton[2]->setVisible(false);
  // Journal notices come only now, when the language they are written in is known.
  ZeigeJournale(journale);

  // 8. Catalogue, scenarios, competitor types; then the captions.
  Flugzeugkatalog = LeseFlugzeugKatalog(Ini.Datenpfad, Setup.Sprache, meldungen);
  // Catalogue messages are shown at once, before the scenario list is read.
  zeigeMeldungen(std::exchange(meldungen, {}));
  FlugzeugListBox->clear();
  // The rows match the catalogue indices one to one, which ausgewaehlterTyp and step 12 rely on.
  for (const auto& e : Flugzeugkatalog) FlugzeugListBox->addItem(fromCp1252(e.Typname));
  // The scenario records have to be read before LeseLetzteAufgabe looks up the start scenario
  // through szenario().
  LeseSzenarioliste();
  // The last task of the start scenario, once the scenarios' task kinds are known.
  LeseLetzteAufgabe(Setup.Startszenario);
  Kumpeltypen = LeseKumpelTypen(Ini.Datenpfad, meldungen);
  zeigeMeldungen(std::exchange(meldungen, {}));
  KumpelComboBox3->clear();
  // Only the first Anzahl names are listed, so the index of a box row is the index into
  // KumpelTypName.
  for (int32_t i = 0; i < Kumpeltypen.Anzahl; ++i) {
    KumpelComboBox3->addItem(fromCp1252(Kumpeltypen.KumpelTypName[static_cast<size_t>(i)]));
  }
  // The captions are set after the lists are filled and before the controls take their values from
  // Setup.
  SetzeBeschriftungen(Setup.Sprache);

  // 9. The shapes' brush; the pilot page.
  const QImage gelbSchwarz = kx::forms::loadPicture(kx::files::resolve(Ini.Menupfad + "GelbSchwarz.BMP"));
  // A missing stripes picture leaves a null pixmap, so both frames are drawn as outlines only.
  const QPixmap streifen = gelbSchwarz.isNull() ? QPixmap() : QPixmap::fromImage(gelbSchwarz);
  Shape1->setBrushPixmap(streifen);
  Shape2->setBrushPixmap(streifen);
  PageControl1->setCurrentIndex(0);

  // 10. Every control from the settings record.
  SetzeBedienelementeAusSetup();

  // 11. Scenario list, and what the scenario shows.
  {
    // Signals are blocked so that selecting the start scenario does not run the list's change
    // handler; ZeigeSzenarioElemente then updates the view once. The row is Startszenario minus
    // one, so scenario 1 is row 0.
    const QSignalBlocker sperre(SzenarioListBox);
    SzenarioListBox->setCurrentRow(Setup.Startszenario - 1);
  }
  ZeigeSzenarioElemente();

  // 12. Aircraft list: the last line whose type equals the settings' type.
  {
    // Row 0 is chosen first as a fallback. The loop does not stop at a match, so when a type name
    // appears twice the later row wins; names are compared exactly, with no trimming.
    const QSignalBlocker sperre(FlugzeugListBox);
    if (FlugzeugListBox->count() > 0) FlugzeugListBox->setCurrentRow(0);
    for (size_t i = 0; i < Flugzeugkatalog.size(); ++i) {
      if (Flugzeugkatalog[i].Typname == Setup.Flugzeugtyp) FlugzeugListBox->setCurrentRow(static_cast<int>(i));
    }
  }
  // With an empty catalogue the type is -1, and the ballast and passenger controls keep the
  // visibility they were built with.
  if (const int typ = ausgewaehlterTyp(); typ >= 0) {
    const FlugzeugEintrag& e = Flugzeugkatalog[static_cast<size_t>(typ)];
    LadeBeschreibung();
    for (const char* name : {"BallastLabel", "BallastRegler", "BallastSpinEdit"}) {
      // The ballast caption, slider and spin box are shown only for types the catalogue marks as
      // carrying ballast.
      findChild<QWidget*>(name)->setVisible(e.MitBallast);
    }
    findChild<QWidget*>("CopilotCheckBox")->setVisible(e.MitPassagier);
    findChild<QWidget*>("SelbststartCheckBox")->setVisible(e.MitSelbststart);
  }
  // The maximum is read for Setup.Flugzeugtyp, not for the selected row; the two differ when no
  // catalogue line matched and row 0 was kept.
  const int32_t maxBallast = LeseMaxBallast(Ini.Datenpfad, Setup.Flugzeugtyp, meldungen);
  zeigeMeldungen(std::exchange(meldungen, {}));
  const int32_t ballast = Setup.Wasserballast;
  // The maximum is set before the value, so the stored ballast is clamped to the type's maximum,
  // e.g. 120 with a maximum of 99 shows 99. The slider then passes the value on to the spin box.
  BallastRegler->setMaximum(maxBallast);
  BallastSpinEdit->setMaximum(maxBallast);
  BallastRegler->setValue(ballast);

  // 13. Video path and the free space on its drive.
  if (kx::files::trim(Setup.Videopfad).empty()) Setup.Videopfad = "\\Daten\\Videos\\KSX4.AVI";
  auto* pfadEdit = findChild<QLineEdit*>("AVIPathEdit");
  pfadEdit->setText(fromCp1252(Setup.Videopfad));
  pfadEdit->setToolTip(fromCp1252(Setup.Videopfad));
  MesseFreienSpeicher();
  // MesseFreienSpeicher has just set freierSpeicherHaelfte_, and the stored file size is capped at
  // that half.
  Setup.AviGroesse = std::min(Setup.AviGroesse, freierSpeicherHaelfte_);
  findChild<QLineEdit*>("AVIMaxFileSizeEdit")->setText(QString::number(Setup.AviGroesse));

  // 14. Run-time flags.
  Setup.FramerateUnbegrenzt = 0;
  // Both run-time flags are reset on every start, whatever the file held, and their check boxes
  // are set afresh.
  Setup.KavirAusgabe = 0;
  findChild<QCheckBox*>("FramerateCheckBox")->setChecked(true);
  findChild<QCheckBox*>("KAVIRCheckBox")->setChecked(false);

  // 15. Competitors.
  const int32_t n = klemme(Setup.AnzahlKonkurrenten, 0, kSetupMaxCompetitors);
  {
    // Blocked so the spin box's own handler does not run during setValue; KumpelSpinEdit1Change is
    // then called once by hand with the clamped count.
    const QSignalBlocker sperre(KumpelSpinEdit1);
    KumpelSpinEdit1->setValue(n);
  }
  KumpelSpinEdit1Change(n);
  // With no competitors the selection box and the name are emptied; otherwise the first competitor
  // is shown.
  if (n == 0) {
    KumpelComboBox2->clear();
    KumpelnameEdit->clear();
  } else {
    KumpelComboBox2Change(0);
  }

  // 16. Names, help page, form colour.
  findChild<QLineEdit*>("PilotnameEdit")->setText(fromCp1252(Setup.Pilotenname));
  findChild<QLineEdit*>("VereinEdit")->setText(fromCp1252(Setup.Verein));
  {
    // Blocked so that loading the registration does not run its edit handler; MaleKennzeichen then
    // draws it once.
    const QSignalBlocker sperre(findChild<QLineEdit*>("KennungEdit"));
    findChild<QLineEdit*>("KennungEdit")->setText(fromCp1252(Setup.Flugzeugkennung));
  }
  MaleKennzeichen();
  // The cockpit flag is read again from the check box, which the settings set in step 10.
  ansicht_.Kanzel = !findChild<QCheckBox*>("TransparenzCheckBox")->isChecked();
  LeseVorschaumodell();
  // The timer starts only after LeseVorschaumodell, so DreheVorschau always finds a model.
  Vorschautakt->start();
  // Languages 2 and 3 pick their own menu help; any other value gives the German file.
  LadeHilfe(Ini.Menupfad + (Setup.Sprache == 2 ? "MENU_E.HLP" : Setup.Sprache == 3 ? "MENU_F.HLP" : "MENU_D.HLP"));
  QPalette farbe = palette();
  farbe.setColor(QPalette::Window, QColor(193, 218, 232));
  setPalette(farbe);

  // 17. "Diverses" only for developers.
  findChild<QWidget*>("DiversesGroupBox")->setVisible(Setup.Mogelfaktor != 0);

  // 18. Hints on; the last page; controls shown.
  PageControl1->setCurrentIndex(klemme(Setup.LetzteKarteikarte, 0, 7));
  // The controls appear only now. The page index from the file was clamped to 0..7, so a damaged
  // value opens the first or the last page.
  ZeigeBedienelemente(true);
  Label1->setVisible(true);

  // 20. The read-me, once.
  const fs::path readme = kx::files::resolve(Ini.Datenpfad + "readme_patch414.txt");
  const fs::path gelesen = kx::files::resolve(Ini.Menupfad + "gelesen.txt");
  std::error_code ec;
  // The read-me is shown only while the marker file is absent; writing the marker afterwards makes
  // this a one-time display. If exists fails, it reports false, so a failure counts as absent.
  if (fs::exists(readme, ec) && !fs::exists(gelesen, ec)) {
    LadeHilfe(Ini.Datenpfad + "readme_patch414.txt");
    PageControl1->setCurrentIndex(7);
    // In the user's language, saying what the page holds and where it is found again.
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::ReadMeHinweis, Setup.Sprache)));
    // The marker is written atomically, so an interrupted write cannot leave a half-written
    // marker.
    kx::files::writeFileAtomic(gelesen, "README wurde gelesen.\r\n");
  }

  // The language options act from now on.
  for (int i = 0; i < 3; ++i) {
    // Connected last, so the buttons checked during start-up never call SpracheWechseln. Only the
    // newly checked button (an is true) switches; the button losing its check is ignored.
    connect(SpracheRadioButton[i], &QRadioButton::toggled, this, [this, i](bool an) {
      if (an) SpracheWechseln(i + 1);
    });
  }
  // A final layout pass places the pages, the title and the buttons for the window's current size.
  FormResize();
}

void TMenuForm::LeseSzenarioliste() {
  Meldungsliste meldungen;
  // The names come from the list reader, and its messages are shown. The second read of the same
  // file fills the scenario records; its messages go into schonGemeldet and are never shown.
  Szenarionamen = ::LeseSzenarioliste(Ini.Menupfad, Setup.Sprache, meldungen);
  zeigeMeldungen(meldungen);
  Meldungsliste schonGemeldet;
  Szenarien = LeseSzenariodatei(kx::files::resolve(Ini.Menupfad + "Szenarios2.ini"), Setup.Sprache, schonGemeldet);
  SzenarioListBox->clear();
  for (size_t k = 0; k < Szenarionamen.size(); ++k) {
    // Lines are numbered from 1, the same numbering as Startszenario, so "1: " plus the name
    // stands at row 0.
    SzenarioListBox->addItem(QString::number(k + 1) + ": " + fromCp1252(Szenarionamen[k]));
  }
}

const SzenarioTyp& TMenuForm::szenario(int32_t Szenario) const {
  // Numbers outside 1..Anzahl return one shared, default-constructed record instead of indexing
  // past the list; scenario 1 is index 0.
  static const SzenarioTyp leer;
  return Szenario >= 1 && Szenario <= Szenarien.Anzahl ? Szenarien.Szenarien[static_cast<size_t>(Szenario - 1)] : leer;
}

namespace {

// The last task of a scenario when its file holds one. A file that is there but cannot be read
// gives its message in `fehler`, when asked for, in Sprache.
bool letzteStrecke(const std::string& Menupfad, int32_t Szenario, LetzteStrecke& s, std::string* fehler = nullptr,
                   int32_t Sprache = 1) {
  const std::filesystem::path datei = kx::files::resolve(Menupfad + LetzteStreckeName(Szenario));
  std::error_code ec;
  // A missing file is no error: the result is false and fehler is left untouched.
  if (!std::filesystem::exists(datei, ec)) return false;
  std::string grund;
  // A file that exists but cannot be read fills fehler only when the caller passed a pointer for
  // it.
  if (!LeseLetzteStreckeDatei(datei, s, grund, Sprache)) {
    if (fehler) *fehler = LetzteAufgabeLesefehler(Szenario, grund, Sprache);
    return false;
  }
  // A file that reads well but holds no task also gives false.
  return !s.OhneAufgabe();
}

}  // namespace

void TMenuForm::LeseLetzteAufgabe(int32_t Szenario) {
  Meldungsliste meldungen;
  LetzteStrecke s;
  std::array<std::string, 4> texte;
  std::string fehler;
  // Cleared first, so the held task is set only when this call finds one for the start scenario.
  gehalteneStrecke_.reset();
  // The last task's texts are used only when its file exists, reads well and the settings still
  // fly that task. Otherwise the settings' own task is described.
  if (letzteStrecke(Ini.Menupfad, Szenario, s, &fehler, Setup.Sprache) &&
      HaeltAufgabe(Setup, s, szenario(Szenario), Szenario, Flugplaetze)) {
    texte = ::LeseLetzteAufgabe(Ini.Menupfad, Szenario, Setup.Einheiten, Setup.Sprache, meldungen);
    // Only the start scenario's task is held, for ZeigeGewerteteLaenge to measure.
    if (Szenario == Setup.Startszenario) gehalteneStrecke_ = s;
  } else {
    // No last task, one that cannot be read (said once, here), or settings that fly another one
    // (an imported result's): the settings' task.
    texte = BeschreibeAufgabe(Setup, szenario(Szenario), Szenario, Flugplaetze).Label;
  }
  // The read error is shown after the reader's own messages, in the same run of boxes.
  if (!fehler.empty()) meldungen.push_back(fehler);
  zeigeMeldungen(meldungen);
  for (int i = 0; i < 4; ++i) LastWPLabels[i]->setText(fromCp1252(texte[static_cast<size_t>(i)]));
  // For the start scenario, the labels just written are replaced at once by the measured texts.
  if (Szenario == Setup.Startszenario) ZeigeGewerteteLaenge();
}

void TMenuForm::ZeigeGewerteteLaenge() {
  // The settings' task measured in the wind set now. A last task the settings hold keeps its
  // names, each beside the point flown; its texts stand where the launcher cannot measure the task
  // (its airfields not found).
  const Aufgabentexte t = BeschreibeAufgabe(Setup, szenario(Setup.Startszenario), Setup.Startszenario, Flugplaetze);
  std::array<std::string, 4> texte = t.Label;
  if (gehalteneStrecke_) {
    // If the settings' task has no fourth text, the labels written by LeseLetzteAufgabe stay as
    // they are.
    if (t.Label[3].empty()) return;
    const LetzteStrecke& s = *gehalteneStrecke_;
    // The first three labels become "name: position". The freshly measured position is preferred
    // and the file's position is the fallback; a point named "n/a" gives an empty label. The
    // fourth label keeps the measured text.
    for (size_t p = 0; p < 3; ++p) {
      texte[p] = s.Name[p] == "n/a" ? std::string()
                                    : s.Name[p] + ": " + (t.Position[p].empty() ? s.Position[p] : t.Position[p]);
    }
  }
  for (size_t i = 0; i < 4; ++i) LastWPLabels[i]->setText(fromCp1252(texte[i]));
}

void TMenuForm::UebernimmLetzteAufgabe(int32_t Szenario) {
  LetzteStrecke s;
  // The file's task is taken over without any message: no error text is requested, and a missing
  // or unreadable file leaves Setup unchanged.
  if (letzteStrecke(Ini.Menupfad, Szenario, s)) UebernimmAufgabe(Setup, s, szenario(Szenario), Szenario, Flugplaetze);
}

int TMenuForm::ausgewaehlterTyp() const {
  const int zeile = FlugzeugListBox->currentRow();
  // A row is valid only while it indexes into Flugzeugkatalog. No selection (-1) or a row past the
  // catalogue gives -1.
  return (zeile >= 0 && zeile < static_cast<int>(Flugzeugkatalog.size())) ? zeile : -1;
}

void TMenuForm::LadeBeschreibung() {
  const int typ = ausgewaehlterTyp();
  // The memo is cleared first, so a failed load leaves it empty rather than showing the previous
  // type's text.
  FlugzeugMemo->clear();
  if (typ < 0) return;
  const std::string datei = BeschreibungsDatei(Ini.Datenpfad, Flugzeugkatalog[static_cast<size_t>(typ)], Setup.Sprache);
  QString text;
  // When there is no file name, the message names the type instead of a path.
  if (datei.empty() || !kx::forms::loadTextFile(kx::files::resolve(datei), text)) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::LeseFehler, Setup.Sprache)) +
                           (datei.empty() ? fromCp1252(Flugzeugkatalog[static_cast<size_t>(typ)].Typname)
                                          : QString::fromStdString(kx::files::resolve(datei).string())));
    return;
  }
  FlugzeugMemo->setPlainText(text);
}

void TMenuForm::LadeHilfe(const std::string& datei) {
  QString text;
  // When loading fails, the memo is emptied and the message gives the resolved path that could not
  // be read.
  if (!kx::forms::loadTextFile(kx::files::resolve(datei), text)) {
    HilfeMemo->clear();
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::LeseFehler, Setup.Sprache) + kx::files::resolve(datei).string()));
    return;
  }
  HilfeMemo->setPlainText(text);
}

// ---------------------------------------------------------------------------------------------
// Texts.

void TMenuForm::SetzeBeschriftungen(int32_t Sprache) {
  kx::forms::setDialogLanguage(Sprache);
  // Records which units' texts are shown: 2 only when Setup.Einheiten is 2, otherwise 1.
  gezeigteEinheiten_ = Setup.Einheiten == 2 ? 2 : 1;
  // A language outside 1..3 changes no caption, but the weather texts below are still refreshed.
  if (Sprache >= 1 && Sprache <= 3) {
    for (const Beschriftung& b : Beschriftungstabelle()) {
      const char* text = b.Text[Sprache - 1];
      if (!text) continue;
      // With units 2, the departure-height label gets a text of its own in place of the table's
      // text.
      if (Setup.Einheiten == 2 && std::string_view(b.Control) == "AbflughoeheLabel") text = AbflughoeheUSText(Sprache);
      setzeText(this, b.Control, b.Art, QString::fromUtf8(text));
    }
    StartzeitWertLabel->setText(QString::fromStdString(startTimeText(Setup.Startzeit, Sprache)));
    FreierSpeicherText();
    const QString homepage = QString::fromStdString(Ini.Homepage);
    const QString email = QString::fromStdString(Ini.EMailAdresse);
    HomepageButton->setText(QString::fromStdString(Text(Meldung::HomepageVor, Sprache)) + homepage +
                            QString::fromStdString(Text(Meldung::HomepageNach, Sprache)));
    EMailButton->setText(QString::fromStdString(Text(Meldung::EMailVor, Sprache)) + email +
                         QString::fromStdString(Text(Meldung::EMailNach, Sprache)));
    // Each address button is usable only when MENU.INI gave its address; its text is still set
    // either way.
    HomepageButton->setEnabled(!homepage.isEmpty());
    meldungForm_->setWindowTitle(QString::fromStdString(Text(Meldung::HinweisTitel, Sprache)));
    EMailButton->setEnabled(!email.isEmpty());
  }
  WetterTexte();
}

void TMenuForm::FreierSpeicherText() {
  // The label shows twice the stored half, e.g. a half of 1500 shows 3000. The doubling is done in
  // 64 bits so a large half cannot overflow.
  FreierSpeicherLabel->setText(QString::fromStdString(Text(Meldung::FreierSpeicherVor, Setup.Sprache)) +
                               QString::number(2 * static_cast<int64_t>(freierSpeicherHaelfte_)) +
                               QString::fromStdString(Text(Meldung::FreierSpeicherNach, Setup.Sprache)));
}

void TMenuForm::WetterTexte() {
  // All three wind texts are taken from Setup, so this has to follow any change to strength,
  // direction or language.
  ZeigeWindstaerke(Setup.Windstaerke);
  WindrichtungWertLabel->setText(QString::fromStdString(WindrichtungAnzeige(Setup.Windrichtung)));
  WindrichtungTextLabel->setText(
      QString::fromStdString(WindrichtungText(static_cast<float>(Setup.Windrichtung), Setup.Sprache)));
}

void TMenuForm::ZeigeWindstaerke(int32_t Staerke) {
  WindstaerkeWertLabel->setText(QString::fromStdString(ZeigeWindstaerkeText(Staerke, Setup.Sprache)));
}

void TMenuForm::ZeichneWindpfeil(float Staerke, float Winkel) {
  WindroseImage->setzePfeil(WindpfeilPunkte(Staerke, Winkel, WindroseImage->width(), WindroseImage->height()));
}

void TMenuForm::ZeichneBoeen(int32_t Boeen, float Staerke, float Winkel) {
  // With zero gusts nothing is drawn, not even the steady arrow.
  if (Boeen == 0) return;
  for (int i = 0; i < 10; ++i) {
    // The upper bound is never below 1, so the distribution's range 0..grenze-1 stays valid even
    // for gust values below 1.
    const int grenze = std::max(1, 10 * Boeen);
    // Ten arrows are drawn at angles shifted by up to half of (10·Boeen−1)/50. For example, Boeen
    // 3 gives r in 0..0.58, so the angle shifts by up to 0.29 before the steady arrow is drawn
    // last.
    const float r = static_cast<float>(std::uniform_int_distribution<int>(0, grenze - 1)(zufall_)) / 50.0f;
    ZeichneWindpfeil(Staerke, Winkel - r / 2);
  }
  ZeichneWindpfeil(Staerke, Winkel);
}

void TMenuForm::WindroseImageMouseMove(int x, int y) {
  // A drag point becomes a wind strength and direction. Both go into Setup and onto the two
  // sliders before the texts and the arrow are redrawn.
  const WindFromDrag wind = windRoseDrag(x, y, WindroseImage->width(), WindroseImage->height());
  Setup.Windstaerke = wind.Windstaerke;
  findChild<QSlider*>("WindstaerkeRegler")->setValue(wind.Windstaerke);
  Setup.Windrichtung = wind.Windrichtung;
  findChild<QSlider*>("WindrichtungRegler")->setValue(wind.Windrichtung);
  WetterTexte();
  ZeichneWindpfeil(static_cast<float>(Setup.Windstaerke), Windwinkel());
}

void TMenuForm::SpracheWechseln(int32_t n) {
  // The order matters. Setup.Sprache is set first because the readers, the help file choice and
  // the captions all read it. Then the scenarios are read again in the new language, and the
  // selection is restored without firing the list's handler.
  Setup.Sprache = n;
  SetzeBeschriftungen(n);
  LeseSzenarioliste();
  LeseLetzteAufgabe(Setup.Startszenario);
  {
    const QSignalBlocker sperre(SzenarioListBox);
    SzenarioListBox->setCurrentRow(Setup.Startszenario - 1);
  }
  // The help page is reloaded in the new language, then the selected type's description.
  LadeHilfe(Ini.Menupfad + (n == 2 ? "MENU_E.HLP" : n == 3 ? "MENU_F.HLP" : "MENU_D.HLP"));
  LadeBeschreibung();
  update();
}

// ---------------------------------------------------------------------------------------------
// Window.

void TMenuForm::ZeigeBedienelemente(bool Sichtbar) {
  // Hiding the page control also switches paintEvent to the plain palette, because the picture is
  // drawn only while the pages are visible.
  PageControl1->setVisible(Sichtbar);
  StartBitBtn->setVisible(Sichtbar);
  ExitBitBtn->setVisible(Sichtbar);
  Shape1->setVisible(Sichtbar);
  Shape2->setVisible(Sichtbar);
  if (Sichtbar) update();
}

void TMenuForm::paintEvent(QPaintEvent* event) {
  // The background is stretched over the whole window, whatever its size.
  if (hintergrund_ && PageControl1->isVisible()) {
    QPainter p(this);
    p.drawPixmap(rect(), *hintergrund_);
    return;
  }
  QWidget::paintEvent(event);
}

void TMenuForm::resizeEvent(QResizeEvent* event) {
  // The base class handles the event first; FormResize then lays out for the new size.
  QWidget::resizeEvent(event);
  FormResize();
}

void TMenuForm::FormResize() {
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    // On desktops more than twice as wide as high, the window is put on the left half, e.g. 3840
    // by 1080 gives x 0 and width 1920. Once the window fits, the test is false, so the resize
    // that setGeometry causes does not set it again.
    if (desktop.width() > 2 * desktop.height() && (x() != 0 || width() != desktop.width() / 2)) {
      setGeometry(0, y(), desktop.width() / 2, height());
    }
  }
  // The pages are centred in the window, and the title is placed above them at a fixed 16 pixels
  // from the top.
  PageControl1->move((width() - PageControl1->width()) / 2, (height() - PageControl1->height()) / 2);
  Label1->adjustSize();
  Label1->move((width() - Label1->width()) / 2, 16);
  const QRect seiten = PageControl1->geometry();
  // Start goes at the right edge of the pages and Exit at the left, 10 pixels below the pages.
  // Start's x uses Exit's width; both buttons are 200 wide.
  StartBitBtn->move(seiten.x() + seiten.width() - ExitBitBtn->width(), seiten.y() + seiten.height() + 10);
  ExitBitBtn->move(seiten.x(), seiten.y() + seiten.height() + 10);
  // Each frame is 6 pixels larger than its button on every side.
  Shape1->setGeometry(StartBitBtn->geometry().adjusted(-6, -6, 6, 6));
  Shape2->setGeometry(ExitBitBtn->geometry().adjusted(-6, -6, 6, 6));
}

void TMenuForm::BeendeMenu() {
  // The stripe pixmaps are released. The taskbar that FormCreate may have hidden is shown again
  // before the event loop is told to quit.
  Shape1->setBrushPixmap(QPixmap());
  Shape2->setBrushPixmap(QPixmap());
  ZeigeTaskleiste();
  beendet_ = true;
  hide();
  QCoreApplication::quit();
}

// ---------------------------------------------------------------------------------------------
// Program starts.

bool TMenuForm::schreibeSetup() {
  // Empty landscape and type names are filled before the merge, so they count as the launcher's
  // own changes.
  ErgaenzeNamen();
  // Read again under the lock: what another program wrote since the launcher read the file (the
  // planner's task, say) stays where the launcher changed nothing. Where both changed a value, the
  // user chooses; the other's is kept unless the user overwrites it.
  const std::filesystem::path datei = kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt");
  // Holds the reason a lock or write failed; it is added to the error message.
  std::string fehler;
  std::optional<bool> eigeneVorziehen;
  SetupAbgleich a;
  // Normally this runs at most twice. The first pass may stop at a conflict; after the answer, the
  // second pass reads the file again and merges using that answer.
  for (;;) {
    bool frage = false;
    const bool geschrieben = kx::files::withFolderLock(
        datei.parent_path(),
        [&] {
          std::string jetzt;
          // A missing or unreadable file counts as unchanged since the launcher read it, so only
          // the launcher's own changes apply.
          if (!kx::files::readFile(datei, jetzt)) jetzt = SetupDateiBytes(SetupGelesen);
          a = GleicheSetupAb(SetupGelesen, Setup, jetzt, eigeneVorziehen.value_or(false), kSetupRegeln);
          // The user is asked only once. After the answer, eigeneVorziehen has a value and the
          // merge settles the conflict by itself.
          if (a.Konflikt && !eigeneVorziehen.has_value()) {
            frage = true;
            // Returning false leaves the lock without writing. frage tells the loop this was a
            // question, not a failure.
            return false;
          }
          return kx::files::writeFileAtomic(datei, a.Bytes, &fehler);
        },
        &fehler);
    // The question is asked outside withFolderLock, then the loop retries.
    if (frage) {
      // Asked with the lock let go: the other programs do not wait for the user.
      eigeneVorziehen = !kx::forms::askKeepOthersChanges(QString::fromStdString(datei.string()));
      continue;
    }
    // A failed lock or write leaves Setup and SetupGelesen unchanged, so a later attempt merges
    // the same changes again.
    if (!geschrieben) {
      kx::forms::showMessage(QString::fromStdString(Text(Meldung::SchreibFehler, Setup.Sprache) + "\n" + fehler));
      return false;
    }
    break;
  }
  // Both become the merged record, so the next write compares against what is now on disk.
  Setup = a.Setup;
  SetupGelesen = a.Setup;
  return true;
}

// A settings file without a landscape or glider type would stop the simulator at once: empty
// names are filled from what is installed.
void TMenuForm::ErgaenzeNamen() {
  // A blank landscape name takes the first installed landscape. It stays empty if ErsteLandschaft
  // finds none.
  if (kx::files::trim(Setup.Landschaftsname).empty()) Setup.Landschaftsname = ErsteLandschaft(Ini.Datenpfad);
  // A blank type takes the selected row's name, or else the first catalogue entry, trimmed. With
  // an empty catalogue it stays blank.
  if (kx::files::trim(Setup.Flugzeugtyp).empty()) {
    const int typ = ausgewaehlterTyp();
    if (typ >= 0) {
      Setup.Flugzeugtyp = kx::files::trim(Flugzeugkatalog[static_cast<size_t>(typ)].Typname);
    } else if (!Flugzeugkatalog.empty()) {
      Setup.Flugzeugtyp = kx::files::trim(Flugzeugkatalog.front().Typname);
    }
  }
}

void TMenuForm::StartBitBtnClick() {
  // The current page is stored so the next start opens on it. A scenario whose task is missing
  // stops the start before anything is written.
  Setup.LetzteKarteikarte = PageControl1->currentIndex();
  // A scenario whose task is not planned flies nothing the pilot has seen.
  if (BeschreibeAufgabe(Setup, szenario(Setup.Startszenario), Setup.Startszenario, Flugplaetze).Fehlt) {
    kx::forms::showMessage(QString::fromStdString(AufgabeFehltMeldung(Setup.Sprache)));
    return;
  }
  const auto aufruf = SimulatorAufruf(Setup.Grafiktreiber, Setup.FramerateUnbegrenzt, Setup.KavirAusgabe);
  // When there is no program call for the chosen graphics driver, the message names the driver
  // number and nothing is started.
  if (!aufruf) {
    kx::forms::showMessage(QString::fromStdString(Text(Meldung::SimulatorTreiber, Setup.Sprache)) +
                           QString::number(Setup.Grafiktreiber));
    return;
  }
  // The simulator never starts from an old file with other settings than the ones shown.
  if (!schreibeSetup()) return;
  // The controls are hidden and the pending events are processed, so the window shows empty before
  // the start, which may take a while.
  ZeigeBedienelemente(false);
  QApplication::processEvents();
  repaint();
  meldungForm_->ZeigeHinweis(QString::fromStdString(Text(Meldung::SimulatorStart, Setup.Sprache)));
  // If the start fails, the controls come back, and the settings already written stay on disk.
  if (StarteProzess(aufruf->Programm, aufruf->Argumente, Startverzeichnis, 2, 1, Setup.Sprache)) {
    BeendeMenu();
  } else {
    ZeigeBedienelemente(true);
  }
}

void TMenuForm::CairnsetBitBtnClick() {
  Setup.LetzteKarteikarte = PageControl1->currentIndex();
  // Unlike the simulator and debriefing starts, the controls stay visible, and a failed start
  // leaves the window as it is.
  if (!schreibeSetup()) return;
  meldungForm_->ZeigeHinweis(QString::fromStdString(Text(Meldung::PlanerStart, Setup.Sprache)));
  const Programmaufruf aufruf = PlanerAufruf();
  if (StarteProzess(aufruf.Programm, aufruf.Argumente, Startverzeichnis, 2, 1, Setup.Sprache)) BeendeMenu();
}

void TMenuForm::NachBesprBitBtnClick() {
  Setup.LetzteKarteikarte = PageControl1->currentIndex();
  if (!schreibeSetup()) return;
  ZeigeBedienelemente(false);
  QApplication::processEvents();
  repaint();
  meldungForm_->ZeigeHinweis(QString::fromStdString(Text(Meldung::NachbesprechungStart, Setup.Sprache)));
  const Programmaufruf aufruf = NachbesprechungAufruf();
  if (StarteProzess(aufruf.Programm, aufruf.Argumente, Startverzeichnis, 2, 1, Setup.Sprache)) {
    BeendeMenu();
  } else {
    ZeigeBedienelemente(true);
  }
}

void TMenuForm::CurvanaButtonClick() {
  const auto aufruf = CurvanaAufruf(Setup.Sprache, Ini.Datenpfad, Setup.Flugzeugtyp, Setup.Wasserballast);
  // No settings are written here: the type and ballast go into the call itself. Without a call
  // nothing starts and no message is given, and the launcher stays open either way.
  if (aufruf) StarteProzess(aufruf->Programm, aufruf->Argumente, Startverzeichnis, 2, 1, Setup.Sprache);
}

void TMenuForm::KalibrierButtonClick() {
  meldungForm_->ZeigeHinweis(QString::fromStdString(Text(Meldung::SystemsteuerungStart, Setup.Sprache)));
  // A new non-modal dialog is made on each click. It has the window as parent, so it is destroyed
  // with the window at the latest.
  auto* dialog = new JoystickDialog(this);
  dialog->show();
}

// Leaving is the same as every successful program start: BeendeMenu restores the taskbar and
// quits.
void TMenuForm::ExitBitBtnClick() { BeendeMenu(); }
