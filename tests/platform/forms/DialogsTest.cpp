// The dialogs' own buttons speak the program's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Dialogs.h"
#include "Messages.h"
#include "FormsTestApp.h"

namespace {

// Makes sure the shared QApplication exists before any widget is made.
QApplication& app() { return kxtest::formsApp(); }

TEST(Dialogs, YesNoButtonsFollowTheDialogLanguage) {
  app();
  struct Fall {
    int sprache;
    QString ja, nein;
  } faelle[] = {{1, "Ja", "Nein"}, {2, "Yes", "No"}, {3, "Oui", "Non"}, {4, "Yes", "No"}};
  for (const Fall& f : faelle) {
    kx::forms::setDialogLanguage(f.sprache);
    for (bool ja : {true, false}) {
      QStringList texte;
      bool fertig = false;
      // The zero timer fires once the modal dialog's event loop is running. bediene then polls
      // every 10 ms until a QMessageBox is the active modal widget, because the box may not be
      // shown yet.
      QTimer::singleShot(0, [&] {
        std::function<void()> bediene = [&]() {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) {
            QTimer::singleShot(10, bediene);
            return;
          }
          // Collects the button texts before clicking, since the box closes on the click.
          for (QAbstractButton* b : box->buttons()) texte << b->text();
          box->button(ja ? QMessageBox::Yes : QMessageBox::No)->click();
          fertig = true;
        };
        bediene();
      });
      // askYesNo blocks until the timer's click and returns the answer chosen.
      EXPECT_EQ(kx::forms::askYesNo("?"), ja) << f.sprache;
      EXPECT_TRUE(fertig);
      // Sorted so that the order of the buttons in the box does not matter.
      texte.sort();
      QStringList erwartet{f.ja, f.nein};
      erwartet.sort();
      EXPECT_EQ(texte, erwartet) << f.sprache;
    }
  }
  // Puts language 2 back so later tests start from the same setting.
  kx::forms::setDialogLanguage(2);
}

// The question after another program's change: the file named, its two buttons in the language,
// the other's values kept by its button and by Escape, overwritten only by the other button.
TEST(Dialogs, KeepingAnotherProgramsChangesIsTheDefault) {
  app();
  struct Fall {
    int sprache;
    QString behalten, ueberschreiben, wort;
  } faelle[] = {{1, "Deren behalten", "Überschreiben", "geändert"},
                {2, "Keep theirs", "Overwrite", "changed"},
                {3, "Garder les leurs", "Écraser", "modifié"}};
  for (const Fall& f : faelle) {
    kx::forms::setDialogLanguage(f.sprache);
    // Each language is tried with the keep button, the overwrite button and the Escape key.
    for (const QString& antwort : {f.behalten, f.ueberschreiben, QString("Escape")}) {
      QString frage;
      QStringList texte;
      QTimer::singleShot(0, [&] {
        std::function<void()> bediene = [&]() {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) {
            QTimer::singleShot(10, bediene);
            return;
          }
          frage = box->text();
          for (QAbstractButton* b : box->buttons()) texte << b->text();
          if (antwort == "Escape") {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Escape is delivered at once. It must close the box as a keep, so the function
            // returns true.
            QApplication::sendEvent(box, &escape);
            return;
          }
          for (QAbstractButton* b : box->buttons())
            if (b->text() == antwort) b->click();
        };
        bediene();
      });
      // True, meaning the other program's values are kept, for every answer except the overwrite
      // button.
      EXPECT_EQ(kx::forms::askKeepOthersChanges("/x/KSXInfo.txt"), antwort != f.ueberschreiben)
          << f.sprache << " " << antwort.toStdString();
      // The question must name the file and contain the language's word for changed.
      EXPECT_TRUE(frage.contains("/x/KSXInfo.txt") && frage.contains(f.wort)) << frage.toStdString();
      texte.sort();
      QStringList erwartet{f.behalten, f.ueberschreiben};
      erwartet.sort();
      EXPECT_EQ(texte, erwartet) << f.sprache;
    }
  }
  kx::forms::setDialogLanguage(2);
}

// With no window active (the focus not yet back after an earlier dialog), a question and an input
// open over the program's window, not at the screen's centre.
TEST(Dialogs, QuestionAndInputOpenOverTheProgramsWindow) {
  app();
  QWidget fenster;
  kx::forms::setMessageParent(&fenster);
  // fenster is never shown, so no window is active. That is the case where the dialog's parent has
  // to come from setMessageParent.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  QWidget* eltern[2] = {};
  for (int i = 0; i < 2; ++i) {
    // i is captured by value because the loop moves on while the timer is still pending.
    QTimer::singleShot(0, [&, i] {
      std::function<void()> bediene = [&, i]() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
          QTimer::singleShot(10, bediene);
          return;
        }
        // The parent is recorded before the dialog is closed.
        eltern[i] = w->parentWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          // Both dialogs are declined, so askYesNo returns false and askText returns no value.
          box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
          dialog->reject();
        }
      };
      bediene();
    });
    if (i == 0) {
      EXPECT_FALSE(kx::forms::askYesNo("?"));
    } else {
      EXPECT_FALSE(kx::forms::askText({"Titel", "Name:", "x"}).has_value());
    }
    EXPECT_EQ(eltern[i], &fenster) << i;
  }
  // Clears the parent, because fenster is destroyed at the end of this test.
  kx::forms::setMessageParent(nullptr);
}

}  // namespace
