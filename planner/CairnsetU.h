#pragma once
// The planner's main window: the map in a scroll box on the left, the control panel on the
// right, the status bar below; its start-up, its texts and how it ends.
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

#include "CairnsetIni.h"
#include "SetupFile.h"
#include "Szenarien.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace cairnset {

// The map picture, drawn in map pixels and shown stretched by the zoom.
class TKartenbild : public QWidget {
 public:
  explicit TKartenbild(QWidget* parent);
  QImage Bild;              // the loaded picture with everything drawn onto it
  double Zoomfaktor = 1.0;  // map pixels per view pixel
  void Anpassen();          // size of the control after a load or a zoom change

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The rounded frame behind the point buttons, filled with a bitmap pattern.
class TShape : public QWidget {
 public:
  explicit TShape(QWidget* parent);
  QImage Muster;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Where the window, the scroll box and the control panel go for a window rectangle on a desktop.
struct Fensterlayout {
  QRect Fenster, ScrollBox, GroupBox;
};
Fensterlayout Form1Layout(QSize desktop, QRect fenster);

class TCairnsetForm : public QMainWindow {
 public:
  TCairnsetForm();
  ~TCairnsetForm() override;

  // The start-up sequence. False when a file it cannot do without is missing: the message
  // names it and the planner has already ended (launcher started).
  bool FormCreate();
  void SetzePlanerTexte(int32_t Sprache);
  void CancelBtnClick();
  // Ends without saving: starts the launcher and closes the window (once).
  void Beende();

  void ZeigeStatus(const QString& text);  // status panel 1
  void ZentriereAnsicht(int vx, int vy);

  // Program-wide state.
  INIType Ini;
  SetupType Setup;
  SzenarioDatei Szenarien;
  QString Startverzeichnis;
  QImage Nadelpuffer, Markerbild, Nadelbild;  // the pin's save-under area, the marker, the pin
  QSize Kartengroesse;
  QPoint Ansichtsmitte;  // view position last centred  // the picture's size at zoom 1
  int32_t MarkeX = 0, MarkeY = 0;
  bool MarkeGesetzt = false;
  bool NadelGezeichnet = false;
  QColor Stiftfarbe = QColor(255, 0, 0);  // task lines: red on the map, yellow on the satellite picture
  int Stiftbreite = 3;
  bool AlleWPAn = false, AlleFPAn = false;
  bool Beendet = false;
  QStringList Statusprotokoll;  // every text panel 1 showed, in order

  // Controls, named as the texts address them.
  QScrollArea* ScrollBox1 = nullptr;
  TKartenbild* Image1 = nullptr;
  QWidget* GroupBox2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* Panel0 = nullptr;
  QLabel* Panel1 = nullptr;
  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
         *Label10 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
            *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
  TShape* Shape1 = nullptr;
  QToolButton *WP1Btn = nullptr, *WP2Btn = nullptr, *WP3Btn = nullptr;
  QPushButton *DefWPBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *ClearWPsBtn = nullptr,
              *LoadWPsBtn = nullptr, *SaveWPsBtn = nullptr, *ZoomInBtn = nullptr, *ZoomOutBtn = nullptr,
              *ZoomResetBtn = nullptr, *HardCopyBitBtn = nullptr, *LoadKSXTrackButton = nullptr,
              *LoadTrackButton = nullptr, *SaveTrackButton = nullptr;
  QToolButton *ICAOSpeedButton = nullptr, *SATSpeedButton = nullptr, *MassbandSpeedButton = nullptr,
              *AlleWPSpeedButton = nullptr, *AlleFPSpeedButton = nullptr;
  QGroupBox* RastenGroupBox = nullptr;
  QRadioButton *RastenRadioButton1 = nullptr, *RastenRadioButton2 = nullptr, *RastenRadioButton3 = nullptr;
  QListWidget* WPListBox = nullptr;
  // The task-file dialogs' settings.
  QString OpenDialog1Filter, OpenDialog1Verzeichnis, SaveDialog1Filter, SaveDialog1Extension;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BaueFenster();
  void Form1Resize();
  bool LadeBild(const std::string& name, QImage& bild);
  bool Abbruch(const QString& meldung);
  void FuelleListBox();
  void RufeProgrammAuf(const std::string& befehl);
};

// The program: application title, main window, message loop. Returns the exit status.
int CairnsetMain(int argc, char** argv);

}  // namespace cairnset
