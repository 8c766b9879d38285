/*
 * Draws, in a modal dialog over the main window, either the speed-to-fly table for a typed
 * climb-rate range or the flap table, as text on a Bildfeld sheet that can be printed. Init has to
 * succeed first: it rejects an unloaded aircraft and sets mass, density and the title. Each
 * showEvent redraws the chosen table; the rows come from SollfahrtTabelle and KlappenTabelle, and
 * the scroll bar pages through long speed-to-fly ranges by changing the first and last climb rate
 * shown.
 */
#include "TabellenForm.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Bildfeld.h"
#include "CurvanaForm.h"
#include "Dialogs.h"
#include "FormText.h"
#include "Printing.h"
#include "Texte.h"

namespace {

// Positions on the sheet are given in twips (1/1440 inch), at 96 dots per inch.
constexpr double px(double twips) { return twips / 15.0; }

}  // namespace

// `klappen` picks the flap table, which has no input row and no scroll bar.
frmTabellen::frmTabellen(frmCurvana& haupt, bool klappen) : QDialog(&haupt), haupt_(haupt), klappen_(klappen) {
  setModal(true);
  setWindowTitle(tx(klappen ? Text::KlappenTitel : Text::Tabelle));
  auto* spalte = new QVBoxLayout(this);
  eingabe_ = new QGroupBox(this);
  auto* eg = new QHBoxLayout(eingabe_);
  // Makes one labelled input box; `text` becomes the object name and `wert` the starting value.
  auto box = [this, eg](const char* name, const char* text, const char* wert) {
    eg->addWidget(new QLabel(name, eingabe_));
    auto* b = new QLineEdit(wert, eingabe_);
    b->setObjectName(text);
    b->setMaximumWidth(60);
    WaehleAllesBeiFokus(b);
    eg->addWidget(b);
    return b;
  };
  crMin_ = box("CRmin", "CRmin", "0");
  crMax_ = box("CRmax", "CRmax", "5");
  delta_ = box("delta", "Delta", "0.5");
  auto* erstellen = new QPushButton(tx(Text::TabelleErstellen), eingabe_);
  erstellen->setObjectName("TabelleErstellen");
  eg->addWidget(erstellen);
  connect(erstellen, &QPushButton::clicked, this, [this] { TabelleErstellen(); });
  spalte->addWidget(eingabe_);
  auto* mitte = new QHBoxLayout;
  blatt_ = new Bildfeld(this, QSize(520, 560), QMargins(0, 0, 0, 0));
  blatt_->setObjectName("Blatt");
  // One user unit per pixel, so the twip positions converted by px place text directly.
  blatt_->SetzeMassstab(0, 520, 0, 560);
  mitte->addWidget(blatt_);
  leiste_ = new QScrollBar(Qt::Vertical, this);
  leiste_->setObjectName("TabellenLeiste");
  leiste_->hide();
  // A scroll value sets the climb rates on screen and redraws the table.
  connect(leiste_, &QScrollBar::valueChanged, this, [this](int s) {
    SichtbareSteigwerte(bereich_, s, erster_, letzter_);
    tabTabelle();
  });
  mitte->addWidget(leiste_);
  spalte->addLayout(mitte);
  auto* unten = new QHBoxLayout;
  auto* drucken = new QPushButton(tx(Text::KnopfDrucken), this);
  drucken->setObjectName("Drucken");
  auto* schliessen = new QPushButton(tx(Text::Schliessen), this);
  schliessen->setObjectName("Schliessen");
  unten->addWidget(drucken);
  unten->addStretch();
  unten->addWidget(schliessen);
  spalte->addLayout(unten);
  connect(drucken, &QPushButton::clicked, this, [this] { Drucken(); });
  connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns false, after a message, when no aircraft is loaded.
bool frmTabellen::Init() {
  Haupt& h = haupt_.h;
  if (!h.geladen()) {
    meldePiep(tx(Text::FlugzeugLaden));
    return false;
  }
  // The table computations read `Flugmasse` and `Dichte` from `h`, so they are set before any
  // table is drawn.
  h.Flugmasse = h.Startgewicht + haupt_.BallastWert();
  h.Dichte = haupt_.DichteWert();
  titel_ = kx::forms::fromCp1252(h.Flugzeugname) + "  " + QString::number(h.Flugmasse) + " kg  ";
  return true;
}

void frmTabellen::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the speed-to-fly table needs the climb-rate inputs.
  eingabe_->setVisible(!klappen_);
  if (klappen_) {
    tabKlappen();
  } else {
    TabelleErstellen();
  }
}

bool frmTabellen::TabelleErstellen() {
  const Steigbereich b = PruefeSteigbereich(crMin_->text(), crMax_->text(), delta_->text());
  // With invalid input the message is shown and the previous table and range stay.
  if (!b.meldung.isEmpty()) {
    meldePiep(b.meldung);
    return false;
  }
  bereich_ = b;
  erster_ = b.erster;
  letzter_ = b.letzter;
  // Signals stay blocked while the range and value change, so the table is not redrawn halfway; it
  // is drawn once at the end.
  leiste_->blockSignals(true);
  leiste_->setVisible(b.leiste);
  if (b.leiste) {
    leiste_->setRange(1, b.leisteMax);
    leiste_->setValue(1);
  }
  leiste_->blockSignals(false);
  blatt_->Cls();
  tabTabelle();
  return true;
}

void frmTabellen::Kopf(const QString& text) {
  blatt_->TextPixel(QPointF(blatt_->width() / 2.0, px(1100)), tx(Text::Flugzeuglabel) + text,
                    Qt::AlignHCenter | Qt::AlignTop, true);
}

void frmTabellen::tabTabelle() {
  Bildfeld& b = *blatt_;
  b.Cls();
  Kopf(titel_);
  // The heading's words stand over their columns: the first and the flap left-aligned, the
  // others right-aligned like the numbers below them.
  // Each word's name over its unit, so that the wider names ("vCruise [km/h]") keep clear of
  // their neighbours.
  const QStringList kopf = tx(Text::TabKopf).split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
  const double kopfX[6] = {500, 2050, 3250, 4300, 5600, 6200};
  const double zeilenhoehe = QFontMetricsF(b.font()).height();
  QFont fett = b.font();
  fett.setBold(true);
  const QFontMetricsF fm(fett);
  kopfRechtecke_.clear();
  for (int i = 0; i < kopf.size() && i < 6; ++i) {
    // Headings 0 and 5 are anchored at their left edge, the others at their right edge, matching
    // the columns below them.
    const bool links = i == 0 || i == 5;
    const int blank = static_cast<int>(kopf[i].indexOf(' '));
    const QString teile[2] = {blank < 0 ? kopf[i] : kopf[i].left(blank), blank < 0 ? QString() : kopf[i].mid(blank + 1)};
    for (int z = 0; z < 2; ++z) {
      if (teile[z].isEmpty()) continue;
      const QPointF p(px(kopfX[i]), px(1500) + z * zeilenhoehe);
      b.TextPixel(p, teile[z], (links ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, true);
      const double w = fm.horizontalAdvance(teile[z]);
      // Records each heading's bold text box; right-aligned words start one text width left of
      // their anchor.
      kopfRechtecke_.push_back(QRectF(links ? p.x() : p.x() - w, p.y(), w, fm.height()));
    }
  }
  // The rule sits below the two heading lines.
  double y = px(1500) + 2 * zeilenhoehe + px(50);
  b.Linie(px(500), y, px(6600), y, Qt::black);
  y += px(50);
  zeilen_ = SollfahrtTabelle(haupt_.h, erster_, letzter_, bereich_.delta);
  for (const SollfahrtZeile& z : zeilen_) {
    const auto rechts = Qt::AlignRight | Qt::AlignTop;
    b.TextPixel(QPointF(px(700), y), ZeigeZahl(z.steigen, 2), Qt::AlignLeft | Qt::AlignTop, true);
    if (z.erreicht) {
      b.TextPixel(QPointF(px(2050), y), ZeigeZahl(z.v, 0), rechts, true);
      b.TextPixel(QPointF(px(3250), y), ZeigeZahl(z.w, 2), rechts, true);
      b.TextPixel(QPointF(px(4300), y), ZeigeZahl(z.reise, 0), rechts, true);
      b.TextPixel(QPointF(px(5600), y), ZeigeZahl(z.gz, 1), rechts, true);
      b.TextPixel(QPointF(px(6200), y), QString::number(z.klappe), Qt::AlignLeft | Qt::AlignTop, true);
    } else {
      // Climb rates that no speed up to 300 km/h reaches get dashes in every column.
      for (double x : {2050.0, 3250.0, 4300.0, 5600.0}) b.TextPixel(QPointF(px(x), y), "-", rechts, true);
      b.TextPixel(QPointF(px(6200), y), "-", Qt::AlignLeft | Qt::AlignTop, true);
    }
    y += zeilenhoehe;
  }
}

void frmTabellen::tabKlappen() {
  Bildfeld& b = *blatt_;
  b.Cls();
  QFont f = b.font();
  f.setBold(true);
  const QFontMetricsF m(f);
  const double h = m.height();
  const double links = px(1300);
  // The columns are spaced by the widths of padded sample strings in the bold font, so they follow
  // the font's size.
  const double d = links + m.horizontalAdvance("         300");
  const double e = d + m.horizontalAdvance("                        300");
  const double ff = e + m.horizontalAdvance("                                   1");
  double y = 3 * h;
  blatt_->TextPixel(QPointF(blatt_->width() / 2.0, y), tx(Text::Flugzeuglabel) + titel_,
                    Qt::AlignHCenter | Qt::AlignTop, true);
  y += 3 * h;
  b.TextPixel(QPointF(links, y), tx(Text::KlappenKopfZeile1), Qt::AlignLeft | Qt::AlignTop, true);
  y += h;
  b.TextPixel(QPointF(links, y), tx(Text::KlappenKopfZeile2), Qt::AlignLeft | Qt::AlignTop, true);
  y += h + px(50);
  b.Linie(links, y, ff + px(600), y, Qt::black);
  y += px(100);
  klappenZeilen_ = KlappenTabelle(haupt_.h);
  const auto rechts = Qt::AlignRight | Qt::AlignTop;
  for (const KlappenZeile& z : klappenZeilen_) {
    b.TextPixel(QPointF(d, y), QString::number(z.von) + " (", rechts, true);
    // The glide ratio ends one width of "00.0)" right of the speed, inside its brackets.
    b.TextPixel(QPointF(d + m.horizontalAdvance("00.0)"), y), ZeigeZahl(z.gz, 1) + ")", rechts, true);
    // The last row has no end speed (0), so that column is left blank.
    if (z.bis > 0) b.TextPixel(QPointF(e, y), QString::number(z.bis), rechts, true);
    b.TextPixel(QPointF(ff, y), QString::number(z.klappe), rechts, true);
    y += h;
  }
}

void frmTabellen::Drucken() {
  if (!kx::forms::askYesNo(tx(Text::Drucken))) return;
  QString fehler;
  // Prints the sheet's picture after a yes; a failure shows the returned error text.
  if (!kx::forms::printOnDefaultPrinter(blatt_->Bild(), &fehler)) {
    meldePiep(tx(Text::DruckenFehler) + "\n" + fehler);
  }
}
