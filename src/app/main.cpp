// corvo: the Stormglass receiver.

#include <wx/app.h>
#include <wx/debug.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/corvoApp.h"

namespace {

wxAppConsole* CreateCorvo() {
  return new corvoApp;
}

// A toolkit assertion (a damaged settings file can raise one) is reported on
// stderr; a box waiting for an answer would stall unattended reception.
void ReportAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
  std::fprintf(stderr, "corvo: toolkit assertion %s:%d in %s: %s %s\n", file.utf8_str().data(),
               line, func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "corvo: %s\n%s", parsed.error.c_str(), CommandLineUsage().c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  wxSetAssertHandler(ReportAssert);
  corvoApp::SetStartupCommandLine(*parsed.options);
  wxApp::SetInitializerFunction(CreateCorvo);
  const int status = wxEntry(argc, argv);
  // Another receiver already running for this user is not a failure: the
  // user has the receiver they asked for.
  return corvoApp::AnotherInstanceWasRunning() ? 0 : status;
}
