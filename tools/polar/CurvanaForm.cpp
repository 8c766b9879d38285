/*
 * Runs the main window for editing the polar held in h: a CL–CD diagram, a CL–alpha view with its
 * own frame, values for a chosen table row, values interpolated at a typed speed, and trim and
 * airbrake fields. Handlers write into h's tables, redraw through
 * ZeichneCaCw/ZeichneCaCwKurve/MarkierePunkt or CaAlfaKurve, and refresh numbers through VWGZ,
 * which ends in ZWerte. The point bar runs from -30 to 0; its negated value is the row z, whose CL
 * is (z - 10) / 10. The polar and table windows replace this one while shown.
 */
#include "CurvanaForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "Bildfeld.h"
#include "Dialogs.h"
#include "FormText.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PolareForm.h"
#include "Regeln.h"
#include "TabellenForm.h"
#include "Texte.h"

namespace {

// Calls `aktion` on a double-click on the watched widget, or selects a box's text on focus.
class Beobachter : public QObject {
 public:
  // The parent owns the filter, so it is deleted with the watched object.
  Beobachter(QObject* parent, QEvent::Type art, std::function<void()> aktion)
      : QObject(parent), art_(art), aktion_(std::move(aktion)) {}
  // Returns false so the watched widget still gets the event itself.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == art_) aktion_();
    return false;
  }

 private:
  QEvent::Type art_;
  std::function<void()> aktion_;
};

void beiDoppelklick(QWidget* w, std::function<void()> aktion) {
  w->installEventFilter(new Beobachter(w, QEvent::MouseButtonDblClick, std::move(aktion)));
}

// Deferred by a zero-delay timer so focus returns only after the current focus change has
// finished; the box is the timer's context, so nothing runs if it is destroyed first.
void fokusZurueck(QLineEdit* box) {
  QTimer::singleShot(0, box, [box] {
    box->setFocus();
    box->selectAll();
  });
}

// Every box is capped at 90 px; read-only ones show computed results.
QLineEdit* neueBox(QWidget* parent, const char* name, bool nurLesen = false) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(name);
  b->setReadOnly(nurLesen);
  b->setMaximumWidth(90);
  return b;
}

// The sink and glide-ratio fields: locked ones take the window's colour.
void sperre(QLineEdit* box, bool gesperrt) {
  // The box must have a parent widget: the locked colour is read from it.
  box->setReadOnly(gesperrt);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, gesperrt ? box->parentWidget()->palette().color(QPalette::Window) : Qt::white);
  box->setPalette(p);
}

// Start values of the six coordinate boxes, in the order of kKoordNamen: CD min, max, delta, then
// CL min, max, delta.
constexpr double kKoordStart[6] = {0, 0.3, 0.1, -1, 2, 0.5};
// The value a coordinate box is set back to when KoordinateFertig refuses an entry, in the same
// order.
constexpr double kKoordReset[6] = {-1, 2, 0.2, 0, 0.3, 0.1};
const char* const kKoordNamen[6] = {"CwMin", "CwMax", "CwDelta", "CaMin", "CaMax", "CaDelta"};

}  // namespace

frmCurvana::frmCurvana(Haupt& haupt) : h(haupt) {
  Aufbauen();
  // While Store waits for another Kestrix program's lock, a notice says so.
  kx::forms::installLockWaitNotice([] { return Sprache(); });
}

// Removes the notice the constructor installed.
frmCurvana::~frmCurvana() { kx::forms::removeLockWaitNotice(); }

void frmCurvana::Aufbauen() {
  setWindowTitle(tx(Text::Titel));
  auto* datei = menuBar()->addMenu(tx(Text::MenuDatei));
  auto* laden = datei->addAction(tx(Text::MenuLaden));
  laden->setObjectName("MenuLaden");
  // The menu passes an empty path to Laden, while Start passes the command-line path.
  connect(laden, &QAction::triggered, this, [this] { Laden(""); });
  auto* speichern = datei->addAction(tx(Text::MenuSpeichern));
  speichern->setObjectName("MenuSpeichern");
  connect(speichern, &QAction::triggered, this, [this] { Speichern(); });
  // Hidden until ZeigePolare has shown the polar window; clicking it brings that window back and
  // hides this one.
  menuPolare_ = menuBar()->addAction(tx(Text::MenuPolare));
  menuPolare_->setObjectName("MenuPolare");
  menuPolare_->setVisible(false);
  connect(menuPolare_, &QAction::triggered, this, [this] {
    // polare_ is null until ZeigePolare first creates it.
    if (!polare_) return;
    polare_->show();
    hide();
  });
  auto* info = menuBar()->addAction(tx(Text::MenuInfo));
  connect(info, &QAction::triggered, this, [this] {
    QMessageBox box(this);
    // Qt marks menu shortcuts with '&', which the title must not show.
    box.setWindowTitle(tx(Text::MenuInfo).remove('&'));
    box.setText(tx(Text::InfoProgramm) + "\n" + tx(Text::InfoVersion));
    box.addButton(tx(Text::Ok), QMessageBox::AcceptRole);
    box.exec();
  });
  auto* ende = menuBar()->addAction(tx(Text::MenuEnde));
  connect(ende, &QAction::triggered, qApp, &QApplication::quit);

  auto* zentrum = new QWidget(this);
  setCentralWidget(zentrum);
  auto* haupt = new QGridLayout(zentrum);

  // Top row: aircraft, ballast, weight, density.
  auto* oben = new QHBoxLayout;
  oben->addWidget(new QLabel(tx(Text::Flugzeug)));
  flugzeug_ = new QLabel(zentrum);
  flugzeug_->setObjectName("FlugzeugLabel");
  flugzeug_->setMinimumWidth(150);
  oben->addWidget(flugzeug_);
  oben->addWidget(new QLabel(tx(Text::Ballast)));
  ballast_ = new QScrollBar(Qt::Horizontal, zentrum);
  ballast_->setObjectName("BallastLeiste");
  // Range 0 to 0 until Laden sets it from the aircraft's MaxBallast.
  ballast_->setRange(0, 0);
  ballast_->setMinimumWidth(120);
  oben->addWidget(ballast_);
  ballastLabel_ = new QLabel("0", zentrum);
  ballastLabel_->setObjectName("BallastLabel");
  oben->addWidget(ballastLabel_);
  oben->addWidget(new QLabel("kg"));
  oben->addWidget(new QLabel(tx(Text::Gewicht)));
  gewicht_ = new QLabel("0", zentrum);
  gewicht_->setObjectName("GewichtLabel");
  oben->addWidget(gewicht_);
  oben->addWidget(new QLabel("kg"));
  oben->addStretch();
  auto* dichteSpalte = new QVBoxLayout;
  auto* dichteZeile = new QHBoxLayout;
  dichteZeile->addWidget(new QLabel(tx(Text::Dichte)));
  dichte_ = neueBox(zentrum, "DichteBox");
  dichteZeile->addWidget(dichte_);
  dichteSpalte->addLayout(dichteZeile);
  hoehen_ = new QListWidget(zentrum);
  hoehen_->setObjectName("HoehenListe");
  hoehen_->setMaximumHeight(60);
  // Seven rows, 0 to 3000 m in 500 m steps; each row's index selects the matching kDichteTabelle
  // entry.
  for (int i = 0; i <= 6; ++i) {
    const QString m = QString::number(i * 500);
    // The number is padded to five characters, e.g. "0" gets four spaces and "3000" one, so the
    // metres line up.
    hoehen_->addItem(tx(Text::Hoehe) + QString(5 - m.size(), ' ') + m + " m");
  }
  dichteSpalte->addWidget(hoehen_);
  oben->addLayout(dichteSpalte);
  haupt->addLayout(oben, 0, 0, 1, 2);

  // Left: the diagram, the CL-alpha frame below it.
  auto* links = new QVBoxLayout;
  Diagramm = new Bildfeld(zentrum, QSize(560, 440), QMargins(60, 15, 20, 45));
  Diagramm->setObjectName("Diagramm");
  links->addWidget(Diagramm);
  alfaRahmen_ = new QGroupBox(zentrum);
  alfaRahmen_->setObjectName("AlfaRahmen");
  auto* ag = new QGridLayout(alfaRahmen_);
  ag->addWidget(new QLabel(tx(Text::KlappenKopf)), 0, 0);
  auto* aktivGruppe = new QButtonGroup(alfaRahmen_);
  // Arrays run from 1 to kMaxKlappen with index 0 unused; each radio button's id in the group is
  // its flap number.
  for (int k = 1; k <= kMaxKlappen; ++k) {
    kopfZahl_[k] = new QLabel(QString::number(k), alfaRahmen_);
    ag->addWidget(kopfZahl_[k], 0, k, Qt::AlignCenter);
    sichtbar_[k] = new QCheckBox(alfaRahmen_);
    sichtbar_[k]->setObjectName(QString("Sichtbar%1").arg(k));
    ag->addWidget(sichtbar_[k], 1, k, Qt::AlignCenter);
    connect(sichtbar_[k], &QCheckBox::toggled, this, [this] { CaAlfaKurve(); });
    aktiv_[k] = new QRadioButton(alfaRahmen_);
    aktiv_[k]->setObjectName(QString("Aktiv%1").arg(k));
    aktivGruppe->addButton(aktiv_[k], k);
    ag->addWidget(aktiv_[k], 2, k, Qt::AlignCenter);
    // Toggling in an exclusive group fires for the old and the new button, so only the one
    // switched on acts.
    connect(aktiv_[k], &QRadioButton::toggled, this, [this, k](bool an) {
      if (an) AlfaKlappeGewaehlt(k);
    });
  }
  ag->addWidget(new QLabel(tx(Text::Sichtbar)), 1, 0);
  ag->addWidget(new QLabel(tx(Text::Aktiv)), 2, 0);
  steigungCheck_ = new QCheckBox(tx(Text::Steigung), alfaRahmen_);
  steigungCheck_->setObjectName("SteigungCheck");
  connect(steigungCheck_, &QCheckBox::toggled, this, [this] { CaAlfaKurve(); });
  ag->addWidget(steigungCheck_, 3, 0, 1, 2);
  steigung_ = neueBox(alfaRahmen_, "SteigungBox");
  ag->addWidget(steigung_, 3, 2, 1, 2);
  theorie_ = new QLabel(alfaRahmen_);
  theorie_->setObjectName("TheorieLabel");
  ag->addWidget(theorie_, 3, 4, 1, 2);
  ag->addWidget(new QLabel(tx(Text::CaMax)), 4, 0);
  caMax_ = neueBox(alfaRahmen_, "CaMaxBox");
  ag->addWidget(caMax_, 4, 2, 1, 2);
  caMaxHinweis_ = new QLabel(alfaRahmen_);
  caMaxHinweis_->setObjectName("CaMaxHinweis");
  ag->addWidget(caMaxHinweis_, 4, 4, 1, 2);
  ag->addWidget(new QLabel(tx(Text::Verschiebung)), 5, 0);
  auto* nachLinks = new QPushButton("<-", alfaRahmen_);
  nachLinks->setObjectName("Links");
  auto* nachRechts = new QPushButton("->", alfaRahmen_);
  nachRechts->setObjectName("Rechts");
  zaehler_ = new QLabel("0", alfaRahmen_);
  zaehler_->setObjectName("ZaehlerLabel");
  ag->addWidget(nachLinks, 5, 2);
  ag->addWidget(nachRechts, 5, 3);
  ag->addWidget(zaehler_, 5, 4);
  position_ = new QCheckBox(tx(Text::Position), alfaRahmen_);
  position_->setObjectName("PositionCheck");
  ag->addWidget(position_, 6, 0, 1, 4);
  auto* zurueck = new QPushButton(tx(Text::PunkteZurueck), alfaRahmen_);
  zurueck->setObjectName("PunkteZurueck");
  auto* ausrichten = new QPushButton(tx(Text::Ausrichten), alfaRahmen_);
  ausrichten->setObjectName("Ausrichten");
  ag->addWidget(zurueck, 6, 4, 1, 2);
  ag->addWidget(ausrichten, 6, 6);
  ag->addWidget(new QLabel(tx(Text::Trimmbereich)), 7, 0);
  trimmKopf_ = neueBox(alfaRahmen_, "TrimmKopfBox");
  trimmSchwanz_ = neueBox(alfaRahmen_, "TrimmSchwanzBox");
  ag->addWidget(trimmKopf_, 7, 2, 1, 2);
  ag->addWidget(trimmSchwanz_, 7, 4, 1, 2);
  ag->addWidget(new QLabel(tx(Text::Bremsklappen)), 8, 0);
  ag->addWidget(new QLabel("dCDmax"), 8, 1);
  cwMax_ = neueBox(alfaRahmen_, "CwMaxBox");
  ag->addWidget(cwMax_, 8, 2, 1, 2);
  ag->addWidget(new QLabel(tx(Text::Stufen)), 8, 4);
  stufen_ = neueBox(alfaRahmen_, "StufenBox", true);
  ag->addWidget(stufen_, 8, 5, 1, 2);
  // Shown only in the CL–alpha view, by AnsichtCaAlfa.
  alfaRahmen_->hide();
  links->addWidget(alfaRahmen_);
  links->addStretch();
  haupt->addLayout(links, 1, 0);

  // Right: coordinates, point values, interpolated values, views and buttons.
  auto* rechts = new QVBoxLayout;
  auto* koord = new QGroupBox(tx(Text::Koordinaten), zentrum);
  auto* kg = new QGridLayout(koord);
  kg->addWidget(new QLabel("min"), 0, 1);
  kg->addWidget(new QLabel("max"), 0, 2);
  kg->addWidget(new QLabel("delta"), 0, 3);
  kg->addWidget(new QLabel("CD"), 1, 0);
  kg->addWidget(new QLabel("CL"), 2, 0);
  // Box i goes to row i / 3 (CD or CL) and column i % 3 (min, max, delta), and each handler
  // carries that box's reset value.
  for (int i = 0; i < 6; ++i) {
    koord_[i] = neueBox(koord, kKoordNamen[i]);
    koord_[i]->setMaximumWidth(70);
    kg->addWidget(koord_[i], 1 + i / 3, 1 + i % 3);
    QLineEdit* box = koord_[i];
    const double reset = kKoordReset[i];
    connect(box, &QLineEdit::editingFinished, this, [this, box, reset] { KoordinateFertig(box, reset); });
  }
  rechts->addWidget(koord);

  auto* punkt = new QGroupBox(tx(Text::PunktWerte), zentrum);
  auto* pg = new QGridLayout(punkt);
  punkt_ = new QScrollBar(Qt::Vertical, punkt);
  punkt_->setObjectName("PunktLeiste");
  // The negated value is the table row, so the top of the bar (-30) is row 30, the highest CL, and
  // row 10 is CL 0.
  punkt_->setRange(-30, 0);
  punkt_->setMinimumHeight(120);
  pg->addWidget(punkt_, 0, 0, 6, 1);
  pg->addWidget(new QLabel("CL"), 0, 1);
  caLabel_ = new QLabel("0", punkt);
  caLabel_->setObjectName("CaLabel");
  pg->addWidget(caLabel_, 0, 2);
  pg->addWidget(new QLabel(tx(Text::Klappe)), 1, 1);
  klappeLabel_ = new QLabel(punkt);
  klappeLabel_->setObjectName("KlappenLabel");
  pg->addWidget(klappeLabel_, 1, 2);
  klappe_ = new QScrollBar(Qt::Horizontal, punkt);
  klappe_->setObjectName("KlappenLeiste");
  // The negated value is the flap number; the range stays -1 to -1 until a file is loaded.
  klappe_->setRange(-1, -1);
  pg->addWidget(klappe_, 1, 3);
  pg->addWidget(new QLabel("CD"), 2, 1);
  cwLabel_ = new QLabel(punkt);
  cwLabel_->setObjectName("CwLabel");
  cwLabel_->setFrameShape(QFrame::Panel);
  cwLabel_->setMinimumWidth(70);
  pg->addWidget(cwLabel_, 2, 2);
  cwEingabe_ = neueBox(punkt, "CwEingabe");
  cwEingabe_->hide();
  pg->addWidget(cwEingabe_, 2, 2);
  cwFein_ = new QScrollBar(Qt::Horizontal, punkt);
  cwFein_->setObjectName("CwFein");
  // Units of 0.0001 in CD, so a page step changes CD by 0.001.
  cwFein_->setPageStep(10);
  pg->addWidget(cwFein_, 2, 3);
  pg->addWidget(new QLabel("v [km/h]"), 3, 1);
  punktV_ = neueBox(punkt, "PunktV", true);
  pg->addWidget(punktV_, 3, 2);
  pg->addWidget(new QLabel("w [m/s]"), 4, 1);
  punktW_ = neueBox(punkt, "PunktW", true);
  pg->addWidget(punktW_, 4, 2);
  pg->addWidget(new QLabel("L/D"), 5, 1);
  punktGz_ = neueBox(punkt, "PunktGz", true);
  pg->addWidget(punktGz_, 5, 2);
  rechts->addWidget(punkt);

  auto* inter = new QGroupBox(tx(Text::InterpolierteWerte), zentrum);
  auto* ig = new QGridLayout(inter);
  ig->addWidget(new QLabel("v [km/h]"), 0, 0);
  fahrt_ = neueBox(inter, "FahrtBox");
  ig->addWidget(fahrt_, 0, 1);
  fahrtLeiste_ = new QScrollBar(Qt::Horizontal, inter);
  fahrtLeiste_->setObjectName("FahrtLeiste");
  // 1 to 300 km/h, the same range ZWerte accepts for a typed speed.
  fahrtLeiste_->setRange(1, 300);
  fahrtLeiste_->setPageStep(10);
  ig->addWidget(fahrtLeiste_, 0, 2);
  const char* namen[4] = {"IntW", "IntGz", "IntCa", "IntCw"};
  const char* texte[4] = {"w [m/s]", "L/D", "CL", "CD"};
  // Pointers to the members let the loop create and store the four result boxes.
  QLineEdit** boxen[4] = {&intW_, &intGz_, &intCa_, &intCw_};
  for (int i = 0; i < 4; ++i) {
    ig->addWidget(new QLabel(texte[i]), 1 + i, 0);
    *boxen[i] = neueBox(inter, namen[i], true);
    ig->addWidget(*boxen[i], 1 + i, 1);
  }
  rechts->addWidget(inter);

  auto* ansicht = new QHBoxLayout;
  caCw_ = new QRadioButton(tx(Text::CaCwDiagramm), zentrum);
  caCw_->setObjectName("CaCwOption");
  caAlfa_ = new QRadioButton(tx(Text::CaAlfaDiagramm), zentrum);
  caAlfa_->setObjectName("CaAlfaOption");
  // Checked before its handler is connected, so AnsichtCaCw does not run during the build.
  caCw_->setChecked(true);
  ansicht->addWidget(caCw_);
  ansicht->addWidget(caAlfa_);
  rechts->addLayout(ansicht);
  auto* knoepfe = new QGridLayout;
  beste_ = new QCheckBox(tx(Text::BesteWerte), zentrum);
  beste_->setObjectName("BesteWerte");
  ruecken_ = new QCheckBox(tx(Text::Rueckenflug), zentrum);
  ruecken_->setObjectName("Rueckenflug");
  knopfPolare_ = new QPushButton(tx(Text::KnopfPolare), zentrum);
  knopfPolare_->setObjectName("KnopfPolare");
  knopfGleitzahl_ = new QPushButton(tx(Text::KnopfGleitzahl), zentrum);
  knopfGleitzahl_->setObjectName("KnopfGleitzahl");
  knopfTabelle_ = new QPushButton(tx(Text::KnopfTabelle), zentrum);
  knopfTabelle_->setObjectName("KnopfTabelle");
  knopfKlappen_ = new QPushButton(tx(Text::KnopfKlappen), zentrum);
  knopfKlappen_->setObjectName("KnopfKlappen");
  knopfKlappen_->hide();
  knoepfe->addWidget(beste_, 0, 0);
  knoepfe->addWidget(ruecken_, 0, 1);
  knoepfe->addWidget(knopfPolare_, 1, 0);
  knoepfe->addWidget(knopfGleitzahl_, 1, 1);
  knoepfe->addWidget(knopfTabelle_, 2, 0);
  knoepfe->addWidget(knopfKlappen_, 2, 1);
  rechts->addLayout(knoepfe);
  rechts->addStretch();
  haupt->addLayout(rechts, 1, 1);

  // Handlers.
  connect(ballast_, &QScrollBar::valueChanged, this, [this](int v) { BallastGeaendert(v); });
  connect(hoehen_, &QListWidget::currentRowChanged, this, [this](int i) {
    // currentRowChanged gives -1 when no row is current, so the index is checked before it reads
    // kDichteTabelle.
    if (i < 0 || i > 6) return;
    dichte_->setText(ZeigeZahl(kDichteTabelle[i], 3));
    DichteFertig();
  });
  // Also covers a click on the row that is already current, which currentRowChanged does not
  // report.
  connect(hoehen_, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) {
    dichte_->setText(ZeigeZahl(kDichteTabelle[hoehen_->row(e)], 3));
    DichteFertig();
  });
  connect(dichte_, &QLineEdit::editingFinished, this, [this] { DichteFertig(); });
  connect(punkt_, &QScrollBar::valueChanged, this, [this] { PunktGewaehlt(); });
  connect(klappe_, &QScrollBar::valueChanged, this, [this] { KlappeGewaehlt(); });
  connect(cwFein_, &QScrollBar::valueChanged, this, [this](int v) { CwFeinGeaendert(v); });
  // A double-click swaps the CD label for the entry box on the current row, but only after a point
  // has been chosen; the row is kept in bearbeiteteZeile_ so later bar moves do not change where
  // the value goes.
  beiDoppelklick(cwLabel_, [this] {
    if (!punktGewaehlt_) return;
    bearbeiteteZeile_ = -punkt_->value();
    cwLabel_->hide();
    cwEingabe_->setText(ZeigeZahl(h.CaCwTabelle[bearbeiteteZeile_][h.AktiveKlappe], 4));
    cwEingabe_->show();
    cwEingabe_->setFocus();
    cwEingabe_->selectAll();
  });
  connect(cwEingabe_, &QLineEdit::editingFinished, this, [this] { CwEingabeFertig(); });
  auto entsperren = [this](QLineEdit* box) {
    // Unlocks only with data loaded and a row above CL 0; e.g. row 10 (CL 0) stays locked while
    // row 11 (CL 0.1) unlocks.
    if (!h.geladen() || (-punkt_->value() - 10) / 10.0 <= 0) return;
    sperre(box, false);
  };
  beiDoppelklick(punktW_, [this, entsperren] { entsperren(punktW_); });
  beiDoppelklick(punktGz_, [this, entsperren] { entsperren(punktGz_); });
  connect(punktW_, &QLineEdit::returnPressed, this, [this] { SinkenEingabe(); });
  connect(punktGz_, &QLineEdit::returnPressed, this, [this] { GleitzahlEingabe(); });
  connect(fahrt_, &QLineEdit::returnPressed, this, [this] { FahrtEingabe(); });
  connect(fahrtLeiste_, &QScrollBar::valueChanged, this, [this](int v) { FahrtLeisteGeaendert(v); });
  connect(caCw_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) AnsichtCaCw();
  });
  connect(caAlfa_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) AnsichtCaAlfa();
  });
  connect(knopfPolare_, &QPushButton::clicked, this, [this] { ZeigePolare(false); });
  connect(knopfGleitzahl_, &QPushButton::clicked, this, [this] {
    const int k = klappeLabel_->text().toInt();
    // Refused with a beep when h.Gleitklappe is false for the flap shown in the label, unless best
    // values are ticked.
    if (k >= 1 && k <= kMaxKlappen && !h.Gleitklappe[k] && !beste_->isChecked()) {
      meldePiep(tx(Text::Motorflug));
      return;
    }
    ZeigePolare(true);
  });
  connect(knopfTabelle_, &QPushButton::clicked, this, [this] { ZeigeTabelle(false); });
  connect(knopfKlappen_, &QPushButton::clicked, this, [this] { ZeigeTabelle(true); });
  connect(steigung_, &QLineEdit::editingFinished, this, [this] {
    if (const auto v = LeseZahl(steigung_->text())) {
      // Kept to two decimals, e.g. 5.678 becomes 5.68.
      h.CaAnstieg = kx::files::pascalRound(*v * 100) / 100.0;
      CaAlfaKurve();
    }
  });
  connect(caMax_, &QLineEdit::editingFinished, this, [this] {
    if (const auto v = LeseZahl(caMax_->text())) {
      // Entry 22 of the flap's CaAlfa column holds the value the CL max box shows;
      // AlfaKlappeGewaehlt reads it back from there.
      h.CaAlfa(22, alfaKlappe_) = kx::files::pascalRound(*v * 100) / 100.0;
      CaAlfaKurve();
    }
  });
  connect(nachRechts, &QPushButton::clicked, this, [this] {
    if (!h.geladen()) return;
    VerschiebeRechts(h, alfaKlappe_);
    // The counter rises with each right shift and falls only when a left shift succeeds; the reset
    // button sets it back to 0.
    zaehler_->setNum(++verschiebung_);
    CaAlfaKurve();
  });
  connect(nachLinks, &QPushButton::clicked, this, [this] {
    if (!h.geladen()) return;
    if (!VerschiebeLinks(h, alfaKlappe_)) {
      kx::forms::beep();
      return;
    }
    zaehler_->setNum(--verschiebung_);
    CaAlfaKurve();
  });
  connect(zurueck, &QPushButton::clicked, this, [this] {
    if (!h.geladen()) return;
    SetzePunkteZurueck(h, alfaKlappe_);
    verschiebung_ = 0;
    zaehler_->setNum(0);
    CaAlfaKurve();
  });
  connect(ausrichten, &QPushButton::clicked, this, [this] {
    if (!h.geladen()) return;
    Ausrichten(h, alfaKlappe_, LeseZahl(steigung_->text()).value_or(0), LeseZahl(caMax_->text()).value_or(0));
    CaAlfaKurve();
  });
  connect(position_, &QCheckBox::toggled, this, [this](bool an) {
    Diagramm->setCursor(an ? Qt::CrossCursor : Qt::ArrowCursor);
  });
  Diagramm->maus_runter = [this](QPointF p, Qt::MouseButton b) {
    // The press stores the angle rounded to whole degrees, e.g. x 7.6 gives 8; the release then
    // sets the CL of that angle.
    if (b == Qt::LeftButton) mausWinkel_ = static_cast<int>(std::lround(p.x()));
  };
  Diagramm->maus_hoch = [this](QPointF p, Qt::MouseButton b) {
    // Acts only on a left-button release with Position ticked, the CL–alpha view on and data
    // loaded.
    if (b != Qt::LeftButton || !position_->isChecked() || !caAlfa_->isChecked() || !h.geladen()) return;
    SetzeCaMitMaus(h, alfaKlappe_, mausWinkel_, p.y());
    CaAlfaKurve();
  };
  connect(trimmKopf_, &QLineEdit::editingFinished, this, [this] { TrimmFertig(trimmKopf_, h.TrimmKopf); });
  connect(trimmSchwanz_, &QLineEdit::editingFinished, this,
          [this] { TrimmFertig(trimmSchwanz_, h.TrimmSchwanz); });
  connect(cwMax_, &QLineEdit::editingFinished, this, [this] { CwMaxFertig(); });

  // Fixed size, with room for the CL-alpha frame under the diagram.
  alfaRahmen_->show();
  setFixedSize(sizeHint());
  alfaRahmen_->hide();
}

void frmCurvana::Start(const std::string& kommandozeile) {
  // Deltas and CD limits show one decimal, CL limits none.
  for (int i = 0; i < 6; ++i) koord_[i]->setText(ZeigeZahl(kKoordStart[i], i % 3 == 2 ? 1 : (i < 3 ? 1 : 0)));
  dichte_->setText(ZeigeZahl(1.225, 3));
  vorherigeDichte_ = 1.225;
  h.Dichte = 1.225;
  // Drawn before any load, so the window has axes even without a file.
  ZeichneCaCw();
  const Kommandozeile k = LeseKommandozeile(kommandozeile);
  if (k.Pfad.empty()) return;
  Laden(k.Pfad);
  if (!k.Ballast) return;
  // A ballast above the bar's maximum is only reported; otherwise setting the bar runs
  // BallastGeaendert, which updates the labels and point values.
  if (*k.Ballast > ballast_->maximum()) {
    kx::forms::showMessage(tx(Text::BallastVor) + QString::number(*k.Ballast) + tx(Text::BallastNach));
  } else {
    ballast_->setValue(*k.Ballast);
    alfaRahmen_->hide();
  }
}

// An unreadable box counts as 0.
double frmCurvana::Koordinate(QLineEdit* box) const { return LeseZahl(box->text()).value_or(0); }

int frmCurvana::BallastWert() const { return ballast_->value(); }
// An unreadable density counts as 1.225.
double frmCurvana::DichteWert() const { return LeseZahl(dichte_->text()).value_or(1.225); }
bool frmCurvana::BesteWerte() const { return beste_->isChecked(); }
bool frmCurvana::Rueckenflug() const { return ruecken_->isChecked(); }
// Reads the ballast label, which BallastGeaendert keeps in step with the bar and Laden sets to
// "0".
double frmCurvana::Gewicht() const { return h.Startgewicht + ballastLabel_->text().toInt(); }

void frmCurvana::Laden(const std::string& pfad) {
  // A cancelled or refused load has said why (or was the user's choice): the form stays as it was.
  if (!h.LadeACDaten(pfad)) return;
  // The flap table button is shown only for a loaded file whose flap count is not 1.
  knopfKlappen_->setVisible(h.geladen() && h.KlappenAnzahl != 1);
  {
    // Signals are blocked so the range and value changes do not run PunktGewaehlt, KlappeGewaehlt
    // or BallastGeaendert halfway through the reset; row 10 is CL 0, and the flap bar gets the
    // active flap, at least 1.
    const QSignalBlocker b1(punkt_), b2(klappe_), b3(ballast_);
    punkt_->setRange(-30, 0);
    punkt_->setValue(-10);
    caLabel_->setText("0");
    klappe_->setRange(-std::max(1, h.KlappenAnzahl), -1);
    klappe_->setValue(-std::max(1, h.AktiveKlappe));
    klappeLabel_->setNum(h.AktiveKlappe);
    ballast_->setRange(0, static_cast<int>(kx::files::pascalRound(h.MaxBallast)));
    ballast_->setValue(0);
  }
  ballastLabel_->setText("0");
  flugzeug_->setText(kx::forms::fromCp1252(h.Flugzeugname));
  gewicht_->setText(QString::number(h.Startgewicht));
  {
    // Blocked so AnsichtCaCw does not run; the view is reset by the lines after it instead.
    const QSignalBlocker b(caCw_);
    caCw_->setChecked(true);
  }
  alfaRahmen_->hide();
  position_->setChecked(false);
  steigungCheck_->setChecked(false);
  punktGewaehlt_ = false;
  if (h.geladen()) {
    // As when the window is active again: the trim and airbrake boxes show the new file's values,
    // which "Store" takes over.
    Aktivieren();
  } else {
    // Without data only empty axes are drawn, and VWGZ beeps its no-data message.
    ZeichneCaCw();
    VWGZ();
  }
}

// The trim and airbrake boxes are taken into h before storing, so text not yet confirmed is saved
// too; a refused entry beeps and keeps h's value.
void frmCurvana::Speichern() {
  if (h.geladen()) {
    TrimmFertig(trimmKopf_, h.TrimmKopf);
    TrimmFertig(trimmSchwanz_, h.TrimmSchwanz);
    CwMaxFertig();
  }
  // Values another program wrote were kept: the form shows the file as it is now.
  if (h.SpeichereACDaten() && h.FremdeWerte) Laden(h.DateiPfad);
}

// Refreshes the point values when data is loaded and overwrites the airbrake and trim boxes with
// h's values.
void frmCurvana::Aktivieren() {
  if (h.geladen()) PunktGewaehlt();
  cwMax_->setText(ZeigeZahl(h.DCwMax, 2));
  trimmKopf_->setText(ZeigeZahl(h.TrimmKopf, 1));
  trimmSchwanz_->setText(ZeigeZahl(h.TrimmSchwanz, 1));
}

// The axes come from the six boxes; Achsen takes the CL maximum before the minimum. With invalid
// axes or more than 1000 steps on one axis only the frame is drawn and the scale stays as it was.
// E.g. CD 0 to 0.3 by 0.1 gives grid lines at 0.1 and 0.2 and labels at 0, 0.1, 0.2 and 0.3.
void frmCurvana::ZeichneCaCw() {
  const double cdMin = Koordinate(koord_[0]), cdMax = Koordinate(koord_[1]), cdD = Koordinate(koord_[2]);
  const double clMin = Koordinate(koord_[3]), clMax = Koordinate(koord_[4]), clD = Koordinate(koord_[5]);
  Bildfeld& b = *Diagramm;
  b.Cls();
  const Achsen a{cdMin, cdMax, cdD, clMax, clMin, clD};
  if (!AchsenGueltig(a) || (cdMax - cdMin) / cdD > 1000 || (clMax - clMin) / clD > 1000) {
    b.Rahmen();
    return;
  }
  b.SetzeMassstab(cdMin, cdMax, clMax, clMin);
  b.Rahmen();
  const QColor gitter(170, 170, 170);
  const long nx = kx::files::pascalRound((cdMax - cdMin) / cdD + 0.0001);
  for (long i = 1; i <= nx - 1; ++i) b.Linie(cdMin + i * cdD, clMin, cdMin + i * cdD, clMax, gitter);
  const long ny = kx::files::pascalRound((clMax - clMin) / clD + 0.0001);
  for (long i = 1; i <= ny - 1; ++i) b.Linie(cdMin, clMin + i * clD, cdMax, clMin + i * clD, gitter);
  const QRectF f = b.Zeichenflaeche();
  // At least one step, so a range under half a step still labels both ends instead of dividing by
  // zero.
  const long tx1 = std::max(1L, static_cast<long>(kx::files::pascalRound((cdMax - cdMin) / cdD)));
  for (long i = 0; i <= tx1; ++i) {
    b.TextPixel(QPointF(f.left() + f.width() * i / tx1, f.bottom() + 3),
                ZeigeZahl(cdMin + (cdMax - cdMin) * i / tx1, 3), Qt::AlignHCenter | Qt::AlignTop);
  }
  const long ty = std::max(1L, ny);
  for (long i = 0; i <= ty; ++i) {
    b.TextPixel(QPointF(f.left() - 5, f.bottom() - f.height() * i / ty),
                ZeigeZahl(clMin + (clMax - clMin) * i / ty, 2), Qt::AlignRight | Qt::AlignVCenter);
  }
  b.TextPixel(QPointF(f.center().x(), f.bottom() + 22), "CD", Qt::AlignHCenter | Qt::AlignTop, true);
}

// One dot per table row, with the flap's CD as x and column 0's CL as y; the radius is 1/200 of
// the CD range, e.g. 0.0015 for 0 to 0.3.
void frmCurvana::ZeichneCaCwKurve(int klappe) {
  if (klappe < 1 || klappe > h.KlappenAnzahl) return;
  const double r = std::fabs(Koordinate(koord_[1]) - Koordinate(koord_[0])) / 200;
  for (int z = 0; z < kx::aircraft::kPolarZeilen; ++z) {
    Diagramm->Kreis(h.CaCwTabelle[z][klappe], h.CaCwTabelle[z][0], r, Qt::black, Qt::black);
  }
}

void frmCurvana::ZeichneCaAlfa() {
  Bildfeld& b = *Diagramm;
  b.Cls();
  // A fixed scale, alpha -20 to 20 and CL -1.5 to 2, independent of the coordinate boxes.
  b.SetzeMassstab(-20, 20, 2, -1.5);
  b.Rahmen();
  const QColor gitter(170, 170, 170);
  for (int x : {-10, 0, 10}) b.Linie(x, -1.5, x, 2, gitter);
  for (double y : {-1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) b.Linie(-20, y, 20, y, gitter);
  const QRectF f = b.Zeichenflaeche();
  for (int x = -20; x <= 20; x += 10) {
    b.TextPixel(QPointF(b.ZuPixel(x, 0).x(), f.bottom() + 3), QString::number(x), Qt::AlignHCenter | Qt::AlignTop);
  }
  for (double y = -1.5; y <= 2.0001; y += 0.5) {
    b.TextPixel(QPointF(f.left() - 5, b.ZuPixel(0, y).y()), ZeigeZahl(y, 2), Qt::AlignRight | Qt::AlignVCenter);
  }
  b.TextPixel(QPointF(f.center().x(), f.bottom() + 22), "Alfa", Qt::AlignHCenter | Qt::AlignTop, true);
}

void frmCurvana::ZeichneCaAlfaKurve(int klappe) {
  if (klappe < 1 || klappe > h.KlappenAnzahl) return;
  // The radius is in alpha units, half the CD box range; e.g. a 0.3 range gives 0.15 degree, about
  // 1.8 px on a 480 px wide area.
  const double r = std::fabs(Koordinate(koord_[1]) - Koordinate(koord_[0])) / 2;
  for (int a = -20; a <= 20; ++a) Diagramm->Kreis(h.CaAlfa(a, 0), h.CaAlfa(a, klappe), r, Qt::black, Qt::black);
}

// Joins the 41 points from -20 to 20 with 40 line segments.
void frmCurvana::ZeichneCaAlfaKurveAktiv(int klappe) {
  if (klappe < 1 || klappe > h.KlappenAnzahl) return;
  for (int a = -20; a < 20; ++a) {
    Diagramm->Linie(h.CaAlfa(a, 0), h.CaAlfa(a, klappe), h.CaAlfa(a + 1, 0), h.CaAlfa(a + 1, klappe), Qt::black);
  }
}

// A full redraw: axes, dots of each visible flap, the optional slope line in red, then the active
// flap's line on top.
void frmCurvana::CaAlfaKurve() {
  if (!caAlfa_->isChecked() || !h.geladen()) return;
  ZeichneCaAlfa();
  for (int k = 1; k <= h.KlappenAnzahl; ++k) {
    if (sichtbar_[k]->isChecked()) ZeichneCaAlfaKurve(k);
  }
  const int k = alfaKlappe_;
  if (steigungCheck_->isChecked()) {
    // a0 is the first angle whose CL is 0 or more, or 20 when there is none.
    int a0 = 20;
    for (int a = -20; a <= 20; ++a) {
      if (h.CaAlfa(a, k) >= 0) {
        a0 = a;
        break;
      }
    }
    const double c0 = h.CaAlfa(a0, k);
    // The slope box is per radian and becomes per degree, e.g. 5.7 gives about 0.0995. The red
    // line rises through (a0, c0) to CL max at a1 and runs flat from there; a0 -2, c0 0.05 and CL
    // max 1.4 put a1 near 11.6.
    const double s = LeseZahl(steigung_->text()).value_or(0) * 3.14159 / 180;
    const double cmax = LeseZahl(caMax_->text()).value_or(0);
    if (s > 0) {
      const double a1 = a0 + (cmax - c0) / s;
      Diagramm->Linie(-20, c0 - s * (a0 + 20), a1, cmax, Qt::red);
      Diagramm->Linie(a1, cmax, 20, cmax, Qt::red);
    }
  }
  ZeichneCaAlfaKurveAktiv(k);
}

void frmCurvana::MarkierePunkt() {
  const int z = -punkt_->value();
  // Twice the dot radius of ZeichneCaCwKurve, drawn hollow in white over the chosen point.
  const double r = std::fabs(Koordinate(koord_[1]) - Koordinate(koord_[0])) / 100;
  Diagramm->Kreis(h.CaCwTabelle[z][h.AktiveKlappe], h.CaCwTabelle[z][0], r, Qt::white, Qt::black);
}

void frmCurvana::PunktGewaehlt() {
  if (!h.geladen()) return;
  // In the CL–alpha view only the numbers are refreshed.
  if (caAlfa_->isChecked()) {
    VWGZ();
    return;
  }
  ZeichneCaCw();
  ZeichneCaCwKurve(h.AktiveKlappe);
  const double cd = h.CaCwTabelle[-punkt_->value()][h.AktiveKlappe];
  // feinScharf_ is off while the bar is set, so the range and value changes do not write back into
  // the table. The bar spans the point's CD plus and minus 0.01, e.g. 0.0123 gives 23 to 223 with
  // value 123.
  feinScharf_ = false;
  cwFein_->setRange(static_cast<int>(kx::files::pascalRound(cd * 1e4 - 100)),
                    static_cast<int>(kx::files::pascalRound(cd * 1e4 + 100)));
  cwFein_->setValue(static_cast<int>(kx::files::pascalRound(cd * 1e4)));
  feinScharf_ = true;
  punktGewaehlt_ = true;
  MarkierePunkt();
  VWGZ();
}

void frmCurvana::KlappeGewaehlt() {
  if (!h.geladen()) return;
  // The flap is the negated bar value, kept in h for the rest of the form.
  h.AktiveKlappe = -klappe_->value();
  klappeLabel_->setNum(h.AktiveKlappe);
  if (caAlfa_->isChecked()) {
    ZeichneCaAlfa();
    ZeichneCaAlfaKurve(h.AktiveKlappe);
    VWGZ();
    return;
  }
  PunktGewaehlt();
}

void frmCurvana::CwFeinGeaendert(int wert) {
  if (!feinScharf_ || !h.geladen()) return;
  // The bar value becomes the row's CD, e.g. 130 gives 0.013.
  h.CaCwTabelle[-punkt_->value()][h.AktiveKlappe] = static_cast<float>(wert / 1e4);
  ZeichneCaCw();
  ZeichneCaCwKurve(h.AktiveKlappe);
  MarkierePunkt();
  VWGZ();
}

void frmCurvana::CwUebernehmen(double cw) {
  // The row stored when the entry opened gets the value; the bar then moves to it with signals
  // blocked, so PunktGewaehlt runs once.
  h.CaCwTabelle[bearbeiteteZeile_][h.AktiveKlappe] = static_cast<float>(cw);
  cwEingabe_->hide();
  cwLabel_->show();
  {
    const QSignalBlocker b(punkt_);
    punkt_->setValue(-bearbeiteteZeile_);
  }
  PunktGewaehlt();
}

void frmCurvana::CwEingabeFertig() {
  // Ignored once the entry box is hidden, so only an open entry is taken.
  if (!cwEingabe_->isVisible()) return;
  const auto v = LeseZahl(cwEingabe_->text());
  if (!v) {
    meldePiep(tx(Text::CwKeineZahl));
    fokusZurueck(cwEingabe_);
    return;
  }
  // A CD above 3 in size is refused, and the box keeps the focus for another try.
  if (std::fabs(*v) > 3) {
    meldePiep(tx(Text::CwPruefen));
    fokusZurueck(cwEingabe_);
    return;
  }
  CwUebernehmen(*v);
}

void frmCurvana::SinkenEingabe() {
  if (punktW_->isReadOnly()) return;
  const auto w = LeseZahl(punktW_->text());
  const auto v = LeseZahl(punktV_->text());
  const double ca = (-punkt_->value() - 10) / 10.0;
  // Needs a positive sink and a positive speed; otherwise nothing changes.
  if (!w || *w <= 0 || !v || *v <= 0) return;
  NimmCwText(ZeigeZahl(CwAusSinken(*w, *v, ca), 4));
}

void frmCurvana::GleitzahlEingabe() {
  if (punktGz_->isReadOnly()) return;
  const auto e = LeseZahl(punktGz_->text());
  const auto w = LeseZahl(punktW_->text());
  const double ca = (-punkt_->value() - 10) / 10.0;
  if (!e || *e == 0 || !w || *w <= 0) return;
  // CD is CL over the glide ratio, e.g. CL 0.5 and L/D 40 give 0.0125.
  NimmCwText(ZeigeZahl(ca / *e, 4));
}

// A CD computed from a typed sink or glide ratio goes through the CD entry, with its four places
// and its checks.
void frmCurvana::NimmCwText(const QString& text) {
  // Opens the entry box so CwEingabeFertig's visibility check passes; a refused value leaves it
  // open with the focus.
  bearbeiteteZeile_ = -punkt_->value();
  cwLabel_->hide();
  cwEingabe_->setText(text);
  cwEingabe_->show();
  CwEingabeFertig();
}

void frmCurvana::VWGZ() {
  // Both boxes are locked first, so an unlocked box goes back to read-only on each refresh.
  sperre(punktW_, true);
  sperre(punktGz_, true);
  if (!h.geladen()) {
    meldePiep(tx(Text::Daten));
    return;
  }
  const int z = -punkt_->value();
  caLabel_->setText(ZeigeZahl((z - 10) / 10.0, 1));
  cwLabel_->setText(ZeigeZahl(h.CaCwTabelle[z][h.AktiveKlappe], 4));
  // With no result from BerechnePunktWerte the three boxes are emptied.
  const auto p = BerechnePunktWerte(h, z, h.AktiveKlappe, Gewicht(), DichteWert());
  if (!p) {
    punktV_->clear();
    punktW_->clear();
    punktGz_->clear();
  } else {
    punktV_->setText(ZeigeZahl(p->v, 2));
    punktW_->setText(ZeigeZahl(p->w, 3));
    punktGz_->setText(ZeigeZahl(p->gz, 2));
  }
  ZWerte();
}

void frmCurvana::ZWerte() {
  // A speed is used only above 0 and up to 300 km/h; the bar gets the whole number, e.g. 87.6
  // shows 87 while the box keeps 87.6. h.Dichte is set before interpolating, and a missing result
  // empties all boxes, the speed box too.
  const auto v = LeseZahl(fahrt_->text());
  std::optional<InterpolierteWerte> r;
  if (v && *v > 0 && *v <= 300) {
    const QSignalBlocker b(fahrtLeiste_);  // the bar shows the whole number; the box keeps its text
    fahrtLeiste_->setValue(static_cast<int>(std::floor(*v)));
    h.Dichte = DichteWert();
    r = BerechneInterpolation(h, *v, Gewicht());
  }
  if (!r) {
    fahrt_->clear();
    intW_->clear();
    intGz_->clear();
    intCa_->clear();
    intCw_->clear();
    return;
  }
  intGz_->setText(ZeigeZahl(r->gz, 2));
  intW_->setText(ZeigeZahl(r->w, 2));
  intCa_->setText(ZeigeZahl(r->ca, 4));
  intCw_->setText(ZeigeZahl(r->cw, 4));
}

void frmCurvana::FahrtEingabe() {
  // While set, FahrtLeisteGeaendert ignores bar changes, so the typed text is not overwritten by
  // its whole number.
  fahrtSperre_ = true;
  ZWerte();
  fahrtSperre_ = false;
}

void frmCurvana::FahrtLeisteGeaendert(int wert) {
  if (fahrtSperre_) return;
  // A bar move writes its whole number into the speed box and recomputes.
  fahrt_->setText(QString::number(wert));
  ZWerte();
}

void frmCurvana::BallastGeaendert(int wert) {
  ballastLabel_->setNum(wert);
  // The weight label shows take-off weight plus the ballast.
  gewicht_->setText(QString::number(h.Startgewicht + wert));
  VWGZ();
}

void frmCurvana::DichteFertig() {
  const auto d = LeseZahl(dichte_->text());
  // An unreadable or invalid density falls back to 1.225 and resets the box.
  double neu = 1.225;
  if (d && DichteGueltig(*d)) {
    neu = *d;
  } else {
    dichte_->setText(ZeigeZahl(1.225, 3));
  }
  h.Dichte = neu;
  if (const auto v = LeseZahl(fahrt_->text())) {
    // A typed speed is rescaled with FahrtBeiDichte from the previous density to the new one,
    // which is then kept for the next change.
    fahrt_->setText(ZeigeZahl(FahrtBeiDichte(*v, vorherigeDichte_, neu), 2));
  }
  vorherigeDichte_ = neu;
  if (!h.geladen()) return;
  // Keeps FahrtLeisteGeaendert from rewriting the speed box during the refresh.
  fahrtSperre_ = true;
  VWGZ();
  fahrtSperre_ = false;
}

void frmCurvana::KoordinateFertig(QLineEdit* box, double reset) {
  const auto v = LeseZahl(box->text());
  // The CD boxes and the CL boxes are checked separately, each as one axis.
  const Achsen cw{Koordinate(koord_[0]), Koordinate(koord_[1]), Koordinate(koord_[2]), 0, 1, 1};
  const Achsen ca{Koordinate(koord_[3]), Koordinate(koord_[4]), Koordinate(koord_[5]), 0, 1, 1};
  // A refused entry beeps, puts back the box's reset value and returns focus, and the diagram is
  // still redrawn below.
  if (!v || !AchsenGueltig(cw) || !AchsenGueltig(ca)) {
    meldePiep(tx(Text::KeineZahl));
    box->setText(ZeigeZahl(reset, 1));
    fokusZurueck(box);
  }
  // In the CL–alpha view the coordinate boxes do not change the drawing.
  if (caAlfa_->isChecked()) return;
  ZeichneCaCw();
  if (h.geladen()) {
    ZeichneCaCwKurve(h.AktiveKlappe);
    if (punktGewaehlt_) MarkierePunkt();
  }
}

void frmCurvana::AnsichtCaCw() {
  // Unticking Position also puts back the arrow cursor through its handler.
  position_->setChecked(false);
  steigungCheck_->setChecked(false);
  if (!h.geladen()) return;
  alfaRahmen_->hide();
  PunktGewaehlt();
}

void frmCurvana::AnsichtCaAlfa() {
  if (!h.geladen()) return;
  alfaRahmen_->show();
  const int k = klappeLabel_->text().toInt();
  // The flap in the label is made visible; the column controls show only for flaps the aircraft
  // has.
  if (k >= 1 && k <= kMaxKlappen) sichtbar_[k]->setChecked(true);
  for (int i = 1; i <= kMaxKlappen; ++i) {
    kopfZahl_[i]->setVisible(i <= h.KlappenAnzahl);
    sichtbar_[i]->setVisible(i <= h.KlappenAnzahl);
    aktiv_[i]->setVisible(i <= h.KlappenAnzahl);
  }
  // A button already checked would not fire toggled, so the flap is chosen directly.
  if (aktiv_[h.AktiveKlappe]->isChecked()) {
    AlfaKlappeGewaehlt(h.AktiveKlappe);
  } else {
    aktiv_[h.AktiveKlappe]->setChecked(true);
  }
  steigung_->setText(ZeigeZahl(h.CaAnstieg, 2));
  const double a = h.Streckung;
  // Shows 2πA / (A + 2) for the aspect ratio A, e.g. A 20 gives 5.71.
  theorie_->setText("(" + ZeigeZahl(2 * 3.14159265358979 * a / (a + 2), 2) + ")");
  Aktivieren();
  stufen_->setText(ZeigeZahl(h.DCwStufe, 2));
  CaAlfaKurve();
}

void frmCurvana::AlfaKlappeGewaehlt(int k) {
  alfaKlappe_ = k;
  caMax_->setText(ZeigeZahl(h.CaAlfa(22, k), 2));
  // The hint is updated only when CaMaxHinweis gives a value; otherwise the previous text stays.
  if (const auto hinweis = CaMaxHinweis(h, k)) caMaxHinweis_->setText("(" + ZeigeZahl(*hinweis, 2) + ")");
  // A new flap starts its shift count again at 0.
  verschiebung_ = 0;
  zaehler_->setNum(0);
  CaAlfaKurve();
}

void frmCurvana::TrimmFertig(QLineEdit* box, float& ziel) {
  const auto v = LeseZahl(box->text());
  if (!v) {
    // Without data an unreadable box is ignored silently.
    if (!h.geladen()) return;
    meldePiep(tx(Text::ZahlEingeben));
    fokusZurueck(box);
    return;
  }
  box->setText(ZeigeZahl(*v, 1));
  // The value is rounded through the box text and read back, so h holds what the box shows, e.g.
  // 12.34 becomes 12.3.
  ziel = static_cast<float>(LeseZahl(box->text()).value_or(*v));
}

void frmCurvana::CwMaxFertig() {
  const auto v = LeseZahl(cwMax_->text());
  // Only values strictly between 0 and 1 are taken.
  if (!v || !(*v > 0 && *v < 1)) {
    if (!h.geladen()) return;
    meldePiep(tx(Text::BremsklappenBereich));
    fokusZurueck(cwMax_);
    return;
  }
  h.DCwMax = static_cast<float>(*v);
  // The step is one fifth of the maximum, e.g. 0.5 gives 0.1.
  h.DCwStufe = h.DCwMax / 5;
  stufen_->setText(ZeigeZahl(h.DCwStufe, 2));
}

void frmCurvana::ZeigePolare(bool gleitzahl) {
  // The polar window is created on first use and kept; h.Dichte is taken from the box before it
  // shows. When Zeige fails, this window stays up.
  if (!polare_) polare_ = std::make_unique<frmPolare>(*this);
  h.Dichte = DichteWert();
  if (!polare_->Zeige(gleitzahl)) return;
  hide();
  menuPolare_->setVisible(true);
}

void frmCurvana::PolareBeiseite(bool gleitzahl) {
  // Only the button of the view now set aside is shown, and the menu entry names it.
  knopfPolare_->setVisible(!gleitzahl);
  knopfGleitzahl_->setVisible(gleitzahl);
  menuPolare_->setText(tx(gleitzahl ? Text::MenuGleitzahl : Text::MenuPolare));
  show();
  Aktivieren();
}

void frmCurvana::PolareGeschlossen() {
  menuPolare_->setVisible(false);
  knopfPolare_->show();
  knopfGleitzahl_->show();
  show();
  Aktivieren();
}

void frmCurvana::ZeigeTabelle(bool klappen) {
  h.Dichte = DichteWert();
  // A modal table on the stack; when Init fails this window is never hidden.
  frmTabellen tabelle(*this, klappen);
  if (!tabelle.Init()) return;
  hide();
  tabelle.exec();
  show();
  Aktivieren();
}
