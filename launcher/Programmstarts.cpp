/*
 * Builds the program name and argument list for each program the launcher starts: simulator,
 * planner, debriefing and polar tool. The functions keep no state, and the two with inputs return
 * nothing when those inputs cannot form a call.
 */
#include "Programmstarts.h"

#include "NumberFormat.h"
#include "Paths.h"

namespace {
// Any value other than 1 writes "0", so 2 gives "0".
std::string flag(int32_t wert) { return wert == 1 ? "1" : "0"; }
}  // namespace

std::optional<Programmaufruf> SimulatorAufruf(int32_t Grafiktreiber, int32_t FramerateUnbegrenzt,
                                              int32_t KavirAusgabe) {
  // The array is indexed by Grafiktreiber - 1, which the check below keeps within 0..2.
  static const char* const programme[3] = {"Kestrix_GL.EXE", "Kestrix_D3D.EXE", "Kestrix_Soft.EXE"};
  if (Grafiktreiber < 1 || Grafiktreiber > 3) return std::nullopt;
  return Programmaufruf{programme[Grafiktreiber - 1], {flag(FramerateUnbegrenzt), flag(KavirAusgabe)}};
}

Programmaufruf PlanerAufruf() { return {"Cairnset.EXE", {}}; }

Programmaufruf NachbesprechungAufruf() { return {"Nachbesprechung.EXE", {}}; }

std::optional<Programmaufruf> CurvanaAufruf(int32_t Sprache, const std::string& Datenpfad,
                                            const std::string& Flugzeugtyp, int32_t Wasserballast) {
  // Sprache 3 gets no call; every other value except 1 passes "-en".
  if (Sprache == 3) return std::nullopt;
  const std::string t = kx::files::trim(Flugzeugtyp);
  // The trimmed type name becomes both a folder and a file name in the data path, so it is refused
  // unless isPlainName accepts it.
  if (!kx::files::isPlainName(t)) return std::nullopt;
  // One polar-tool program serves both languages here: the launcher's language goes with it, as
  // the settings file may not hold it yet.
  return Programmaufruf{"Curvana.EXE",
                        {Sprache == 1 ? "-de" : "-en",
                         Datenpfad + "AC-Daten\\" + t + "\\" + t + "ACData.txt," + std::to_string(Wasserballast)}};
}
