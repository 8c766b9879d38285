/*
 * Shows a small window for as long as a folder lock wait lasts: the first call that brings text
 * opens it through Oeffne, sized to the text lines drawn in a kit font. Each later call presents
 * the stored picture again and pumps events. The call with `w.done` drops both the window and the
 * picture. The window and picture are file-level state shared by these steps.
 */
#include "Wartefenster.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Buffer.h"
#include "Codepage.h"
#include "Draw.h"
#include "Fonts.h"
#include "Window.h"

namespace {

constexpr kx::kit::Pixel kGrund = kx::kit::rgb(212, 208, 200);
constexpr kx::kit::Pixel kSchrift = kx::kit::rgb(0, 0, 0);
constexpr int kRand = 16;

std::unique_ptr<kx::window::Window> g_fenster;
kx::kit::Buffer g_bild;

// The text in lines: the sentence up to the folder, then the folder and the rest.
std::vector<std::string> Zeilen(const std::string& text, const std::string& ordner) {
  // The text is split only where the folder appears after its start; an empty, missing or leading
  // folder leaves one line.
  const size_t stelle = ordner.empty() ? std::string::npos : text.find(ordner);
  if (stelle == std::string::npos || stelle == 0) return {text};
  std::string kopf = text.substr(0, stelle);
  while (!kopf.empty() && kopf.back() == ' ') kopf.pop_back();
  return {kopf, text.substr(stelle)};
}

void Oeffne(const std::string& text, const std::string& ordner) {
  std::vector<std::string> zeilen;
  for (const std::string& z : Zeilen(text, ordner)) zeilen.push_back(kx::files::utf8ToCp1252(z));
  // Without a face for the kit font the title alone says it.
  const std::unique_ptr<kx::kit::Font> schrift = kx::kit::Font::open("arial14");
  // The width is at least 480 and grows to the widest line plus both margins; each line adds its
  // font height plus 4.
  int breite = 480, hoehe = 2 * kRand;
  if (schrift) {
    for (const std::string& z : zeilen) breite = std::max(breite, schrift->textWidth(z) + 2 * kRand);
    hoehe += static_cast<int>(zeilen.size()) * (schrift->height() + 4);
  }
  int w = 0, h = 0;
  // When the desktop size is known, the width is capped at the desktop width less 40, but never
  // below 320.
  if (kx::window::desktopSize(w, h)) breite = std::min(breite, std::max(320, w - 40));
  kx::window::WindowOptions o;
  o.title = text;
  o.width = breite;
  o.height = hoehe;
  o.presentation = kx::window::Presentation::Software;
  g_fenster = kx::window::Window::open(o);
  // If the window fails to open, nothing is stored, and a later call with text tries again.
  if (!g_fenster) return;
  g_bild = kx::kit::Buffer(breite, hoehe, kGrund);
  if (schrift) {
    int y = kRand;
    for (const std::string& z : zeilen) {
      kx::kit::drawText(g_bild, *schrift, kRand, y, kSchrift, z, kx::kit::AlignX::Left, kx::kit::AlignY::Top);
      y += schrift->height() + 4;
    }
  }
  g_fenster->raise();
}

}  // namespace

void ZeigeWarten(const kx::files::LockWait& w, const std::string& text) {
  if (w.done) {
    g_fenster.reset();
    g_bild = {};
    kx::window::pumpEvents();
    return;
  }
  if (!text.empty() && !g_fenster) Oeffne(text, w.folder.string());
  if (!g_fenster) return;
  g_fenster->present(g_bild);
  kx::window::pumpEvents();
}
