// The toolkit's base services (no display) for the whole test program.

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "ToolkitAsserts.h"

namespace {

class BaseEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    wxSetAssertHandler(FailOnToolkitAssert);
    initializer_ = new wxInitializer;
    ASSERT_TRUE(initializer_->IsOk());
    wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
  }
  void TearDown() override { delete initializer_; }

 private:
  wxInitializer* initializer_ = nullptr;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new BaseEnvironment);

}  // namespace
