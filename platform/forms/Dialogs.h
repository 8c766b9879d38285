#pragma once
// File dialogs and yes/no questions of the form programs, behind replaceable handlers so tests
// can answer them.
#include <QString>
#include <functional>
#include <optional>

namespace kx::forms {

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  QString title;
  QString filter;     // Qt form: "Bitmap (*.bmp);;All files (*)"
  QString directory;  // where the dialog starts; may name a file
};

// Returns the chosen file, or an empty text when the user cancelled.
using FileDialogHandler = std::function<QString(const FileDialogRequest&)>;
QString askFileName(const FileDialogRequest& request);
// Installs a handler in place of the dialogs (tests); an empty handler restores the dialogs.
void setFileDialogHandler(FileDialogHandler handler);

// The language of the dialogs' own buttons: 1 German, 2 English (any other value), 3 French.
void setDialogLanguage(int language);
struct DialogButtonTexts {
  QString yes, no, ok, cancel;
};
DialogButtonTexts dialogButtonTexts();

// A question with Yes and No buttons in the dialog language; true for Yes.
using QuestionHandler = std::function<bool(const QString& text)>;
bool askYesNo(const QString& text);
void setQuestionHandler(QuestionHandler handler);

// Asked when another Kestrix program changed `file` after this program read it, in values this
// program changed too: true keeps the other program's values, false overwrites them with this
// program's. Two buttons in the dialog language, keeping the other's the default; the question
// handler (given the question's text) answers it where one is installed.
bool askKeepOthersChanges(const QString& file);

// A line of text: caption, prompt and the default answer. Empty optional when cancelled.
struct InputRequest {
  QString caption;
  QString prompt;
  QString defaultText;
};
using InputHandler = std::function<std::optional<QString>(const InputRequest&)>;
std::optional<QString> askText(const InputRequest& request);
void setInputHandler(InputHandler handler);

// The system's warning sound.
using BeepHandler = std::function<void()>;
void beep();
void setBeepHandler(BeepHandler handler);

}  // namespace kx::forms
