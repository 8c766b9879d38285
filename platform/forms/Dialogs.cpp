/*
 * Puts up the file, question, text and sound dialogs of the form programs. Each one first offers
 * its request to a handler installed through its set...Handler function and shows the Qt dialog
 * only when none is installed. The dialogs open over dialogParent(), and their button texts follow
 * the language given to setDialogLanguage(). The handlers and the language are process-wide state.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "Messages.h"

namespace kx::forms {

namespace {
FileDialogHandler g_fileHandler;
QuestionHandler g_questionHandler;
InputHandler g_inputHandler;
BeepHandler g_beepHandler;
// 2 is English, the language also used for every value other than 1 and 3.
int g_language = 2;

// Over the window the user works in: a dialog open over the program, its active window, or, when
// none is active (focus not yet back after an earlier dialog), the program's main window.
QWidget* dialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  return messageParent();
}
}  // namespace

void setDialogLanguage(int language) { g_language = language; }

DialogButtonTexts dialogButtonTexts() {
  switch (g_language) {
    case 1: return {"Ja", "Nein", "OK", "Abbrechen"};
    case 3: return {"Oui", "Non", "OK", "Annuler"};
    default: return {"Yes", "No", "OK", "Cancel"};
  }
}

QString askFileName(const FileDialogRequest& request) {
  // An installed handler answers in place of the dialog; it returns empty text for cancel, as the
  // dialogs do.
  if (g_fileHandler) return g_fileHandler(request);
  QWidget* parent = dialogParent();
  if (request.kind == FileDialogRequest::Kind::Save) {
    // The caller asks before it overwrites anything, so the dialog does not.
    return QFileDialog::getSaveFileName(parent, request.title, request.directory, request.filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  }
  return QFileDialog::getOpenFileName(parent, request.title, request.directory, request.filter);
}

void setFileDialogHandler(FileDialogHandler handler) { g_fileHandler = std::move(handler); }

bool askYesNo(const QString& text) {
  if (g_questionHandler) return g_questionHandler(text);
  // Qt's standard Yes and No buttons are relabelled so they follow the dialog language rather than
  // Qt's own translation.
  QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, dialogParent());
  const DialogButtonTexts t = dialogButtonTexts();
  box.button(QMessageBox::Yes)->setText(t.yes);
  box.button(QMessageBox::No)->setText(t.no);
  // No is the default, so pressing Enter does not answer Yes by accident.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool askKeepOthersChanges(const QString& file) {
  struct Texte {
    const char *frage, *behalten, *ueberschreiben;
  };
  // The rows are German, English and French. Each holds the question, with %1 for the file name,
  // and the two button labels.
  static const Texte texte[3] = {
      {"Ein anderes Kestrix-Programm hat %1 geändert, nachdem es hier gelesen wurde, und dabei auch Werte, die "
       "hier geändert wurden.\nDie Werte des anderen Programms behalten oder mit den hiesigen überschreiben?",
       "Deren behalten", "Überschreiben"},
      {"Another Kestrix program changed %1 after it was read here, including values that were changed here as "
       "well.\nKeep the other program's values, or overwrite them with the ones from here?",
       "Keep theirs", "Overwrite"},
      {"Un autre programme Kestrix a modifié %1 après sa lecture ici, y compris des valeurs modifiées ici aussi.\n"
       "Garder les valeurs de l'autre programme, ou les écraser avec celles d'ici ?",
       "Garder les leurs", "Écraser"},
  };
  // Language 1 picks German, 3 picks French, and every other value picks English, matching
  // dialogButtonTexts().
  const Texte& t = texte[g_language == 1 ? 0 : g_language == 3 ? 2 : 1];
  const QString frage = QString::fromUtf8(t.frage).arg(file);
  // The handler gets the question with the file name already filled in.
  if (g_questionHandler) return g_questionHandler(frage);
  QMessageBox box(QMessageBox::Warning, QString(), frage, QMessageBox::NoButton, dialogParent());
  QPushButton* behalten = box.addButton(QString::fromUtf8(t.behalten), QMessageBox::AcceptRole);
  // No pointer to the overwrite button is kept: any answer other than a click on keep counts as
  // overwrite.
  box.addButton(QString::fromUtf8(t.ueberschreiben), QMessageBox::DestructiveRole);
  box.setDefaultButton(behalten);
  // Escape presses keep, so leaving the question that way never overwrites the other program's
  // values.
  box.setEscapeButton(behalten);
  box.exec();
  return box.clickedButton() == behalten;
}

void setQuestionHandler(QuestionHandler handler) { g_questionHandler = std::move(handler); }

std::optional<QString> askText(const InputRequest& request) {
  if (g_inputHandler) return g_inputHandler(request);
  QInputDialog dialog(dialogParent());
  dialog.setWindowTitle(request.caption);
  dialog.setLabelText(request.prompt);
  dialog.setTextValue(request.defaultText);
  const DialogButtonTexts t = dialogButtonTexts();
  dialog.setOkButtonText(t.ok);
  dialog.setCancelButtonText(t.cancel);
  // Cancel and Escape both give the empty optional; an accepted empty line gives an empty text.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

void setInputHandler(InputHandler handler) { g_inputHandler = std::move(handler); }

void beep() {
  if (g_beepHandler) {
    // An installed handler replaces the sound entirely, so tests stay silent.
    g_beepHandler();
    return;
  }
  QApplication::beep();
}

void setBeepHandler(BeepHandler handler) { g_beepHandler = std::move(handler); }

}  // namespace kx::forms
