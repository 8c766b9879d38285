/*
 * Routes each message to the installed handler when there is one, else to a modal warning box
 * parented to the window that setMessageParent stored.
 */
#include "Messages.h"

#include <QMessageBox>
#include <QPointer>

namespace kx::forms {

namespace {
MessageHandler g_handler;
QPointer<QWidget> g_parent;
}  // namespace

void showMessage(const QString& text) {
  if (g_handler) {
    g_handler(text);
    return;
  }
  QMessageBox::warning(g_parent, QString(), text, QMessageBox::Ok);
}

void setMessageHandler(MessageHandler handler) { g_handler = std::move(handler); }

void setMessageParent(QWidget* parent) { g_parent = parent; }

QWidget* messageParent() { return g_parent; }

}  // namespace kx::forms
