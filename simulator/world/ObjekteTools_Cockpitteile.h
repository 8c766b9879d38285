#pragma once
// The moving parts seen in the cockpit (stick, airbrake lever and box, flap lever and box), small
// models from the aircraft folder drawn in the glider's body frame, and the parked glider's rest on
// one wing tip.
#include <cstdint>
#include <string>

#include "Lesefehler.h"
#include "ObjekteTools.h"
#include "Transformationen.h"

// Cockpit switch: the glider has flaps (flap box and lever).
inline constexpr int32_t kSchalterWoelbklappen = 12;

// Indexes of the cockpit parts in ObjektModelle; -1 while not loaded (flaps: only with switch 12).
extern int32_t KnueppelModell, BremsklappenkastenModell, BremsklappenhebelModell, WoelbklappenkastenModell,
    WoelbklappenhebelModell;

// The chosen glider's own models in the aircraft folder: outside and inside (AussenModellDatei,
// InnenModellDatei), stick, airbrake box and lever, and with switch 12 the flap box and lever.
// False with `fehler` naming the first file that cannot be opened (the start-up refuses the
// glider then: without them it is invisible from outside or its cockpit lacks its controls).
bool EigeneModelleVorhanden(std::string& fehler);
bool EigeneModelleVorhanden(kx::files::Lesefehler& fehler);
// Registers and reads the parts from the aircraft folder; the boxes are turned by their mounting
// angles and scaled by their lever's scale once here.
void LadeCockpitTeile();
// Draws the stick at its deflection and the levers at the airbrake and flap settings.
void ZeichneCockpitTeile();
// Body points (m, the glider's body frame) of a part as drawn now, into `ziel` (at least the model's
// vertex count): the stick turned by its deflection and placed at its position; a box (turned at
// loading) placed at `position`; a lever slid along its box's x axis by `anteil` of its travel
// hebel[0] (centred: +travel / 2 at 0, -travel / 2 at 1), scaled by hebel[1], turned by its box's
// matrix and placed at the box.
void Knueppelpunkte(const ObjektModellTyp& m, Punkt3D* ziel);
void Kastenpunkte(const ObjektModellTyp& m, const Punkt3D& position, Punkt3D* ziel);
void Hebelpunkte(const ObjektModellTyp& m, float anteil, const float hebel[2], const Drehmatrix& matrix,
                 const Punkt3D& position, Punkt3D* ziel);
// Rolls the glider standing on the ground in 0.2 degree steps until the wing tip over the higher
// ground is no more than 0.1 m above it (ties roll onto the left tip), at most 30 degrees; returns
// the new Schraeglage (rad). Without known wing tips the glider stays as it is.
float LegeFluegelspitzeAuf();
// Fraction of a lever's travel, wert / maximum; 0 when the maximum is not positive (a glider with a
// single flap setting, or without airbrake travel).
float Hebelanteil(float wert, float maximum);

void SetzeCockpitteileZurueck();
