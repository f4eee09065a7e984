#pragma once
// Where the program's installed data lives, and seeding a user's program
// folder from it.
//
// The data folder holds "nimbusrx/", the files every user's program folder
// (HOME/nimbusrx/) starts with: help book, splash picture, icons and any
// other file put there at build time.

#include <string>
#include <vector>

struct DataFolderCandidates {
  std::string fromEnvironment;  // STORMGLASS_DATA, may be empty
  std::string executable;       // path of the running program
  std::string buildTree;        // the build directory the program was built in
  std::string buildData;        // the data output of that build
  std::string installed;        // <prefix>/share/stormglass
};

// STORMGLASS_DATA when set; else the build's data when the program runs from
// its build tree; else the installed data.
std::string ChooseDataFolder(const DataFolderCandidates& candidates);
// The same with this program's compiled-in paths and environment.
std::string DataFolder();

struct SeedResult {
  std::vector<std::string> copied;  // file names copied
  std::vector<std::string> failed;  // file names that could not be copied
};

// Makes `userFolder` when it is missing and copies into it each regular file
// of `seedFolder` that it lacks. Existing files are never touched.
SeedResult SeedUserFolder(const std::string& seedFolder, const std::string& userFolder);
