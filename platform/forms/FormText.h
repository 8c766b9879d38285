#pragma once
// Text and pictures between the system's files (code page 1252, Windows paths) and Qt.
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx::forms {

QString fromCp1252(std::string_view text);
std::string toCp1252(const QString& text);

// A whole text file (code page 1252, CR LF or LF) for a memo; false when it cannot be read.
bool loadTextFile(const std::filesystem::path& path, QString& text);

// A BMP or JPEG picture through Qt's readers; a null image when it is missing or unreadable.
QImage loadPicture(const std::filesystem::path& path);

}  // namespace kx::forms
