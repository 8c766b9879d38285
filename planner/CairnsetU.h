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
#include <functional>
#include <string>

#include <array>

#include "Aufgabendateien.h"
#include "CairnsetIni.h"
#include "GeoConvert.h"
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

// The journal of the settings and last-task files, written together on OK (kx::files::writeFileGroup).
inline constexpr const char* kAufgabeJournal = "task.pending";

// The map picture, drawn in map pixels and shown stretched by the zoom. The measuring tape is a
// dashed line over it that never touches the picture.
class TKartenbild : public QWidget {
 public:
  explicit TKartenbild(QWidget* parent);
  QImage Bild;              // the loaded picture with everything drawn onto it
  double Zoomfaktor = 1.0;  // map pixels per view pixel
  void Anpassen();          // size of the control after a load or a zoom change
  // The tape from `von` to `bis` in view pixels; hidden when `von` is null. Repaints only the
  // area of the old and the new line.
  void ZeigeMassband(QPoint von, QPoint bis);
  QPoint MassbandVon, MassbandBis;
  QColor Massbandfarbe = QColor(255, 0, 0);
  std::function<void(QMouseEvent*)> MausGedrueckt, MausBewegt, MausLosgelassen;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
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

  // The map view.
  enum class Rastart { Keine, Listenpunkte, Flugplaetze };
  int32_t ViewZuKarte(int v) const;  // view pixel to map pixel at the current zoom
  int ViewVonKarte(int32_t m) const;
  void ZoomInBtnClick();
  void ZoomOutBtnClick();
  void ZoomResetBtnClick();
  void ICAOSpeedButtonClick();
  void SATSpeedButtonClick();
  void ZeichneNadel(int modus, int32_t mx, int32_t my);
  void ZeichneMarkierung(int32_t mx, int32_t my, const QString& text);
  void Image1MouseDown(int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();
  void MassbandSpeedButtonClick();
  void WPListBoxClick();
  void AlleWPBitBtnClick();
  void AlleFPBitBtnClick();
  void HardCopyBitBtnClick();
  void DefWPBtnClick();
  void LoadKSXTrackButtonClick();
  void LoadTrackButtonClick();
  void SaveTrackButtonClick();
  // After every change of the task or the mark: buttons, task lines, distance, OK.
  void AktualisiereAufgabe();

  // The task: point 1 (start, or the goal in scenario 7), point 2 (goal or turn point 1),
  // point 3 (turn point 2), in map pixels.
  std::array<QPoint, 3> Aufgabenpunkte{};
  bool StartGesetzt = false, WP1Gesetzt = false, WP2Gesetzt = false;
  std::array<GeoPunkt, 3> Aufgabenkoordinaten{};  // as last kept; written to task files
  double Radius = 10;  // km, scenario 7: the start area around the goal
  // km, the task distance last computed from the points, unrounded; -1 while Edit7 holds no
  // computed distance (the last-task file's km, or "n/a").
  double Aufgabenstrecke = -1;
  const SzenarioTyp& Szenario() const;
  void RichteAufgabeEin();
  void LeseLetzteStrecke();
  void ZeigeGespeicherteAufgabe();
  bool GespeicherteAufgabe = false;  // start-up showed a stored task
  void WP1BtnClick();
  void WP2BtnClick();
  void WP3BtnClick();
  int32_t BestimmeFlugplatz(int modus, double laenge, double breite);
  // The radius for scenario 7; false when the answer is no number.
  bool FrageRadius(double& radius);
  void ZeichneStrecke();
  void ClearWPsBtnClick();
  // All points unplaced, the fields "n/a", OK and saving off (no picture reload).
  void VergissAufgabe();
  // Stores the task and ends the planner; false (planner open) when the settings file cannot be
  // written, or when another program changed the task in it since the start and the user keeps
  // that change.
  bool OKBtnClick();
  // The last task as the form shows it now (what OK writes into the last-task file).
  LetzteStrecke LetzteStreckeJetzt() const;
  void SaveWPsBtnClick();
  void LoadWPsBtnClick();

  // Program-wide state.
  INIType Ini;
  SetupType Setup;
  SetupType SetupGelesen;  // the settings as read at start-up, before the planner changed them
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
  Rastart Rastmodus = Rastart::Flugplaetze;
  int32_t NadelX = 0, NadelY = 0;  // where the pin was drawn
  QPoint MassbandAnker, MassbandEnde;  // view pixels; a null anchor: no measurement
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
  void NeueListenzeile(int32_t i);
  bool LadeGezeigtesBild();  // the map or the satellite picture, frame and airfield circles
  // Shows the picture of the `gewaehlt` button (map or satellite) with the needle and the course on it.
  void ZeigeBildVon(QToolButton* gewaehlt, QToolButton* anderer);
  // Marks every list entry of kind `art` (0 turn point, 1 modelled landing place) on the picture, or
  // takes the marks away again; `an` and the tool button keep which is shown.
  void ZeigeAlleListenpunkte(int32_t art, bool& an, QToolButton* knopf);
  void WaehleListenpunkt(int32_t i);
  QString Listenname() const;  // of the selected list entry
  // The task's length (km) as the simulator scores it: from the airfields where they stand for
  // the start and the goal, in the landscape's plane.
  double Aufgabenlaenge() const;
  // The name of the task's point `i` (0..2) as the chosen task calls it inside a sentence ("the goal").
  QString Punktname(size_t i) const;
  QString FehlenderPunkt() const;  // "Still to place: ..." while the task is not whole, else empty
  // Why a loaded file's point `i` (0..2) is refused: missing (0/0), outside the area a task may
  // use or not on an airfield the task needs there, with its position; then that the task planned
  // before stays.
  enum class Ablehnung { Fehlt, Draussen, KeinFlugplatz };
  QString UnbrauchbarerPunkt(size_t i, Ablehnung warum, const std::string& position) const;
  // The positions of the task's points in their fields; "n/a" for a point the task does not have
  // that was never placed (at 0 deg N 0 deg E in `orte`, what OK stores for it).
  void ZeigePunkttexte(const std::array<GeoPunkt, 3>& orte);
  QString Positionstext(QPoint p) const;
  void SetzePunkt(int i, QLineEdit* position);
  void ScrolleUm(int dx, int dy);
  void RufeProgrammAuf(const std::string& befehl);
};

// The program: application title, main window, message loop. Returns the exit status.
int CairnsetMain(int argc, char** argv);

}  // namespace cairnset
