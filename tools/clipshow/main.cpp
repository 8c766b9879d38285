// Clipshow: the video player of the end videos and the intro ("Clipshow absturz.avi").
#include <QApplication>

#include "ClipPlayer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Clipshow");
  TClipPlayer player;
  if (!player.Spiele(ClipDatei(argc, argv))) return 1;
  player.showFullScreen();
  return QApplication::exec();
}
