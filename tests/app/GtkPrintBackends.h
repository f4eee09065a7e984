#pragma once
// A test HOME whose GTK knows only its file print back-end: a print dialog or
// printer asked for by mistake then finds no network printer to wait on and
// returns, instead of hanging the test on a print server.

#include <filesystem>
#include <fstream>

// Writes HOME/.config/gtk-3.0/settings.ini; returns the folder to give GTK
// as XDG_CONFIG_HOME (which would otherwise win over HOME).
inline std::filesystem::path LimitGtkPrintingToFiles(const std::filesystem::path& home) {
  const std::filesystem::path config = home / ".config";
  std::filesystem::create_directories(config / "gtk-3.0");
  std::ofstream(config / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-print-backends=file\n";
  return config;
}
