#pragma once
// The launcher's main window: eight pages, the start and exit buttons, background and shapes.
#include <QWidget>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AtomicWrite.h"
#include "Flugaufgabe.h"
#include "MenuDateien.h"
#include "SetupFile.h"
#include "Vorschau.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class TMeldungForm;
class TShape;
class TWindrose;

class TMenuForm : public QWidget {
 public:
  // `argumente`: the command line after the program name.
  explicit TMenuForm(std::vector<std::string> argumente = {});
  ~TMenuForm() override;

  // The start-up, in its order; after it the window waits for the user.
  void FormCreate();

  // Languages 1..3: sets every caption, hint and text of the language.
  void SetzeBeschriftungen(int32_t Sprache);
  void ZeigeBedienelemente(bool Sichtbar);
  void BeendeMenu();
  bool beendet() const { return beendet_; }
  // True when the launcher ended at its start because the installation is not there.
  bool fehlstart() const { return fehlstart_; }

  // The language options' handler (1, 2, 3).
  void SpracheWechseln(int32_t n);

  // Button handlers.
  void StartBitBtnClick();
  void CairnsetBitBtnClick();
  void NachBesprBitBtnClick();
  void CurvanaButtonClick();
  void KalibrierButtonClick();
  void ExitBitBtnClick();
  void ExportResultsButton2Click();
  void ImportResultsButton2Click();

  // Weather page displays.
  void ZeigeWindstaerke(int32_t Staerke);
  void ZeichneWindpfeil(float Staerke, float Winkel);
  void ZeichneBoeen(int32_t Boeen, float Staerke, float Winkel);

  // The settings pages' handlers. Each writes its field of `Setup` at once; they run whether the
  // user or the start-up changed the control.
  void PilotBildButtonClick();
  // Paints the registration and the pilot picture into the chosen type's textures.
  void MaleKennzeichen();
  // The aircraft preview: reads the chosen type's model and its textures; one step of the turning
  // model (on the aircraft page only); copies the drawing into FlugzeugImage; the mouse over it.
  void LeseVorschaumodell();
  void DreheVorschau();
  void ZeigeVorschau();
  void FlugzeugImageMouseMove(Qt::MouseButtons Tasten, int x, int y);
  const VorschauAnsicht& Vorschauansicht() const { return ansicht_; }
  void FlugzeugListBoxClick();
  void SzenarioListBoxClick();
  void KumpelSpinEdit1Change(int32_t Anzahl);
  void KumpelComboBox2Change(int Zeile);
  void KumpelnameEditChange(const QString& Text);
  void KumpelComboBox3Change(int Zeile);
  void KumpelComboBox4Change(int Zeile);
  void FlughoeheSpinEdit1Change(int32_t Wert);
  void ThermikTrackBarChange(int32_t Wert);
  void WindstaerkeReglerChange(int32_t Wert);
  void WindrichtungReglerChange(int32_t Wert);
  void BoeenstaerkeReglerChange(int32_t Wert);
  // A mouse move over the wind rose with the left button held (pixels of the image).
  void WindroseImageMouseMove(int x, int y);
  void DocButtonClick(int32_t Dokumentation);
  void MetrischRadioButtonClick(int32_t Einheiten);
  void TreiberRadioButtonClick(int Option);
  void SteuerungRadioButtonClick(int Option);
  void ForceFeedbackCheckBoxClick(bool An);
  void RuderChange();
  void AVIMaxFileSizeEditChange(const QString& Text);
  void AVIRadioButtonClick(int Option);
  void AVIPathButtonClick();

  // Sets the controls the start-up sets from the settings record (radio buttons, check boxes,
  // sliders, the departure height, the video edits and codec) to the values of `s`; their
  // handlers write `Setup` as they change.
  void SetzeBedienelemente(const SetupType& s);

  TMeldungForm* MeldungForm() const { return meldungForm_; }

  // The launcher's state.
  SetupType Setup;
  SetupType SetupGelesen;  // the settings file as last read or written by the launcher
  INIType Ini;
  std::string Startverzeichnis;
  std::vector<FlugzeugEintrag> Flugzeugkatalog;
  std::vector<std::string> Szenarionamen;
  KumpelTypen Kumpeltypen;
  // The scenarios' task kinds and the landscape's airfields: what a chosen scenario flies.
  SzenarioDatei Szenarien;
  std::vector<FlugplatzBlock> Flugplaetze;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void baueFenster();
  void bauePilotSeite(QWidget* seite);
  void baueFlugzeugSeite(QWidget* seite);
  void baueFlugplanungSeite(QWidget* seite);
  void baueWetterSeite(QWidget* seite);
  void baueRealismusSeite(QWidget* seite);
  void baueGrafikSeite(QWidget* seite);
  void baueSteuerungSeite(QWidget* seite);
  void baueHilfeSeite(QWidget* seite);

  void zeigeMeldungen(const Meldungsliste& meldungen);
  void ZeigeJournale(const std::vector<kx::files::GroupNotice>& journale);
  void LeseSzenarioliste();
  // Shows the task the settings fly in scenario `Szenario`: the last task's names when the
  // settings hold its points, else the settings' own task (or that one must be planned first).
  void LeseLetzteAufgabe(int32_t Szenario);
  // The task length the simulator scores for the settings (and their wind) in the distance label,
  // and beside it the points it is measured from.
  void ZeigeGewerteteLaenge();
  // Makes the scenario's last task, when there is one, the settings' task.
  void UebernimmLetzteAufgabe(int32_t Szenario);
  const SzenarioTyp& szenario(int32_t Szenario) const;
  void SetzeBedienelementeAusSetup();
  void LadeBeschreibung();
  void LadeHilfe(const std::string& datei);
  void WetterTexte();
  void FreierSpeicherText();
  bool schreibeSetup();
  void ErgaenzeNamen();
  void ZeigeAbflughoehe(int32_t Abflughoehe, int32_t Einheiten);
  int ausgewaehlterTyp() const;
  void FormResize();
  void verbindeSeiten();
  void ZeigeSzenarioElemente();
  void ZeigePilotbild();
  void MesseFreienSpeicher();
  void ZeigeKompression(bool Sichtbar);
  void ZeigeSteuerungsElemente(bool An);
  float Windwinkel() const;

  std::vector<std::string> argumente_;
  TMeldungForm* meldungForm_ = nullptr;
  bool beendet_ = false;
  bool fehlstart_ = false;
  QPixmap* hintergrund_ = nullptr;
  std::minstd_rand zufall_{1};
  int32_t freierSpeicherHaelfte_ = 0;
  // Units the captions were last made for: 1 metric, 2 US (0: none yet).
  int32_t gezeigteEinheiten_ = 0;
  TVorschau vorschau_;
  VorschauAnsicht ansicht_;
  // The last task shown under its names because the settings hold it.
  std::optional<LetzteStrecke> gehalteneStrecke_;

 public:
  // Controls the launcher's own code works with (every control also carries its name).
  QLabel* Label1 = nullptr;
  TShape* Shape1 = nullptr;
  TShape* Shape2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QPushButton* StartBitBtn = nullptr;
  QPushButton* ExitBitBtn = nullptr;
  QListWidget* FlugzeugListBox = nullptr;
  QListWidget* SzenarioListBox = nullptr;
  QComboBox* KumpelComboBox2 = nullptr;
  QComboBox* KumpelComboBox3 = nullptr;
  QComboBox* KumpelComboBox4 = nullptr;
  QLineEdit* KumpelnameEdit = nullptr;
  QSpinBox* KumpelSpinEdit1 = nullptr;
  QLabel* LastWPLabels[4] = {};
  QPlainTextEdit* FlugzeugMemo = nullptr;
  QPlainTextEdit* HilfeMemo = nullptr;
  QSlider* BallastRegler = nullptr;
  QSpinBox* BallastSpinEdit = nullptr;
  QLabel* StartzeitWertLabel = nullptr;
  QLabel* WindstaerkeWertLabel = nullptr;
  QLabel* WindrichtungWertLabel = nullptr;
  QLabel* WindrichtungTextLabel = nullptr;
  QLabel* FreierSpeicherLabel = nullptr;
  QLabel* FPSLimitLabel = nullptr;
  TWindrose* WindroseImage = nullptr;
  QLabel* FlugzeugImage = nullptr;
  // The preview's step timer (55 ms).
  QTimer* Vorschautakt = nullptr;
  QRadioButton* SpracheRadioButton[3] = {};
  QPushButton* HomepageButton = nullptr;
  QPushButton* EMailButton = nullptr;
};
