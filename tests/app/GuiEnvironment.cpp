#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>

#include "GtkPrintBackends.h"
#include "GuiSupport.h"
#include "ToolkitAsserts.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"

namespace {

RecordingNotifier recorder;
std::string home;

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr)
        << "these tests need a display: run them under xvfb-run -a";
    std::string pattern = (std::filesystem::temp_directory_path() / "corvo-gui-XXXXXX").string();
    home = mkdtemp(pattern.data());
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", LimitGtkPrintingToFiles(home).c_str(), 1);
    setenv("STORMGLASS_FAST_START", "1", 1);
    setenv("STORMGLASS_DATA", SG_BINARY_DIR "/data", 1);
    if (BeforeStart()) BeforeStart()(home);
    wxSetAssertHandler(FailOnToolkitAssert);
    wxApp::SetInstance(new corvoApp);
    static char name[] = "test_app_gui";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv));
    // Toolkit complaints must not open boxes nobody can answer.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    App().SetNotifier(&recorder);
    ASSERT_TRUE(wxTheApp->CallOnInit());
    RunEventsUntil([] { return false; }, 300);
  }

  void TearDown() override {
    if (corvoFrame* frame = App().GetMainFrame()) frame->Close(true);
    RunEventsUntil([] { return App().GetMainFrame() == nullptr; }, 5000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

std::function<void(const std::string& home)>& BeforeStart() {
  static std::function<void(const std::string&)> prepare;
  return prepare;
}

corvoApp& App() {
  return wxGetApp();
}
RecordingNotifier& Messages() {
  return recorder;
}
const std::string& TestHome() {
  return home;
}
