#pragma once
// corvo-decode as the tests run it, and the files it leaves.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"

inline ProgramResult Decode(std::vector<std::string> args, ProgramRun run = {}) {
  run.args = std::move(args);
  return RunProgram(SG_CORVO_DECODE, run);
}

// Names of the files in `folder`, sorted.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of a program's output, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}
