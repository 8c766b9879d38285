#pragma once
// The main window's mouse: head look in the cockpit view, orbit drag and zoom in the outside
// views, the free camera's look. Positions are window (buffer) pixels; angles rad.
//
// The map page's clicks and drag need the moving map's window and picture, which are not here
// yet; on the map page the handlers only keep the button flags and the position.
#include "Input.h"

// Button pressed at (x, y).
void maustaste(kx::window::MouseButton taste, int x, int y);
// Cursor moved to (x, y); `links`, `rechts`, `mitte`: the buttons held now.
void mausbewegung(int x, int y, bool links, bool rechts, bool mitte);
// Button released.
void maustastelos(kx::window::MouseButton taste);
// Double click.
void Mausmitte();

// Hands the window's mouse events since the last call to the handlers above, oldest first.
void VerarbeiteMaus();
// Start values of this unit's state (tests).
void SetzeMausZurueck();
