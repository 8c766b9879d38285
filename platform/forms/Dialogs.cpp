#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace kx::forms {

namespace {
FileDialogHandler g_fileHandler;
QuestionHandler g_questionHandler;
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

}  // namespace kx::forms
