/*
 * Qt shell of the debriefing: a frameless 800 x 600 window with a stacked widget holding the menu
 * form and five page forms. The pages draw into kit buffers, which are copied to Bildschirmpuffer,
 * and TSeite::paintEvent paints them. Opening a page runs VorDemZeigen to prepare buffers, where
 * false means back to the menu. It then sets captions, focuses the back button, places the pointer
 * and calls NachDemZeigen. Each back button calls BeimVerlassen before the menu returns.
 * createMenue loads settings, texts, landscape, track, results and high scores in a fixed order.
 * Closing goes through schluss, which starts the menu program and quits.
 */
#include "NBMain.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <tuple>

#include "Buffer.h"
#include "FormText.h"
#include "Layout.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "NBAllgemeines.h"
#include "NBBarograph.h"
#include "NBDoku.h"
#include "NBWegplot.h"
#include "NBEndergebnis.h"
#include "NBHighscore.h"
#include "NBLandschafttools.h"
#include "NBSoundU.h"
#include "NBVariablen.h"
#include "NBgrafik.h"
#include "NBstrings.h"
#include "Paths.h"
#include "Pictures.h"
#include "Printing.h"
#include "Process.h"
#include "SetupFile.h"

namespace nb {

namespace {

// Copies the buffer row by row into a 32-bit image; the top byte is forced to 0xFF so Format_RGB32
// shows every pixel opaque.
QImage AlsQImage(const kx::kit::Buffer& b) {
  QImage bild(b.width(), b.height(), QImage::Format_RGB32);
  for (int y = 0; y < b.height(); ++y) {
    const kx::kit::Pixel* von = b.row(y);
    auto* nach = reinterpret_cast<uint32_t*>(bild.scanLine(y));
    for (int x = 0; x < b.width(); ++x) nach[x] = 0xFF000000u | von[x];
  }
  return bild;
}

// Message texts are CP1252 and are converted here for Qt captions.
QString Text(int eintrag) { return kx::forms::fromCp1252(Meldungstexte[eintrag]); }

// The buttons whose captions the page opening sets: name and text entry.
struct Beschriftung {
  const char* knopf;
  int eintrag;
};
struct Seitenaufbau {
  const char* zurueck;  // the back button
  std::vector<Beschriftung> texte;
  QPoint zeiger;  // where the pointer is put on opening
};

// Per page: the back button, the captions to set on each opening (button name and message entry)
// and the pointer position. The high-score page returns through BitBtn2 because its BitBtn1
// prints.
Seitenaufbau Aufbau(NBSeite seite) {
  switch (seite) {
    case NBSeite::Wettkampf:
      return {"BitBtn1", {{"BitBtn1", 57}, {"BitBtn2", 70}, {"BitBtn3", 144}, {"BitBtn4", 145}}, {450, 20}};
    case NBSeite::Flugweg:
      return {"BitBtn1", {{"BitBtn1", 57}, {"BitBtn2", 69}}, {400, 220}};
    case NBSeite::Doku:
      return {"BitBtn1", {{"BitBtn1", 57}, {"BitBtn2", 70}, {"BitBtn3", 72}}, {450, 20}};
    case NBSeite::Highscore:
      return {"BitBtn2", {{"BitBtn2", 57}, {"BitBtn1", 70}}, {450, 20}};
    case NBSeite::Barograph:
      return {"BitBtn1", {{"BitBtn1", 57}, {"BitBtn2", 70}}, {450, 20}};
  }
  return {};
}

const QColor kRot(255, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kBlau(0, 0, 255);

}  // namespace

// Without a screen buffer a black image of the window's size is painted instead.
QImage BildschirmpufferBild() {
  const kx::kit::Buffer* b = kx::kit::bufferByHandle(Bildschirmpuffer);
  if (!b) {
    QImage leer(kBildBreite, kBildHoehe, QImage::Format_RGB32);
    leer.fill(Qt::black);
    return leer;
  }
  return AlsQImage(*b);
}

// An exception from any handler is logged and the event is reported as unhandled, so it never
// propagates through Qt's event loop.
bool NBApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    std::cerr << "Nachbesprechung: error in an event handler: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "Nachbesprechung: unknown error in an event handler\n";
  }
  return false;
}

// ---- TSeite ----------------------------------------------------------------------------------

TSeite::TSeite(QWidget* parent) : QWidget(parent) {
  // The page has the buffer's fixed size; strong focus lets keys reach keyPressEvent and so Taste.
  setFixedSize(kBildBreite, kBildHoehe);
  setFocusPolicy(Qt::StrongFocus);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);
}

QPushButton* TSeite::Knopf(const QString& name) const {
  // Only the page's own direct children are searched; an unknown name gives null.
  return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

QPushButton* TSeite::NeuerKnopf(const char* name, int left, int top, int width, int height, int pixel,
                                bool fettKursiv, const QColor& farbe) {
  auto* knopf = new QPushButton(this);
  knopf->setObjectName(name);
  knopf->setGeometry(left, top, width, height);
  QFont schrift("Arial");
  schrift.setPixelSize(pixel);
  // One flag sets bold and italic together.
  schrift.setBold(fettKursiv);
  schrift.setItalic(fettKursiv);
  knopf->setFont(schrift);
  // The colour for an enabled button only: a disabled one keeps the style's grey.
  QPalette p = knopf->palette();
  p.setColor(QPalette::Active, QPalette::ButtonText, farbe);
  p.setColor(QPalette::Inactive, QPalette::ButtonText, farbe);
  knopf->setPalette(p);
  // Keys pressed while a button has focus pass through eventFilter, so F and the other keys still
  // reach the page.
  knopf->installEventFilter(this);
  return knopf;
}

void TSeite::paintEvent(QPaintEvent*) {
  QPainter maler(this);
  // Every repaint draws the whole screen buffer; the pages only change that buffer.
  maler.drawImage(0, 0, BildschirmpufferBild());
}

bool TSeite::eventFilter(QObject* watched, QEvent* event) {
  // Keys aimed at the page itself go to keyPressEvent instead, so Taste runs once per key.
  if (event->type() == QEvent::KeyPress && watched != this) {
    auto* taste = static_cast<QKeyEvent*>(event);
    Taste(taste);
    // Space and Enter still press the focused button; every other key is the form's.
    return !(taste->key() == Qt::Key_Space || taste->key() == Qt::Key_Return ||
             taste->key() == Qt::Key_Enter);
  }
  return QWidget::eventFilter(watched, event);
}

void TSeite::keyPressEvent(QKeyEvent* event) { Taste(event); }

// Prints the top-left breite x hoehe of a page buffer. Flag 4 places it at zielMm, and any other
// flag stretches it over the paper. The notice appears only after printing, and a message only
// when the print step returned error text.
void DruckeSeitenpuffer(int puffer, int breite, int hoehe, int flag, const QRectF& zielMm, QWidget* eltern) {
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(puffer);
  if (!seite) return;
  const QImage bild = AlsQImage(*seite).copy(0, 0, breite, hoehe);
  QString fehler;
  const bool gedruckt = kx::forms::printWithDialog(
      [&](QPrinter& drucker) {
        if (flag == 4) {
          kx::forms::printPicture(drucker, bild, zielMm);
        } else {
          kx::forms::printPictureStretched(drucker, bild);
        }
      },
      eltern, &fehler);
  if (gedruckt) {
    ShowPrintingNotice(puffer);
  } else if (!fehler.isEmpty()) {
    kx::forms::showMessage(fehler);
  }
}

// ---- the main menu --------------------------------------------------------------------------

namespace {

class TMenueForm : public TSeite {
 public:
  explicit TMenueForm(QWidget* parent) : TSeite(parent) {
    // The title button never takes focus.
    NeuerKnopf("BitBtn7", 250, 42, 302, 38, 27, true, kRot)->setFocusPolicy(Qt::NoFocus);
    NeuerKnopf("BitBtn2", 202, 121, 396, 41, 27, true, kNavy);
    NeuerKnopf("BitBtn3", 202, 196, 396, 41, 27, true, kNavy);
    NeuerKnopf("BitBtn4", 202, 274, 396, 41, 27, true, kNavy);
    NeuerKnopf("BitBtn5", 202, 354, 396, 41, 27, true, kNavy);
    NeuerKnopf("BitBtn6", 202, 434, 396, 41, 27, true, kNavy);
    NeuerKnopf("BitBtn1", 333, 537, 137, 25, 13, true, kRot);
  }

 protected:
  // Empty: the Image1 label shows the menu picture, so the screen buffer is not painted here.
  void paintEvent(QPaintEvent*) override {}  // Image1 covers the form
};

// Compares the typed text, so both f and F save a screenshot.
bool IstF(const QKeyEvent* e) { return e->text() == "f" || e->text() == "F"; }

// The flight path over the map, with the replay.
class TForm3 : public TSeite {
 public:
  explicit TForm3(QWidget* parent) : TSeite(parent) {
    NeuerKnopf("BitBtn1", 349, 413, 137, 25, 13, true, kRot)->setFocusPolicy(Qt::ClickFocus);
    auto* drucken = NeuerKnopf("BitBtn2", 3, 3, 190, 25, 13, true, kRot);
    drucken->setFocusPolicy(Qt::ClickFocus);
    connect(drucken, &QPushButton::clicked, this, [this] { Drucke(); });
    takt_ = new QTimer(this);
    takt_->setObjectName("Wiedergabe");
    // Interval 0: Takt runs whenever the event loop is idle, one sample per tick.
    takt_->setInterval(0);
    connect(takt_, &QTimer::timeout, this, [this] { Takt(); });
  }
  // When the map cannot be drawn, OeffneSeite frees the page and returns to the menu.
  bool VorDemZeigen() override { return DrawSceneryMap(); }
  void NachDemZeigen() override { PlotFlightPath(); }
  void BeimVerlassen() override {
    takt_->stop();
    GibKartenpufferFrei();
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (takt_->isActive()) return;
    const QPoint p = e->position().toPoint();
    // A right click above y 439 starts the replay. A press in the strip below redraws the track
    // points and shows the sample under x, for x from 4 to 796.
    if (e->button() == Qt::RightButton && p.y() < 439) {
      StarteWiedergabe();
      return;
    }
    ZeichneSpurpunkte();
    if (p.y() > 439 && p.x() > 3 && p.x() < 797) ShowTrackSample(p.x());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint p = e->position().toPoint();
    // Only a drag with the left button held shows samples, and never during the replay.
    if (takt_->isActive() || !(e->buttons() & Qt::LeftButton)) return;
    ZeichneSpurpunkte();
    if (p.y() > 439 && p.x() > 3 && p.x() < 797) ShowTrackSample(p.x());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While the replay runs the buttons wait; Esc still reaches the page.
    if (takt_->isActive() && (event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonRelease ||
                              event->type() == QEvent::MouseButtonDblClick)) {
      return true;
    }
    return TSeite::eventFilter(watched, event);
  }
  void Taste(QKeyEvent* e) override {
    if (takt_->isActive()) {
      if (e->key() == Qt::Key_Escape) StoppeWiedergabe();
      return;
    }
    // Outside the replay only F acts: it saves the flight area.
    if (!IstF(e)) return;
    update();
    setFocus();
    SpeichereFlugbereich();
  }

 private:
  void StarteWiedergabe() {
    BeginneWiedergabe();
    // The counter restarts at 0, so the first tick shows sample 1; with fewer than two samples the
    // timer never starts.
    probe_ = 0;
    if (Flugwegpunkte > 1) takt_->start();
  }
  void Takt() {
    // With 100 samples the ticks show steps 1 to 99, and the next tick stops the timer.
    if (probe_ + 1 >= Flugwegpunkte) {
      takt_->stop();
      return;
    }
    WiedergabeSchritt(++probe_);
    Wiedergabeprobe = probe_;
  }
  void StoppeWiedergabe() {
    takt_->stop();
    // At least 1, so stopping before the first tick still ends the replay at sample 1.
    BeendeWiedergabe(std::max(1, probe_));
  }
  void Drucke() {
    const kx::kit::Buffer* spur = kx::kit::bufferByHandle(Spurpuffer);
    if (!spur) return;
    const kx::kit::Rect bereich = Flugbereich();
    const QImage bild = AlsQImage(*spur).copy(bereich.left, bereich.top, bereich.width(), bereich.height());
    // The area is printed 180 mm wide at 20, 30 mm with its aspect kept: a 400 x 300 area becomes
    // 135 mm high.
    const double hoehe = std::nearbyint(180.0 * bereich.height() / bereich.width());
    QString fehler;
    const bool gedruckt = kx::forms::printWithDialog(
        [&](QPrinter& drucker) { kx::forms::printPicture(drucker, bild, QRectF(20, 30, 180, hoehe)); }, this,
        &fehler);
    if (gedruckt) {
      ZeigeDruckhinweisKarte();
    } else if (!fehler.isEmpty()) {
      kx::forms::showMessage(fehler);
    }
  }
  QTimer* takt_ = nullptr;
  int probe_ = 0;
};

// The flight confirmation and the photo page.
class TForm4 : public TSeite {
 public:
  explicit TForm4(QWidget* parent) : TSeite(parent) {
    // Back sits in the strip above the page beside print and page switch: lower down it would
    // hide the entries and photos of the scrolled pages.
    NeuerKnopf("BitBtn1", 326, 2, 137, 25, 13, true, kRot)->setFocusPolicy(Qt::ClickFocus);
    auto* drucken = NeuerKnopf("BitBtn2", 3, 3, 77, 19, 13, true, kRot);
    auto* weiter = NeuerKnopf("BitBtn3", 624, 2, 174, 25, 13, true, kRot);
    drucken->setFocusPolicy(Qt::ClickFocus);
    weiter->setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    connect(weiter, &QPushButton::clicked, this, [this] { naechstesBlatt(); });
    connect(drucken, &QPushButton::clicked, this,
            [this] { DruckeSeitenpuffer(AktuellerPuffer(), kBildBreite, 1133, 1, {}, this); });
  }
  bool VorDemZeigen() override {
    LadeDokuHintergruende();
    FillConfirmationPage();
    FillPhotoPage();
    return true;
  }
  void NachDemZeigen() override {
    // Every opening starts on sheet 1; the photo sheet's button is enabled only when
    // FotoseiteErlaubt allows it.
    Dokublatt = 1;
    Knopf("BitBtn3")->setEnabled(FotoseiteErlaubt());
    ZeigeBestaetigung(1);
  }
  void BeimVerlassen() override { GibDokupufferFrei(); }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    // Each pointer move maps its row to an offset and redraws the sheet on show at that offset.
    const int versatz = DokuVersatz(e->position().toPoint().y());
    if (Dokublatt == 2) {
      ZeigeFotoseite(versatz);
    } else {
      ZeigeBestaetigung(versatz);
    }
  }
  void Taste(QKeyEvent* e) override {
    if (!IstF(e)) return;
    update();
    setFocus();
    kx::kit::selectBuffer(AktuellerPuffer());
    // The sheet's buffer is selected first, so the screenshot (kind 2 for photos, 1 for the
    // confirmation) comes from the full 1162-row sheet; the screen buffer is selected again
    // afterwards.
    SpeichereScreenshotMitAusloeser(Dokublatt == 2 ? 2 : 1, kBildBreite, 1162);
    kx::kit::selectBuffer(Bildschirmpuffer);
  }

 private:
  int AktuellerPuffer() const { return Dokublatt == 2 ? Fotopuffer : Bestaetigungspuffer; }
  void naechstesBlatt() {
    QCursor::setPos(mapToGlobal(QPoint(650, 2)));
    if (Dokublatt == 1) {
      Dokublatt = 2;
      // The button's caption names the other sheet: entry 81 on the confirmation sheet, 72 on the
      // photo sheet.
      Knopf("BitBtn3")->setText(Text(81));
      kx::forms::fitCaptions(Knopf("BitBtn3"));
      ZeigeFotoseite(1);
    } else {
      Dokublatt = 1;
      Knopf("BitBtn3")->setText(Text(72));
      kx::forms::fitCaptions(Knopf("BitBtn3"));
      ZeigeBestaetigung(1);
    }
  }
};

// The competition ranking.
class TForm2 : public TSeite {
 public:
  explicit TForm2(QWidget* parent) : TSeite(parent) {
    NeuerKnopf("BitBtn1", 342, 555, 137, 25, 13, true, kRot)->setFocusPolicy(Qt::ClickFocus);
    auto* drucken = NeuerKnopf("BitBtn2", 2, 2, 73, 19, 13, true, kRot);
    auto* punkte = NeuerKnopf("BitBtn3", 400, 2, 201, 15, 11, false, kBlau);
    // One pixel narrower than the design's 193, which reached past the window's right edge.
    auto* schnitt = NeuerKnopf("BitBtn4", 608, 2, 192, 15, 11, false, kBlau);
    setMouseTracking(true);
    // Sorting rebuilds the page: the background is reloaded, the rows are drawn by the chosen key
    // and the top is shown again.
    connect(punkte, &QPushButton::clicked, this, [this] { Sortiere(1); });
    connect(schnitt, &QPushButton::clicked, this, [this] { Sortiere(2); });
    connect(drucken, &QPushButton::clicked, this, [this] {
      DruckeSeitenpuffer(Wettkampfpuffer, kBildBreite, kWettkampfHoehe, 1, {}, this);
    });
  }
  bool VorDemZeigen() override {
    LadeWettkampfHintergrund();
    DrawResultList(1);
    return true;
  }
  void NachDemZeigen() override { ZeigeWettkampfliste(1); }
  void BeimVerlassen() override { GibWettkampfpufferFrei(); }

 protected:
  // The pointer row alone decides the scroll offset, through WettkampfVersatz.
  void mouseMoveEvent(QMouseEvent* e) override { ZeigeWettkampfliste(WettkampfVersatz(e->position().toPoint().y())); }
  void Taste(QKeyEvent* e) override {
    kx::kit::selectBuffer(Wettkampfpuffer);
    update();
    setFocus();
    // Only F saves a screenshot (kind 3) of the whole 1162-row page, taken from the selected page
    // buffer.
    if (IstF(e)) SpeichereScreenshotMitAusloeser(3, kBildBreite, kWettkampfHoehe);
    kx::kit::selectBuffer(Bildschirmpuffer);
  }

 private:
  void Sortiere(int art) {
    LadeWettkampfHintergrund();
    DrawResultList(art);
    ZeigeWettkampfliste(1);
  }
};

// The high-score list.
class TForm5 : public TSeite {
 public:
  explicit TForm5(QWidget* parent) : TSeite(parent) {
    auto* drucken = NeuerKnopf("BitBtn1", 5, 5, 72, 20, 13, true, kRot);
    NeuerKnopf("BitBtn2", 363, 555, 120, 25, 13, true, kRot);
    connect(drucken, &QPushButton::clicked, this, [this] {
      DruckeSeitenpuffer(Highscorepuffer, kBildBreite, kBildHoehe, 4, QRectF(20, 30, 180, 140), this);
    });
  }
  bool VorDemZeigen() override {
    // A fresh 800 x 600 buffer is made on every opening, and DrawHighscoreList fills all of it.
    GibHighscorepufferFrei();
    Highscorepuffer = kx::kit::allocateBuffer(kBildBreite, kBildHoehe);
    DrawHighscoreList();
    return true;
  }
  void NachDemZeigen() override { ZeigeHighscoreliste(); }
  void BeimVerlassen() override {
    // The back button writes the list again; WriteHighscoreFile merges it with the file under the
    // folder's lock.
    WriteHighscoreFile();
    GibHighscorepufferFrei();
  }

 protected:
  void Taste(QKeyEvent* e) override {
    update();
    setFocus();
    if (IstF(e)) SpeichereScreenshotMitAusloeser(5, kBildBreite, kBildHoehe);
  }
};

// The barogram.
class TForm6 : public TSeite {
 public:
  explicit TForm6(QWidget* parent) : TSeite(parent) {
    NeuerKnopf("BitBtn1", 362, 562, 97, 24, 13, true, kRot);
    auto* drucken = NeuerKnopf("BitBtn2", 4, 3, 64, 18, 13, true, kRot);
    connect(drucken, &QPushButton::clicked, this, [this] {
      DruckeSeitenpuffer(Barographpuffer, kBildBreite, kBildHoehe, 4, QRectF(20, 30, 180, 140), this);
    });
  }
  bool VorDemZeigen() override {
    // The buffer exists before the page is shown; the barogram is drawn into it after.
    NeuerBarographpuffer();
    return true;
  }
  void NachDemZeigen() override { DrawBarogram(); }
  void BeimVerlassen() override { GibBarographpufferFrei(); }

 protected:
  // A press, or a drag with the left button, shows the barogram values at the pointer's x.
  void mousePressEvent(QMouseEvent* e) override { ShowBarogramValues(e->position().toPoint().x()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) ShowBarogramValues(e->position().toPoint().x());
  }
  void Taste(QKeyEvent* e) override {
    if (!IstF(e)) return;
    update();
    setFocus();
    SpeichereScreenshotMitAusloeser(4, kBildBreite, kBildHoehe);
  }
};

TSeite* NeueSeite(NBSeite seite, QWidget* parent) {
  switch (seite) {
    case NBSeite::Wettkampf:
      return new TForm2(parent);
    case NBSeite::Highscore:
      return new TForm5(parent);
    case NBSeite::Barograph:
      return new TForm6(parent);
    case NBSeite::Flugweg:
      return new TForm3(parent);
    case NBSeite::Doku:
      return new TForm4(parent);
  }
  return nullptr;
}

}  // namespace

TNachbesprechung::TNachbesprechung(std::vector<std::string> argumente, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), argumente_(std::move(argumente)) {
  setWindowTitle("Nachbesprechung");
  setFixedSize(kBildBreite, kBildHoehe);
  stapel_ = new QStackedWidget(this);
  stapel_->setGeometry(0, 0, kBildBreite, kBildHoehe);
  form1_ = new TMenueForm(stapel_);
  form1_->setObjectName("TForm1");
  image1_ = new QLabel(form1_);
  image1_->setObjectName("Image1");
  image1_->setGeometry(0, 0, kBildBreite, kBildHoehe);
  image1_->setScaledContents(true);
  // Lowered below the menu buttons so they stay clickable above the picture.
  image1_->lower();
  stapel_->addWidget(form1_);
  for (int i = 0; i < 5; ++i) {
    // Pages 0 to 4 take the enum values 2 to 6, and each is named TForm plus its value.
    const auto seite = static_cast<NBSeite>(i + 2);
    seiten_[i] = NeueSeite(seite, stapel_);
    seiten_[i]->setObjectName(QString("TForm%1").arg(i + 2));
    stapel_->addWidget(seiten_[i]);
    const Seitenaufbau aufbau = Aufbau(seite);
    TSeite* form = seiten_[i];
    // Back frees the page's buffers through BeimVerlassen (the high-score page also writes its
    // file), then the menu returns.
    connect(form->Knopf(aufbau.zurueck), &QPushButton::clicked, this, [this, form] {
      form->BeimVerlassen();
      ZurueckZumMenue();
    });
  }
  connect(form1_->Knopf("BitBtn2"), &QPushButton::clicked, this, &TNachbesprechung::Flugwegplotten);
  connect(form1_->Knopf("BitBtn3"), &QPushButton::clicked, this, &TNachbesprechung::gotoBarograph);
  connect(form1_->Knopf("BitBtn4"), &QPushButton::clicked, this, &TNachbesprechung::Dokuseite);
  connect(form1_->Knopf("BitBtn5"), &QPushButton::clicked, this, &TNachbesprechung::Endergebnis);
  connect(form1_->Knopf("BitBtn6"), &QPushButton::clicked, this, &TNachbesprechung::Highscoreliste);
  connect(form1_->Knopf("BitBtn1"), &QPushButton::clicked, this, &TNachbesprechung::ENde);

  // Display requests repaint the active form at once.
  SetzeAnzeige([this] { AktiveForm()->repaint(); });
  SetzeWarten([](int ms) {
    // The window repaints meanwhile; the user's input waits.
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    // User input is excluded, so waits during drawing keep repainting while clicks and keys queue.
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
  });
  SetzeMeldungsAusgabe([](const std::string& text) { kx::forms::showMessage(QString::fromStdString(text)); });
  // While it waits for another Kestrix program's lock (its start, the high scores, a screenshot),
  // a notice says so; before the settings are read, in their language read ahead.
  kx::forms::installLockWaitNotice([] {
    // Sprache 0 means the settings are not read yet, so the language is read ahead from
    // ksxinfo.txt.
    return Sprache != 0 ? Sprache
                        : LeseSpracheVorab(kx::files::resolve(kx::files::basePathWindows() + "Daten\\ksxinfo.txt"));
  });
  createMenue();
}

TNachbesprechung::~TNachbesprechung() {
  kx::forms::removeLockWaitNotice();
  // The callbacks capture this window, so they are cleared before it goes away.
  SetzeAnzeige({});
  SetzeWarten({});
  SetzeMeldungsAusgabe({});
}

// Every widget in the stack is the menu or a page, all TSeite.
TSeite* TNachbesprechung::AktiveForm() const { return static_cast<TSeite*>(stapel_->currentWidget()); }

void TNachbesprechung::createMenue() {
  // The order matters: settings before graphics and texts, paths before any file read, and heights
  // before airfields so positions use the origin. Results come before the high scores, which
  // InsertHighscore then adds the flight to.
  SetzeVariablenZurueck();
  LeereStringTable();
  // The window stays 800 x 600 whatever resolution the settings name; the display is not switched.
  LeseEinstellungenNB();
  InitialisiereGrafikNB(16);
  InitStringTable();
  InitPaths();
  LoadFonts();
  SetzeMenueTexte();
  ReadHeightsFile();
  LeseFlugzeugdatenNB();
  LeseAirportInfoNB();
  LeseErgebnisDatei();
  ReadHighscoreFile();
  // Argument "1" enters the flight just flown and writes the list; without it the list is only
  // shown.
  if (!argumente_.empty() && argumente_[0] == "1") {
    InsertHighscore();
    // Stored at once: leaving by any way but the page's back button used to lose it.
    WriteHighscoreFile();
  }
  StarteSound();
  SetzeGesamtlautstaerkeNB(0, 0);
  // Volume is set to zero first, then to a sixth of Lautstaerke: 60 gives 10 per channel.
  SetzeGesamtlautstaerkeNB(Lautstaerke / 6, Lautstaerke / 6);

  kx::kit::Picture bild = kx::kit::readJpeg(Pfade.Menubild);
  // A missing menu picture is only logged; the menu still opens without it.
  if (bild.ok()) {
    image1_->setPixmap(QPixmap::fromImage(AlsQImage(bild.image)));
  } else {
    std::cerr << "Nachbesprechung: " << Pfade.Menubild.string() << ": "
              << kx::kit::pictureStatusText(bild.status) << '\n';
  }
  stapel_->setCurrentWidget(form1_);
  if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
    const QRect r = schirm->geometry();
    // Centred on the primary screen's geometry.
    move(r.x() + (r.width() - kBildBreite) / 2, r.y() + (r.height() - kBildHoehe) / 2);
  }
}

void TNachbesprechung::SetzeMenueTexte() {
  // The window's title (and so the title of its message boxes) in the user's language.
  const QString titel = Text(143).trimmed();
  // An empty entry 143 leaves the default title.
  setWindowTitle(titel.isEmpty() ? QString("Nachbesprechung") : titel);
  QGuiApplication::setApplicationDisplayName(windowTitle());
  const std::pair<const char*, int> texte[] = {{"BitBtn7", 143}, {"BitBtn2", 73}, {"BitBtn3", 80},
                                               {"BitBtn4", 81},  {"BitBtn5", 82}, {"BitBtn6", 84},
                                               {"BitBtn1", 89}};
  for (const auto& [knopf, eintrag] : texte) form1_->Knopf(knopf)->setText(Text(eintrag));
  kx::forms::fitCaptions(form1_);
}

void TNachbesprechung::OeffneSeite(NBSeite s) {
  TSeite* seite = Seite(s);
  const Seitenaufbau aufbau = Aufbau(s);
  try {
    // A page that cannot prepare its buffers frees what it made and returns to the menu without
    // being shown.
    if (!seite->VorDemZeigen()) {
      seite->BeimVerlassen();
      ZurueckZumMenue();
      return;
    }
    // Captions are set on each opening and then fitted to their buttons.
    for (const Beschriftung& b : aufbau.texte) seite->Knopf(b.knopf)->setText(Text(b.eintrag));
    kx::forms::fitCaptions(seite);
    stapel_->setCurrentWidget(seite);
    seite->Knopf(aufbau.zurueck)->setFocus();
    kx::kit::selectBuffer(Bildschirmpuffer);
    // Where the platform cannot move the pointer the pages set their scroll offsets themselves.
    QCursor::setPos(seite->mapToGlobal(aufbau.zeiger));
    seite->NachDemZeigen();
    seite->update();
  } catch (const std::exception& e) {
    std::cerr << "Nachbesprechung: page " << static_cast<int>(s) << " cannot open: " << e.what() << '\n';
    ZurueckZumMenue();
    ZeigeNBMeldung(NBMeldungstext(NBMeldung::SeiteNichtOffen) + e.what());
  }
}

void TNachbesprechung::ZurueckZumMenue() {
  stapel_->setCurrentWidget(form1_);
  form1_->setFocus();
}

void TNachbesprechung::ENde() {
  GibGrafikFrei();
  // close() leads to closeEvent and so to schluss.
  close();
}

void TNachbesprechung::closeEvent(QCloseEvent* event) {
  schluss();
  event->accept();
}

void TNachbesprechung::schluss() {
  // beendet_ makes schluss run once, however often the window gets a close event.
  if (beendet_) return;
  beendet_ = true;
  GibGrafikFrei();
  BeendeSound();
  kx::system::ProcessRequest aufruf;
  aufruf.program = kx::system::programPath("Menu.EXE");
  aufruf.workingFolder = kx::files::resolve(Pfade.Basisverzeichnis + "EXE\\");
  aufruf.priority = kx::system::Priority::Normal;
  // The menu program is started with wait mode UntilIdle before this application quits.
  aufruf.wait = kx::system::Wait::UntilIdle;
  const kx::system::ProcessResult ergebnis = kx::system::processStarter().start(aufruf);
  // A failed start is only reported; the application quits either way.
  if (!ergebnis.started) {
    kx::forms::showMessage(QString::fromStdString("Fehler beim Aufruf von " + kx::system::commandText(aufruf)));
  }
  QCoreApplication::quit();
}

}  // namespace nb
