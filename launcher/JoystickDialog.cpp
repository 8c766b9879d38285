/*
 * Builds one group per joystick that SDL can open, with a progress bar per axis and a framed label
 * per button. Each device's SDL handle is kept together with its widgets, so a 50 ms timer can
 * refresh them all. The dialog starts the SDL joystick subsystem itself. On destruction it closes
 * the handles, and it quits the subsystem only if its own start succeeded.
 */
#include "JoystickDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <SDL.h>

JoystickDialog::JoystickDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("JoystickDialog");
  setWindowTitle("Joystick");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  // sdlBereit_ records whether the start succeeded. If it failed, no devices are listed,
  // aktualisiere returns at once and the destructor skips SDL_QuitSubSystem.
  sdlBereit_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  const int anzahl = sdlBereit_ ? SDL_NumJoysticks() : 0;
  for (int i = 0; i < anzahl; ++i) {
    Geraet g;
    g.joystick = SDL_JoystickOpen(i);
    // A joystick that fails to open is skipped, so geraete_ holds only open handles, and the
    // destructor closes exactly those.
    if (!g.joystick) continue;
    auto* box = new QGroupBox(QString::fromUtf8(SDL_JoystickName(g.joystick)), this);
    auto* grid = new QGridLayout(box);
    for (int a = 0; a < SDL_JoystickNumAxes(g.joystick); ++a) {
      auto* bar = new QProgressBar(box);
      // This is the range of SDL axis values, so the bar shows the raw reading without scaling.
      bar->setRange(-32768, 32767);
      bar->setFormat(QString("Achse/Axis %1: %v").arg(a + 1));
      grid->addWidget(bar, a, 0, 1, 8);
      g.achsen.push_back(bar);
    }
    const int zeile = SDL_JoystickNumAxes(g.joystick);
    for (int b = 0; b < SDL_JoystickNumButtons(g.joystick); ++b) {
      auto* knopf = new QLabel(QString::number(b + 1), box);
      knopf->setAlignment(Qt::AlignCenter);
      knopf->setMinimumWidth(24);
      knopf->setFrameShape(QFrame::Box);
      knopf->setAutoFillBackground(true);
      // Buttons go in rows of eight below the axis rows. With 3 axes, button index 10 lands in row
      // 3 + 10 / 8 = 4, column 10 % 8 = 2.
      grid->addWidget(knopf, zeile + b / 8, b % 8);
      g.knoepfe.push_back(knopf);
    }
    layout->addWidget(box);
    geraete_.push_back(std::move(g));
  }
  if (geraete_.empty()) {
    auto* leer = new QLabel("Kein Joystick gefunden. / No joystick found.", this);
    leer->setObjectName("KeinJoystickLabel");
    layout->addWidget(leer);
  }
  auto* ok = new QPushButton("OK", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
  timer_ = new QTimer(this);
  // The devices are polled on this timer rather than through SDL events.
  connect(timer_, &QTimer::timeout, this, [this] { aktualisiere(); });
  timer_->start(50);
}

JoystickDialog::~JoystickDialog() {
  for (auto& g : geraete_) SDL_JoystickClose(g.joystick);
  if (sdlBereit_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void JoystickDialog::aktualisiere() {
  if (!sdlBereit_) return;
  // SDL_JoystickUpdate refreshes the device states that the Get calls below read.
  SDL_JoystickUpdate();
  for (auto& g : geraete_) {
    for (size_t a = 0; a < g.achsen.size(); ++a) {
      g.achsen[a]->setValue(SDL_JoystickGetAxis(g.joystick, static_cast<int>(a)));
    }
    for (size_t b = 0; b < g.knoepfe.size(); ++b) {
      const bool gedrueckt = SDL_JoystickGetButton(g.joystick, static_cast<int>(b)) != 0;
      QPalette pal = g.knoepfe[b]->palette();
      // A pressed button turns green. When released, it takes the dialog's own window colour, so
      // its fill matches the background again.
      pal.setColor(QPalette::Window, gedrueckt ? Qt::green : palette().color(QPalette::Window));
      g.knoepfe[b]->setPalette(pal);
    }
  }
}
