/*
 * Main evaluation window: a scrollable map, a circling plot with its toolbar laid over the map, a
 * barogram strip, and a side panel holding the page list and a text box. Flaeche widgets hand
 * painting and mouse events to lambdas. The map, barogram and plot are cached in the images
 * `karte_`, `baro_` and `plotBild_`, and the cursor marks are painted over them on each paint. The
 * flight data live in shared globals (Flugwegdaten, Punktzeiten, Sektionen, Vergleichsflugwege)
 * filled by laden and ersteAktivierung: laden lays out the window and reads the result, then the
 * first show loads the track and resets the view state. From then on cursor moves, page changes
 * and keys all meet in bewegeCursor and waehleSeite, and every key press in the window reaches
 * taste through an application-wide event filter.
 */
#include "frmAuswertung.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "AtomicWrite.h"
#include "Dialogs.h"
#include "FormText.h"
#include "Layout.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "frmDatei.h"
#include "modArchiv.h"
#include "modStatistik.h"
#include "modVergleich.h"

namespace kx::tallyview {

// A drawing surface whose painting and mouse handling the window supplies.
class Flaeche : public QWidget {
 public:
  using QWidget::QWidget;
  // Called on each paint with a painter on this widget; when unset, only the background shows.
  std::function<void(QPainter&)> malen;
  std::function<void(QMouseEvent*, int)> maus;  // 0 press, 1 move, 2 release

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (malen) malen(p);
  }
  void mousePressEvent(QMouseEvent* e) override { if (maus) maus(e, 0); }
  void mouseMoveEvent(QMouseEvent* e) override { if (maus) maus(e, 1); }
  void mouseReleaseEvent(QMouseEvent* e) override { if (maus) maus(e, 2); }
};

namespace {

constexpr double kTwips = 15.0;  // twips per pixel at 96 dpi
// Example: 1500 twips become 100 px, rounded to the nearest pixel.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwips)); }

// The barogram grid's ranges come from the flight's files: a range of more lines than a
// barogram can show, or values beyond any flight (where a step no longer changes a double and
// a label no longer fits an int), draw no lines rather than loop for ever.
bool gitterZeichnen(double von, double bis, double schritt) {
  // Example: heights 0..3000 at a 500 m step give 6 lines, well below the 1000-line limit.
  constexpr double kGrenze = 1e9;
  return std::fabs(von) < kGrenze && std::fabs(bis) < kGrenze && (bis - von) / schritt <= 1000;
}
QRect twipsRect(double x, double y, double w, double h) { return {px(x), px(y), px(w), px(h)}; }

// The fixed map frame: 24700 x 25000 twips over 8.00..10.92 deg east and 52.65..51.005 deg north.
const int kKarteB = px(24700), kKarteH = px(25000);

const QColor kRot(255, 0, 0), kBlau(0, 0, 255), kGelb(255, 255, 0), kWeiss(255, 255, 255);
const QColor kBaroGrund(224, 255, 255);
const QColor kVergleichsfarbe(192, 192, 192);
// Looked up by comparison flight f = 2..3 (blue, yellow); red is the colour of the flight itself.
const QColor kFlugfarben[4] = {kRot, kRot, kBlau, kGelb};

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Longitude 8.00..10.92 maps linearly onto 0..kKarteB and latitude 52.65..51.005 onto 0..kKarteH,
// with north at the top. Example: longitude 9.46 lands at half the map width.
QPointF frmAuswertung::kartenpunkt(double breite, double laenge) {
  return {(laenge - 8.0) / 2.92 * kKarteB, (52.65 - breite) / 1.645 * kKarteH};
}

// Only builds the widgets and their wiring; Init gives them their geometry and images.
frmAuswertung::frmAuswertung() {
  setWindowTitle("Auswertung");
  auto* zentral = new QWidget(this);
  setCentralWidget(zentral);

  kartenFenster_ = new QScrollArea(zentral);
  // Created without a parent; setWidget makes the scroll area its owner.
  karteW_ = new Flaeche();
  karteW_->setFixedSize(kKarteB, kKarteH);
  kartenFenster_->setWidget(karteW_);
  karteW_->malen = [this](QPainter& p) {
    p.drawImage(0, 0, karte_);
    if (N() < 1) return;
    const auto quadrat = [&](double breite, double laenge, const QColor& farbe) {
      const QPointF m = kartenpunkt(breite, laenge);
      p.fillRect(QRectF(m.x() - 4, m.y() - 4, 8, 8), farbe);
    };
    const Datensatz& d = Flugwegdaten[cursor_];
    quadrat(d.Breite, d.Laenge, kRot);
    if (vergleichAktiv_) {
      // Comparison flights are matched by elapsed time since the first record; VergleichsPunkt
      // gives a negative index when a flight has no point for it.
      const double e = d.Zeit - Flugwegdaten[1].Zeit;
      for (int f = 2; f <= 3; ++f) {
        const int k = VergleichsPunkt(f, e);
        if (k >= 0) quadrat(Vergleichsflugwege[f][k].Breite, Vergleichsflugwege[f][k].Laenge, kFlugfarben[f]);
      }
    }
  };

  plotW_ = new Flaeche(zentral);
  plotW_->hide();
  plotW_->malen = [this](QPainter& p) {
    p.drawImage(0, 0, plotBild_);
    if (messen_) {
      p.setPen(QPen(kBlau, 1));
      p.drawLine(messAnfang_, messEnde_);
    }
  };
  plotW_->maus = [this](QMouseEvent* e, int art) {
    const QPointF pos = e->position();
    // sx and sy turn widget pixels into plot metres: 750 m across the width and plot_.H up the
    // height.
    const double sx = 750.0 / plotW_->width(), sy = plot_.H / plotW_->height();
    if (art == 0) {
      // Any press records the drag origin; only a left press starts a distance measurement.
      zugAnfang_ = pos;
      if (e->button() == Qt::LeftButton) {
        messen_ = true;
        messAnfang_ = messEnde_ = pos;
      }
      return;
    }
    // A right drag shifts the whole plot. y is negated because the plot's y points north while
    // widget y points down. The origin is moved each time, so every shift is incremental.
    if (e->buttons() & Qt::RightButton || (art == 2 && e->button() == Qt::RightButton)) {
      plot_.verschiebe((pos.x() - zugAnfang_.x()) * sx, -(pos.y() - zugAnfang_.y()) * sy);
      zugAnfang_ = pos;
      zeichnePlot();
    } else if (messen_) {
      messEnde_ = pos;
      // On release the plot is redrawn and the line and distance are painted into plotBild_, so
      // they stay until the next zeichnePlot.
      if (art == 2) {
        messen_ = false;
        zeichnePlot();
        QPainter p(&plotBild_);
        p.setPen(QPen(kBlau, 1));
        p.drawLine(messAnfang_, messEnde_);
        const double laenge = std::hypot((messEnde_.x() - messAnfang_.x()) * sx, (messEnde_.y() - messAnfang_.y()) * sy);
        p.setPen(Qt::black);
        p.drawText(4, 14, "Entfernung: " + QString::number(files::pascalRound(laenge)) + " m");
      }
      plotW_->update();
    }
    // Any release hands the keyboard focus back to the barogram.
    if (art == 2) baroW_->setFocus();
  };
  leiste_ = new QWidget(zentral);
  leiste_->hide();
  leiste_->setAutoFillBackground(true);
  stAbs_ = new QRadioButton("StAbs:", leiste_);
  stLuft_ = new QRadioButton("StLuft:", leiste_);
  auto* mitteLabel = new QLabel("Mitte:", leiste_);
  mitteText_ = new QLineEdit("0.00", leiste_);
  mitteText_->setReadOnly(true);
  mitteBalken_ = new QScrollBar(Qt::Horizontal, leiste_);
  // Tenths: -100..100 on the bar gives mitte -10.0..10.0 through the division in the connection
  // below.
  mitteBalken_->setRange(-100, 100);
  mitteBalken_->setPageStep(10);
  stAbs_->setGeometry(4, 6, 70, 22);
  stLuft_->setGeometry(78, 6, 70, 22);
  mitteLabel->setGeometry(156, 6, 40, 22);
  mitteText_->setGeometry(198, 6, 50, 22);
  mitteBalken_->setGeometry(256, 8, 390, 18);
  QObject::connect(mitteBalken_, &QScrollBar::valueChanged, this, [this](int v) { setzeMitte(v / 10.0); });
  // The two radio buttons share a parent and so are exclusive; watching stAbs alone is enough.
  // Checked means Vario values, unchecked means Luft values.
  QObject::connect(stAbs_, &QRadioButton::toggled, this, [this](bool an) {
    luftVergleich_ = !an;
    if (N() >= 1) zeichnePlot();
  });

  baroW_ = new Flaeche(zentral);
  baroW_->setFocusPolicy(Qt::StrongFocus);
  baroW_->malen = [this](QPainter& p) {
    p.drawImage(0, 0, baro_);
    if (N() < 1) return;
    // The cursor line is an overlay: moving it never redraws the curves.
    const double t = vergleichAktiv_ ? Flugwegdaten[cursor_].Zeit - Punktzeiten[1] : Flugwegdaten[cursor_].Zeit;
    p.setPen(QPen(kBlau, 2));
    const double x = baroX(t);
    p.drawLine(QPointF(x, 0), QPointF(x, baroW_->height()));
  };
  baroW_->maus = [this](QMouseEvent* e, int art) {
    // A left press or a left drag sets the cursor; releases and other buttons do nothing.
    if (N() < 1 || art == 2 || !(e->buttons() & Qt::LeftButton)) return;
    const double breite = baroW_->width() - 2 * baroRand_;
    // The inverse of baroX: the pixel is turned back into window time, then into clock time on the
    // comparison page.
    double t = t1_ + (e->position().x() - baroRand_) / breite * (t2_ - t1_);
    if (vergleichAktiv_) t += Punktzeiten[1];
    bewegeCursor(PunktZurZeit(t));
  };

  rahmen_ = new QGroupBox(zentral);
  seiten_ = new QListWidget(rahmen_);
  // The rows are indexed 0..3; taste's Up and Down keys clamp to this range.
  seiten_->addItems({"Allgemein", "Punkt", "Abschnitt", "Vergleich"});
  auto* info = new QPushButton("Info", rahmen_);
  auto* ansicht = new QGroupBox(rahmen_);
  karteKnopf_ = new QRadioButton("Karte", ansicht);
  flugwegKnopf_ = new QRadioButton("Flugweg", ansicht);
  karteKnopf_->setGeometry(2, 10, 54, 24);
  flugwegKnopf_->setGeometry(56, 10, 70, 24);
  karteKnopf_->setChecked(true);
  text_ = new QPlainTextEdit(rahmen_);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSizeF(8.25);
  text_->setFont(mono);
  // Lets eventFilter see double-clicks on the text, which delete a marked stretch.
  text_->viewport()->installEventFilter(this);
  hinweis_ = new QLabel(rahmen_);
  hinweis_->setAutoFillBackground(true);
  hinweis_->setStyleSheet("background-color: rgb(255,255,0)");
  hinweis_->hide();
  vergleichsBox_ = new QGroupBox(rahmen_);
  vergleichsBox_->setAutoFillBackground(true);
  vergleichsBox_->setStyleSheet("QGroupBox { background-color: rgb(192,192,192) }");
  auto* laden = new QPushButton("Laden", vergleichsBox_);
  animation_ = new QCheckBox("Animation", vergleichsBox_);
  tempo_ = new QScrollBar(Qt::Horizontal, vergleichsBox_);
  // Records advanced per animation tick; a value of 0 unchecks the animation (see below).
  tempo_->setRange(0, 10);
  tempo_->setValue(5);
  laden->setGeometry(4, 4, 60, 22);
  animation_->setGeometry(70, 4, 90, 22);
  tempo_->setGeometry(164, 6, 120, 18);
  vergleichsBox_->hide();
  timer_ = new QTimer(this);
  timer_->setInterval(100);

  QObject::connect(seiten_, &QListWidget::currentRowChanged, this, [this](int s) {
    // s >= 0 skips a cleared selection. s != seite_ avoids running a page twice when it is already
    // current.
    if (s >= 0 && s != seite_) waehleSeite(s);
  });
  QObject::connect(info, &QPushButton::clicked, this, [this]() {
    // The animation pauses while the message is open and resumes only if it was running.
    const bool lief = timer_->isActive();
    timer_->stop();
    forms::showMessage("Programm: Tallyview\nVersion   : 2.0");
    if (lief) timer_->start();
  });
  QObject::connect(karteKnopf_, &QRadioButton::clicked, this, [this]() { setzeAnsicht(false); });
  QObject::connect(flugwegKnopf_, &QRadioButton::clicked, this, [this]() { setzeAnsicht(true); });
  QObject::connect(laden, &QPushButton::clicked, this, [this]() {
    if (forms::askYesNo("Neue Vergleichsflüge laden?")) {
      LadeVergleichsfluege();
      zeigeText(VergleichsText(cursor_));
    }
    baroW_->setFocus();
  });
  QObject::connect(animation_, &QCheckBox::toggled, this, [this](bool an) {
    if (an) timer_->start(); else timer_->stop();
  });
  QObject::connect(tempo_, &QScrollBar::valueChanged, this, [this](int v) {
    if (v == 0) animation_->setChecked(false);
  });
  QObject::connect(timer_, &QTimer::timeout, this, [this]() { animationsSchritt(); });

  // Application-wide, so keys reach taste whichever child widget has the focus.
  qApp->installEventFilter(this);
  // While it waits for another Kestrix program's lock (its start, a flight archived), a notice
  // says so.
  forms::installLockWaitNotice([] { return 1; });
}

// Undoes the constructor's notice and filter.
frmAuswertung::~frmAuswertung() {
  forms::removeLockWaitNotice();
  qApp->removeEventFilter(this);
}

void frmAuswertung::Init() {
  // One layout for every screen: the large one, centred when the screen is wide enough.
  resize(px(15100), px(11145));
  // Centred only when the screen is wide enough; otherwise the position is left to the window
  // system.
  if (QScreen* s = QApplication::primaryScreen(); s && s->availableGeometry().width() >= px(15100))
    move(s->availableGeometry().center() - rect().center());
  kartenFenster_->setGeometry(twipsRect(45, 45, 9720, 6840));
  plotW_->setGeometry(twipsRect(45, 30, 10035, 7140));
  leiste_->setGeometry(twipsRect(75, 6585, 9855, 495));
  baroW_->setGeometry(twipsRect(30, 7320, 14865, 3345));
  rahmen_->setGeometry(twipsRect(10125, -90, 4785, 7305));
  seiten_->setGeometry(twipsRect(2055, 525, 1440, 1000));
  // All four pages in view: the box grows to its rows where the font needs it.
  int zeilen = 2 * seiten_->frameWidth();
  // Sum of every row's height plus the frame, so all four pages are visible without scrolling.
  for (int i = 0; i < seiten_->count(); ++i) zeilen += seiten_->sizeHintForRow(i);
  if (zeilen > seiten_->height()) seiten_->resize(seiten_->width(), zeilen);
  // findChild searches the direct children first, so this finds the Info button rather than Laden,
  // which sits inside vergleichsBox_.
  rahmen_->findChild<QPushButton*>()->setGeometry(twipsRect(3630, 540, 825, 285));
  karteKnopf_->parentWidget()->setGeometry(twipsRect(90, 330, 1890, 630));
  // The text box starts below the page list, so that no page lies under it; its foot stays put.
  QRect textRahmen = twipsRect(75, 1185, 4605, 6015);
  // The top stays at least 60 twips (4 px) below the page list's bottom edge.
  textRahmen.setTop(std::max(textRahmen.top(), seiten_->geometry().bottom() + 1 + px(60)));
  text_->setGeometry(textRahmen);
  QFont f = text_->font();
  f.setPointSize(9);
  text_->setFont(f);
  hinweis_->setGeometry(twipsRect(150, 6840, 4500, 345));
  // A font in which the longest hint fits the strip.
  hinweis_->setText("Endpunktpunkt einstellen und mit 'RETURN' übernehmen!");
  forms::fitCaptions(hinweis_);
  // Position in twips, size in plain pixels.
  vergleichsBox_->setGeometry(px(200), px(6500), 300, 30);
  // The text box ends above the hint strip and the comparison box, which some pages show below it.
  textRahmen.setBottom(std::min(hinweis_->geometry().top(), vergleichsBox_->geometry().top()) - 1 - px(60));
  // The same rectangle is applied again, now with its foot raised as well.
  text_->setGeometry(textRahmen);
  // Keeps metres equally long in x and y: 750 m across the widget width, and the matching height.
  plot_.H = 750.0 * plotW_->height() / plotW_->width();
  // The images take the widget sizes set above; widgets resized later keep images of the old size.
  baro_ = QImage(baroW_->size(), QImage::Format_RGB32);
  baro_.fill(kBaroGrund);
  plotBild_ = QImage(plotW_->size(), QImage::Format_RGB32);
  plotBild_.fill(kWeiss);
}

Flugdateien frmAuswertung::dateien() const {
  return archivmodus_ ? archivDateien(archivOrdner(), archivname_) : aktuelleDateien();
}

// After the message, `beendet_` stops the event filter handling keys. beiEnde, when set, decides
// what happens next; otherwise the application exits with status 1 from the event loop.
void frmAuswertung::beenden(const std::string& meldung) {
  forms::beep();
  forms::showMessage(q(meldung));
  beendet_ = true;
  timer_->stop();
  hide();
  if (beiEnde) beiEnde();
  else QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(1); });
}

// Order matters: layout, then repair of interrupted file groups, then the archive question, and
// only then reading. The track itself waits for the first show.
bool frmAuswertung::laden() {
  // The layout first: the archive chooser opens centred on this window.
  Init();
  // A flight's track and result (or an import) that a crash cut off between their renames are
  // completed or put back before either is read.
  files::finishFileGroups(files::resolve("..\\Daten"));
  try {
    if (forms::askYesNo("Aus Archiv laden?")) {
      const DateiAuswahl a = frmDatei(this, archivOrdner(), false);
      // Ending the chooser leaves the same way as beenden, but without a message. An empty name
      // keeps the current flight's files.
      if (a.Ende) {
        beendet_ = true;
        hide();
        if (beiEnde) beiEnde(); else QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(1); });
        return false;
      }
      if (!a.Name.empty()) {
        archivmodus_ = true;
        archivname_ = a.Name;
        // A missing archive throws Abbruch, which the catch below turns into beenden.
        if (!archivVorhanden(archivOrdner(), a.Name)) throw Abbruch(a.Name + " existiert nicht!");
      }
    }
    const std::filesystem::path bild = files::resolve("..\\Daten\\Menu\\HuegellandMAP.bmp");
    kartenGrund_ = QImage(kKarteB, kKarteH, QImage::Format_RGB32);
    // A grey background stands in when the map picture cannot be loaded.
    kartenGrund_.fill(QColor(128, 128, 128));
    const QImage geladen = forms::loadPicture(bild);
    if (geladen.isNull()) std::cerr << bild.string() << ": map picture missing\n";
    else kartenGrund_ = geladen.scaled(kKarteB, kKarteH).convertToFormat(QImage::Format_RGB32);
    karte_ = kartenGrund_;
    LeseFlugergebnis(dateien());
    ResetStatistik();
    mitte_ = 0;
    // Blocked so the reset does not run setzeMitte and redraw the plot for a track not yet loaded.
    mitteBalken_->blockSignals(true);
    mitteBalken_->setValue(0);
    mitteBalken_->blockSignals(false);
    mitteText_->setText("0.00");
    // Unchecks stAbs through the exclusive group, which sets luftVergleich_ to true.
    stLuft_->setChecked(true);
    ersteAktivierungOffen_ = true;
    return true;
  } catch (const Abbruch& a) {
    beenden(a.what());
    return false;
  }
}

void frmAuswertung::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The first show after laden loads the track; later shows do nothing.
  if (ersteAktivierungOffen_) ersteAktivierung();
}

void frmAuswertung::ersteAktivierung() {
  // Cleared first, so a show event during loading cannot start the load again.
  ersteAktivierungOffen_ = false;
  try {
    LadeFlugweg(dateien());
  } catch (const Abbruch& a) {
    beenden(a.what());
    return;
  }
  zeichneKarte(false);
  zoom_ = vergleichsZoom_ = 1;
  hlErster_ = hlLetzter_ = 0;
  abschnitt_ = Abschnitt::kKeiner;
  vergleichAktiv_ = false;
  cursor_ = 1;
  neuesBarogramm(Punktzeiten[1], Punktzeiten[Punktzahl]);
  plot_.leeren();
  setzeAnsicht(false);
  // With seite_ at -1, setting the row calls waehleSeite. If the row was already kAllgemein, no
  // signal fires, so the explicit call covers that case.
  seite_ = -1;
  seiten_->setCurrentRow(kAllgemein);
  if (seite_ != kAllgemein) waehleSeite(kAllgemein);
  bewegeCursor(1);
}

void frmAuswertung::neuLaden() {
  timer_->stop();
  animation_->setChecked(false);
  // The row is cleared with signals blocked so that no page code runs against the old data.
  seiten_->blockSignals(true);
  seiten_->setCurrentRow(-1);
  seiten_->blockSignals(false);
  seite_ = -1;
  vergleichAktiv_ = false;
  archivmodus_ = false;
  archivname_.clear();
  if (laden()) ersteAktivierung();
}

// ---- map ----

void frmAuswertung::zeichneKarte(bool vergleich) {
  // Rebuilt from the clean background each time: white task legs, a 100-twip circle at the start
  // and 50-twip circles at the other points.
  karte_ = kartenGrund_;
  QPainter p(&karte_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kWeiss, 2));
  for (int i = 1; i < Punktzahl; ++i)
    p.drawLine(kartenpunkt(Aufgabenorte[i][kBreite], Aufgabenorte[i][kLaenge]),
               kartenpunkt(Aufgabenorte[i + 1][kBreite], Aufgabenorte[i + 1][kLaenge]));
  for (int i = 1; i <= Punktzahl; ++i) {
    const double r = (i == 1 ? 100 : 50) / kTwips;
    p.drawEllipse(kartenpunkt(Aufgabenorte[i][kBreite], Aufgabenorte[i][kLaenge]), r, r);
  }
  p.end();
  // The track is painted through zeichneStrecke, which outside the comparison page also paints it
  // onto the barogram.
  zeichneStrecke(1, N(), kRot);
  if (vergleich) {
    QPainter v(&karte_);
    for (int f = 2; f <= 3; ++f) {
      const auto& w = Vergleichsflugwege[f];
      QPolygonF linie;
      for (const VergleichsDatensatz& d : w) linie << kartenpunkt(d.Breite, d.Laenge);
      v.setPen(QPen(kFlugfarben[f], 2));
      v.drawPolyline(linie);
    }
  }
  karteW_->update();
}

// Records a..b in `farbe` on the map and, where the window shows them, on the barogram.
void frmAuswertung::zeichneStrecke(int a, int b, const QColor& farbe) {
  // An empty or out-of-range stretch draws nothing.
  if (a < 1 || b > N() || b < a) return;
  QPolygonF karte, baro;
  for (int r = a; r <= b; ++r) {
    const Datensatz& d = Flugwegdaten[r];
    karte << kartenpunkt(d.Breite, d.Laenge);
  }
  QPainter p(&karte_);
  p.setPen(QPen(farbe, 2));
  // A stretch of one record is drawn as a point, since a polyline needs two.
  if (karte.size() == 1) p.drawPoint(karte.front()); else p.drawPolyline(karte);
  p.end();
  karteW_->update();
  // On the comparison page the barogram shows elapsed time and is drawn by
  // zeichneVergleichsfenster instead.
  if (vergleichAktiv_) return;
  const double H = baro_.height();
  // Only records inside t1_..t2_, found through PunktZurZeit, go onto the barogram.
  for (int r = std::max(a, PunktZurZeit(t1_)); r <= std::min(b, PunktZurZeit(t2_)); ++r)
    baro << QPointF(baroX(Flugwegdaten[r].Zeit), (hoeheOben_ - Flugwegdaten[r].Hoehe) / (hoeheOben_ - hoeheUnten_) * H);
  QPainter pb(&baro_);
  pb.setPen(QPen(farbe, 2));
  if (baro.size() == 1) pb.drawPoint(baro.front()); else if (baro.size() > 1) pb.drawPolyline(baro);
  pb.end();
  baroW_->update();
}

void frmAuswertung::karteZumCursor() {
  const Datensatz& d = Flugwegdaten[cursor_];
  const QPointF m = kartenpunkt(d.Breite, d.Laenge);
  QScrollBar* h = kartenFenster_->horizontalScrollBar();
  QScrollBar* v = kartenFenster_->verticalScrollBar();
  // Centres the cursor in the viewport, clamped to the scroll range at the map's edges.
  h->setValue(std::clamp(static_cast<int>(m.x() - kartenFenster_->viewport()->width() / 2), 0, h->maximum()));
  v->setValue(std::clamp(static_cast<int>(m.y() - kartenFenster_->viewport()->height() / 2), 0, v->maximum()));
  karteW_->update();
}

// ---- barogram ----

double frmAuswertung::baroX(double t) const {
  const double breite = baro_.width() - 2 * baroRand_;
  // Example: t1 1000, t2 2000, image width 1000, margin 40: t = 1500 maps to 40 + 0.5 × 920 = 500.
  // The max(…, 1) guards a window of zero length.
  return baroRand_ + (t - t1_) / std::max(t2_ - t1_, 1.0) * breite;
}

void frmAuswertung::neuesBarogramm(double t1, double t2) {
  t1_ = t1;
  // Keeps the window at least 1 s long.
  t2_ = std::max(t2, t1 + 1.0);
  zeichneBarogramm();
}

void frmAuswertung::zeichneAchsen(QPainter& p, double versatz) {
  const QFontMetrics fm = p.fontMetrics();
  // The margin comes from the font here, so baroX is only valid after zeichneAchsen has run.
  baroRand_ = fm.horizontalAdvance(" 1000 ");
  // Two rows of labels at the top, hours above the task points, so they never overprint; the
  // vertical lines start below both.
  const double band = 2 * fm.height();
  const double W = baro_.width(), H = baro_.height();
  const auto y = [&](double h) { return (hoeheOben_ - h) / (hoeheOben_ - hoeheUnten_) * H; };
  p.setPen(QPen(QColor(150, 150, 150), 1));
  const bool hoehen = gitterZeichnen(hoeheUnten_, hoeheOben_, 500);
  // Lines every 500 m, leaving out the bottom and top edges of the range.
  for (double h = hoeheUnten_ + 500; hoehen && h <= hoeheOben_ - 500; h += 500) {
    const QString zahl = QString::number(files::saturateInt32(h));
    p.drawText(QPointF(baroRand_ - px(100) - fm.horizontalAdvance(zahl), y(h) + fm.ascent() / 2.0), zahl);
    p.drawLine(QPointF(baroRand_, y(h)), QPointF(W, y(h)));
  }
  // The hours of the window's own time (clock time, or elapsed time on the comparison page) and
  // the quarter hours between them; versatz turns window time into clock time.
  const double a = t1_, e = t2_;
  const bool stunden = gitterZeichnen(a, e, 900);
  // Starts at the first full hour after the window start. Labels show the hour number modulo 100.
  for (double s = std::floor(a / 3600) * 3600 + 3600; stunden && s <= e; s += 3600) {
    const QString t = QString("%1:00").arg(files::saturateInt32(s / 3600) % 100, 2, 10, QChar('0'));
    const double x = baroX(s);
    p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2.0, fm.ascent()), t);
    p.drawLine(QPointF(x, band), QPointF(x, H));
  }
  QPen punkte(QColor(150, 150, 150), 1, Qt::DotLine);
  p.setPen(punkte);
  for (double s = std::floor(a / 3600) * 3600 - 3600; stunden && s <= e + 3600; s += 900) {
    // Quarter hours only: full hours are skipped, as are times before Punktzeiten[1] in clock
    // time.
    if (std::fmod(s, 3600) == 0 || s + versatz < Punktzeiten[1]) continue;
    if (s < t1_ || s > t2_) continue;
    const double x = baroX(s);
    p.drawLine(QPointF(x, band), QPointF(x, H));
  }
  p.setPen(QPen(Qt::black, 1));
  for (int i = 1; i <= Punktzahl; ++i) {
    // Points whose time is 0 get no label or line.
    if (Punktzeiten[i] == 0) continue;
    const QString t = i == 1 ? "Abflug" : i == Punktzahl ? "Ankunft" : "WP" + QString::number(i - 1);
    // Point times are clock times; subtracting versatz puts them on the window's time axis.
    const double x = baroX(Punktzeiten[i] - versatz);
    p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2.0, fm.height() + fm.ascent()), t);
    p.drawLine(QPointF(x, band), QPointF(x, H));
  }
}

void frmAuswertung::zeichneBarogramm() {
  baro_.fill(kBaroGrund);
  // Example: HoeheMax 1730 gives a top of 2000, and HoeheMin 240 gives a bottom of 0.
  hoeheOben_ = std::floor(HoeheMax / 500) * 500 + 500;
  hoeheUnten_ = std::floor(HoeheMin / 500) * 500;
  if (hoeheOben_ <= hoeheUnten_) hoeheOben_ = hoeheUnten_ + 500;
  {
    QPainter p(&baro_);
    zeichneAchsen(p, 0);
  }
  // Red track first, then the marked stretch in blue, then the highlighted section in yellow on
  // top.
  zeichneStrecke(PunktZurZeit(t1_), PunktZurZeit(t2_), kRot);
  // The window's picture carries the marked stretch and the highlighted phase.
  if (abschnitt_ == Abschnitt::kMarkiert) zeichneAbschnitt(kBlau);
  if (hlErster_ > 0) zeichneStrecke(hlErster_, hlLetzter_, kGelb);
}

void frmAuswertung::ZeichneVergleichsbarogramm() {
  // The comparison view restarts at zoom 1, showing elapsed time from 0 to the longest duration.
  vergleichsZoom_ = 1;
  t1_ = 0;
  t2_ = std::max(VergleichsDauer(), 1.0);
  zeichneVergleichsfenster();
}

void frmAuswertung::zeichneVergleichsfenster() {
  // The height range spans both the own flight and the comparison flights.
  hoeheOben_ = std::floor(std::max(HoeheMax, VergleichHoeheMax) / 500) * 500 + 500;
  hoeheUnten_ = std::floor(std::min(HoeheMin, VergleichHoeheMin) / 500) * 500;
  baro_.fill(kBaroGrund);
  QPainter p(&baro_);
  zeichneAchsen(p, Punktzeiten[1]);
  const double H = baro_.height();
  const auto y = [&](double h) { return (hoeheOben_ - h) / (hoeheOben_ - hoeheUnten_) * H; };
  QPolygonF linie;
  // Own flight as elapsed time since Punktzeiten[1]; each comparison flight as elapsed time since
  // its own first record.
  for (int r = PunktZurZeit(Punktzeiten[1] + t1_); r <= PunktZurZeit(Punktzeiten[1] + t2_); ++r)
    linie << QPointF(baroX(Flugwegdaten[r].Zeit - Punktzeiten[1]), y(Flugwegdaten[r].Hoehe));
  p.setPen(QPen(kRot, 2));
  p.drawPolyline(linie);
  for (int f = 2; f <= 3; ++f) {
    const auto& w = Vergleichsflugwege[f];
    if (w.empty()) continue;
    QPolygonF l;
    for (const VergleichsDatensatz& d : w) {
      const double e = d.Zeit - w.front().Zeit;
      if (e >= t1_ && e <= t2_) l << QPointF(baroX(e), y(d.Hoehe));
    }
    p.setPen(QPen(kFlugfarben[f], 2));
    p.drawPolyline(l);
  }
  baroW_->update();
}

// ---- circling plot ----

void frmAuswertung::setzeMitte(double m) {
  // Held to -10..10 and shown with two decimals.
  mitte_ = std::clamp(m, -10.0, 10.0);
  mitteText_->setText(QString::number(mitte_, 'f', 2));
  if (N() >= 1) zeichnePlot();
}

void frmAuswertung::zeichnePlot() {
  plotBild_.fill(kWeiss);
  const auto& e = plot_.Eintraege();
  if (e.empty()) {
    plotW_->update();
    return;
  }
  // Plot metres are scaled to image pixels, with y flipped so that north is up.
  const double sx = plotBild_.width() / 750.0, sy = plotBild_.height() / plot_.H;
  const auto punkt = [&](double x, double y) { return QPointF(x * sx, plotBild_.height() - y * sy); };
  // Chooses Luft or Vario per record, following the StLuft/StAbs buttons.
  const auto wert = [this](int r) { return luftVergleich_ ? Flugwegdaten[r].Luft : Flugwegdaten[r].Vario; };
  const double radius = 1.875 * sx;
  QPainter p(&plotBild_);
  p.setRenderHint(QPainter::Antialiasing);
  const auto dot = [&](QPointF c, const QColor& farbe, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawEllipse(c, r, r);
  };
  dot(punkt(e[0].x, e[0].y), Qt::black, radius);
  for (size_t i = 1; i < e.size(); ++i) {
    const QPointF a = punkt(e[i - 1].x, e[i - 1].y), b = punkt(e[i].x, e[i].y);
    const double v1 = wert(e[i - 1].Datensatz), v2 = wert(e[i].Datensatz);
    // A segment that crosses mitte is split at the crossing. Example: v1 -1, v2 3, mitte 0 split
    // at a quarter, blue before and red after. Each end dot takes the colour of the segment's last
    // part.
    const double f = Teilungspunkt(v1, v2, mitte_);
    QColor letzte;
    if (f < 0) {
      // With no crossing, the colour follows v2.
      letzte = (v1 == v2 ? v1 : v2) >= mitte_ ? kRot : kBlau;
      p.setPen(QPen(letzte, 2));
      p.drawLine(a, b);
    } else {
      const QPointF m = a + (b - a) * f;
      p.setPen(QPen(v1 >= mitte_ ? kRot : kBlau, 2));
      p.drawLine(a, m);
      letzte = v2 >= mitte_ ? kRot : kBlau;
      p.setPen(QPen(letzte, 2));
      p.drawLine(m, b);
    }
    dot(b, letzte, radius);
  }
  // The cursor record gets a ring 2.5 times the dot radius.
  for (size_t i = 0; i < e.size(); ++i) {
    if (e[i].Datensatz != cursor_) continue;
    const QPointF c = punkt(e[i].x, e[i].y);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius * 2.5, radius * 2.5);
    if (cursor_ > 1 && e.size() > 1) {
      // Arrowhead along the ground course, from the previous record (or towards the next).
      const int von = i > 0 ? e[i - 1].Datensatz : e[i].Datensatz;
      const int nach = i > 0 ? e[i].Datensatz : e[i + 1].Datensatz;
      const Datensatz &d1 = Flugwegdaten[von], &d2 = Flugwegdaten[nach];
      const double kurs = StreckeUndKurs(d1.Breite, d1.Laenge, d2.Breite, d2.Laenge).Kurs * M_PI / 180;
      p.setPen(QPen(QColor(0, 192, 0), 2));
      const auto strich = [&](double winkel, double laenge) {
        p.drawLine(c, punkt(e[i].x - laenge * std::sin(winkel), e[i].y - laenge * std::cos(winkel)));
      };
      strich(kurs, 25);
      strich(kurs + M_PI / 6, 12.5);
      strich(kurs - M_PI / 6, 12.5);
    }
  }
  p.end();
  plotW_->update();
}

void frmAuswertung::setzeAnsicht(bool flugweg) {
  flugweg_ = flugweg;
  (flugweg ? flugwegKnopf_ : karteKnopf_)->setChecked(true);
  plotW_->setVisible(flugweg);
  leiste_->setVisible(flugweg);
  if (flugweg) {
    plotW_->raise();
    leiste_->raise();
  }
  // Re-runs the cursor so the newly shown view (plot or map) catches up.
  if (N() >= 1) bewegeCursor(cursor_);
  baroW_->setFocus();
}

// ---- text ----

void frmAuswertung::setzeText(const std::string& text, const QColor& farbe) {
  QPalette pal = text_->palette();
  // Each page gives the text box its own background colour.
  pal.setColor(QPalette::Base, farbe);
  text_->setPalette(pal);
  zeigeText(text);
}

void frmAuswertung::zeigeText(const std::string& text) {
  QString t = q(text);
  // CRLF is reduced to LF so that the line split below sees real lines.
  t.replace("\r\n", "\n");
  text_->setPlainText(t);
  // The page's longest line fits the box: the font shrinks (not below 6 points) rather than
  // cutting it at the right.
  QFont f = text_->font();
  f.setPointSize(9);
  const auto breiteste = [&](const QFont& schrift) {
    const QFontMetrics fm(schrift);
    int b = 0;
    for (const QString& zeile : t.split('\n')) b = std::max(b, fm.horizontalAdvance(zeile));
    return b;
  };
  // The usable width is the viewport minus the document margins on both sides and 2 px more.
  const int platz = text_->viewport()->width() - 2 * static_cast<int>(text_->document()->documentMargin()) - 2;
  while (f.pointSize() > 6 && breiteste(f) > platz) f.setPointSize(f.pointSize() - 1);
  text_->setFont(f);
}

QString frmAuswertung::seitentext() const { return text_->toPlainText(); }
// Empty while the hint strip is hidden.
QString frmAuswertung::hinweis() const { return hinweis_->isVisible() ? hinweis_->text() : QString(); }

// ---- pages and cursor ----

void frmAuswertung::waehleSeite(int s) {
  // Page changes do nothing until a track is loaded.
  if (N() < 1) return;
  const int alt = seite_;
  seite_ = s;
  if (seiten_->currentRow() != s) {
    // Blocked so that setting the row does not call this method again.
    seiten_->blockSignals(true);
    seiten_->setCurrentRow(s);
    seiten_->blockSignals(false);
  }
  // Leaving the comparison page restores the clock-time barogram and the plain map.
  if (alt == kVergleich && s != kVergleich) Restauration();
  // The flight-path view is not offered on the comparison page.
  flugwegKnopf_->setEnabled(s != kVergleich);
  switch (s) {
    case kAllgemein:
      vergleichsBox_->hide();
      hinweis_->hide();
      setzeText(AllgemeinText(), kWeiss);
      break;
    case kPunkt:
      setzeText(PunktText(cursor_), QColor(255, 255, 128));
      hinweis_->hide();
      vergleichsBox_->hide();
      break;
    case kAbschnitt:
      vergleichsBox_->hide();
      setzeText("", QColor(128, 255, 255));
      hinweis_->setText(abschnitt_ == Abschnitt::kKeiner ? "Anfangspunkt einstellen und mit 'RETURN' übernehmen!"
                        : abschnitt_ == Abschnitt::kAnfang ? "Endpunktpunkt einstellen und mit 'RETURN' übernehmen!"
                                                           : "Abschnitt mit Doppelklick oder 'Entf'-Taste löschen!");
      hinweis_->show();
      // Lets the next abschnittBewegung write the table for an already marked stretch.
      zahlenOffen_ = true;
      bewegeCursor(cursor_);
      break;
    case kVergleich: {
      vergleichAktiv_ = true;
      setzeAnsicht(false);
      hinweis_->hide();
      setzeText("", kVergleichsfarbe);
      // Names the own flight in slot 1 the first time this page opens.
      if (Vergleichsnamen[1].empty()) Vergleichsnamen[1] = archivmodus_ ? archivname_ : "Aktuell";
      ZeichneVergleichsbarogramm();
      zeichneKarte(true);
      vergleichsBox_->show();
      vergleichsBox_->raise();
      vergleichBewegung();
      break;
    }
    default:
      break;
  }
  baroW_->setFocus();
}

void frmAuswertung::Restauration() {
  vergleichAktiv_ = false;
  timer_->stop();
  animation_->setChecked(false);
  zoom_ = 1;
  // Clearing the highlight makes hervorheben draw it afresh on the redrawn images.
  hlErster_ = hlLetzter_ = 0;
  zeichneKarte(false);
  neuesBarogramm(Punktzeiten[1], Punktzeiten[Punktzahl]);
  if (abschnitt_ == Abschnitt::kMarkiert) zeichneAbschnitt(kBlau);
  if (N() >= 1) hervorheben();
  karteW_->update();
  baroW_->update();
}

void frmAuswertung::bewegeCursor(int r) {
  if (N() < 1) return;
  // Example: 0 becomes 1, and a value past the end becomes N().
  cursor_ = std::clamp(r, 1, N());
  if (vergleichAktiv_) {
    vergleichBewegung();
    return;
  }
  const double t = Flugwegdaten[cursor_].Zeit;
  // The barogram moves only when the cursor leaves it; BarogrammFenster picks the zoomed window
  // that holds the cursor time.
  if (t < t1_ || t > t2_) {
    const Zeitfenster f = BarogrammFenster(Punktzeiten[1], Flugwegdaten[N()].Zeit - Flugwegdaten[1].Zeit, zoom_, t);
    neuesBarogramm(f.Anfang, f.Ende);
  }
  baroW_->update();
  hervorheben();
  // In the flight-path view the plot follows the cursor and the text shows the point; otherwise
  // the map scrolls to it.
  if (flugweg_) {
    plot_.folge(cursor_);
    zeichnePlot();
    zeigeText(PunktText(cursor_));
  } else {
    karteZumCursor();
  }
  if (seite_ == kPunkt) zeigeText(PunktText(cursor_));
  if (seite_ == kAbschnitt) abschnittBewegung();
}

void frmAuswertung::hervorheben() {
  // While the cursor stays inside the highlighted section, nothing is redrawn.
  if (hlErster_ > 0 && cursor_ >= hlErster_ && cursor_ <= hlLetzter_) return;
  if (hlErster_ > 0) {
    // The old section goes back to red, and its overlap with a marked stretch to blue.
    zeichneStrecke(hlErster_, hlLetzter_, kRot);
    if (abschnitt_ == Abschnitt::kMarkiert) {
      const int a = std::max(hlErster_, AbschnittAnfang), b = std::min(hlLetzter_, AbschnittEnde);
      if (a <= b) zeichneStrecke(a, b, kBlau);
    }
  }
  const int s = SektionVonPunkt(cursor_);
  hlErster_ = Sektionen[s].Anfang;
  // A section ends one record before the next section starts, capped at N(); the last section runs
  // to N().
  hlLetzter_ = s + 1 < static_cast<int>(Sektionen.size()) ? std::min(Sektionen[s + 1].Anfang - 1, N()) : N();
  hlLetzter_ = std::max(hlLetzter_, hlErster_);
  zeichneStrecke(hlErster_, hlLetzter_, kGelb);
}

void frmAuswertung::zeichneAbschnitt(const QColor& farbe) {
  if (AbschnittAnfang >= 1 && AbschnittEnde >= AbschnittAnfang) zeichneStrecke(AbschnittAnfang, AbschnittEnde, farbe);
}

void frmAuswertung::abschnittBewegung() {
  switch (abschnitt_) {
    case Abschnitt::kKeiner:
      zeigeText(AbschnittTabelle(cursor_, 0));
      break;
    case Abschnitt::kAnfang:
      zeigeText(AbschnittTabelle(AbschnittAnfang, cursor_));
      break;
    case Abschnitt::kMarkiert:
      // A marked stretch writes its full table only once, after zahlenOffen_ has been set. A
      // stretch of one record drops back to choosing its end.
      if (!zahlenOffen_) break;
      if (AbschnittAnfang == AbschnittEnde) {
        abschnitt_ = Abschnitt::kAnfang;
        AbschnittEnde = 0;
        zeigeText(AbschnittTabelle(AbschnittAnfang, cursor_));
        break;
      }
      zeigeText(AbschnittTabelle(AbschnittAnfang, AbschnittEnde) + AbschnittDaten());
      zahlenOffen_ = false;
      zeichneAbschnitt(kBlau);
      break;
  }
}

void frmAuswertung::abschnittTaste() {
  // The first Return fixes the start; the second fixes the end.
  if (abschnitt_ == Abschnitt::kKeiner) {
    AbschnittAnfang = cursor_;
    abschnitt_ = Abschnitt::kAnfang;
    hinweis_->setText("Endpunkt einstellen und mit 'RETURN' übernehmen!");
    zeigeText(AbschnittTabelle(AbschnittAnfang, cursor_));
    return;
  }
  // Marked backwards, the stretch is still stored in time order.
  const int a = std::min(AbschnittAnfang, cursor_), b = std::max(AbschnittAnfang, cursor_);
  AbschnittAnfang = a;
  AbschnittEnde = b;
  abschnitt_ = Abschnitt::kMarkiert;
  zahlenOffen_ = false;
  // Stretch data are added only when the stretch spans more than one record.
  zeigeText(AbschnittTabelle(a, b) + (a != b ? AbschnittDaten() : std::string()));
  hinweis_->setText("Abschnitt mit Doppelklick oder 'Entf'-Taste löschen!");
  zeichneAbschnitt(kBlau);
}

void frmAuswertung::abschnittLoeschen() {
  // The blue stretch is painted back to red before the marks are cleared.
  if (abschnitt_ == Abschnitt::kMarkiert) zeichneAbschnitt(kRot);
  abschnitt_ = Abschnitt::kKeiner;
  AbschnittAnfang = AbschnittEnde = 0;
  hlErster_ = hlLetzter_ = 0;
  hervorheben();
  zeigeText(AbschnittTabelle(cursor_, 0));
  hinweis_->setText("Anfangspunkt einstellen und mit 'RETURN' übernehmen!");
}

// ---- comparison ----

void frmAuswertung::vergleichBewegung() {
  // The comparison page works in elapsed time since Punktzeiten[1].
  const double e = Flugwegdaten[cursor_].Zeit - Punktzeiten[1];
  if (e < t1_ || e > t2_) {
    const Zeitfenster f = BarogrammFenster(0, VergleichsDauer(), vergleichsZoom_, e);
    t1_ = f.Anfang;
    t2_ = f.Ende;
    zeichneVergleichsfenster();
  }
  baroW_->update();
  karteW_->update();
  karteZumCursor();
  zeigeText(VergleichsText(cursor_));
}

void frmAuswertung::LadeVergleichsfluege() {
  Vergleichsnamen[1] = archivmodus_ ? archivname_ : "Aktuell";
  // The dialog edits a copy; the names are adopted only when it confirms. The flights are loaded
  // in either case, and each message is shown with a beep.
  std::array<std::string, 4> namen = Vergleichsnamen;
  if (frmVergleich(this, archivOrdner(), namen)) Vergleichsnamen = namen;
  for (const std::string& m : LadeVergleichsflugdaten(archivOrdner())) {
    forms::beep();
    forms::showMessage(q(m));
  }
  ZeichneVergleichsbarogramm();
  zeichneKarte(true);
  baroW_->update();
}

void frmAuswertung::animationsSchritt() {
  // Pending events run first, so unchecking the animation can stop the timer before this step.
  QCoreApplication::processEvents();
  if (!timer_->isActive()) return;
  bewegeCursor(cursor_ + tempo_->value());
  taste(Qt::Key_Right, Qt::NoModifier);
}

// ---- keys and closing ----

bool frmAuswertung::taste(int key, Qt::KeyboardModifiers mods) {
  // Before a track is loaded, only F2 (reload) is handled.
  if (N() < 1 && key != Qt::Key_F2) return false;
  switch (key) {
    case Qt::Key_F2:
      neuLaden();
      return true;
    case Qt::Key_Delete:
      if (seite_ == kAbschnitt) abschnittLoeschen();
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus: {
      // Plus lowers the zoom factor and so lengthens the window; Minus raises it. The factor is
      // held to 1..5.
      const int d = key == Qt::Key_Plus ? -1 : 1;
      if (vergleichAktiv_) {
        vergleichsZoom_ = std::clamp(vergleichsZoom_ + d, 1, 5);
        const double e = Flugwegdaten[cursor_].Zeit - Punktzeiten[1];
        const Zeitfenster f = BarogrammFenster(0, VergleichsDauer(), vergleichsZoom_, e);
        t1_ = f.Anfang;
        t2_ = f.Ende;
        zeichneVergleichsfenster();
      } else {
        zoom_ = std::clamp(zoom_ + d, 1, 5);
        const Zeitfenster f = BarogrammFenster(Punktzeiten[1], Flugwegdaten[N()].Zeit - Flugwegdaten[1].Zeit, zoom_,
                                               Flugwegdaten[cursor_].Zeit);
        neuesBarogramm(f.Anfang, f.Ende);
      }
      return true;
    }
    case Qt::Key_Right:
    case Qt::Key_Left:
      bewegeCursor(CursorSchritt(cursor_, N(), key == Qt::Key_Right ? 1 : -1, mods & Qt::ControlModifier,
                                 mods & (Qt::ShiftModifier | Qt::AltModifier)));
      return true;
    case Qt::Key_PageDown:
      // Not available while the flight-path button is disabled, which is the case on the
      // comparison page.
      if (flugwegKnopf_->isEnabled()) setzeAnsicht(true);
      return true;
    case Qt::Key_PageUp:
      setzeAnsicht(false);
      return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
      // A page of -1 counts as 0; the result is held to rows 0..3.
      const int s = std::clamp((seite_ < 0 ? 0 : seite_) + (key == Qt::Key_Down ? 1 : -1), 0, 3);
      if (s != seite_) waehleSeite(s);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (seite_ == kAbschnitt) abschnittTaste();
      return true;
    default:
      return false;
  }
}

bool frmAuswertung::eventFilter(QObject* watched, QEvent* e) {
  // Double-clicks on the text are always consumed. On the Abschnitt and Vergleich pages they
  // delete the stretch.
  if (e->type() == QEvent::MouseButtonDblClick && watched == text_->viewport()) {
    if (seite_ == kAbschnitt || seite_ == kVergleich) abschnittLoeschen();
    return true;
  }
  // Once the window has ended, keys pass through untouched.
  if (e->type() != QEvent::KeyPress || beendet_) return QMainWindow::eventFilter(watched, e);
  auto* w = qobject_cast<QWidget*>(watched);
  // Only keys for widgets inside this window; dialogs keep their own keys.
  if (!w || w->window() != this) return QMainWindow::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (taste(k->key(), k->modifiers())) {
    // Focus is not moved when the key ended the window.
    if (!beendet_) baroW_->setFocus();
    return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

void frmAuswertung::closeEvent(QCloseEvent* e) {
  timer_->stop();
  e->accept();
  // Saving is offered only for the current flight, with data, and only when the window is not
  // ending.
  if (beendet_ || archivmodus_ || N() < 1) return;
  forms::beep();
  if (!forms::askYesNo("Soll der Flug im Archiv gespeichert werden?")) return;
  // "No" to overwriting asks for another name; only an empty name closes without saving.
  DateiAuswahl a;
  for (;;) {
    a = frmDatei(this, archivOrdner(), true);
    if (a.Name.empty()) return;
    // An existing .ifo file means the name is already taken.
    if (!std::filesystem::exists(archivOrdner() / (a.Name + ".ifo"))) break;
    forms::beep();
    if (forms::askYesNo(q(a.Name) + "existiert schon. Überschreiben?")) break;
  }
  std::string fehler;
  files::WriteFault art = files::WriteFault::None;
  // On failure the reason is shown and the flight stays unarchived.
  if (!speichereImArchiv(aktuelleDateien(), archivOrdner(), a.Name, fehler, &art)) {
    forms::showMessage(forms::writeFaultText(1, art, archivOrdner(), fehler));
    return;
  }
  // Once saved, the flight counts as archived, so a later close does not ask again.
  archivmodus_ = true;
  archivname_ = a.Name;
}

}  // namespace kx::tallyview
