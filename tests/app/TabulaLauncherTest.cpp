// Which schedule editor the receiver starts.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../support/TempFolder.h"
#include "app/sked/TabulaLauncher.h"

namespace {

std::string Program(const TempFolder& root, const std::string& folder, bool executable = true) {
  std::filesystem::create_directories(root.path() / folder);
  const std::string path = root / (folder + "/tabula");
  root.Write(folder + "/tabula", "#!/bin/sh\n");
  chmod(path.c_str(), executable ? 0755 : 0644);
  return path;
}

}  // namespace

TEST(TabulaLauncher, TheEditorBesideTheReceiverComesFirstThenThePath) {
  TempFolder root;
  const std::string beside = Program(root, "bin");
  const std::string onPath = Program(root, "usr/bin");
  const std::string path = root / "usr/bin";
  const std::string built = Program(root, "build/src/editor");
  EXPECT_EQ(FindTabula({root / "bin", root / "build/src/editor"}, path), beside);
  EXPECT_EQ(FindTabula({root / "elsewhere", root / "build/src/editor"}, path), built);
  EXPECT_EQ(FindTabula({root / "elsewhere"}, "/nonexistent:" + path), onPath);
}

TEST(TabulaLauncher, NeverTheWorkingFolderNorAFileThatCannotRun) {
  TempFolder root;
  Program(root, "data");
  Program(root, "plain", false);
  ASSERT_EQ(chdir(root.path().c_str()), 0);
  // Relative and empty search path entries name the working folder.
  EXPECT_EQ(FindTabula({""}, "data::."), "");
  EXPECT_EQ(FindTabula({root / "plain"}, root / "plain"), "");
  ASSERT_EQ(chdir("/"), 0);
}
