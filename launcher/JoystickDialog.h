#pragma once
// In place of the system's joystick control panel: the joysticks SDL sees, with their axes and
// buttons live.
#include <QDialog>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;
struct _SDL_Joystick;

class JoystickDialog : public QDialog {
 public:
  explicit JoystickDialog(QWidget* parent = nullptr);
  ~JoystickDialog() override;

 private:
  struct Geraet {
    _SDL_Joystick* joystick = nullptr;
    std::vector<QProgressBar*> achsen;
    std::vector<QLabel*> knoepfe;
  };
  void aktualisiere();

  bool sdlBereit_ = false;
  std::vector<Geraet> geraete_;
  QTimer* timer_ = nullptr;
};
