#pragma once
// frmTabellen: the speed-to-fly table for a range of climb rates, or the speed ranges of the
// best flap; modal, printable.
#include <QDialog>
#include <QRectF>
#include <vector>

#include "Regeln.h"

class Bildfeld;
class QGroupBox;
class QLineEdit;
class QScrollBar;
class frmCurvana;

class frmTabellen : public QDialog {
 public:
  frmTabellen(frmCurvana& haupt, bool klappen);

  // False (after "Load aircraft datas!") when nothing is loaded; the window is not shown then.
  bool Init();
  // "Create table": checks the three boxes; false after a message.
  bool TabelleErstellen();
  void tabTabelle();
  void tabKlappen();
  void Drucken();

  Bildfeld* Blatt() const { return blatt_; }
  // Aircraft name and mass above the table.
  const QString& Titel() const { return titel_; }
  QScrollBar* Leiste() const { return leiste_; }
  // The rows on screen now.
  const std::vector<SollfahrtZeile>& Zeilen() const { return zeilen_; }
  const std::vector<KlappenZeile>& Klappenzeilen() const { return klappenZeilen_; }
  // Where the speed-to-fly table's heading words stand on the sheet (pixels).
  const std::vector<QRectF>& KopfRechtecke() const { return kopfRechtecke_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Kopf(const QString& titel);
  frmCurvana& haupt_;
  bool klappen_;
  QString titel_;
  Bildfeld* blatt_ = nullptr;
  QGroupBox* eingabe_ = nullptr;
  QLineEdit* crMin_ = nullptr;
  QLineEdit* crMax_ = nullptr;
  QLineEdit* delta_ = nullptr;
  QScrollBar* leiste_ = nullptr;
  Steigbereich bereich_;
  double erster_ = 0, letzter_ = 0;
  std::vector<SollfahrtZeile> zeilen_;
  std::vector<KlappenZeile> klappenZeilen_;
  std::vector<QRectF> kopfRechtecke_;
};
