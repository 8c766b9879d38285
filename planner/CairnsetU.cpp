#include "CairnsetU.h"

#include <QApplication>
#include <QCloseEvent>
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

#include "Codepage.h"
#include "FormText.h"
#include "Kalibrierung.h"
#include "Karte.h"
#include "Listen.h"
#include "Messages.h"
#include "Paths.h"
#include "PlanerTexte.h"
#include "Process.h"

namespace cairnset {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

template <class T>
T* neu(QWidget* eltern, const char* name) {
  T* w = new T(eltern);
  w->setObjectName(name);
  return w;
}

Melder meldeBox() {
  return [](const std::string& text) { kx::forms::showMessage(QString::fromStdString(text)); };
}

}  // namespace

// ---- TKartenbild, TShape -------------------------------------------------------------------------

TKartenbild::TKartenbild(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TKartenbild::Anpassen() {
  setFixedSize(static_cast<int>(Bild.width() / Zoomfaktor), static_cast<int>(Bild.height() / Zoomfaktor));
  update();
}

void TKartenbild::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(rect(), Bild);
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Muster.isNull() ? QBrush(Qt::black) : QBrush(Muster));
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

// ---- Layout --------------------------------------------------------------------------------------

Fensterlayout Form1Layout(QSize desktop, QRect fenster) {
  Fensterlayout l;
  l.Fenster = fenster;
  // Two screens side by side: the planner takes the left one.
  if (desktop.width() > 2 * desktop.height()) {
    l.Fenster = QRect(0, fenster.y(), desktop.width() / 2, fenster.height());
  }
  const int w = l.Fenster.width(), h = l.Fenster.height();
  l.ScrollBox = QRect(0, 0, w - 391, h - 44);
  l.GroupBox = QRect(w - 392, 0, 392, h - 38);
  return l;
}

// ---- The window ----------------------------------------------------------------------------------

TCairnsetForm::TCairnsetForm() {
  BaueFenster();
  resize(792, 573);
  setMinimumSize(792, 573);
  kx::forms::setMessageParent(this);
}

TCairnsetForm::~TCairnsetForm() { kx::forms::setMessageParent(nullptr); }

void TCairnsetForm::BaueFenster() {
  auto* mitte = new QWidget(this);
  setCentralWidget(mitte);

  ScrollBox1 = neu<QScrollArea>(mitte, "ScrollBox1");
  ScrollBox1->setWidgetResizable(false);
  Image1 = new TKartenbild(ScrollBox1);
  Image1->setObjectName("Image1");
  ScrollBox1->setWidget(Image1);

  GroupBox2 = neu<QGroupBox>(mitte, "GroupBox2");
  auto* g = new QVBoxLayout(GroupBox2);
  g->setContentsMargins(6, 6, 6, 6);
  g->setSpacing(4);

  auto* punkte = new QGridLayout;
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
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->setReadOnly(true);
  g->addLayout(punkte);

  Shape1 = neu<TShape>(GroupBox2, "Shape1");
  auto* knoepfe = new QHBoxLayout(Shape1);
  knoepfe->setContentsMargins(8, 8, 8, 8);
  const auto punktKnopf = [&](const char* name) {
    auto* b = neu<QToolButton>(Shape1, name);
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
  for (QWidget* w : {static_cast<QWidget*>(DefWPBtn), static_cast<QWidget*>(ClearWPsBtn),
                     static_cast<QWidget*>(LoadWPsBtn), static_cast<QWidget*>(SaveWPsBtn)})
    reihe1->addWidget(w);
  g->addLayout(reihe1);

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
  for (QWidget* w : {ZoomInBtn, ZoomOutBtn, ZoomResetBtn, HardCopyBitBtn}) reihe3->addWidget(w);
  g->addLayout(reihe3);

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
  Panel0->setFixedWidth(400);
  Panel1 = neu<QLabel>(StatusBar1, "Panel1");
  StatusBar1->addWidget(Panel0);
  StatusBar1->addWidget(Panel1, 1);
  setStatusBar(StatusBar1);

  QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TCairnsetForm::ZeigeStatus(const QString& text) {
  Panel1->setText(text);
  Statusprotokoll.append(text);
}

void TCairnsetForm::ZentriereAnsicht(int vx, int vy) {
  // A hidden window has no scroll range yet: the centre is applied again when it is shown.
  Ansichtsmitte = QPoint(vx, vy);
  ScrollBox1->horizontalScrollBar()->setValue(
      static_cast<int>(std::nearbyint(vx - ScrollBox1->width() / 2.0)));
  ScrollBox1->verticalScrollBar()->setValue(static_cast<int>(std::nearbyint(vy - ScrollBox1->height() / 2.0)));
}

bool TCairnsetForm::LadeBild(const std::string& name, QImage& bild) {
  const QImage geladen = kx::forms::loadPicture(kx::files::resolve(Ini.Menupfad + name));
  if (geladen.isNull()) return false;
  bild = geladen.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TCairnsetForm::Abbruch(const QString& meldung) {
  kx::forms::showMessage(meldung);
  Beende();
  return false;
}

void TCairnsetForm::FuelleListBox() {
  WPListBox->clear();
  for (int32_t i = 0; i < WPAnzahl; ++i) {
    WPListBox->addItem(kx::forms::fromCp1252(WPListe[static_cast<size_t>(i)].Name));
  }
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
  if (!LeseCairnsetIni(kx::files::resolve("CAIRNSET.INI"), Ini)) kx::forms::showMessage(kIniLesefehler);
  // 5.
  ZeigeStatus("KSXINFO.TXT lesen..");
  LeseSetupDatei(Setup, kx::files::resolve(Ini.Datenpfad + "KSXInfo.txt"),
                 [](const std::string& text) { kx::forms::showMessage(utf8(text)); });
  // 6.
  ZeigeStatus("SZENARIO2.INI lesen..");
  {
    std::vector<std::string> meldungen;
    Szenarien = LeseSzenariodatei(kx::files::resolve(Ini.Menupfad + "Szenarios2.ini"), Setup.Sprache, meldungen);
    for (const auto& m : meldungen) kx::forms::showMessage(utf8(m));
  }
  // 7.
  MarkeGesetzt = false;
  NadelGezeichnet = false;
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
  for (const auto& [name, bild] : {std::pair<const char*, QImage*>{"PIN.BMP", &Nadelpuffer},
                                   {"MARKER.BMP", &Markerbild}, {"PIN.BMP", &Nadelbild}}) {
    if (!LadeBild(name, *bild))
      return Abbruch(utf8("Bild fehlt: " + kx::files::resolve(Ini.Menupfad + name).string()));
  }
  // 11.
  ZeigeStatus("Karte laden..");
  if (!LadeBild(Ini.Kartendatei, Image1->Bild))
    return Abbruch(utf8("Karte fehlt: " + kx::files::resolve(Ini.Menupfad + Ini.Kartendatei).string()));
  Kartengroesse = Image1->Bild.size();
  Image1->Anpassen();
  // 12. Without a sound calibration every conversion would divide by zero.
  ZeigeStatus("Kalibrationsdaten der Karte lesen..");
  {
    std::string fehler;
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
  FuelleListBox();
  ZeichneFlugplatzKreise(Image1->Bild);
  // 16.
  DefWPBtn->setEnabled(false);
  OKBtn->setEnabled(false);
  SaveWPsBtn->setEnabled(false);
  ICAOSpeedButton->setChecked(true);
  SATSpeedButton->setChecked(false);
  MassbandSpeedButton->setChecked(false);
  // 18.
  Stiftfarbe = QColor(255, 0, 0);
  Stiftbreite = 3;
  Image1->update();
  ZentriereAnsicht(Image1->width() / 2, Image1->height() / 2);
  // 20.
  ZeigeStatus(utf8(MeldungText(Meldung::NachStart, Setup.Sprache)));
  // 21.
  show();
  if (Ini.Maximieren == 1) showMaximized();
  ZentriereAnsicht(Ansichtsmitte.x(), Ansichtsmitte.y());
  // 22.
  const int32_t nummer = Setup.Startszenario;
  const std::string name =
      nummer >= 1 && nummer <= kMaxSzenarien ? Szenarien.Szenarien[static_cast<size_t>(nummer - 1)].Name : "";
  const std::string meldung = Startmeldung(Setup.Sprache, kx::files::cp1252ToUtf8(name));
  if (!meldung.empty()) kx::forms::showMessage(utf8(meldung));
  return true;
}

void TCairnsetForm::SetzePlanerTexte(int32_t Sprache) {
  const size_t s = (Sprache >= 1 && Sprache <= 3) ? static_cast<size_t>(Sprache - 1) : 0;
  const int32_t einheiten = Setup.Einheiten == 1 ? 1 : 2;
  for (const PlanerTextZeile& z : PlanerTexttabelle()) {
    if (z.einheiten != 0 && z.einheiten != einheiten) continue;
    const QString text = QString::fromUtf8(z.text[s]);
    if (z.objekt[0] == '\0') {
      setWindowTitle(text);
      continue;
    }
    QWidget* w = findChild<QWidget*>(z.objekt);
    if (!w) continue;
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
  OpenDialog1Filter = QString::fromUtf8(filter[s]);
  OpenDialog1Verzeichnis = "..\\Daten\\Menu";
  SaveDialog1Extension = "WPS";
  SaveDialog1Filter = "Waypoint File|*.WPS";
  if (Sprache == 3) {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->setText("n/a");
    Edit8->setText("pas applicable");
  } else {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->setText("n/a");
  }
}

void TCairnsetForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Form1Resize();
}

void TCairnsetForm::Form1Resize() {
  const QScreen* bildschirm = screen();
  const QSize desktop = bildschirm ? bildschirm->virtualSize() : QSize(0, 0);
  const Fensterlayout l = Form1Layout(desktop, geometry());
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
  const kx::system::ProcessResult r = kx::system::processStarter().start(anfrage);
  if (!r.started) {
    kx::forms::showMessage(utf8("Fehler beim Aufruf von " + befehl + (r.error.empty() ? "" : "\n" + r.error)));
  }
}

void TCairnsetForm::Beende() {
  if (Beendet) return;
  Beendet = true;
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
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cairnset");
  QApplication::setApplicationDisplayName("KSX 4 WP Editor");
  TCairnsetForm form;
  if (!form.FormCreate()) return 1;
  return QApplication::exec();
}

}  // namespace cairnset
