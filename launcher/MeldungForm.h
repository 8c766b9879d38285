#pragma once
// The notice window: one centred line, shown for about two seconds while the launcher waits.
#include <QLabel>
#include <QWidget>

class TMeldungForm : public QWidget {
 public:
  explicit TMeldungForm(QWidget* hauptfenster);

  // Shows `Text` centred over the main window, waits `dauerMs()` without taking input, hides.
  void ZeigeHinweis(const QString& Text);
  // Shows `Text` centred over the main window until hide().
  void ZeigeText(const QString& Text);

  QLabel* Label1;

  // 36 timer ticks of 55 ms; tests shorten it.
  static int dauerMs();
  static void setDauerMs(int ms);

 private:
  QWidget* hauptfenster_;
};
