#pragma once
// Message boxes of the form programs, behind a replaceable handler so tests can collect them.
#include <QString>
#include <functional>

class QWidget;

namespace kx::forms {

using MessageHandler = std::function<void(const QString& text)>;

// Shows a message with an OK button (a warning box) and waits for it; or hands it to the
// installed handler.
void showMessage(const QString& text);
// Installs a handler in place of the boxes (tests); an empty handler restores the boxes.
void setMessageHandler(MessageHandler handler);
// The parent window of the boxes, and of the questions and inputs when no other window of the
// program is active.
void setMessageParent(QWidget* parent);
QWidget* messageParent();

}  // namespace kx::forms
