#pragma once
// The planner's two small windows: the yellow notice that closes itself after 2 s (TPopupForm)
// and the start-method dialog without a close button (TStartmethodeForm). Both sit behind
// replaceable handlers so tests can answer them.
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QRadioButton;
class QPushButton;

namespace cairnset {

class TPopupForm : public QDialog {
 public:
  explicit TPopupForm(QWidget* parent);
  QLabel* Label1;
  QLabel* Label2;
};

class TStartmethodeForm : public QDialog {
 public:
  explicit TStartmethodeForm(QWidget* parent);
  QRadioButton* RadioButton1;  // winch, selected at creation
  QRadioButton* RadioButton2;  // aerotow
  QPushButton* OKButton;
};

// Shows the notice at the mouse cursor, modal, until it closes after 2 s.
using PopupHandler = std::function<void(const QString& zeile1, const QString& zeile2)>;
void ZeigePopup(const QString& zeile1, const QString& zeile2);
void setPopupHandler(PopupHandler handler);

struct StartmethodeTexte {
  QString Titel, Winde, Schlepp;
};
// 1 for the winch, 2 for aerotow.
using StartmethodeHandler = std::function<int(const StartmethodeTexte&)>;
int FrageStartmethode(const StartmethodeTexte& texte);
void setStartmethodeHandler(StartmethodeHandler handler);

}  // namespace cairnset
