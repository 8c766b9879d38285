#pragma once
// NBMain: the debriefing's one window (800 x 600, frameless, centred) with the main menu TForm1
// and the five page forms in one stack; start-up (createMenue), the page opening and leaving.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRectF>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QLabel;

namespace nb {

// Catches an exception escaping an event handler: logged to stderr, the program goes on.
class NBApplication : public QApplication {
 public:
  NBApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows Bildschirmpuffer (through a QImage over its pixels) under real buttons. Keys reach the
// form before its controls.
class TSeite : public QWidget {
  Q_OBJECT
 public:
  explicit TSeite(QWidget* parent = nullptr);
  // The button of that name ("BitBtn1" ..), nullptr when the form has none.
  QPushButton* Knopf(const QString& name) const;

  // The page's part of the opening: before it is shown (draw into its buffers) and after.
  // False: the page cannot open (it has said why) and the menu stays.
  virtual bool VorDemZeigen() { return true; }
  virtual void NachDemZeigen() {}
  // Leaving by the back button: what the page frees or stores.
  virtual void BeimVerlassen() {}

 protected:
  // Every key of the form and its controls, before the controls see it.
  virtual void Taste(QKeyEvent* event) { (void)event; }
  QPushButton* NeuerKnopf(const char* name, int left, int top, int width, int height, int pixel,
                          bool fettKursiv, const QColor& farbe);
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The five pages in menu order of the handlers' table.
enum class NBSeite { Wettkampf = 2, Flugweg = 3, Doku = 4, Highscore = 5, Barograph = 6 };

// Prints the region of a page buffer through the print dialog: flag 1 stretched over the printable
// area, flag 4 onto `zielMm` (millimetres from the page's top left); then the printing notice.
void DruckeSeitenpuffer(int puffer, int breite, int hoehe, int flag, const QRectF& zielMm, QWidget* eltern);

class TNachbesprechung : public QWidget {
  Q_OBJECT
 public:
  // Runs createMenue; `argumente` are the command-line arguments behind the program name.
  explicit TNachbesprechung(std::vector<std::string> argumente, QWidget* parent = nullptr);
  ~TNachbesprechung() override;

  TSeite* TForm1() const { return form1_; }
  TSeite* Seite(NBSeite seite) const { return seiten_[static_cast<int>(seite) - 2]; }
  // The form now shown (TForm1 or a page).
  TSeite* AktiveForm() const;
  QLabel* Image1() const { return image1_; }

  // The five menu handlers, sharing one opening routine.
  void Endergebnis() { OeffneSeite(NBSeite::Wettkampf); }
  void Flugwegplotten() { OeffneSeite(NBSeite::Flugweg); }
  void Dokuseite() { OeffneSeite(NBSeite::Doku); }
  void Highscoreliste() { OeffneSeite(NBSeite::Highscore); }
  void gotoBarograph() { OeffneSeite(NBSeite::Barograph); }
  // Back from a page to the main menu.
  void ZurueckZumMenue();
  // Leaving: frees everything, then schluss starts Menu and quits.
  void ENde();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createMenue();
  void SetzeMenueTexte();
  void OeffneSeite(NBSeite seite);
  void schluss();

  std::vector<std::string> argumente_;
  QStackedWidget* stapel_ = nullptr;
  TSeite* form1_ = nullptr;
  QLabel* image1_ = nullptr;
  std::array<TSeite*, 5> seiten_{};
  bool beendet_ = false;
};

// Bildschirmpuffer as a Qt image (a copy).
QImage BildschirmpufferBild();

}  // namespace nb
