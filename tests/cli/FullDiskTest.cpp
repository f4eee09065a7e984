// corvo-decode saving onto a file system that cannot take the file: a tiny
// memory file system mounted in a private mount namespace (nothing outside
// the test sees it). Nothing may stay behind under a final name, the
// message says why, and the run fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DecodeProgram.h"
#include "TestBroadcasts.h"
#include "siggen/NavtexBroadcast.h"
#include "support/TempFolder.h"

namespace {

// $1 the decoder, $2 the mount options, $3 "full" to fill the disk first,
// $4 the folder, then the decoder's arguments. The files left in the folder
// follow a marker line on standard output.
constexpr const char* kScript = R"(
decoder=$1; options=$2; fill=$3; folder=$4; shift 4
mount -t tmpfs -o "$options" tmpfs "$folder" || exit 125
if [ "$fill" = full ]; then dd if=/dev/zero of="$folder/filler" bs=4096 2>/dev/null; fi
"$decoder" "$@" --out "$folder"
status=$?
echo "--- files"
ls -A "$folder"
exit $status
)";

struct Case {
  const char* name;
  std::string mode;
  const char* mountOptions;
  bool fillFirst;
  std::string message;  // begins the line on standard error, before the path
  const char* reason;
};

class FullDisk : public testing::Test {
 protected:
  ProgramResult DecodeOnto(const Case& c, const std::string& input) {
    ProgramRun run;
    run.args = {"-m", "-r", "sh", "-c", kScript, "sh", SG_CORVO_DECODE, c.mountOptions,
                c.fillFirst ? "full" : "", (folder / "mnt")};
    run.args.insert(run.args.end(), {c.mode, "--quiet"});
    if (c.mode == "fax") run.args.insert(run.args.end(), {"--start", "auto"});
    run.args.push_back(input);
    return RunProgram("/usr/bin/unshare", run);
  }

  // The names after the marker line.
  static std::vector<std::string> FilesLeft(const std::string& out) {
    const std::size_t marker = out.rfind("--- files\n");
    if (marker == std::string::npos) return {"(no listing)"};
    return Lines(out.substr(marker + 10));
  }

  std::string Recording() {
    const std::string path = folder / "fax.wav";
    std::string error;
    EXPECT_TRUE(WriteRecording(
        siggen::FaxBroadcast(ShortBroadcast(120, 576), TestChart(60)), path, error))
        << error;
    return path;
  }

  std::string NavtexRecording() {
    std::string error;
    const auto broadcast = siggen::NavtexBroadcast::Create({}, "WZ 1234\nGALE WARNING.", error);
    EXPECT_TRUE(broadcast) << error;
    const std::string path = folder / "navtex.wav";
    EXPECT_TRUE(broadcast && WriteWholeBlocks(*broadcast, path, error)) << error;
    return path;
  }

  TempFolder folder;
};

TEST_F(FullDisk, NothingIsLeftUnderAFinalNameAndTheRunFails) {
  std::filesystem::create_directory(folder / "mnt");
  const std::string fax = Recording(), navtex = NavtexRecording();
  const Case cases[] = {
      {"a picture larger than the disk", "fax", "size=16k", false,
       "Could not write the picture file", "No space left on device"},
      {"a text onto a full disk", "navtex", "size=64k", true,
       "The received text could not be saved as", "No space left on device"},
      {"a picture into a read-only folder", "fax", "ro,size=64k", false,
       "Could not create the picture file", "Read-only file system"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = DecodeOnto(c, c.mode == "fax" ? fax : navtex);
    ASSERT_TRUE(r.exited) << c.name;
    if (r.exitCode == 125 || r.err.find("unshare:") != std::string::npos)
      GTEST_SKIP() << "no private mount namespace here: " << r.err;
    EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.err;
    const std::string line = "corvo-decode: " + c.message + " " + (folder / "mnt") + "/99998 ";
    EXPECT_NE(r.err.find(line), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(std::string(": ") + c.reason), std::string::npos) << r.err;
    const std::vector<std::string> expected =
        c.fillFirst ? std::vector<std::string>{"filler"} : std::vector<std::string>{};
    EXPECT_EQ(FilesLeft(r.out), expected) << c.name;
  }
}

}  // namespace
