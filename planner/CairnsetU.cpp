/*
 * Runs the planner's main window. The constructor builds every widget, and FormCreate must then
 * run the start-up steps in order: settings, scenarios, pictures, map, calibration, waypoint
 * lists, the task and the last route. TKartenbild shows Image1->Bild scaled by Zoomfaktor and
 * hands its mouse events to the form. Those events set the mark, snap it to list points and drive
 * the ruler. The pin, markers, airfield circles, area frame and tracks are painted into Bild
 * itself. Switching or reloading the picture therefore wipes them, and each caller redraws what it
 * needs. Closing by any path goes through Beende, which starts the menu program and quits.
 */
#include "CairnsetU.h"

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDateTime>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Dialogs.h"
#include "Layout.h"
#include "GeoConvert.h"
#include "NumberFormat.h"
#include "Spur.h"
#include "Flugwegdatei.h"
#include "FormText.h"
#include "Kalibrierung.h"
#include "Karte.h"
#include "Listen.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "Paths.h"
#include "PlanerTexte.h"
#include "Process.h"

namespace cairnset {

namespace {

// Turns a UTF-8 std::string into a QString; the message texts and paths built below are passed
// through it.
QString utf8(const std::string& text) { return QString::fromStdString(text); }

// Creates a child widget and gives it an object name. SetzePlanerTexte finds controls by these
// names through findChild, so a name must match its row in the text table.
template <class T>
T* neu(QWidget* eltern, const char* name) {
  T* w = new T(eltern);
  w->setObjectName(name);
  return w;
}

// Callback for the list readers and the airfield search: each text they report is shown in its own
// message box.
Melder meldeBox() {
  return [](const std::string& text) { kx::forms::showMessage(QString::fromStdString(text)); };
}

}  // namespace

// ---- TKartenbild, TShape -------------------------------------------------------------------------

TKartenbild::TKartenbild(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole exposed rectangle from the picture, so Qt need not clear the
  // background first. Mouse tracking delivers moves with no button held, which keeps the cursor
  // position panel current while hovering.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

// Zoomfaktor is map pixels per view pixel, so the widget is the picture divided by it: a 2000x1500
// map at factor 2 becomes 1000x750, and at 0.5 it becomes 4000x3000.
void TKartenbild::Anpassen() {
  setFixedSize(static_cast<int>(Bild.width() / Zoomfaktor), static_cast<int>(Bild.height() / Zoomfaktor));
  update();
}

void TKartenbild::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only the exposed part, taken from the picture at the zoom.
  const QRect ziel = event->rect();
  // View coordinates times Zoomfaktor give map coordinates. For example, the exposed
  // (100,50,200,100) at factor 2 reads map (200,100,400,200), and drawImage scales that down into
  // the smaller target.
  const QRectF quelle(ziel.x() * Zoomfaktor, ziel.y() * Zoomfaktor, ziel.width() * Zoomfaktor,
                      ziel.height() * Zoomfaktor);
  p.drawImage(QRectF(ziel), Bild, quelle);
  // A null anchor means no ruler line; ZeigeMassband(QPoint(), QPoint()) hides it this way.
  if (!MassbandVon.isNull()) {
    p.setPen(QPen(Massbandfarbe, 1, Qt::DashLine));
    p.drawLine(MassbandVon, MassbandBis);
  }
}

void TKartenbild::ZeigeMassband(QPoint von, QPoint bis) {
  // The line's bounding box, padded by 2 pixels on each side so the pen and the line's ends fall
  // inside the repainted area.
  const auto flaeche = [](QPoint a, QPoint b) { return QRect(a, b).normalized().adjusted(-2, -2, 2, 2); };
  QRect alt = MassbandVon.isNull() ? QRect() : flaeche(MassbandVon, MassbandBis);
  MassbandVon = von;
  MassbandBis = bis;
  const QRect neu = von.isNull() ? QRect() : flaeche(von, bis);
  // Repaints the union of the old and the new line areas, so the old line is erased where the new
  // one no longer covers it.
  update(alt.united(neu));
}

// The form sets these callbacks in BaueFenster; an unset one drops the event.
void TKartenbild::mousePressEvent(QMouseEvent* event) {
  if (MausGedrueckt) MausGedrueckt(event);
}
void TKartenbild::mouseMoveEvent(QMouseEvent* event) {
  if (MausBewegt) MausBewegt(event);
}
void TKartenbild::mouseReleaseEvent(QMouseEvent* event) {
  if (MausLosgelassen) MausLosgelassen(event);
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

// Fills a rounded frame with the Muster picture tiled as a brush, or with black until FormCreate
// has loaded that picture.
void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Muster.isNull() ? QBrush(Qt::black) : QBrush(Muster));
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

// ---- Layout --------------------------------------------------------------------------------------

Fensterlayout Form1Layout(QSize desktop, QRect fenster) {
  // Needs no widgets, so it can be computed for any desktop and window size. With w=1024 and h=768
  // it gives a map area of (0,0,632,724) and a panel of (632,0,392,730).
  Fensterlayout l;
  l.Fenster = fenster;
  // Two screens side by side: the planner takes the left one.
  if (desktop.width() > 2 * desktop.height()) {
    l.Fenster = QRect(0, fenster.y(), desktop.width() / 2, fenster.height());
  }
  const int w = l.Fenster.width(), h = l.Fenster.height();
  // The map ends where the panel begins (one pixel short of the design's width - 391, which lay
  // under the panel's edge).
  l.ScrollBox = QRect(0, 0, w - 392, h - 44);
  l.GroupBox = QRect(w - 392, 0, 392, h - 38);
  return l;
}

// ---- The window ----------------------------------------------------------------------------------

TCairnsetForm::TCairnsetForm() {
  // The panel's layout must exist before its minimum height can be read, so the widgets are built
  // first.
  BaueFenster();
  // Tall enough for every control of the side panel at its own height (the panel is the window
  // height less 38).
  const int hoehe = std::max(573, GroupBox2->layout()->minimumSize().height() + 38);
  // The minimum height equals the starting height, so the window can never be made shorter than
  // the panel's contents.
  resize(792, hoehe);
  setMinimumSize(792, hoehe);
  // Message boxes are parented to this window from here on; the destructor clears this again.
  kx::forms::setMessageParent(this);
  // While it waits for another Kestrix program's lock (its start, OK), a notice says so; before
  // the settings are read, in their language read ahead.
  kx::forms::installLockWaitNotice([this] {
    // Setup.Sprache is 0 until the settings are read; until then the language is read straight
    // from KSXInfo.txt.
    return Setup.Sprache != 0 ? Setup.Sprache : LeseSpracheVorab(kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt"));
  });
}

TCairnsetForm::~TCairnsetForm() {
  // The notice's callback captures this form, so it is removed before the form goes away.
  kx::forms::removeLockWaitNotice();
  kx::forms::setMessageParent(nullptr);
}

void TCairnsetForm::BaueFenster() {
  auto* mitte = new QWidget(this);
  setCentralWidget(mitte);

  ScrollBox1 = neu<QScrollArea>(mitte, "ScrollBox1");
  // Not resizable: Image1 keeps the fixed size Anpassen gives it, and the scroll bars span the
  // whole scaled picture.
  ScrollBox1->setWidgetResizable(false);
  Image1 = new TKartenbild(ScrollBox1);
  Image1->setObjectName("Image1");
  ScrollBox1->setWidget(Image1);

  GroupBox2 = neu<QGroupBox>(mitte, "GroupBox2");
  auto* g = new QVBoxLayout(GroupBox2);
  g->setContentsMargins(6, 6, 6, 6);
  g->setSpacing(4);

  auto* punkte = new QGridLayout;
  // Each point r takes two grid rows, 2r for its label and name and 2r+1 for its position. For
  // example, r=2 fills rows 4 and 5, which is why Label7 starts at row 6.
  const auto zeile = [&](int r, QLabel*& label, const char* labelName, QLineEdit*& name, const char* nameName,
                         QLineEdit*& pos, const char* posName) {
    label = neu<QLabel>(GroupBox2, labelName);
    name = neu<QLineEdit>(GroupBox2, nameName);
    pos = neu<QLineEdit>(GroupBox2, posName);
    punkte->addWidget(label, 2 * r, 0);
    punkte->addWidget(name, 2 * r, 1);
    punkte->addWidget(pos, 2 * r + 1, 1);
  };
  zeile(0, Label1, "Label1", Edit4, "Edit4", Edit1, "Edit1");
  zeile(1, Label2, "Label2", Edit5, "Edit5", Edit2, "Edit2");
  zeile(2, Label3, "Label3", Edit6, "Edit6", Edit3, "Edit3");
  Label7 = neu<QLabel>(GroupBox2, "Label7");
  Edit7 = neu<QLineEdit>(GroupBox2, "Edit7");
  Label8 = neu<QLabel>(GroupBox2, "Label8");
  Edit8 = neu<QLineEdit>(GroupBox2, "Edit8");
  punkte->addWidget(Label7, 6, 0);
  punkte->addWidget(Edit7, 6, 1);
  punkte->addWidget(Label8, 7, 0);
  punkte->addWidget(Edit8, 7, 1);
  // These fields only display results; the code fills them itself.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->setReadOnly(true);
  g->addLayout(punkte);

  Shape1 = neu<TShape>(GroupBox2, "Shape1");
  // The three point buttons sit inside Shape1, so they appear on its patterned frame; the 8-pixel
  // margins keep them clear of the border.
  auto* knoepfe = new QHBoxLayout(Shape1);
  knoepfe->setContentsMargins(8, 8, 8, 8);
  const auto punktKnopf = [&](const char* name) {
    auto* b = neu<QToolButton>(Shape1, name);
    // Checkable, so a button stays down to show which point is being set.
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    knoepfe->addWidget(b);
    return b;
  };
  WP1Btn = punktKnopf("WP1Btn");
  WP2Btn = punktKnopf("WP2Btn");
  WP3Btn = punktKnopf("WP3Btn");
  g->addWidget(Shape1);

  const auto knopf = [&](const char* name) { return neu<QPushButton>(GroupBox2, name); };
  const auto schalter = [&](const char* name) {
    auto* b = neu<QToolButton>(GroupBox2, name);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
  };
  auto* reihe1 = new QHBoxLayout;
  DefWPBtn = knopf("DefWPBtn");
  ClearWPsBtn = knopf("ClearWPsBtn");
  LoadWPsBtn = knopf("LoadWPsBtn");
  SaveWPsBtn = knopf("SaveWPsBtn");
  // Two rows of two: the French captions need the room.
  reihe1->addWidget(DefWPBtn);
  reihe1->addWidget(ClearWPsBtn);
  g->addLayout(reihe1);
  auto* reihe1b = new QHBoxLayout;
  reihe1b->addWidget(LoadWPsBtn);
  reihe1b->addWidget(SaveWPsBtn);
  g->addLayout(reihe1b);

  auto* reihe2 = new QHBoxLayout;
  ICAOSpeedButton = schalter("ICAOSpeedButton");
  SATSpeedButton = schalter("SATSpeedButton");
  MassbandSpeedButton = schalter("MassbandSpeedButton");
  for (QWidget* w : {ICAOSpeedButton, SATSpeedButton, MassbandSpeedButton}) reihe2->addWidget(w);
  g->addLayout(reihe2);

  auto* reihe3 = new QHBoxLayout;
  ZoomInBtn = knopf("ZoomInBtn");
  ZoomOutBtn = knopf("ZoomOutBtn");
  ZoomResetBtn = knopf("ZoomResetBtn");
  HardCopyBitBtn = knopf("HardCopyBitBtn");
  for (QWidget* w : {ZoomInBtn, ZoomOutBtn, ZoomResetBtn}) reihe3->addWidget(w);
  g->addLayout(reihe3);
  g->addWidget(HardCopyBitBtn);  // a row of its own for the longer captions

  AlleWPSpeedButton = schalter("AlleWPSpeedButton");
  AlleFPSpeedButton = schalter("AlleFPSpeedButton");
  g->addWidget(AlleWPSpeedButton);
  g->addWidget(AlleFPSpeedButton);

  auto* reihe4 = new QHBoxLayout;
  LoadKSXTrackButton = knopf("LoadKSXTrackButton");
  LoadTrackButton = knopf("LoadTrackButton");
  SaveTrackButton = knopf("SaveTrackButton");
  for (QWidget* w : {LoadKSXTrackButton, LoadTrackButton, SaveTrackButton}) reihe4->addWidget(w);
  g->addLayout(reihe4);

  // Radio buttons that share a parent exclude each other, so exactly one snapping mode is chosen
  // at a time.
  RastenGroupBox = neu<QGroupBox>(GroupBox2, "RastenGroupBox");
  auto* rasten = new QHBoxLayout(RastenGroupBox);
  RastenRadioButton1 = neu<QRadioButton>(RastenGroupBox, "RastenRadioButton1");
  RastenRadioButton2 = neu<QRadioButton>(RastenGroupBox, "RastenRadioButton2");
  RastenRadioButton3 = neu<QRadioButton>(RastenGroupBox, "RastenRadioButton3");
  for (QWidget* w : {RastenRadioButton1, RastenRadioButton2, RastenRadioButton3}) rasten->addWidget(w);
  g->addWidget(RastenGroupBox);

  Label10 = neu<QLabel>(GroupBox2, "Label10");
  WPListBox = neu<QListWidget>(GroupBox2, "WPListBox");
  g->addWidget(Label10);
  g->addWidget(WPListBox, 1);

  auto* reihe5 = new QHBoxLayout;
  OKBtn = knopf("OKBtn");
  CancelBtn = knopf("CancelBtn");
  reihe5->addWidget(OKBtn);
  reihe5->addWidget(CancelBtn);
  g->addLayout(reihe5);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  Panel0 = neu<QLabel>(StatusBar1, "Panel0");
  // Panel0 has a fixed width for the cursor position; Panel1 takes the rest of the bar with
  // stretch 1 and shows ZeigeStatus texts.
  Panel0->setFixedWidth(400);
  Panel1 = neu<QLabel>(StatusBar1, "Panel1");
  // A text longer than its panel goes on over a second line (the line is as high as two), never
  // past the window's edge.
  for (QLabel* l : {Panel0, Panel1}) {
    l->setWordWrap(true);
    // One line's height plus one line spacing leaves room for exactly two lines.
    l->setFixedHeight(l->fontMetrics().height() + l->fontMetrics().lineSpacing());
  }
  StatusBar1->addWidget(Panel0);
  StatusBar1->addWidget(Panel1, 1);
  setStatusBar(StatusBar1);

  QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  QObject::connect(ZoomInBtn, &QPushButton::clicked, this, [this] { ZoomInBtnClick(); });
  QObject::connect(ZoomOutBtn, &QPushButton::clicked, this, [this] { ZoomOutBtnClick(); });
  QObject::connect(ZoomResetBtn, &QPushButton::clicked, this, [this] { ZoomResetBtnClick(); });
  QObject::connect(ICAOSpeedButton, &QToolButton::clicked, this, [this] { ICAOSpeedButtonClick(); });
  QObject::connect(SATSpeedButton, &QToolButton::clicked, this, [this] { SATSpeedButtonClick(); });
  QObject::connect(MassbandSpeedButton, &QToolButton::clicked, this, [this] { MassbandSpeedButtonClick(); });
  // The ruler and WP1Btn release each other; both may be up.
  QObject::connect(WP1Btn, &QToolButton::clicked, this, [this](bool an) {
    if (an) MassbandSpeedButton->setChecked(false);
    WP1BtnClick();
  });
  QObject::connect(WP2Btn, &QToolButton::clicked, this, [this] { WP2BtnClick(); });
  QObject::connect(WP3Btn, &QToolButton::clicked, this, [this] { WP3BtnClick(); });
  QObject::connect(ClearWPsBtn, &QPushButton::clicked, this, [this] { ClearWPsBtnClick(); });
  QObject::connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  QObject::connect(SaveWPsBtn, &QPushButton::clicked, this, [this] { SaveWPsBtnClick(); });
  QObject::connect(LoadWPsBtn, &QPushButton::clicked, this, [this] { LoadWPsBtnClick(); });
  QObject::connect(WPListBox, &QListWidget::itemClicked, this, [this] { WPListBoxClick(); });
  QObject::connect(AlleWPSpeedButton, &QToolButton::clicked, this, [this] { AlleWPBitBtnClick(); });
  QObject::connect(AlleFPSpeedButton, &QToolButton::clicked, this, [this] { AlleFPBitBtnClick(); });
  QObject::connect(HardCopyBitBtn, &QPushButton::clicked, this, [this] { HardCopyBitBtnClick(); });
  QObject::connect(DefWPBtn, &QPushButton::clicked, this, [this] { DefWPBtnClick(); });
  QObject::connect(LoadKSXTrackButton, &QPushButton::clicked, this, [this] { LoadKSXTrackButtonClick(); });
  QObject::connect(LoadTrackButton, &QPushButton::clicked, this, [this] { LoadTrackButtonClick(); });
  QObject::connect(SaveTrackButton, &QPushButton::clicked, this, [this] { SaveTrackButtonClick(); });
  // Only the button being switched on sets Rastmodus; the toggled(false) of the button being
  // released is ignored. Checking RastenRadioButton3 in FormCreate goes through here and selects
  // Flugplaetze.
  const auto rastknopf = [this](QRadioButton* radio, Rastart art) {
    QObject::connect(radio, &QRadioButton::toggled, this, [this, art](bool an) {
      if (an) Rastmodus = art;
    });
  };
  rastknopf(RastenRadioButton1, Rastart::Keine);
  rastknopf(RastenRadioButton2, Rastart::Listenpunkte);
  rastknopf(RastenRadioButton3, Rastart::Flugplaetze);
  // Positions are in Image1's own coordinates, which cover the whole scaled picture rather than
  // just the visible part; the release handler ignores the position.
  Image1->MausGedrueckt = [this](QMouseEvent* e) { Image1MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); };
  Image1->MausBewegt = [this](QMouseEvent* e) { Image1MouseMove(e->position().toPoint().x(), e->position().toPoint().y()); };
  Image1->MausLosgelassen = [this](QMouseEvent*) { Image1MouseUp(); };
}

void TCairnsetForm::ZeigeStatus(const QString& text) {
  // Panel1 shows only the latest text, while Statusprotokoll keeps every text in order.
  Panel1->setText(text);
  Statusprotokoll.append(text);
}

// Scroll value = centre minus half the scroll area. For example, vx 1000 in a 632-wide area gives
// 684. QScrollBar clamps values outside its range.
void TCairnsetForm::ZentriereAnsicht(int vx, int vy) {
  // A hidden window has no scroll range yet: the centre is applied again when it is shown.
  Ansichtsmitte = QPoint(vx, vy);
  ScrollBox1->horizontalScrollBar()->setValue(
      static_cast<int>(std::nearbyint(vx - ScrollBox1->width() / 2.0)));
  ScrollBox1->verticalScrollBar()->setValue(static_cast<int>(std::nearbyint(vy - ScrollBox1->height() / 2.0)));
}

// Resolves Menupfad + name. The result is converted to RGB32 so that every picture shares one
// format for painting and pixel copies. On failure `bild` is left unchanged.
bool TCairnsetForm::LadeBild(const std::string& name, QImage& bild) {
  const QImage geladen = kx::forms::loadPicture(kx::files::resolve(Ini.Menupfad + name));
  if (geladen.isNull()) return false;
  bild = geladen.convertToFormat(QImage::Format_RGB32);
  return true;
}

// Returns false so that FormCreate can write `return Abbruch(...)`, which makes CairnsetMain
// return 1 without entering the event loop.
bool TCairnsetForm::Abbruch(const QString& meldung) {
  kx::forms::showMessage(meldung);
  Beende();
  return false;
}

void TCairnsetForm::FuelleListBox() {
  WPListBox->clear();
  // Row i is WPListe[i]; WPListBoxClick and WaehleListenpunkt rely on this match.
  for (int32_t i = 0; i < WPAnzahl; ++i) NeueListenzeile(i);
}

void TCairnsetForm::NeueListenzeile(int32_t i) {
  // List names are stored in CP1252.
  const QString name = kx::forms::fromCp1252(WPListe[static_cast<size_t>(i)].Name);
  auto* zeile = new QListWidgetItem(name, WPListBox);
  // Each row is 16 pixels high; a width of 0 leaves the width to the list.
  zeile->setSizeHint(QSize(0, 16));
  zeile->setToolTip(name);
}

bool TCairnsetForm::FormCreate() {
  // 1. The folder the planner started in; relative names resolve from it.
  Startverzeichnis = QDir::currentPath();
  ZeigeStatus("Pfad: " + Startverzeichnis);
  // 2. The task bar belongs to the desktop on Linux: nothing to hide.
  // 3.
  Image1->Zoomfaktor = 1;
  // 4.
  ZeigeStatus("CAIRNSET.INI lesen..");
  // On failure the start goes on, with the INIType presets left by LeseCairnsetIni.
  if (!LeseCairnsetIni(kx::files::resolve("CAIRNSET.INI"), Ini)) {
    kx::forms::showMessage(utf8(std::string(kIniLesefehler) + "\n" + kx::files::resolve("CAIRNSET.INI").string()));
  }
  // 5.
  ZeigeStatus("KSXINFO.TXT lesen..");
  // Files of a group a crash cut off (settings and last task, an import, a flight's files) are
  // completed or put back first.
  kx::files::finishFileGroups(kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt").parent_path());
  // Leftover temporary files are cleared from the menu folder, the folder that holds WPListe.txt.
  kx::files::removeStaleTemporaries(kx::files::resolve(Ini.Menupfad + "WPListe.txt").parent_path());
  LeseSetupDatei(Setup, kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt"),
                 [](const std::string& text) { kx::forms::showMessage(utf8(text)); });
  SetupGelesen = Setup;
  kx::forms::setDialogLanguage(Setup.Sprache);
  // 6.
  ZeigeStatus("SZENARIO2.INI lesen..");
  {
    std::vector<std::string> meldungen;
    // Problems are collected while reading and then shown one box each.
    Szenarien = LeseSzenariodatei(kx::files::resolve(Ini.Menupfad + "Szenarios2.ini"), Setup.Sprache, meldungen);
    for (const auto& m : meldungen) kx::forms::showMessage(utf8(m));
  }
  // 7.
  MarkeGesetzt = false;
  NadelGezeichnet = false;
  // Fires toggled, which sets Rastmodus to Flugplaetze.
  RastenRadioButton3->setChecked(true);
  AlleWPAn = AlleFPAn = false;
  AlleWPSpeedButton->setChecked(false);
  AlleFPSpeedButton->setChecked(false);
  // 8.
  SetzePlanerTexte(Setup.Sprache);
  // 9.
  if (!LadeBild("GelbSchwarz.BMP", Shape1->Muster))
    return Abbruch(utf8("Bild fehlt: " + (kx::files::resolve(Ini.Menupfad + "GelbSchwarz.BMP")).string()));
  Shape1->update();
  // 10.
  ZeigeStatus("Bitmaps anlegen..");
  ZeigeStatus("Bitmaps laden..");
  // A missing picture ends the start. Nadelpuffer is filled here, but it is replaced by the area
  // under the pin before it is ever drawn back.
  for (const auto& [name, bild] : {std::pair<const char*, QImage*>{"PIN.BMP", &Nadelpuffer},
                                   {"MARKER.BMP", &Markerbild}, {"PIN.BMP", &Nadelbild}}) {
    if (!LadeBild(name, *bild))
      return Abbruch(utf8("Bild fehlt: " + kx::files::resolve(Ini.Menupfad + name).string()));
  }
  // The pin and the marker are drawn with the colour of their top-left pixel transparent.
  for (QImage* bild : {&Markerbild, &Nadelbild}) {
    // The top-left pixel is the colour key. Only RGB is compared (mask 0xFFFFFF, alpha ignored),
    // and every matching pixel becomes 0, which is fully transparent.
    const QRgb schluessel = bild->pixel(0, 0);
    QImage transparent = bild->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparent.height(); ++y)
      for (int x = 0; x < transparent.width(); ++x)
        if ((transparent.pixel(x, y) & 0xFFFFFF) == (schluessel & 0xFFFFFF)) transparent.setPixel(x, y, 0);
    *bild = transparent;
  }
  // 11.
  ZeigeStatus("Karte laden..");
  if (!LadeBild(Ini.Kartendatei, Image1->Bild))
    return Abbruch(utf8("Karte fehlt: " + kx::files::resolve(Ini.Menupfad + Ini.Kartendatei).string()));
  // Kept for ZoomResetBtnClick, which centres on the middle of the map.
  Kartengroesse = Image1->Bild.size();
  Image1->Anpassen();
  // 12. Without a sound calibration every conversion would divide by zero.
  ZeigeStatus("Kalibrationsdaten der Karte lesen..");
  {
    std::string fehler;
    // On failure the start ends through Abbruch with the reader's error text.
    if (!LeseKalibrierung(kx::files::resolve(Ini.Menupfad + Ini.Kalibrierdatei), Kalibrierung, fehler))
      return Abbruch(utf8(fehler));
  }
  // 13.
  ZeichneBereichsrahmen(Image1->Bild);
  // 14.
  ZeigeStatus("WP-Liste lesen..");
  LeseWPListe(Ini.Menupfad, meldeBox());
  ZeigeStatus("User-WP-Liste lesen..");
  LeseUserWPListe(Ini.Menupfad, meldeBox());
  LeseFlugplatzListe(Ini.Flugplatzpfad, meldeBox());
  // The list is filled only after all three lists are read, so its rows cover all of WPListe.
  FuelleListBox();
  // The circles are also painted into Bild and are redrawn on each picture reload.
  ZeichneFlugplatzKreise(Image1->Bild);
  // 15.
  RichteAufgabeEin();
  // 16.
  DefWPBtn->setEnabled(false);
  OKBtn->setEnabled(false);
  SaveWPsBtn->setEnabled(false);
  ICAOSpeedButton->setChecked(true);
  SATSpeedButton->setChecked(false);
  MassbandSpeedButton->setChecked(false);
  // 17.
  LeseLetzteStrecke();
  // 18.
  Stiftfarbe = QColor(255, 0, 0);
  Stiftbreite = 3;
  Image1->update();
  // The window is still hidden here, so this mostly records the map's middle in Ansichtsmitte for
  // use after show().
  ZentriereAnsicht(Image1->width() / 2, Image1->height() / 2);
  // 19.
  ZeigeStatus("alte Strecke einzeichnen..");
  ZeigeGespeicherteAufgabe();
  // 20.
  ZeigeStatus(utf8(MeldungText(GespeicherteAufgabe ? Meldung::NachStart : Meldung::NachLoeschen, Setup.Sprache)));
  // 21.
  show();
  // Only the value 1 maximises; any other value keeps the normal size.
  if (Ini.Maximieren == 1) showMaximized();
  // Captions of every language within their controls.
  kx::forms::fitCaptions(this);
  // Now that the window is shown and the scroll ranges exist, the stored centre takes effect.
  ZentriereAnsicht(Ansichtsmitte.x(), Ansichtsmitte.y());
  // 22.
  const std::string meldung =
      Startmeldung(Setup.Sprache, kx::files::cp1252ToUtf8(Szenario().Name), GespeicherteAufgabe);
  // An empty start message shows no box.
  if (!meldung.empty()) kx::forms::showMessage(utf8(meldung));
  return true;
}

void TCairnsetForm::SetzePlanerTexte(int32_t Sprache) {
  // Einheiten 1 stays 1 and any other value counts as 2. Rows with einheiten 0 apply to both, so
  // with Einheiten 0 the rows for 0 and 2 are used.
  const int32_t einheiten = Setup.Einheiten == 1 ? 1 : 2;
  for (const PlanerTextZeile& z : PlanerTexttabelle()) {
    if (z.einheiten != 0 && z.einheiten != einheiten) continue;
    const QString text = QString::fromUtf8(Text(z.text, Sprache));
    // A row with an empty object name sets the window title.
    if (z.objekt[0] == '\0') {
      setWindowTitle(text);
      continue;
    }
    // Looked up by the object name given in neu; a row naming no existing widget is skipped.
    QWidget* w = findChild<QWidget*>(z.objekt);
    if (!w) continue;
    // A Hinweis row sets the tooltip. Any other row sets the caption the widget's type has: button
    // text (tool, push and radio buttons are all QAbstractButton), label text or group title.
    if (z.was == PlanerTextZeile::Was::Hinweis) {
      w->setToolTip(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      l->setText(text);
    } else if (auto* gb = qobject_cast<QGroupBox*>(w)) {
      gb->setTitle(text);
    }
  }
  static const Dreisprachig filter = {"Wegpunkt-Datei|*.WPS", "Waypoint File|*.WPS",
                                      "Fichier des points de virages|*.WPS"};
  OpenDialog1Filter = QString::fromUtf8(Text(filter, Sprache));
  OpenDialog1Verzeichnis = "..\\Daten\\Menu";
  SaveDialog1Extension = "WPS";
  SaveDialog1Filter = "Waypoint File|*.WPS";
  // With Sprache 3, Edit7 keeps its text and Edit8 gets a longer placeholder; every other language
  // puts n/a in all eight fields.
  if (Sprache == 3) {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->setText("n/a");
    Edit8->setText("pas applicable");
  } else {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->setText("n/a");
  }
}

// ---- The map view ------------------------------------------------------------------------------

int32_t TCairnsetForm::ViewZuKarte(int v) const {
  // View to map multiplies and rounds to nearest; map to view divides and truncates toward zero.
  // At factor 2, view 101 becomes map 202, and map 203 becomes view 101.
  return static_cast<int32_t>(std::nearbyint(v * Image1->Zoomfaktor));
}

int TCairnsetForm::ViewVonKarte(int32_t m) const { return static_cast<int>(m / Image1->Zoomfaktor); }

void TCairnsetForm::ZoomInBtnClick() {
  // The factor steps through 0.5, 1, 2 and 4. Halving it doubles the picture on screen, so the
  // current centre's view coordinates double too: a centre of 300 at factor 1 becomes 600 at 0.5.
  if (Image1->Zoomfaktor <= 0.5) return;
  const int cx = static_cast<int>(std::nearbyint(ScrollBox1->horizontalScrollBar()->value() + ScrollBox1->width() / 2.0));
  const int cy = static_cast<int>(std::nearbyint(ScrollBox1->verticalScrollBar()->value() + ScrollBox1->height() / 2.0));
  Image1->Zoomfaktor /= 2;
  Image1->Anpassen();
  ZentriereAnsicht(2 * cx, 2 * cy);
}

void TCairnsetForm::ZoomOutBtnClick() {
  // Doubling the factor halves the picture on screen, so the centre is halved; 4 is the largest
  // factor.
  if (Image1->Zoomfaktor >= 4) return;
  const int cx = static_cast<int>(std::nearbyint(ScrollBox1->horizontalScrollBar()->value() + ScrollBox1->width() / 2.0));
  const int cy = static_cast<int>(std::nearbyint(ScrollBox1->verticalScrollBar()->value() + ScrollBox1->height() / 2.0));
  Image1->Zoomfaktor *= 2;
  Image1->Anpassen();
  ZentriereAnsicht(cx / 2, cy / 2);
}

void TCairnsetForm::ZoomResetBtnClick() {
  Image1->Zoomfaktor = 1;
  Image1->Anpassen();
  ZentriereAnsicht(Kartengroesse.width() / 2, Kartengroesse.height() / 2);
}

bool TCairnsetForm::LadeGezeigtesBild() {
  // Reloads a clean picture, because the shown one has been painted on; markers, pin and tracks
  // drawn into it disappear. On failure the current picture stays.
  const bool satellit = SATSpeedButton->isChecked();
  const std::string& name = satellit ? Ini.Satellitendatei : Ini.Kartendatei;
  QImage neu;
  if (!LadeBild(name, neu)) {
    kx::forms::showMessage(utf8("Bild fehlt: " + kx::files::resolve(Ini.Menupfad + name).string()));
    return false;
  }
  Image1->Bild = neu;
  NadelGezeichnet = false;  // the pin went with the old picture; its saved area belongs to it too
  ZeichneBereichsrahmen(Image1->Bild);
  ZeichneFlugplatzKreise(Image1->Bild);
  // Yellow is used on the satellite picture and red on the map; the ruler line takes the same
  // colour.
  Stiftfarbe = satellit ? QColor(255, 255, 0) : QColor(255, 0, 0);
  Image1->Massbandfarbe = Stiftfarbe;
  Image1->update();
  return true;
}

void TCairnsetForm::ICAOSpeedButtonClick() { ZeigeBildVon(ICAOSpeedButton, SATSpeedButton); }

void TCairnsetForm::SATSpeedButtonClick() { ZeigeBildVon(SATSpeedButton, ICAOSpeedButton); }

// Keeps the two picture buttons exclusive, redraws the route at width 3 on the new picture, puts
// the pin back at the mark and switches the ruler off.
void TCairnsetForm::ZeigeBildVon(QToolButton* gewaehlt, QToolButton* anderer) {
  gewaehlt->setChecked(true);
  anderer->setChecked(false);
  if (MarkeGesetzt) ZeichneNadel(0, MarkeX, MarkeY);
  if (LadeGezeigtesBild()) {
    Stiftbreite = 3;
    ZeichneStrecke();
  }
  if (MarkeGesetzt) ZeichneNadel(1, MarkeX, MarkeY);
  MassbandSpeedButton->setChecked(false);
}

// At most one pin exists at a time. The 32x32 area saved under it is drawn back before a new pin
// is placed, and modus 0 does only that erase. The pin picture's top left sits 25 pixels left of
// and 32 above the point.
void TCairnsetForm::ZeichneNadel(int modus, int32_t mx, int32_t my) {
  QPainter p(&Image1->Bild);
  if (NadelGezeichnet) {
    p.drawImage(NadelX - 25, NadelY - 32, Nadelpuffer);
    // The repaint area is in view coordinates, with a 1-pixel margin and 3 extra for truncation.
    // At factor 2, map x 475 gives view 237 - 1 = 236, and a width of 16 + 3 = 19.
    Image1->update(QRect(ViewVonKarte(NadelX - 25) - 1, ViewVonKarte(NadelY - 32) - 1,
                         ViewVonKarte(32) + 3, ViewVonKarte(32) + 3));
    NadelGezeichnet = false;
  }
  if (modus == 1) {
    // The area is saved before the pin is painted over it, so that erasing it restores the map.
    Nadelpuffer = Image1->Bild.copy(mx - 25, my - 32, 32, 32);
    p.drawImage(mx - 25, my - 32, Nadelbild);
    NadelX = mx;
    NadelY = my;
    NadelGezeichnet = true;
    Image1->update(QRect(ViewVonKarte(mx - 25) - 1, ViewVonKarte(my - 32) - 1, ViewVonKarte(32) + 3,
                         ViewVonKarte(32) + 3));
  }
}

// The marker is centred 5 pixels around the point; the name is written in yellow below and right
// of it, in a box wide enough for a long name.
void TCairnsetForm::ZeichneMarkierung(int32_t mx, int32_t my, const QString& text) {
  QPainter p(&Image1->Bild);
  p.drawImage(mx - 5, my - 5, Markerbild);
  p.setPen(QColor(255, 255, 0));
  p.drawText(QRect(mx + 5, my + 5, 1000, 100), Qt::AlignLeft | Qt::AlignTop, text);
  Image1->update();
}

void TCairnsetForm::WaehleListenpunkt(int32_t i) {
  // A negative index clears the selection.
  if (i < 0) {
    WPListBox->setCurrentRow(-1);
    return;
  }
  WPListBox->setCurrentRow(i);
  WPListBox->setToolTip(kx::forms::fromCp1252(WPListe[static_cast<size_t>(i)].Name));
}

void TCairnsetForm::ScrolleUm(int dx, int dy) {
  QScrollBar* h = ScrollBox1->horizontalScrollBar();
  QScrollBar* v = ScrollBox1->verticalScrollBar();
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
}

void TCairnsetForm::Image1MouseDown(int x, int y) {
  const int32_t mx = ViewZuKarte(x), my = ViewZuKarte(y);
  // Clicks outside the allowed area change nothing at all.
  if (!ImErlaubtenBereich(mx, my)) return;
  if (MassbandSpeedButton->isChecked()) {
    MassbandAnker = MassbandEnde = QPoint(x, y);
    Image1->ZeigeMassband(MassbandAnker, MassbandEnde);
  }
  MarkeX = mx;
  MarkeY = my;
  // Without a point in range the mark stays at the click and no row is selected.
  int32_t i = -1;
  // In modes Keine and Listenpunkte the nearest list point is still looked up and its row
  // selected, but only modes other than Keine move the mark onto it.
  if (Rastmodus == Rastart::Flugplaetze) {
    i = NaechsterFlugplatzpunkt(mx, my, Setup.Sprache, meldeBox());
  } else {
    i = NaechsterListenpunkt(mx, my);
  }
  WaehleListenpunkt(i);
  if (i >= 0 && Rastmodus != Rastart::Keine) {
    MarkeX = LaengeNachPixelX(WPListe[static_cast<size_t>(i)].Laenge);
    MarkeY = BreiteNachPixelY(WPListe[static_cast<size_t>(i)].Breite);
  }
  const int vx = ViewVonKarte(MarkeX), vy = ViewVonKarte(MarkeY);
  const int h = ScrollBox1->horizontalScrollBar()->value(), v = ScrollBox1->verticalScrollBar()->value();
  const QSize sicht = ScrollBox1->viewport()->size();
  // Recentres only when the mark lies outside the visible part. With h=600 and a 600-wide
  // viewport, vx 1199 stays visible and 1200 recentres.
  if (vx < h || vx > h + sicht.width() - 1 || vy < v || vy > v + sicht.height() - 1) ZentriereAnsicht(vx, vy);
  ZeichneNadel(1, MarkeX, MarkeY);
  MarkeGesetzt = true;
  // On a modelled airfield: the launch notice while the start is not placed.
  if (PruefeListenpunkt(MarkeX, MarkeY) == 2) BestimmeFlugplatz(1, PixelXNachLaenge(MarkeX), PixelYNachBreite(MarkeY));
  // Runs on every accepted click, after the mark has its final position.
  AktualisiereAufgabe();
}

void TCairnsetForm::Image1MouseMove(int x, int y) {
  // A null anchor, as set on release and when the ruler is switched on, means no drag is in
  // progress.
  if (MassbandSpeedButton->isChecked() && MassbandAnker.x() != 0 && MassbandAnker.y() != 0) {
    const int h = ScrollBox1->horizontalScrollBar()->value(), v = ScrollBox1->verticalScrollBar()->value();
    const QSize sicht = ScrollBox1->viewport()->size();
    // Scrolls 10 pixels per move in each direction where the pointer is past the visible edge, so
    // a drag can reach beyond the view.
    ScrolleUm(x < h ? -10 : (x > h + sicht.width() - 1 ? 10 : 0), y < v ? -10 : (y > v + sicht.height() - 1 ? 10 : 0));
    MassbandEnde = QPoint(x, y);
    Image1->ZeigeMassband(MassbandAnker, MassbandEnde);
    // Both ends go from view to map pixels to longitude and latitude before the distance is taken;
    // it is shown with one decimal.
    double d = Distance(PixelXNachLaenge(ViewZuKarte(MassbandAnker.x())), PixelYNachBreite(ViewZuKarte(MassbandAnker.y())),
                        PixelXNachLaenge(ViewZuKarte(x)), PixelYNachBreite(ViewZuKarte(y)));
    if (Setup.Einheiten == 2) d /= 1.852;
    Edit8->setText(QString::fromStdString(kx::files::formatReal(d, 10, 1)));
  }
  // The cursor position is updated on every move, with or without the ruler.
  const double l = PixelXNachLaenge(ViewZuKarte(x)), b = PixelYNachBreite(ViewZuKarte(y));
  Panel0->setText(kx::forms::fromCp1252(Cursortext(MeldungText(Meldung::CursorVorsatz, Setup.Sprache), l, b)));
}

void TCairnsetForm::Image1MouseUp() {
  // With the ruler on, release hides the line and clears the anchor, ending the drag.
  if (!MassbandSpeedButton->isChecked()) return;
  Image1->ZeigeMassband(QPoint(), QPoint());
  MassbandAnker = QPoint();
}

void TCairnsetForm::MassbandSpeedButtonClick() {
  // Re-checking undoes the uncheck a click on a down button would cause, so this click never turns
  // the ruler off. The other handlers switch it off.
  MassbandSpeedButton->setChecked(true);
  WP1Btn->setChecked(false);
  MassbandAnker = QPoint();
}

void TCairnsetForm::WPListBoxClick() {
  const int i = WPListBox->currentRow();
  // Guards against no selection and against a row beyond WPAnzahl.
  if (i < 0 || i >= WPAnzahl) return;
  const WPListType& e = WPListe[static_cast<size_t>(i)];
  MarkeX = LaengeNachPixelX(e.Laenge);
  MarkeY = BreiteNachPixelY(e.Breite);
  ZentriereAnsicht(ViewVonKarte(MarkeX), ViewVonKarte(MarkeY));
  ZeichneNadel(1, MarkeX, MarkeY);
  MarkeGesetzt = true;
  AktualisiereAufgabe();
  WPListBox->setToolTip(kx::forms::fromCp1252(e.Name));
}

// Toggles the markers of list entries with Art 0, and the next handler toggles those with Art 1;
// each has its own flag and button.
void TCairnsetForm::AlleWPBitBtnClick() { ZeigeAlleListenpunkte(0, AlleWPAn, AlleWPSpeedButton); }

void TCairnsetForm::AlleFPBitBtnClick() { ZeigeAlleListenpunkte(1, AlleFPAn, AlleFPSpeedButton); }

// Turning on paints a marker and name into Bild for each matching entry. Turning off reloads the
// picture, which clears every marker together with anything else painted on it.
void TCairnsetForm::ZeigeAlleListenpunkte(int32_t art, bool& an, QToolButton* knopf) {
  if (!an) {
    for (int32_t i = 0; i < WPAnzahl; ++i) {
      const WPListType& e = WPListe[static_cast<size_t>(i)];
      if (e.Art == art) ZeichneMarkierung(LaengeNachPixelX(e.Laenge), BreiteNachPixelY(e.Breite), kx::forms::fromCp1252(e.Name));
    }
    an = true;
  } else {
    LadeGezeigtesBild();
    an = false;
  }
  knopf->setChecked(an);
}

void TCairnsetForm::HardCopyBitBtnClick() {
  const auto antwort = kx::forms::askText({"Kartenausschnitt speichern", "Name der Datei:", "Strecke1.BMP"});
  ScrollBox1->repaint();
  if (!antwort) return;
  // Trimmed and converted to CP1252 before it becomes part of a file name.
  const std::string name = kx::forms::toCp1252(antwort->trimmed());
  // The name is joined to the menu folder: a plain name only, never a path.
  if (!kx::files::isPlainName(name)) {
    kx::forms::showMessage(utf8(MeldungText(Meldung::UngueltigerNameVor, Setup.Sprache)) + *antwort + "\n" +
                           utf8(MeldungText(Meldung::NurEinName, Setup.Sprache)));
    return;
  }
  const std::filesystem::path datei = kx::files::resolve(Ini.Menupfad + name);
  std::error_code ec;
  // If the existence check itself fails, the file counts as absent and no confirmation is asked.
  if (std::filesystem::exists(datei, ec) &&
      !kx::forms::askYesNo(utf8(datei.filename().string() + MeldungText(Meldung::ErsetzenNach, Setup.Sprache)))) {
    return;
  }
  // Grabs what the scroll area shows on screen, not the whole map.
  const QImage bild = ScrollBox1->grab(QRect(0, 0, ScrollBox1->width() - 1, ScrollBox1->height() - 1)).toImage();
  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  std::string fehler;
  kx::files::WriteFault art = kx::files::WriteFault::Other;
  // The BMP is encoded in memory and then written atomically; a failure in either step gives the
  // same message with its fault text.
  if (!bild.save(&puffer, "BMP") ||
      !kx::files::writeFileAtomic(datei, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &fehler,
                                  &art)) {
    kx::forms::showMessage(utf8(MeldungText(Meldung::SchreibfehlerVor, Setup.Sprache) + datei.string()) + "\n" +
                           kx::forms::writeFaultText(Setup.Sprache, art, datei.parent_path(), fehler));
  }
}

void TCairnsetForm::DefWPBtnClick() {
  // Uses the current mark, which is the last click, possibly snapped to a point, or the list
  // selection.
  const int32_t mx = MarkeX, my = MarkeY;
  const std::string laenge = kx::files::formatReal(PixelXNachLaenge(mx), 8, 4);
  const std::string breite = kx::files::formatReal(PixelYNachBreite(my), 8, 4);
  if (Setup.Sprache == 1) ZeigeStatus(utf8(MeldungText(Meldung::NeuerWPVorsatz, 1) + breite + "N" + laenge + "E"));
  const auto antwort = kx::forms::askText({utf8(MeldungText(Meldung::NeuerWPTitel, Setup.Sprache)),
                                           utf8(MeldungText(Meldung::NeuerWPFrage, Setup.Sprache)), "Neuer Wegpunkt"});
  if (!antwort) return;
  // The new row is added for index WPAnzahl-1, so a successful SpeichereUserWP must leave the new
  // point last in WPListe.
  if (!SpeichereUserWP(Ini.Menupfad, kx::forms::toCp1252(*antwort), mx, my, meldeBox())) return;
  NeueListenzeile(WPAnzahl - 1);
  ZeigeStatus(utf8(MeldungText(Meldung::NeuerWPGespeichert, Setup.Sprache)));
  ZeichneNadel(1, mx, my);
}

void TCairnsetForm::LoadKSXTrackButtonClick() {
  // Always the same flight file, under Allgemeines in the data folder.
  const std::filesystem::path datei = kx::files::resolve(Ini.Datenpfad + "Allgemeines\\FLIGHTPATH.TRS");
  kx::flightfiles::Flugwegdatei flug;
  const kx::flightfiles::ReadReport bericht = kx::flightfiles::readTrackFile(datei, flug);
  if (bericht.status == kx::flightfiles::ReadStatus::kMissing) {
    kx::forms::showMessage(utf8(MeldungText(Meldung::KeinFlugVor, Setup.Sprache) + datei.string() +
                                MeldungText(Meldung::KeinFlugNach, Setup.Sprache)));
    return;
  }
  // Any warning shows the truncation message.
  if (!bericht.warnings.empty()) kx::forms::showMessage("Buffer Overflow: Track truncated to 30000 Points");
  // A line that does not convert: named, and the samples before it are drawn.
  if (!bericht.ok()) {
    kx::forms::showMessage(utf8(MeldungText(Meldung::LesefehlerVor, Setup.Sprache) + datei.string() + "\n" +
                                bericht.text(Setup.Sprache)));
  }
  Spur.clear();
  for (const FlugwegpunktTyp& p : flug.Punkte) {
    // trunc drops fractions of a second, and dividing by 86400, the seconds in a day, gives a
    // fraction of a day: 43200.7 becomes 43200, then 0.5.
    Spur.push_back({p.Laengengrad, p.Breitengrad, "N", "E", std::trunc(p.Uhrzeit) / 86400.0});
  }
  // Yellow for this flight file and white for TRK files. Both are painted into Bild, so a picture
  // reload removes them.
  ZeichneSpur(Image1->Bild, Spur, QColor(255, 255, 0));
  Image1->update();
}

void TCairnsetForm::LoadTrackButtonClick() {
  kx::forms::FileDialogRequest anfrage;
  anfrage.filter = "GPS75Map Trackfiles (*.TRK)";
  anfrage.directory = Startverzeichnis;
  const QString datei = kx::forms::askFileName(anfrage);
  // A cancelled dialog returns an empty name.
  if (datei.isEmpty()) {
    kx::forms::showMessage("OpenDialog failed!");
    return;
  }
  const Spurlesung gelesen = LeseTRK(datei.toStdString());
  // Spur takes whatever points LeseTRK returned; the messages come afterwards.
  Spur = gelesen.Punkte;
  if (gelesen.Gekuerzt) kx::forms::showMessage("Buffer Overflow: Track truncated to 30000 Points");
  if (!gelesen.Fehler.empty()) kx::forms::showMessage(utf8(gelesen.Fehler));
  ZeichneSpur(Image1->Bild, Spur, QColor(255, 255, 255));
  Image1->update();
}

void TCairnsetForm::SaveTrackButtonClick() {
  // With no track there is nothing to write.
  if (Spur.empty()) {
    kx::forms::showMessage("Kein Track geladen! / No Track loaded!");
    return;
  }
  kx::forms::FileDialogRequest anfrage;
  anfrage.kind = kx::forms::FileDialogRequest::Kind::Save;
  anfrage.filter = "GPS75Map Trackfiles (*.TRK)";
  // The directory field carries a suggested file, TEMP.TRK in the start folder.
  anfrage.directory = QDir(Startverzeichnis).filePath("TEMP.TRK");
  const QString datei = kx::forms::askFileName(anfrage);
  if (datei.isEmpty()) {
    kx::forms::showMessage("SaveDialog failed!");
    return;
  }
  double jetzt = 0;
  // The current time is formatted as dd.MM.yy hh:mm:ss and read back into jetzt, which starts at
  // 0.
  LeseDatumZeit(QDateTime::currentDateTime().toString("dd.MM.yy hh:mm:ss").toStdString(), jetzt);
  std::string fehler;
  if (!SchreibeTRK(datei.toStdString(), Spur, jetzt, fehler))
    kx::forms::showMessage(
        utf8(MeldungText(Meldung::SchreibfehlerVor, Setup.Sprache) + datei.toStdString() + "\n" + fehler));
}

void TCairnsetForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form1Resize();
}

void TCairnsetForm::Form1Resize() {
  const QScreen* bildschirm = screen();
  // virtualSize spans all screens. Without a screen, 0x0 is used, and the two-screen rule cannot
  // apply (0 > 0 is false).
  const QSize desktop = bildschirm ? bildschirm->virtualSize() : QSize(0, 0);
  const Fensterlayout l = Form1Layout(desktop, geometry());
  // A maximised window keeps its geometry, but its children are still placed from l.Fenster.
  if (l.Fenster != geometry() && !isMaximized()) {
    setGeometry(l.Fenster);  // comes back here with the new size
    return;
  }
  ScrollBox1->setGeometry(l.ScrollBox);
  GroupBox2->setGeometry(l.GroupBox);
}

void TCairnsetForm::RufeProgrammAuf(const std::string& befehl) {
  kx::system::ProcessRequest anfrage;
  anfrage.program = kx::system::programPath(befehl);
  // Reports a failed start, with the starter's error text when it gives one.
  const kx::system::ProcessResult r = kx::system::processStarter().start(anfrage);
  if (!r.started) {
    kx::forms::showMessage(utf8("Fehler beim Aufruf von " + befehl + (r.error.empty() ? "" : "\n" + r.error)));
  }
}

void TCairnsetForm::Beende() {
  // close() leads to closeEvent, which calls Beende again; the flag keeps the menu from being
  // started twice.
  if (Beendet) return;
  Beendet = true;
  // The menu is started before this window closes and the event loop quits.
  RufeProgrammAuf("Menu.EXE");
  close();
  QCoreApplication::quit();
}

void TCairnsetForm::CancelBtnClick() { Beende(); }

void TCairnsetForm::closeEvent(QCloseEvent* event) {
  Beende();
  event->accept();
}

int CairnsetMain(int argc, char** argv) {
  // A caller that runs Qt already (a test) keeps its application.
  std::unique_ptr<QApplication> app;
  // With an existing application the pointer stays empty, and the caller keeps ownership.
  if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName("Cairnset");
  QApplication::setApplicationDisplayName("KSX 4 WP Editor");
  TCairnsetForm form;
  // If the start was aborted, the event loop is never entered and the result is 1.
  if (!form.FormCreate()) return 1;
  return QApplication::exec();
}

}  // namespace cairnset
