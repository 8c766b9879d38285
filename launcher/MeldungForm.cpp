/*
 * A frameless, always-on-top notice window, centred over the main window. Its display time is one
 * process-wide value shared by every instance.
 */
#include "MeldungForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {
// 36 × 55 = 1980 ms. setDauerMs changes it for every notice at once.
int g_dauerMs = 36 * 55;
}

int TMeldungForm::dauerMs() { return g_dauerMs; }
void TMeldungForm::setDauerMs(int ms) { g_dauerMs = ms; }

TMeldungForm::TMeldungForm(QWidget* hauptfenster)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      hauptfenster_(hauptfenster) {
  setObjectName("MeldungForm");
  setWindowTitle("Hinweis");
  setFixedSize(369, 80);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(20, 24, 333, 20);
  Label1->setAlignment(Qt::AlignCenter);
}

void TMeldungForm::ZeigeText(const QString& Text) {
  Label1->setText(Text);
  if (hauptfenster_) {
    const QRect r = hauptfenster_->frameGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  // repaint paints at once, so the text shows even when the caller blocks right after.
  repaint();
}

void TMeldungForm::ZeigeHinweis(const QString& Text) {
  ZeigeText(Text);
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < g_dauerMs) {
    // User input is excluded, so clicks and keys wait until the notice hides. The 10 ms sleep
    // keeps the loop from spinning.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
  }
  hide();
}
