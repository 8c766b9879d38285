#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace kx::forms {

namespace {
FileDialogHandler g_fileHandler;
QuestionHandler g_questionHandler;
InputHandler g_inputHandler;
BeepHandler g_beepHandler;
}  // namespace

QString askFileName(const FileDialogRequest& request) {
  if (g_fileHandler) return g_fileHandler(request);
  QWidget* parent = QApplication::activeWindow();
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
  return QMessageBox::question(QApplication::activeWindow(), QString(), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void setQuestionHandler(QuestionHandler handler) { g_questionHandler = std::move(handler); }

std::optional<QString> askText(const InputRequest& request) {
  if (g_inputHandler) return g_inputHandler(request);
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), request.caption, request.prompt,
                                             QLineEdit::Normal, request.defaultText, &ok);
  if (!ok) return std::nullopt;
  return text;
}

void setInputHandler(InputHandler handler) { g_inputHandler = std::move(handler); }

void beep() {
  if (g_beepHandler) {
    g_beepHandler();
    return;
  }
  QApplication::beep();
}

void setBeepHandler(BeepHandler handler) { g_beepHandler = std::move(handler); }

}  // namespace kx::forms
