/*
 * Launcher helpers built on the platform wrappers. StarteProzess turns its integer priority and
 * wait codes into a process request and reports a failed start in a message box. InstallationsPfad
 * maps stored paths, and FreierSpeicher measures the free space on them. ZeitText formats a second
 * count as hours and minutes.
 */
#include "XanUtils.h"

#include <QString>

#include "DiskSpace.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Process.h"
#include "Sprachtexte.h"

bool StarteProzess(const std::string& Programm, const std::vector<std::string>& Argumente,
                   const std::string& Verzeichnis, int32_t Prioritaet, int32_t Warten,
                   int32_t Sprache) {
  kx::system::ProcessRequest request;
  request.program = kx::system::programPath(Programm);
  request.arguments = Argumente;
  request.workingFolder = Verzeichnis;
  request.priority = (Prioritaet >= 0 && Prioritaet <= 3)
                         ? static_cast<kx::system::Priority>(Prioritaet)
                         : kx::system::Priority::Normal;
  request.wait = (Warten == 1)   ? kx::system::Wait::UntilIdle
                 : (Warten == 2) ? kx::system::Wait::UntilExit
                                 : kx::system::Wait::None;
  kx::system::ProcessResult result;
  // A name that cannot be resolved is reported as a failure without asking the process starter.
  if (request.program.empty()) {
    result.error = "invalid program name";
  } else {
    result = kx::system::processStarter().start(request);
  }
  if (result.started) return true;
  // Without a resolved program, the message shows the raw name followed by each argument,
  // separated by spaces.
  std::string befehl = request.program.empty() ? Programm : kx::system::commandText(request);
  if (request.program.empty()) {
    for (const auto& a : Argumente) befehl += " " + a;
  }
  kx::forms::showMessage(QString::fromStdString(Text(Meldung::AufrufFehler, Sprache) + befehl + ", " +
                                                Verzeichnis + ": " + result.error));
  return false;
}

std::filesystem::path InstallationsPfad(const std::string& Pfad) {
  return (!Pfad.empty() && Pfad[0] == '\\') ? kx::files::resolve(Pfad.substr(1), kx::files::installationRoot())
                                            : kx::files::resolve(Pfad);
}

int32_t FreierSpeicher(const std::string& Pfad) {
  const auto bytes = kx::system::diskSpace().freeBytes(InstallationsPfad(Pfad));
  if (!bytes) return 0;
  // Bytes become MiB rounded to a whole number. A path that cannot be measured has already
  // returned 0.
  return static_cast<int32_t>(kx::files::pascalRound(static_cast<double>(*bytes) / 1024.0 / 1024.0));
}

void VersteckeTaskleiste() {}
void ZeigeTaskleiste() {}

std::string ZeitText(int32_t Sekunden) {
  // Seconds are rounded to minutes before the split: 3599 seconds are 59.98 minutes, rounded to
  // 60, so the result is 1 hour and minutes "00", never 0 hours and 60.
  const int64_t minuten = kx::files::pascalRound(Sekunden / 60.0);
  const int64_t stunden = minuten / 60;
  const int64_t rest = minuten % 60;
  std::string m = std::to_string(rest);
  if (m.size() < 2) m = "0" + m;
  return kx::files::formatInt(stunden, 2) + ":" + m;
}
