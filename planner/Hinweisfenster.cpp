/*
 * Builds the planner's two small modal dialogs and the free functions that show them. Each
 * function first asks a handler stored in this file. When the handler is set it answers and no
 * window is built. When it is empty, a dialog is created on the stack, parented to the active
 * window, and run with exec. The setters replace the handlers, which stay in place until set
 * again.
 */
#include "Hinweisfenster.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cairnset {

namespace {
// Empty until a setter stores a function; an empty std::function makes the callers fall back to
// the real dialogs.
PopupHandler g_popup;
StartmethodeHandler g_startmethode;
}  // namespace

TPopupForm::TPopupForm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName("PopupForm");
  setFixedSize(358, 50);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 255, 0));
  setPalette(p);
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label2 = new QLabel(this);
  l->addWidget(Label1);
  l->addWidget(Label2);
}

TStartmethodeForm::TStartmethodeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("StartmethodeForm");
  setFixedSize(138, 126);
  auto* l = new QVBoxLayout(this);
  auto* gruppe = new QGroupBox(this);
  auto* g = new QVBoxLayout(gruppe);
  RadioButton1 = new QRadioButton("Windenstart", gruppe);
  RadioButton2 = new QRadioButton("F-Schlepp", gruppe);
  RadioButton1->setChecked(true);
  g->addWidget(RadioButton1);
  g->addWidget(RadioButton2);
  l->addWidget(gruppe);
  OKButton = new QPushButton("OK", this);
  l->addWidget(OKButton);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ZeigePopup(const QString& zeile1, const QString& zeile2) {
  if (g_popup) {
    g_popup(zeile1, zeile2);
    return;
  }
  // With no active window the parent is null and the dialog is top-level.
  TPopupForm f(QApplication::activeWindow());
  f.Label1->setText(zeile1);
  f.Label2->setText(zeile2);
  f.move(QCursor::pos());
  // The dialog is the timer's context, so the accept reaches this dialog's exec; these 2000 ms are
  // what close the notice.
  QTimer::singleShot(2000, &f, &QDialog::accept);
  f.exec();
}

void setPopupHandler(PopupHandler handler) { g_popup = std::move(handler); }

int FrageStartmethode(const StartmethodeTexte& texte) {
  if (g_startmethode) return g_startmethode(texte);
  QWidget* eltern = QApplication::activeWindow();
  TStartmethodeForm f(eltern);
  f.setWindowTitle(texte.Titel);
  f.RadioButton1->setText(texte.Winde);
  f.RadioButton2->setText(texte.Schlepp);
  // Subtracting half the fixed 138 x 126 size centres the dialog on the parent; without a parent
  // Qt places it.
  if (eltern) f.move(eltern->geometry().center() - QPoint(69, 63));
  // No close button: only OK ends the dialog; Esc is ignored.
  while (f.exec() != QDialog::Accepted) {
  }
  // RadioButton1 starts checked and shares RadioButton2's group box, so any answer but aerotow
  // returns 1.
  return f.RadioButton2->isChecked() ? 2 : 1;
}

void setStartmethodeHandler(StartmethodeHandler handler) { g_startmethode = std::move(handler); }

}  // namespace cairnset
