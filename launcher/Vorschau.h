#pragma once
// The aircraft preview: a small text model of the glider type, drawn turning with a depth buffer
// into a 529 x 256 image for the aircraft page.
#include <QImage>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr int kVorschauBreite = 529;
inline constexpr int kVorschauHoehe = 256;
inline constexpr int kVorschauMaxPunkte = 10000;
inline constexpr int kVorschauMaxPolygone = 10000;
inline constexpr int kVorschauMaxTexturkoordinaten = 10000;
inline constexpr int kVorschauMaxEcken = 10;
inline constexpr int kVorschauMaxTextur = 256;

struct VorschauPolygon {
  std::vector<int> Ecken;        // vertex indices
  int Texturnummer = 0;          // 0 none, 1 or 2
  double Deckkraft = 1.0;        // below 1.0: canopy glass
  int Rot = 0, Gruen = 0, Blau = 0;
  std::vector<int> Texturecken;  // texture-coordinate indices, one per corner (mapping line)
};

struct Vorschaumodell {
  int T = 64;                             // texture size, T x T texels
  std::array<std::string, 2> Texturname;  // empty: no texture
  std::vector<std::array<double, 3>> Punkte;
  std::vector<VorschauPolygon> Polygone;
  std::vector<std::array<int, 2>> Texturkoordinaten;
};

// Reads a preview model file. A file that cannot be read, or whose counts, corner counts, indices,
// texture size or texture numbers exceed the tables, is refused: false, `fehler` says why, and
// `m` is left as it was.
bool LeseVorschaumodell(const std::filesystem::path& datei, Vorschaumodell& m, std::string& fehler);

// The view of the model.
struct VorschauAnsicht {
  double Winkel1 = 80;   // degrees, about the view's x axis
  double Winkel2 = 0;    // degrees, about the view's y axis
  double Drehung = 0;    // degrees 0..360, about the model's z axis
  double Abstand = 20;   // metres from the eye, 5..30 by the mouse
  bool AutoDrehung = true;
  bool Kanzel = true;    // false while "Kanzel weg" is checked
};

// One step of the automatic rotation: 2 degrees, kept within 0..360.
void DreheAnsicht(VorschauAnsicht& a);

// The mouse over the preview image at (x, y); L, T, W, H: the image's left, top, width and height.
void VorschauMaus(VorschauAnsicht& a, bool links, bool rechts, int x, int y, int L, int T, int W, int H);

// The top-left T x T block of a texture picture.
QImage Texturblock(const QImage& bild, int T);

// The preview's drawing: the model, its two textures and the image with its depth buffer.
class TVorschau {
 public:
  TVorschau();
  void setzeModell(Vorschaumodell m) { modell_ = std::move(m); }
  const Vorschaumodell& modell() const { return modell_; }
  // Texture k = 1 or 2; a null image defines none.
  void setzeTextur(int k, QImage block);
  // Fills the image and draws the model in the view. The model is rotated about its z axis by
  // Drehung, then about y by Winkel2 and about x by Winkel1, and put Abstand in front of the eye.
  void ZeichneVorschau(const VorschauAnsicht& a);
  const QImage& bild() const { return bild_; }

  static constexpr QRgb kHintergrund = 0xFF00009C;  // the fill: dark blue

 private:
  Vorschaumodell modell_;
  std::array<QImage, 2> textur_;
  QImage bild_;
  std::vector<float> tiefe_;
};
