#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "common/DataFolder.h"

namespace fs = std::filesystem;

TEST(DataFolder, TheEnvironmentWins) {
  DataFolderCandidates c{"/env/data", "/build/src/app/corvo", "/build", "/build/data",
                         "/usr/share/stormglass"};
  EXPECT_EQ(ChooseDataFolder(c), "/env/data");
}

TEST(DataFolder, ARunFromTheBuildTreeUsesTheBuildsData) {
  TempFolder build;
  build.Write("src/app/corvo", "x");
  DataFolderCandidates c{"", build / "src/app/corvo", build.path().string(), build / "data",
                         "/usr/share/stormglass"};
  EXPECT_EQ(ChooseDataFolder(c), build / "data");
}

TEST(DataFolder, AnInstalledProgramUsesTheInstalledData) {
  TempFolder build;
  DataFolderCandidates c{"", "/usr/bin/corvo", build.path().string(), build / "data",
                         "/usr/share/stormglass"};
  EXPECT_EQ(ChooseDataFolder(c), "/usr/share/stormglass");
  // A build tree that shares only a prefix of its name is not the same tree.
  DataFolderCandidates sibling{"", build.path().string() + "-other/corvo", build.path().string(), build / "data",
                               "/usr/share/stormglass"};
  EXPECT_EQ(ChooseDataFolder(sibling), "/usr/share/stormglass");
}

TEST(DataFolder, SeedingCopiesOnlyWhatTheUserLacks) {
  TempFolder seed, home;
  seed.Write("corvo.htb", "book");
  seed.Write("splash.jpg", "picture");
  seed.Write("Stormglass 8", "icon");
  seed.Write("sub/ignored.txt", "not a seed file");
  home.Write("nimbusrx/splash.jpg", "the user's own");

  const SeedResult r = SeedUserFolder(seed.path().string(), home / "nimbusrx");

  EXPECT_EQ(home.Read("nimbusrx/corvo.htb"), "book");
  EXPECT_EQ(home.Read("nimbusrx/Stormglass 8"), "icon");
  EXPECT_EQ(home.Read("nimbusrx/splash.jpg"), "the user's own");
  EXPECT_FALSE(fs::exists(home / "nimbusrx/sub"));
  EXPECT_EQ(r.copied.size(), 2u);
  EXPECT_TRUE(r.failed.empty());
}

TEST(DataFolder, SeedingCreatesTheProgramFolder) {
  TempFolder seed, home;
  seed.Write("corvo.xpm", "icon");
  SeedUserFolder(seed.path().string(), home / "nimbusrx/");
  EXPECT_EQ(home.Read("nimbusrx/corvo.xpm"), "icon");
}

TEST(DataFolder, WithoutSeedFilesTheProgramFolderIsStillMade) {
  TempFolder home;
  const SeedResult r = SeedUserFolder(home / "no-such-folder", home / "nimbusrx");
  EXPECT_TRUE(r.copied.empty());
  EXPECT_TRUE(r.failed.empty());
  EXPECT_TRUE(fs::is_directory(home / "nimbusrx"));
}

TEST(DataFolder, AProgramFolderThatCannotBeMadeIsReportedNotFatal) {
  TempFolder seed, home;
  seed.Write("corvo.htb", "book");
  home.Write("nimbusrx", "a file where the folder should be");
  const SeedResult r = SeedUserFolder(seed.path().string(), home / "nimbusrx");
  EXPECT_EQ(r.failed, std::vector<std::string>{"corvo.htb"});
  EXPECT_EQ(home.Read("nimbusrx"), "a file where the folder should be");
}
