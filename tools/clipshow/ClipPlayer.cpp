/*
 * Plays one local video file in a black window and ends the Qt event loop with a status code: 0
 * when the video ends or on a key or click, 2 on a playback error. Spiele checks the file, points
 * the player at it, resets the progress clock and starts the 250 ms watchdog before playback
 * begins. On each tick Pruefe compares the player's position with the last one seen and ends with
 * status 2 once it has not moved for `stall_`. Every way out goes through Ende, whose `beendet_`
 * flag lets only the first one count. ClipDatei turns the first command-line argument into the
 * path to play.
 */
#include "ClipPlayer.h"

#include <QApplication>
#include <QAudioOutput>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <iostream>
#include <system_error>

#include "Paths.h"

namespace fs = std::filesystem;

TClipPlayer::TClipPlayer(std::chrono::milliseconds stall) : stall_(stall) {
  setObjectName("Clipshow");
  setWindowTitle("Clipshow");
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  video_ = new QVideoWidget(this);
  video_->setAspectRatioMode(Qt::KeepAspectRatio);
  l->addWidget(video_);
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  player_->setVideoOutput(video_);
  // The watchdog is created idle; only Spiele starts it, so no stall is measured before a file is
  // set.
  waechter_ = new QTimer(this);
  waechter_->setInterval(250);
  connect(waechter_, &QTimer::timeout, this, [this] { Pruefe(); });
  // Only these two media statuses end playback; loading, buffering and the other statuses are
  // ignored.
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia) Ende(0);
    if (s == QMediaPlayer::InvalidMedia) Ende(2);
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    std::cerr << "Clipshow: " << text.toStdString() << '\n';
    Ende(2);
  });
}

bool TClipPlayer::Spiele(const fs::path& datei) {
  std::error_code ec;
  // The error_code overload never throws: a missing path, a directory or an unreadable entry all
  // just give false.
  if (datei.empty() || !fs::is_regular_file(datei, ec)) {
    std::cerr << "Clipshow: no video " << datei.string() << '\n';
    return false;
  }
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(datei.string())));
  // The stall is measured from the start of playback, not from construction.
  letzterFortschritt_ = std::chrono::steady_clock::now();
  waechter_->start();
  player_->play();
  return true;
}

// Ends when playback makes no progress for `stall_` (no decoder, no video output) and when the
// position stops at the known duration without the end being reported.
void TClipPlayer::Pruefe() {
  // `letztePosition_` starts at -1, so the first tick always counts as progress. Example: with a 5
  // s stall and a 250 ms interval, about 20 ticks at one unchanged position end playback.
  const qint64 pos = player_->position();
  const auto jetzt = std::chrono::steady_clock::now();
  if (pos != letztePosition_) {
    letztePosition_ = pos;
    letzterFortschritt_ = jetzt;
    return;
  }
  if (jetzt - letzterFortschritt_ >= stall_) {
    std::cerr << "Clipshow: playback makes no progress, ending\n";
    Ende(2);
  }
}

void TClipPlayer::Ende(int code) {
  // Stopping the player can raise further status or error signals; the flag makes them do nothing.
  if (beendet_) return;
  beendet_ = true;
  waechter_->stop();
  player_->stop();
  hide();
  // Queued rather than called directly, so the exit happens from the running event loop after this
  // signal handler has returned.
  QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

void TClipPlayer::keyPressEvent(QKeyEvent*) { Ende(0); }
void TClipPlayer::mousePressEvent(QMouseEvent*) { Ende(0); }

fs::path ClipDatei(int argc, char** argv) {
  // An empty path results when there is no argument, a null one or an empty string; Spiele then
  // refuses it.
  if (argc < 2 || !argv[1] || !*argv[1]) return {};
  std::error_code ec;
  // With the error_code overload, a failure to read the working folder gives an empty base path
  // instead of an exception.
  return kx::files::resolve(argv[1], fs::current_path(ec));
}
