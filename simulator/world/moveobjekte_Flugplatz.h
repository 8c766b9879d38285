#pragma once
// The life of the airfields: the two routes every airfield gets at start-up (Seglerroute of the
// gliders, Schlepproute of the tow plane), the start state of the airfield objects, the speed
// targets of route points, and the motion of the objects along the routes: gliders launched by
// winch or aerotow, thermalling, flying the circuit, landing and queueing; the tow plane towing,
// flying back, landing and taxiing to its waiting point; the winch cable end sinking after a release.
//
// Frame and compass convention as in moveobjekte.h. u(a) = (sin a, -cos a); heights are z values,
// so g - 160 lies 160 m above the ground g.
#include <cstdint>

#include "Kumpelinfo.h"

// Route modes of the airfield routes.
inline constexpr int16_t kModusFlug = 0;        // flying (or rolling) towards the point
inline constexpr int16_t kModusSchieben = 1;    // pushed or taxiing on the ground
inline constexpr int16_t kModusKreisen = 2;     // thermal search and circling
inline constexpr int16_t kModusAbgleiten = 3;   // losing spare height in a random direction
inline constexpr int16_t kModusWarten = 10;     // waiting at the point
inline constexpr int32_t kSeglerpunkte = 30;
inline constexpr int32_t kSchlepppunkte = 17;
inline constexpr float kKeineSuchrichtung = 9999.0f;

// Builds the glider route (winch or aerotow variant) and, on aerotow airfields, the tow plane's
// route of every airfield; sets the z of the runway points and the tow plane's waiting point.
// Needs the airfields, the definitions and the terrain.
void BaueFlugplatzRouten();
// The start state of the moving objects (the airfields' part; directly after BaueFlugplatzRouten).
void InitBewegteObjekte();
void InitFlugplatzObjekte();

// Speed (m/s, horizontal) and sink (m/s, down positive) targets of route point p for the object in
// `slot` (0: the tow plane, by Schlepptyp; else a glider, by its Seglertypen entry).
float FlugplatzObjektFahrt(int32_t platz, int32_t slot, int32_t p);
float FlugplatzObjektSteigen(int32_t platz, int32_t slot, int32_t p);

// The motion steps (one sub-step), called with the route point the object heads for.
void FliegeFlugplatzSegler(int32_t platz, int32_t slot, int32_t p);
void RolleFlugplatzSegler(int32_t platz, int32_t slot, int32_t p);
void KreiseFlugplatzSegler(int32_t platz, int32_t slot, int32_t p);
void FliegeSchleppflugzeug(int32_t platz, int32_t p);
void RolleSchleppflugzeug(int32_t platz, int32_t p);
// The thermal the glider climbs in next (index, or kKeineThermik).
int32_t NaechsteThermik(int32_t platz, int32_t slot);

// The shared models of the motion. Kurvenflug: bank towards the heading error of target bearing t
// (30 deg/s, limited by MaxQuerneigung) and the heading change of a coordinated turn at speed v.
// Nickfuehrung: pitch towards the glide path to P (20 deg/s). Bodendrehung: turn on the ground
// towards t at 15 deg/s, snapping within 5 deg; true while still turning.
void Kurvenflug(FlugplatzObjektTyp& o, float t, float v);
void Nickfuehrung(FlugplatzObjektTyp& o, const RoutenpunktTyp& P);
bool Bodendrehung(FlugplatzObjektTyp& o, float t);
// Bank of an object standing on sloping ground: the terrain at 3 m left and right of its heading.
float Bodenquerneigung(float x, float y, float kurs);

// Whether the glider in `slot` may take the airfield's tow plane: not while the own glider is on
// tow behind it.
bool SchleppflugzeugFrei(int32_t platz);
