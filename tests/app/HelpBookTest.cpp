#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>

#include <set>

#include "GuiSupport.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"

TEST(HelpBook, TheBookHasItsChaptersAndAnIndex) {
  wxHtmlHelpData data;
  ASSERT_TRUE(data.AddBook(wxString(TestHome()) + "/nimbusrx/corvo.htb"));
  std::set<wxString> chapters;
  const wxHtmlHelpDataItems& contents = data.GetContentsArray();
  for (size_t i = 0; i < contents.size(); ++i) chapters.insert(contents[i].name);
  for (const char* chapter : {"Stormglass", "Receiving a fax", "Automatic reception",
                              "Telex and NAVTEX", "Working with pictures", "The menus",
                              "Settings"})
    EXPECT_EQ(chapters.count(chapter), 1u) << chapter;
  EXPECT_GE(data.GetIndexArray().size(), 10u);
  EXPECT_EQ(data.GetBookRecArray()[0].GetTitle(), "Stormglass Help");
}

TEST(HelpBook, TheFramesControllerHoldsTheBook) {
  wxHtmlHelpController* help = App().GetMainFrame()->GetAdvancedHtmlHelpController();
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->GetHelpData()->GetBookRecArray().size(), 1u);
  EXPECT_GE(help->GetHelpData()->GetContentsArray().size(), 6u);
}

TEST(HelpBook, TheIndexCommandOpensTheBook) {
  wxHtmlHelpController* help = App().GetMainFrame()->GetAdvancedHtmlHelpController();
  wxCommandEvent index(wxEVT_MENU, wxID_HELP_CONTENTS);
  App().GetMainFrame()->GetEventHandler()->ProcessEvent(index);
  ASSERT_NE(help->GetFrame(), nullptr);
  EXPECT_TRUE(help->GetFrame()->IsShown());
  help->GetFrame()->Close(true);
  RunEventsUntil([&] { return help->GetFrame() == nullptr; }, 3000);
}
