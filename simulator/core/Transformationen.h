#pragma once
// 3D transforms and geometry: the per-frame angle cache, the rotation matrices of camera, glider,
// cockpit view, head, stick, objects and the cockpit boxes, and the transforms of world and body
// points into view space.
//
// Frames: world x east, y south, z down (m). View: x depth in front of the eye, y right, z down.
// Angles are radians; degrees are converted with 57.3. A Drehmatrix R = Rz(yaw) Ry(pitch) Rx(roll)
// turns a vector of the rotated frame into world axes (w = R v); world to view uses R^T.
// The eye point (AugeX, AugeY, AugeZ) and the glider position (FlugzeugX..Z) come from Variablen.
#include <cstdint>

#include "Variablen.h"  // Punkt3D, the eye point and the glider position

struct Drehmatrix {
  float m00 = 1, m01 = 0, m02 = 0;
  float m10 = 0, m11 = 1, m12 = 0;
  float m20 = 0, m21 = 0, m22 = 1;
};

// Inputs of the angle cache and of the cockpit transforms that other units own (cameras, aircraft
// and cockpit data, flight model, pilot controls). The frame hands them over with
// setViewInputs before BerechneWinkelfunktionen.
struct ViewInputs {
  float KameraAzimut = 0, KameraElevation = 0, KameraRollwinkel = 0;  // rad
  float Kurswinkel = 0, Schraeglage = 0, Nickwinkel = 0;              // rad
  float Anstellwinkel = 0, Einstellwinkel = 0, Schiebewinkel = 0;     // rad
  float Sichtnick = 0, Sichtgier = 0;                                 // rad, cockpit view vs attitude
  float KopfdrehungNick = 0, KopfdrehungGier = 0;                     // rad, the two head angles
  float KnueppelLaengs = 0, KnueppelQuer = 0;                         // drawn stick deflections, degrees
  float KnueppelNeutral[3] = {0, 0, 0};  // L0 longitudinal, Q0 lateral, D0 third; degrees
  Punkt3D Augenversatz;                 // pilot's eye in the body frame, m
  float Cockpitversatz = 0;             // vertical offset of the cockpit view, m
  float Lastvielfaches = 1;             // lift / weight
  float Fluegelbiegung = 0;             // wing flex amount of the aircraft data file
};

extern Drehmatrix Aussensichtmatrix, Lagematrix, Anstellmatrix, Rumpfmatrix, Blickmatrix,
    Cockpitsichtmatrix, Kopfmatrix, Knueppelmatrix, Objektmatrix, Bremsklappenkastenmatrix,
    Woelbklappenkastenmatrix;

// Start values: identity matrices, zero angles, default inputs.
void SetzeTransformationenZurueck();
void setViewInputs(const ViewInputs& eingaben);
const ViewInputs& viewInputs();

// R = Rz(yaw) Ry(pitch) Rx(roll) from sines and cosines.
Drehmatrix rotationMatrix(float sinGier, float cosGier, float sinNick, float cosNick, float sinRoll,
                          float cosRoll);
Drehmatrix matrixProduct(const Drehmatrix& a, const Drehmatrix& b);

// Per frame, in this order (and again after any change of an attitude or camera angle).
void BerechneWinkelfunktionen();
void BerechneDrehmatrizen();
// Takes the current attitude, camera and stick angles as inputs, then refreshes the angle cache
// and every rotation matrix.
void Drehmatrizen();

// Objects, stick and cockpit boxes.
void SetzeObjektwinkel(float gier, float roll, float nick);
void BerechneObjektmatrix();
void DreheObjektpunkte(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);    // Objektmatrix . p
void DreheKnueppelpunkte(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);  // Knueppelmatrix^T . p
// The three mounting angles of the box in file order, degrees.
void BerechneBremsklappenkastenMatrix(float b1, float b2, float b3);
void BerechneWoelbklappenkastenMatrix(float w1, float w2, float w3);

// World points to view space (minus the eye point, times the transposed matrix).
void WeltpunkteZuAussensicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);
void WeltpunkteZuAussensichtSingle(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);
void WeltpunkteZuCockpitsicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);
void WeltpunktZuAussensicht(float x, float y, float z, float& sx, float& sy, float& sz);
void WeltpunktZuCockpitsicht(float x, float y, float z, float& sx, float& sy, float& sz);
void WeltpunktZuRumpfachsen(float x, float y, float z, float& rx, float& ry, float& rz);

// Glider body points to the cockpit view (minus Augenversatz, Kopfmatrix^T); with wing bending.
void FlugzeugpunkteZuCockpitsicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel);
void CockpitpunktZuSicht(float x, float y, float z, float& sx, float& sy, float& sz);

// Back to the world (no eye point): matrix . p + glider position.
void RumpfpunktInWelt(float x, float y, float z, float& wx, float& wy, float& wz);
void SichtpunktInWelt(float x, float y, float z, float& wx, float& wy, float& wz);

// The grid and cloud members with their partial evaluation, over the arrays their owners pass
// (the far-terrain and near-tile grids and the cloud point lists belong to the terrain and cloud
// units). Where y and z are not computed the target keeps its previous y and z.
//   cloud points: y and z only where the depth exceeds 10.
void cloudPointsToView(const Drehmatrix& m, int32_t n, const Punkt3D* quelle, Punkt3D* ziel);
//   far grid: g x g points, input rows of 48 points of (x, y, z, distance), output rows of 131
//   points of (x, y, z); vertical correction with Sichtweite[0] and nahbereich (m); y and z only
//   where the depth exceeds -1000.
void farGridToView(const Drehmatrix& m, const float* gitter, int32_t g, float* ziel,
                   float nahbereich);
//   near tiles: rows x columns points, input rows of 131 points of four singles (x, y, z used),
//   output rows of 131 points of three; y and z only where the depth exceeds grenze
//   (-336.25357 by default).
void nearGridToView(const Drehmatrix& m, const float* gitter, int32_t zeilen, int32_t spalten,
                    float* ziel, float grenze = -336.25357f);
