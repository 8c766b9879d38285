// The dialogs' own buttons speak the program's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Dialogs.h"
#include "FormsTestApp.h"

namespace {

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
      QTimer::singleShot(0, [&] {
        std::function<void()> bediene = [&]() {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) {
            QTimer::singleShot(10, bediene);
            return;
          }
          for (QAbstractButton* b : box->buttons()) texte << b->text();
          box->button(ja ? QMessageBox::Yes : QMessageBox::No)->click();
          fertig = true;
        };
        bediene();
      });
      EXPECT_EQ(kx::forms::askYesNo("?"), ja) << f.sprache;
      EXPECT_TRUE(fertig);
      texte.sort();
      QStringList erwartet{f.ja, f.nein};
      erwartet.sort();
      EXPECT_EQ(texte, erwartet) << f.sprache;
    }
  }
  kx::forms::setDialogLanguage(2);
}

}  // namespace
