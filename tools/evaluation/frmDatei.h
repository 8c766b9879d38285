#pragma once
// The archive dialog (frmDatei) and the comparison dialog (frmVergleich), behind replaceable
// handlers so tests can answer them.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kx::tallyview {

inline constexpr const char* kKeineDateien = "Keine Dateien vorhanden!";

struct DateiAuswahl {
  std::string Name;    // empty: cancelled
  bool Ende = false;   // the archive emptied while loading: "Keine Dateien vorhanden!" was shown
};

// Opens frmDatei on `ordner`, to load (speichern false) or to save. A name that is not a valid
// archive name is refused in the dialog with a message.
DateiAuswahl frmDatei(QWidget* parent, const std::filesystem::path& ordner, bool speichern);
using DateiDialogHandler = std::function<DateiAuswahl(const std::filesystem::path& ordner, bool speichern)>;
void setDateiDialogHandler(DateiDialogHandler handler);

// Opens frmVergleich: names[1] is the reference, names[2] and [3] the comparison flights; true
// with the new names on "OK".
bool frmVergleich(QWidget* parent, const std::filesystem::path& ordner, std::array<std::string, 4>& namen);
using VergleichsDialogHandler = std::function<bool(std::array<std::string, 4>& namen)>;
void setVergleichsDialogHandler(VergleichsDialogHandler handler);

}  // namespace kx::tallyview
