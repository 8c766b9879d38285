/*
 * Makes the texts a form program shows about another program's lock on a folder, and keeps one
 * frameless, always-on-top notice window on screen while such a wait lasts. installLockWaitNotice
 * hands the files layer a hook. The hook's first call of a wait (waited zero) builds or reuses the
 * notice in g_notice and places it, every call keeps windows drawn, and the call with done set
 * hides it. writeFaultText chooses among the reason texts by the write fault.
 */
#include "LockWaitNotice.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "Messages.h"

namespace kx::forms {

namespace {

// A guarded pointer that turns null when the notice is deleted, so show() builds a fresh one after
// removeLockWaitNotice.
QPointer<QWidget> g_notice;

// Languages 1, 2, 3 map to slots 0, 1, 2; any other value, such as 0 or 7, gives slot 0, the
// German text.
int index(int language) { return language >= 1 && language <= 3 ? language - 1 : 0; }

QString pick(int language, const char* de, const char* en, const char* fr) {
  const char* texts[3] = {de, en, fr};
  return QString::fromUtf8(texts[index(language)]);
}

void show(const QString& text) {
  // The notice is built only once; later waits only change its label's text and position.
  if (!g_notice) {
    g_notice = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    g_notice->setObjectName("LockWaitNotice");
    g_notice->setFixedSize(369, 80);
    auto* label = new QLabel(g_notice);
    label->setObjectName("Text");
    label->setGeometry(20, 24, 333, 20);
    label->setAlignment(Qt::AlignCenter);
  }
  // The label is found by the object name "Text" set above.
  g_notice->findChild<QLabel*>("Text")->setText(text);
  QWidget* over = messageParent();
  // A missing or hidden message parent falls back to the active window; with neither, the notice
  // is not moved.
  if (!over || !over->isVisible()) over = QApplication::activeWindow();
  // Centres the notice on that window's frame: a frame centred at (600, 400) puts the 369 x 80
  // notice's top left at (416, 360).
  if (over) g_notice->move(over->frameGeometry().center() - QPoint(g_notice->width() / 2, g_notice->height() / 2));
  g_notice->show();
  // Paints at once rather than leaving it to the event loop.
  g_notice->repaint();
}

}  // namespace

QString lockWaitText(int language) {
  return pick(language, "Warte auf ein anderes Kestrix-Programm..", "Waiting for another Kestrix program..",
              "Attente d'un autre programme Kestrix..");
}

QString lockBusyText(int language, const std::filesystem::path& folder) {
  return pick(language,
              "Ein anderes Kestrix-Programm hat 60 s lang in den Ordner\n%1\ngeschrieben; es wurde nichts "
              "geschrieben.\nBitte beenden Sie die anderen Kestrix-Programme und versuchen Sie es noch einmal.",
              "Another Kestrix program kept writing in the folder\n%1\nfor 60 s; nothing was written.\nPlease end "
              "the other Kestrix programs and try again.",
              "Un autre programme de Kestrix a écrit dans le dossier\n%1\npendant 60 s ; rien n'a été écrit.\n"
              "Veuillez quitter les autres programmes de Kestrix et réessayer.")
      .arg(QString::fromStdString(folder.string()));
}

QString namesTakenText(int language, const std::filesystem::path& journal) {
  const QString name = QString::fromStdString(journal.filename().string());
  // %1 and %2 become the journal's file name with ".damaged" and with ".damaged9999", the first
  // and last names that were tried.
  return pick(language,
              "Die Datei unter diesem Namen ist kein Journal einer Schreibung und lässt sich nicht beiseitelegen: "
              "alle Namen von %1 bis %2 sind vergeben. Es wurde nichts geschrieben.\nKestrix braucht diese Dateien "
              "nicht: bitte löschen Sie sie.",
              "The file at this name is no journal of a write and cannot be set aside: every name from %1 to %2 "
              "is taken. Nothing was written.\nKestrix does not need those files: please delete them.",
              "Le fichier de ce nom n'est pas un journal d'écriture et ne peut pas être mis de côté : tous les "
              "noms de %1 à %2 sont pris. Rien n'a été écrit.\nKestrix n'a pas besoin de ces fichiers : veuillez "
              "les supprimer.")
      .arg(name + ".damaged", name + ".damaged9999");
}

QString writeFaultText(int language, kx::files::WriteFault fault, const std::filesystem::path& folder,
                       const std::string& error, const std::filesystem::path& journal) {
  if (fault == kx::files::WriteFault::Busy) return lockBusyText(language, folder);
  if (fault == kx::files::WriteFault::NamesTaken) {
    // The text itself names only the file, so the journal's full path goes on its own line first.
    return QString::fromStdString(journal.string()) + "\n" + namesTakenText(language, journal);
  }
  return QString::fromStdString(error);
}

void installLockWaitNotice(std::function<int()> language) {
  // The lambda owns the language callback, so the language is asked afresh as each wait begins.
  kx::files::setLockWaitHook([language = std::move(language)](const kx::files::LockWait& w) {
    if (w.done) {
      if (g_notice) g_notice->hide();
      return;
    }
    // Set only on a wait's first call; later calls of the same wait leave the text alone.
    if (w.waited.count() == 0) show(lockWaitText(language()));
    // Windows keep repainting during the wait while mouse and key input stays in the queue.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
}

void removeLockWaitNotice() {
  // The hook is detached first, so later waits show nothing; deleting a null notice does nothing.
  kx::files::setLockWaitHook({});
  delete g_notice;
}

}  // namespace kx::forms
