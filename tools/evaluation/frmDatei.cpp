/*
 * Shows the archive dialog for loading or saving a flight, and the dialog that picks two
 * comparison flights; each is built on the stack and run modally with exec. When a handler has
 * been set through a setter, the function returns that handler's answer and builds no dialog. In
 * the archive dialog, picking a list entry copies it into the name field, and the buttons check
 * that name before accepting or deleting. The comparison dialog writes the chosen names back from
 * its labels only after OK.
 */
#include "frmDatei.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Dialogs.h"
#include "FormText.h"
#include "Messages.h"
#include "modArchiv.h"

namespace kx::tallyview {

namespace {
// Both are empty until a setter is called; a non-empty handler replaces the matching dialog.
DateiDialogHandler dateiHandler;
VergleichsDialogHandler vergleichsHandler;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }
}  // namespace

void setDateiDialogHandler(DateiDialogHandler handler) { dateiHandler = std::move(handler); }
void setVergleichsDialogHandler(VergleichsDialogHandler handler) { vergleichsHandler = std::move(handler); }

DateiAuswahl frmDatei(QWidget* parent, const std::filesystem::path& ordner, bool speichern) {
  if (dateiHandler) return dateiHandler(ordner, speichern);
  QDialog d(parent);
  d.setWindowTitle(speichern ? "Flug speichern" : "Flug auswählen");
  auto* name = new QLineEdit("Flug1", &d);
  auto* liste = new QListWidget(&d);
  auto* ok = new QPushButton(speichern ? "Speichern" : "Laden", &d);
  auto* abbrechen = new QPushButton("Abbrechen", &d);
  auto* loeschen = new QPushButton("Loeschen", &d);
  auto* layout = new QGridLayout(&d);
  layout->addWidget(name, 0, 0, 1, 3);
  layout->addWidget(liste, 1, 0, 1, 3);
  layout->addWidget(ok, 2, 0);
  layout->addWidget(abbrechen, 2, 1);
  layout->addWidget(loeschen, 2, 2);
  DateiAuswahl auswahl;
  // Fills the list; false when the program must end (an empty archive while loading).
  const auto fuelle = [&]() {
    // leer is true only when the folder holds no regular file at all, so a folder of other files
    // gives an empty list with leer false. Saving into an empty folder keeps the preset "Flug1";
    // any other empty list clears the field.
    bool leer = false;
    const std::vector<std::string> namen = archivNamen(ordner, &leer);
    liste->clear();
    for (const std::string& n : namen) liste->addItem(text(n));
    if (!namen.empty()) name->setText(text(namen.front()));
    else if (!leer || !speichern) name->clear();
    if (leer && !speichern) {
      forms::beep();
      forms::showMessage(kKeineDateien);
      return false;
    }
    return true;
  };
  // Ending before exec gives the caller Ende true and an empty name.
  if (!fuelle()) return {"", true};
  QObject::connect(liste, &QListWidget::currentTextChanged, name, &QLineEdit::setText);
  // The lambdas capture locals by reference and run only inside d.exec(), before this function
  // returns. An invalid name keeps the dialog open, and Name is set only for a valid one, so
  // cancelling or closing leaves it empty.
  QObject::connect(ok, &QPushButton::clicked, &d, [&]() {
    const std::string n = name->text().toStdString();
    if (!gueltigerArchivname(n)) {
      forms::showMessage("Ungültiger Name: '" + name->text() +
                         "' (1 bis 64 Buchstaben, Ziffern, Leerzeichen, '-', '_', '.')");
      return;
    }
    auswahl.Name = n;
    d.accept();
  });
  QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(loeschen, &QPushButton::clicked, &d, [&]() {
    const std::string n = name->text().toStdString();
    if (n.empty()) return;
    if (!gueltigerArchivname(n)) {
      forms::showMessage("Ungültiger Name: '" + name->text() + "'");
      return;
    }
    forms::beep();
    if (!forms::askYesNo("'" + name->text() + "' löschen?")) return;
    loescheAusArchiv(ordner, n);
    // Refilling after the delete can end a load dialog whose folder is now empty; it then returns
    // Ende true through reject.
    if (!fuelle()) {
      auswahl = {"", true};
      d.reject();
    }
  });
  d.exec();
  return auswahl;
}

// namen[1] is only shown. namen[2] and namen[3] start in the labels and are read back from them,
// so a slot cleared with Entf comes back as an empty string. On cancel, namen is untouched. The
// handler gets namen but not ordner.
bool frmVergleich(QWidget* parent, const std::filesystem::path& ordner, std::array<std::string, 4>& namen) {
  if (vergleichsHandler) return vergleichsHandler(namen);
  QDialog d(parent);
  d.setWindowTitle("Vergleichsfluege laden");
  auto* liste = new QListWidget(&d);
  for (const std::string& n : archivNamen(ordner)) liste->addItem(text(n));
  auto* layout = new QGridLayout(&d);
  layout->addWidget(liste, 0, 0, 4, 1);
  layout->addWidget(new QLabel("Bezugsflug:", &d), 0, 1);
  layout->addWidget(new QLabel(text(namen[1]), &d), 0, 2);
  QLabel* labels[2];
  const char* titel[2] = {"1.Vergleichsflug:", "2. Vergleichsflug:"};
  for (int i = 0; i < 2; ++i) {
    layout->addWidget(new QLabel(titel[i], &d), i + 1, 1);
    labels[i] = new QLabel(text(namen[i + 2]), &d);
    layout->addWidget(labels[i], i + 1, 2);
    auto* uebernehmen = new QPushButton("Uebernehmen", &d);
    auto* entf = new QPushButton("Entf", &d);
    layout->addWidget(uebernehmen, i + 1, 3);
    layout->addWidget(entf, i + 1, 4);
    QLabel* label = labels[i];
    QObject::connect(uebernehmen, &QPushButton::clicked, &d, [liste, label]() {
      if (liste->currentItem()) label->setText(liste->currentItem()->text());
    });
    QObject::connect(entf, &QPushButton::clicked, &d, [label]() { label->clear(); });
  }
  auto* ok = new QPushButton("OK", &d);
  auto* abbrechen = new QPushButton("Abbrechen", &d);
  layout->addWidget(ok, 3, 1);
  layout->addWidget(abbrechen, 3, 2);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;
  namen[2] = labels[0]->text().toStdString();
  namen[3] = labels[1]->text().toStdString();
  return true;
}

}  // namespace kx::tallyview
