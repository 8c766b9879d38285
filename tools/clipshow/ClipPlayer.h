#pragma once
// Clipshow: plays one AVI in a window and ends by itself: at the video's end, at once when the
// file is missing or cannot be played, when playback stalls, or on a key or click. Exit status 0
// after the video (or a key), 1 without a file, 2 when it could not be played.
#include <QWidget>
#include <chrono>
#include <filesystem>

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;
class QTimer;

class TClipPlayer : public QWidget {
 public:
  // `stall`: how long playback may show no progress before the player gives up.
  explicit TClipPlayer(std::chrono::milliseconds stall = std::chrono::seconds(5));

  // Starts playing; false (and nothing shown) when the file is not there.
  bool Spiele(const std::filesystem::path& datei);

 protected:
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  void Ende(int code);
  void Pruefe();

  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QVideoWidget* video_ = nullptr;
  QTimer* waechter_ = nullptr;
  qint64 letztePosition_ = -1;
  std::chrono::steady_clock::time_point letzterFortschritt_;
  std::chrono::milliseconds stall_;
  bool beendet_ = false;
};

// The video file of the command line, found case-insensitively from the working folder; empty
// when none is named.
std::filesystem::path ClipDatei(int argc, char** argv);
