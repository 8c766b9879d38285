#include "Win_Verwaltung_Maus.h"

#include <algorithm>
#include <cmath>

#include "Aufgabenkarte.h"
#include "Kartenseite.h"
#include "Steuerung.h"
#include "Variablen.h"

namespace {

using kx::window::MouseButton;

bool g_mitteGedrueckt = false;  // middle button, from the events

// Moves the cursor; the position counts as the last one, so the warp is no drag.
void SetzeMaus(int x, int y) {
  MausX = x;
  MausY = y;
  kx::window::mouse().warp(x, y);
}

void MausZurMitte() { SetzeMaus(Bildbreite / 2, Bildhoehe / 2); }

}  // namespace

void maustaste(MouseButton taste, int x, int y) {
  if (taste == MouseButton::Right) MausRechts = 1;
  if (taste == MouseButton::Left) MausLinks = 1;
  MausX = x;
  MausY = y;
  if (Kartenseite == 1) {
    if (taste == MouseButton::Left) {
      // The clicked point in picture pixels.
      Kartenklick = {x + Kartenfenster[0], y + Kartenfenster[2]};
    } else {
      // The right or middle button brings the glider (or, without it, the clicked point) back
      // under the cursor: the window rests on it without scroll offset.
      const KartenXY ziel = KarteFolgtGleiter() ? KartenXY{MeterZuKartenX(FlugzeugX), MeterZuKartenY(FlugzeugY)}
                                                : Kartenklick;
      Kartenziel = ziel;
      Kartenursprung = ZielAufSchirm(ziel);
      Kartenversatz = {0, 0};
      SetzeMaus(Kartenursprung.x, Kartenursprung.y);
    }
    return;
  }

  if (Cockpitansicht == 1) {
    if (taste == MouseButton::Right) {
      Kopfwinkel = KopfwinkelNeutral;
      KopfwinkelGier = 0;
      MausZurMitte();
    } else if (taste == MouseButton::Left) {
      // The cursor goes where the present look puts it, so that dragging continues from there.
      const double halbeBreite = Bildbreite / 2.0, halbeHoehe = Bildhoehe / 2.0;
      const double mx = halbeBreite - std::round(KopfwinkelGier * 57.3 / (170.0 / halbeBreite));
      const double my = std::round((Kopfwinkel * 57.3 - 80.0) / (-95.0 / halbeHoehe));
      SetzeMaus(static_cast<int>(mx), static_cast<int>(my));
    }
    return;
  }
  // Outside views: the free camera acts on the double click only.
  if (FreieKamera == 0) MausZurMitte();
}

void mausbewegung(int x, int y, bool links, bool rechts, bool mitte) {
  const bool nurLinks = links && !rechts && !mitte;
  const bool nurRechts = rechts && !links && !mitte;
  const int dx = x - MausX, dy = y - MausY;

  if (Kartenseite == 1) {
    Kartenursprung = {x, y};
  } else if (Cockpitansicht == 1) {
    if (nurLinks || MausblickOhneTaste == 1) {
      const int cx = std::clamp(x, 0, std::max(0, Bildbreite - 1));
      const int cy = std::clamp(y, 0, std::max(0, Bildhoehe - 1));
      const double c = std::max(1.0, std::round(Bildbreite / 2.0));
      const double d = std::max(1.0, std::round(Bildhoehe / 2.0));
      // +-170 degrees of yaw at the edges, 80 degrees of pitch at the top row.
      KopfwinkelGier = static_cast<float>((170.0 / c) * (c - cx) / 57.3);
      Kopfwinkel = static_cast<float>(std::max(-0.2, (-95.0 / d) * cy / 57.3 + 1.3961606));
    }
  } else if (FreieKamera == 1) {
    // At a window edge the cursor goes back to the centre on that axis, and the move is no look.
    const bool randX = x <= 0 || x >= Bildbreite - 2;
    const bool randY = y <= 0 || y >= Bildhoehe - 2;
    if (randX || randY) {
      SetzeMaus(randX ? Bildbreite / 2 : x, randY ? Bildhoehe / 2 : y);
      return;
    }
    KameraAzimut += dx / 57.3f / 4.0f;
    KameraElevation -= dy / 57.3f / 4.0f;
  } else if (nurLinks) {
    KameraAzimut -= dx / 57.3f / 2.0f;
    KameraElevation += dy / 57.3f / 2.0f;
  } else if (nurRechts) {
    KameraAbstand = std::clamp(KameraAbstand + static_cast<float>(dy), 12.0f, 250.0f);
  }
  MausX = x;
  MausY = y;
}

void maustastelos(MouseButton taste) {
  if (taste == MouseButton::Right) MausRechts = 0;
  if (taste == MouseButton::Left) MausLinks = 0;
}

void Mausmitte() {
  if (FreieKamera == 1) MausZurMitte();
}

void VerarbeiteMaus() {
  // The buttons held at each event follow from the events before it (the state the mouse reports
  // now may already be past them).
  for (const kx::window::MouseEvent& e : kx::window::mouse().takeEvents()) {
    switch (e.kind) {
      case kx::window::MouseEventKind::Down:
        if (e.button == MouseButton::Middle) g_mitteGedrueckt = true;
        maustaste(e.button, e.x, e.y);
        break;
      case kx::window::MouseEventKind::Up:
        if (e.button == MouseButton::Middle) g_mitteGedrueckt = false;
        maustastelos(e.button);
        break;
      case kx::window::MouseEventKind::DoubleClick:
        Mausmitte();
        break;
      case kx::window::MouseEventKind::Move:
        mausbewegung(e.x, e.y, MausLinks == 1, MausRechts == 1, g_mitteGedrueckt);
        break;
    }
  }
}

void SetzeMausZurueck() { g_mitteGedrueckt = false; }
