/*
 * Keeps the per-frame rotation matrices as shared globals and uses them to move points between the
 * world, glider-body and view frames. Drehmatrizen copies the current attitude, camera and stick
 * angles into the ViewInputs block. BerechneWinkelfunktionen then turns those angles into a
 * sine/cosine cache, and BerechneDrehmatrizen builds the matrices from that cache, so the
 * transforms read whatever the last such pass left. World to view subtracts the eye point and
 * applies the transposed matrix, while body to world applies the matrix and adds the glider
 * position.
 */
#include "Transformationen.h"

#include <cmath>

#include "AC.h"
#include "Steuerung.h"
#include "Variablen.h"
#include "fliegen_Kamera.h"

// These are identity until the first BerechneDrehmatrizen or after SetzeTransformationenZurueck.
// Other units read them directly, so a matrix keeps its old value until the next rebuild.
Drehmatrix Aussensichtmatrix, Lagematrix, Anstellmatrix, Rumpfmatrix, Blickmatrix, Cockpitsichtmatrix,
    Kopfmatrix, Knueppelmatrix, Objektmatrix, Bremsklappenkastenmatrix, Woelbklappenkastenmatrix;

namespace {

struct SinCos {
  // s = 0 and c = 1 is the zero angle, so a default SinCos adds no rotation. BerechneDrehmatrizen
  // uses one for the axes a view does not turn about.
  float s = 0, c = 1;
};
SinCos sincosOf(float a) { return {std::sin(a), std::cos(a)}; }

// The angle cache, one sine/cosine pair per angle.
struct Winkelcache {
  // BerechneWinkelfunktionen fills every pair from eingaben, except the object pairs, which only
  // SetzeObjektwinkel writes.
  SinCos kameraGier, kameraNick, kameraRoll;
  SinCos kurs, schraeglage, nick;
  SinCos anstell, schiebe;
  SinCos sichtNick, sichtGier;
  SinCos kopfGier, kopfNick;
  SinCos knueppelGier, knueppelNick, knueppelRoll;
  SinCos objektGier, objektRoll, objektNick;
};
Winkelcache cache;
ViewInputs eingaben;

Drehmatrix aus(const SinCos& gier, const SinCos& nick, const SinCos& roll) {
  return rotationMatrix(gier.s, gier.c, nick.s, nick.c, roll.s, roll.c);
}

// R^T . d: depth, right, down of a view frame whose axes R gives in world axes.
inline Punkt3D transponiert(const Drehmatrix& m, float dx, float dy, float dz) {
  // Each output component is the dot product of d with one column of m, that is, with one view
  // axis expressed in world axes.
  return {dx * m.m00 + dy * m.m10 + dz * m.m20, dx * m.m01 + dy * m.m11 + dz * m.m21,
          dx * m.m02 + dy * m.m12 + dz * m.m22};
}
inline Punkt3D gedreht(const Drehmatrix& m, float x, float y, float z) {
  return {m.m00 * x + m.m01 * y + m.m02 * z, m.m10 * x + m.m11 * y + m.m12 * z,
          m.m20 * x + m.m21 * y + m.m22 * z};
}

// Does nothing for n <= 0. Each target is computed in full from its source before it is stored, so
// quelle and ziel may be the same array.
void zurSicht(const Drehmatrix& m, int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  for (int32_t i = 0; i < n; ++i)
    ziel[i] = transponiert(m, quelle[i].x - AugeX, quelle[i].y - AugeY, quelle[i].z - AugeZ);
}

// Only the depth, and y and z where it exceeds the threshold.
inline void teilweise(const Drehmatrix& m, float dx, float dy, float dz, float grenze, float* ziel) {
  // Only the depth decides. With grenze 10, a point at depth 5 gets only ziel[0] rewritten, while
  // one at depth 12 gets all three values.
  const float tiefe = dx * m.m00 + dy * m.m10 + dz * m.m20;
  ziel[0] = tiefe;
  if (tiefe > grenze) {
    ziel[1] = dx * m.m01 + dy * m.m11 + dz * m.m21;
    ziel[2] = dx * m.m02 + dy * m.m12 + dz * m.m22;
  }
}

}  // namespace

void SetzeTransformationenZurueck() {
  // Every angle becomes zero, the object angles included, so matrices rebuilt before new inputs
  // arrive come out as identity.
  cache = {};
  eingaben = {};
  for (Drehmatrix* m : {&Aussensichtmatrix, &Lagematrix, &Anstellmatrix, &Rumpfmatrix, &Blickmatrix,
                        &Cockpitsichtmatrix, &Kopfmatrix, &Knueppelmatrix, &Objektmatrix,
                        &Bremsklappenkastenmatrix, &Woelbklappenkastenmatrix})
    *m = Drehmatrix{};
}

void setViewInputs(const ViewInputs& e) { eingaben = e; }
const ViewInputs& viewInputs() { return eingaben; }

// sp/cp belong to yaw, st/ct to pitch and sf/cf to roll, and the columns are the rotated frame's
// axes in world axes. With all angles zero the result is identity. Yaw 90 degrees alone (sp 1, cp
// 0) gives m00 = 0 and m10 = 1, so the frame's x axis points along world y, which is south.
Drehmatrix rotationMatrix(float sp, float cp, float st, float ct, float sf, float cf) {
  Drehmatrix r;
  r.m00 = ct * cp;
  r.m01 = sf * st * cp - cf * sp;
  r.m02 = cf * st * cp + sf * sp;
  r.m10 = ct * sp;
  r.m11 = sf * st * sp + cf * cp;
  r.m12 = cf * st * sp - sf * cp;
  r.m20 = -st;
  r.m21 = sf * ct;
  r.m22 = cf * ct;
  return r;
}

// C = A . B, row by column. matrixProduct(Lagematrix, Anstellmatrix) therefore applies the
// angle-of-attack rotation first, in body axes, and the attitude after it.
Drehmatrix matrixProduct(const Drehmatrix& a, const Drehmatrix& b) {
  const float A[3][3] = {{a.m00, a.m01, a.m02}, {a.m10, a.m11, a.m12}, {a.m20, a.m21, a.m22}};
  const float B[3][3] = {{b.m00, b.m01, b.m02}, {b.m10, b.m11, b.m12}, {b.m20, b.m21, b.m22}};
  float C[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) C[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j];
  return {C[0][0], C[0][1], C[0][2], C[1][0], C[1][1], C[1][2], C[2][0], C[2][1], C[2][2]};
}

// Reads only the ViewInputs block, so setViewInputs must come first. Sideslip and head yaw enter
// negated, and incidence is added to the angle of attack. Stick angles are converted from degrees:
// KnueppelLaengs 10 with a neutral of 4 gives 6/57.3, about 0.105 rad.
void BerechneWinkelfunktionen() {
  const ViewInputs& e = eingaben;
  cache.kameraGier = sincosOf(e.KameraAzimut);
  cache.kameraNick = sincosOf(e.KameraElevation);
  cache.kameraRoll = sincosOf(e.KameraRollwinkel);
  cache.kurs = sincosOf(e.Kurswinkel);
  cache.schraeglage = sincosOf(e.Schraeglage);
  cache.nick = sincosOf(e.Nickwinkel);
  cache.anstell = sincosOf(e.Anstellwinkel + e.Einstellwinkel);
  cache.schiebe = sincosOf(-e.Schiebewinkel);
  cache.sichtNick = sincosOf(e.Sichtnick);
  cache.sichtGier = sincosOf(e.Sichtgier);
  cache.kopfGier = sincosOf(-e.KopfdrehungGier);
  cache.kopfNick = sincosOf(e.KopfdrehungNick);
  cache.knueppelGier = sincosOf(-e.KnueppelNeutral[2] / 57.3f);
  cache.knueppelNick = sincosOf((e.KnueppelLaengs - e.KnueppelNeutral[0]) / 57.3f);
  cache.knueppelRoll = sincosOf((-e.KnueppelQuer - e.KnueppelNeutral[1]) / 57.3f);
}

void BerechneDrehmatrizen() {
  const SinCos null;
  Aussensichtmatrix = aus(cache.kameraGier, cache.kameraNick, cache.kameraRoll);
  Lagematrix = aus(cache.kurs, cache.nick, cache.schraeglage);
  Anstellmatrix = aus(cache.schiebe, cache.anstell, null);
  Blickmatrix = aus(cache.sichtGier, cache.sichtNick, null);
  // Both products need this pass's Lagematrix, which is why it is built above them.
  Rumpfmatrix = matrixProduct(Lagematrix, Anstellmatrix);
  Cockpitsichtmatrix = matrixProduct(Lagematrix, Blickmatrix);
  Kopfmatrix = aus(cache.kopfGier, cache.kopfNick, null);
  Knueppelmatrix = aus(cache.knueppelGier, cache.knueppelNick, cache.knueppelRoll);
}

// The parameters come in the order yaw, roll, pitch, but BerechneObjektmatrix feeds them to the
// matrix as yaw, pitch, roll.
void SetzeObjektwinkel(float gier, float roll, float nick) {
  cache.objektGier = sincosOf(gier);
  cache.objektRoll = sincosOf(roll);
  cache.objektNick = sincosOf(nick);
}

// Uses only the object cache, so it reflects the last SetzeObjektwinkel call and not the glider's
// attitude.
void BerechneObjektmatrix() { Objektmatrix = aus(cache.objektGier, cache.objektNick, cache.objektRoll); }

void DreheObjektpunkte(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  for (int32_t i = 0; i < n; ++i) ziel[i] = gedreht(Objektmatrix, quelle[i].x, quelle[i].y, quelle[i].z);
}

void DreheKnueppelpunkte(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  // Stick points go through the transpose of Knueppelmatrix, unlike object points.
  for (int32_t i = 0; i < n; ++i) ziel[i] = transponiert(Knueppelmatrix, quelle[i].x, quelle[i].y, quelle[i].z);
}

// File order b1, b2, b3 becomes roll, pitch, yaw, each negated and converted from degrees. For
// example, b3 = 90 gives a yaw of -90/57.3 rad.
void BerechneBremsklappenkastenMatrix(float b1, float b2, float b3) {
  Bremsklappenkastenmatrix =
      aus(sincosOf(-b3 / 57.3f), sincosOf(-b2 / 57.3f), sincosOf(-b1 / 57.3f));
}

void BerechneWoelbklappenkastenMatrix(float w1, float w2, float w3) {
  Woelbklappenkastenmatrix =
      aus(sincosOf(-w3 / 57.3f), sincosOf(-w2 / 57.3f), sincosOf(-w1 / 57.3f));
}

void WeltpunkteZuAussensicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  zurSicht(Aussensichtmatrix, n, quelle, ziel);
}
// Same computation as WeltpunkteZuAussensicht.
void WeltpunkteZuAussensichtSingle(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  zurSicht(Aussensichtmatrix, n, quelle, ziel);
}
void WeltpunkteZuCockpitsicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  zurSicht(Cockpitsichtmatrix, n, quelle, ziel);
}

void WeltpunktZuAussensicht(float x, float y, float z, float& sx, float& sy, float& sz) {
  const Punkt3D p = transponiert(Aussensichtmatrix, x - AugeX, y - AugeY, z - AugeZ);
  sx = p.x;
  sy = p.y;
  sz = p.z;
}

void WeltpunktZuCockpitsicht(float x, float y, float z, float& sx, float& sy, float& sz) {
  const Punkt3D p = transponiert(Cockpitsichtmatrix, x - AugeX, y - AugeY, z - AugeZ);
  sx = p.x;
  sy = p.y;
  sz = p.z;
}

// The result is relative to the eye point, not to FlugzeugX..Z, so it gives body axes around the
// eye.
void WeltpunktZuRumpfachsen(float x, float y, float z, float& rx, float& ry, float& rz) {
  const Punkt3D p = transponiert(Rumpfmatrix, x - AugeX, y - AugeY, z - AugeZ);
  rx = p.x;
  ry = p.y;
  rz = p.z;
}

void FlugzeugpunkteZuCockpitsicht(int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  const ViewInputs& e = eingaben;
  // The wing beyond 2 m from the centre line bends up with the load: dz -= e^2 k.
  const float k = e.Lastvielfaches / 180.0f * e.Fluegelbiegung;
  // Lastvielfaches 2 with Fluegelbiegung 0.9 gives k = 0.01. A point at y = 7 lies 5 m outboard,
  // so its dz drops by 25 * 0.01 = 0.25 m, which is upwards because z points down.
  for (int32_t i = 0; i < n; ++i) {
    const Punkt3D& p = quelle[i];
    const float dx = p.x - e.Augenversatz.x, dy = p.y - e.Augenversatz.y;
    // Using the absolute y bends both wings alike. Points within 2 m of the centre line keep their
    // dz.
    const float aussen = std::fabs(p.y) - 2.0f;
    float dz = p.z - e.Augenversatz.z + e.Cockpitversatz;
    if (aussen > 0) dz -= aussen * aussen * k;
    ziel[i] = transponiert(Kopfmatrix, dx, dy, dz);
  }
}

// Uses the same eye offset, Cockpitversatz and head matrix as FlugzeugpunkteZuCockpitsicht, but
// without the wing bending.
void CockpitpunktZuSicht(float x, float y, float z, float& sx, float& sy, float& sz) {
  const ViewInputs& e = eingaben;
  const Punkt3D p = transponiert(Kopfmatrix, x - e.Augenversatz.x, y - e.Augenversatz.y,
                                 z - e.Augenversatz.z + e.Cockpitversatz);
  sx = p.x;
  sy = p.y;
  sz = p.z;
}

void RumpfpunktInWelt(float x, float y, float z, float& wx, float& wy, float& wz) {
  // Works in the reverse direction: no eye point is removed, and the glider position, not the eye,
  // is added.
  const Punkt3D p = gedreht(Rumpfmatrix, x, y, z);
  wx = p.x + FlugzeugX;
  wy = p.y + FlugzeugY;
  wz = p.z + FlugzeugZ;
}

void SichtpunktInWelt(float x, float y, float z, float& wx, float& wy, float& wz) {
  const Punkt3D p = gedreht(Cockpitsichtmatrix, x, y, z);
  wx = p.x + FlugzeugX;
  wy = p.y + FlugzeugY;
  wz = p.z + FlugzeugZ;
}

// The depth limit is fixed at 10, and the caller chooses the view matrix.
void cloudPointsToView(const Drehmatrix& m, int32_t n, const Punkt3D* quelle, Punkt3D* ziel) {
  for (int32_t i = 0; i < n; ++i)
    teilweise(m, quelle[i].x - AugeX, quelle[i].y - AugeY, quelle[i].z - AugeZ, 10.0f, &ziel[i].x);
}

void farGridToView(const Drehmatrix& m, const float* gitter, int32_t g, float* ziel,
                   float nahbereich) {
  for (int32_t zeile = 0; zeile < g; ++zeile) {
    for (int32_t spalte = 0; spalte < g; ++spalte) {
      // Input rows hold 48 points of four floats and output rows hold 131 points of three. A
      // column index therefore stays within its own input row only while g <= 48.
      const float* p = gitter + (static_cast<size_t>(zeile) * 48 + spalte) * 4;
      const float entfernung = p[3];
      const float dx = p[0] - AugeX, dy = p[1] - AugeY;
      // Far points sink with the distance beyond the sight range (scaled by the eye height);
      // points inside the near range + 1000 m are lowered further, the more the nearer.
      float dz = (p[2] - AugeZ) - (entfernung - Sichtweite[0]) * AugeZ / 30000.0f;
      // Take Sichtweite[0] = 9000 and AugeZ = -1500, an eye 1500 m above z = 0: a point 15000 m
      // away sinks 6000 * 1500 / 30000 = 300 m. With nahbereich 3000, a point at 2000 m sinks a
      // further (4000 - 2000) * 0.1 = 200 m.
      if (entfernung < nahbereich + 1000.0f) dz -= (entfernung - (nahbereich + 1000.0f)) * 0.1f;
      teilweise(m, dx, dy, dz, -1000.0f, ziel + (static_cast<size_t>(zeile) * 131 + spalte) * 3);
    }
  }
}

void nearGridToView(const Drehmatrix& m, const float* gitter, int32_t zeilen, int32_t spalten,
                    float* ziel, float grenze) {
  for (int32_t zeile = 0; zeile < zeilen; ++zeile) {
    for (int32_t spalte = 0; spalte < spalten; ++spalte) {
      // Input and output both use rows of 131 points, and only the first three of the four input
      // floats are read.
      const float* p = gitter + (static_cast<size_t>(zeile) * 131 + spalte) * 4;
      teilweise(m, p[0] - AugeX, p[1] - AugeY, p[2] - AugeZ, grenze,
                ziel + (static_cast<size_t>(zeile) * 131 + spalte) * 3);
    }
  }
}

// The inputs the 3D transforms take from the flight, the cameras and the controls.
void Drehmatrizen() {
  // Starts from the current block, so fields not set below (view and head angles, Cockpitversatz)
  // keep what an earlier setViewInputs left.
  ViewInputs e = viewInputs();
  e.KameraAzimut = KameraAzimut;
  e.KameraElevation = KameraElevation;
  e.KameraRollwinkel = KameraRollwinkel;
  e.Kurswinkel = Kurswinkel;
  e.Schraeglage = Schraeglage;
  e.Nickwinkel = Nickwinkel;
  e.Anstellwinkel = Anstellwinkel;
  e.Einstellwinkel = Einstellwinkel;
  e.Schiebewinkel = Schiebewinkel;
  e.KnueppelLaengs = KnueppelLaengs;
  e.KnueppelQuer = KnueppelQuer;
  // The neutral stick angles come in degrees from the cockpit data, and BerechneWinkelfunktionen
  // subtracts them from the deflections.
  for (int i = 0; i < 3; ++i) e.KnueppelNeutral[i] = Cockpitdaten.Knueppel.Winkel[i];
  e.Lastvielfaches = Lastvielfaches;
  e.Fluegelbiegung = Fluegelbiegung;
  e.Augenversatz = Cockpitauge;  // the cockpit definition's eye point, without the head offset
  setViewInputs(e);
  BerechneWinkelfunktionen();
  BerechneDrehmatrizen();
}
