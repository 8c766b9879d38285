// The layout checks the form tests rely on: what counts as covered, and hidden controls shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include "FormsTestApp.h"
#include "Layout.h"

namespace {

QApplication& app() { return kxtest::formsApp(); }

template <class W>
W* at(QWidget* parent, const char* name, QRect r) {
  auto* w = new W(parent);
  w->setObjectName(name);
  w->setGeometry(r);
  return w;
}

TEST(Layout, ALaterSiblingOverAControlCoversIt) {
  app();
  QWidget form;
  form.resize(400, 300);
  // A background picture under everything is not a control.
  auto* bild = at<QLabel>(&form, "Bild", {0, 0, 400, 300});
  bild->setPixmap(QPixmap(4, 4));
  auto* zurueck = at<QPushButton>(&form, "Zurueck", {10, 10, 100, 25});
  at<QLabel>(&form, "Wert", {100, 20, 80, 20})->setText("12:00");
  auto* gruppe = at<QGroupBox>(&form, "Gruppe", {200, 100, 150, 150});
  at<QCheckBox>(gruppe, "Oben", {10, 20, 100, 20})->setText("a");
  auto* unten = at<QCheckBox>(gruppe, "Unten", {10, 60, 100, 20});
  unten->setText("b");
  unten->hide();
  // The inner parts of a spin box are its own.
  at<QSpinBox>(&form, "Zahl", {10, 200, 80, 25});
  form.show();
  EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&form)).toStdString(),
            "Zurueck is covered by Wert at 100,20 10 x 15\n");

  // Shown, the hidden box lies under a later one that is moved onto it.
  at<QCheckBox>(gruppe, "Spaeter", {50, 65, 90, 20})->setText("c");
  zurueck->move(10, 50);
  EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&form)).toStdString(), "");
  kx::forms::showHiddenControls(&form, {"Nie"});
  EXPECT_TRUE(unten->isVisible());
  EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(&form)).toStdString(),
            "Unten is covered by Spaeter at 50,65 60 x 15\n");
  // A control reaching past its group's edge is cut off.
  auto* breit = at<QCheckBox>(gruppe, "Breit", {10, 100, 160, 20});
  breit->setText("d");
  breit->show();
  EXPECT_EQ(kx::forms::describe(kx::forms::controlsCoveredBySiblings(gruppe)).toStdString(),
            "Unten is covered by Spaeter at 50,65 60 x 15\nBreit is covered by the edge of Gruppe at 10,100 160 x 20\n");
}

// A pane that rebuilds its siblings the first time it shows: one goes, many come.
class Umbauer : public QLabel {
 public:
  using QLabel::QLabel;
  QPointer<QWidget> alt;

 protected:
  void showEvent(QShowEvent* e) override {
    QLabel::showEvent(e);
    if (gebaut_) return;
    gebaut_ = true;
    delete alt.data();
    for (int i = 0; i < 200; ++i) new QLabel("neu", parentWidget());
  }

 private:
  bool gebaut_ = false;
};

TEST(Layout, ShowingHiddenControlsCopesWithAControlThatRebuildsItsSiblings) {
  app();
  QWidget form;
  form.resize(400, 300);
  auto* tafel = new QWidget(&form);
  auto* umbauer = new Umbauer("Umbau", tafel);
  umbauer->alt = new QLabel("alt", tafel);
  auto* danach = new QLabel("danach", tafel);
  for (QWidget* w : {static_cast<QWidget*>(umbauer), umbauer->alt.data(), static_cast<QWidget*>(danach)}) w->hide();
  form.show();
  kx::forms::showHiddenControls(&form, {});
  EXPECT_TRUE(umbauer->isVisible());
  EXPECT_TRUE(umbauer->alt.isNull());
  EXPECT_TRUE(danach->isVisible());
}

}  // namespace
