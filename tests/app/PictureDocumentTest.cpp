#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/corvoDoc.h"
#include "app/picture/corvoView.h"
#include "app/telex/corvotlxDoc.h"
#include "app/telex/corvotlxView.h"
#include "support/TempFolder.h"

namespace {

// A grey picture with a recognisable pattern: pixel (x, y) = (x + 3y) mod 256.
wxImage Pattern(int width, int height) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto g = static_cast<unsigned char>((x + 3 * y) % 256);
      image.SetRGB(x, y, g, g, g);
    }
  return image;
}

// Grey noise: compressed formats cannot shrink it below the size of a fax.
wxImage Noise(int width, int height) {
  wxImage image(width, height);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const auto g = static_cast<unsigned char>(state >> 24);
      image.SetRGB(x, y, g, g, g);
    }
  return image;
}

class PictureDocument : public ::testing::Test {
 protected:
  void SetUp() override { Messages().messages.clear(); }
  void TearDown() override {
    Manager()->CloseDocuments(true);
    RunEventsUntil([] { return false; }, 100);
  }
  static wxDocManager* Manager() { return App().m_docManager; }
  static wxDocument* Open(const std::string& path) {
    return Manager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
  }
  static size_t ChildFrames() {
    size_t n = 0;
    for (wxWindow* child : App().GetMainFrame()->GetChildren())
      n += dynamic_cast<wxMDIChildFrame*>(child) != nullptr && !child->IsBeingDeleted();
    return n;
  }
  TempFolder folder;
};

}  // namespace

TEST_F(PictureDocument, ABitmapOpensAndShows) {
  const wxImage pattern = Pattern(1280, 998);
  ASSERT_TRUE(pattern.SaveFile(folder / "chart.dib", wxBITMAP_TYPE_BMP));
  auto* doc = dynamic_cast<corvoDoc*>(Open(folder / "chart.dib"));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  ASSERT_TRUE(doc->m_hDIB.IsOk());
  EXPECT_EQ(doc->m_hDIB.GetSize(), wxSize(1280, 998));
  EXPECT_EQ(0, memcmp(doc->m_hDIB.GetData(), pattern.GetData(), 1280 * 998 * 3));
  EXPECT_EQ(doc->DocPath, wxString::FromUTF8(folder / "chart.dib"));
  EXPECT_EQ(Manager()->GetHistoryFile(0), wxString::FromUTF8(folder / "chart.dib"));

  auto* view = dynamic_cast<corvoView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->zoomx, 1280);
  EXPECT_EQ(view->zoomy, 998);
  EXPECT_EQ(view->zoomfact, 1);
  ASSERT_NE(view->canvas, nullptr);
  EXPECT_EQ(view->canvas->GetVirtualSize(), wxSize(1280, 998));
  int unitX = 0, unitY = 0;
  view->canvas->GetScrollPixelsPerUnit(&unitX, &unitY);
  EXPECT_EQ(unitX, 1);
  EXPECT_EQ(unitY, 1);
  EXPECT_EQ(view->Frame->GetName(), "frame");
  EXPECT_EQ(view->Frame->GetTitle(), "Weather Fax Viewer");

  // What the window draws is the picture, pixel for pixel, at natural size.
  view->canvas->Scroll(100, 10);
  RunEventsUntil([] { return false; }, 100);
  int sx = 0, sy = 0;
  view->canvas->GetViewStart(&sx, &sy);
  const wxSize client = view->canvas->GetClientSize();
  ASSERT_GT(client.x, 0);
  wxBitmap shot(client.x, client.y);
  {
    wxMemoryDC dc(shot);
    view->canvas->DoPrepareDC(dc);
    view->canvas->OnDraw(dc);
  }
  const wxImage drawn = shot.ConvertToImage();
  EXPECT_EQ(sx, 100);
  EXPECT_EQ(sy, 10);
  ASSERT_LT(sx + client.x / 2, 1280);
  for (auto [x, y] : {std::pair{0, 0}, {5, 7}, {client.x / 2, 20}})
    EXPECT_EQ(drawn.GetRed(x, y), pattern.GetRed(sx + x, sy + y)) << x << "," << y;
}

TEST_F(PictureDocument, ATooShortFileIsRefused) {
  folder.Write("short.dib", std::string(2047, '\0'));
  const size_t before = ChildFrames();
  EXPECT_EQ(Open(folder / "short.dib"), nullptr);
  EXPECT_EQ(Messages().messages, std::vector<std::string>{"Invalid Fax File"});
  RunEventsUntil([&] { return ChildFrames() == before; }, 2000);
  EXPECT_EQ(ChildFrames(), before);
}

TEST_F(PictureDocument, AnUnreadableFileIsAnEmptyPicture) {
  folder.Write("noise.dib", std::string(4096, '\x5a'));
  EXPECT_EQ(Open(folder / "noise.dib"), nullptr);
  EXPECT_EQ(Messages().messages, std::vector<std::string>{"Warning - empty Weather Fax image"});
}

// Only pictures that loaded are offered again; one that stopped loading
// leaves the recent files.
TEST_F(PictureDocument, APictureThatWillNotLoadIsNotARecentFile) {
  auto listed = [](const std::string& path) {
    for (size_t i = 0; i < Manager()->GetHistoryFilesCount(); ++i)
      if (Manager()->GetHistoryFile(i) == wxString::FromUTF8(path)) return true;
    return false;
  };
  folder.Write("short.dib", std::string(100, 'x'));
  folder.Write("noise.dib", std::string(4096, '\x5a'));
  for (const std::string name : {"short.dib", "noise.dib"}) {
    EXPECT_EQ(Open(folder / name), nullptr);
    EXPECT_FALSE(listed(folder / name)) << name;
  }
  ASSERT_TRUE(Pattern(1280, 30).SaveFile(folder / "chart.dib", wxBITMAP_TYPE_BMP));
  ASSERT_NE(Open(folder / "chart.dib"), nullptr);
  EXPECT_TRUE(listed(folder / "chart.dib"));
  Manager()->CloseDocuments(true);
  folder.Write("chart.dib", std::string(4096, '\x5a'));
  EXPECT_EQ(Open(folder / "chart.dib"), nullptr);
  EXPECT_FALSE(listed(folder / "chart.dib"));
}

TEST_F(PictureDocument, AMissingFileFailsSilently) {
  EXPECT_EQ(Open(folder / "gone.dib"), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PictureDocument, APcxNamedDibOpensLikeABitmap) {
  const wxImage pattern = Pattern(300, 40);
  ASSERT_TRUE(pattern.SaveFile(folder / "saved.dib", wxBITMAP_TYPE_PCX));
  auto* doc = dynamic_cast<corvoDoc*>(Open(folder / "saved.dib"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(0, memcmp(doc->m_hDIB.GetData(), pattern.GetData(), 300 * 40 * 3));
}

TEST_F(PictureDocument, AnyPictureFileOpensAsAPicture) {
  ASSERT_TRUE(Noise(200, 30).SaveFile(folder / "chart.png", wxBITMAP_TYPE_PNG));
  auto* doc = dynamic_cast<corvoDoc*>(Open(folder / "chart.png"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_hDIB.GetSize(), wxSize(200, 30));
  EXPECT_FALSE(doc->m_hDIB.HasAlpha());
}

TEST_F(PictureDocument, ANewPictureIsBlack1280By2400) {
  // As the document manager does for "New" once the picture type is chosen.
  auto* doc = dynamic_cast<corvoDoc*>(
      Manager()->FindTemplateForPath("x.dib")->CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->OnNewDocument());
  ASSERT_EQ(doc->m_hDIB.GetSize(), wxSize(1280, 2400));
  const unsigned char* p = doc->m_hDIB.GetData();
  EXPECT_TRUE(std::all_of(p, p + 1280 * 2400 * 3, [](unsigned char b) { return b == 0; }));
  EXPECT_EQ(doc->savex, 1280);
  EXPECT_EQ(doc->savey, 2400);
  auto* view = dynamic_cast<corvoView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->zoomy, 2400);
  // The document's new name does not become the window's title.
  EXPECT_EQ(view->Frame->GetTitle(), "Weather Fax Viewer");
}

TEST_F(PictureDocument, SavingWritesPcx) {
  ASSERT_TRUE(Pattern(1280, 30).SaveFile(folder / "in.dib", wxBITMAP_TYPE_BMP));
  auto* doc = dynamic_cast<corvoDoc*>(Open(folder / "in.dib"));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(folder / "out.dib")));
  const std::string bytes = folder.Read("out.dib");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], '\x0a');  // the ZSoft PCX signature
  EXPECT_FALSE(doc->IsModified());
}

// A save that cannot be written says why, keeps the picture unsaved and
// leaves no file behind.
TEST_F(PictureDocument, AFailedSaveIsReported) {
  ASSERT_TRUE(Pattern(1280, 30).SaveFile(folder / "in.dib", wxBITMAP_TYPE_BMP));
  auto* doc = dynamic_cast<corvoDoc*>(Open(folder / "in.dib"));
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);
  const std::string target = folder / "missing/out.dib";
  EXPECT_FALSE(doc->OnSaveDocument(wxString::FromUTF8(target)));
  EXPECT_EQ(Messages().messages,
            std::vector<std::string>{"Could not save the picture " + target +
                                     ": No such file or directory"});
  EXPECT_TRUE(doc->IsModified());
  doc->Modify(false);  // closing must not ask about saving it
}

TEST_F(PictureDocument, TheCloseCommandClosesThePicture) {
  ASSERT_TRUE(Pattern(1280, 30).SaveFile(folder / "close.dib", wxBITMAP_TYPE_BMP));
  ASSERT_NE(Open(folder / "close.dib"), nullptr);
  const size_t open = Manager()->GetDocuments().GetCount();
  wxCommandEvent close(wxEVT_MENU, ID_CLOSE);
  App().GetMainFrame()->GetEventHandler()->ProcessEvent(close);
  EXPECT_TRUE(RunEventsUntil([&] { return Manager()->GetDocuments().GetCount() == open - 1; }));
}

TEST_F(PictureDocument, TextFilesOpenInATelexViewer) {
  folder.Write("navtex.txt", "ZCZC GA01\r\nGALE WARNING\r\nNNNN\r\n");
  auto* doc = dynamic_cast<corvotlxDoc*>(Open(folder / "navtex.txt"));
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<corvotlxView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->textsw, nullptr);
  EXPECT_NE(view->textsw->GetValue().Find("GALE WARNING"), wxNOT_FOUND);
  EXPECT_EQ(view->textsw->GetName(), "text");
  EXPECT_EQ(view->frame->GetTitle(), "Telex Viewer");
  EXPECT_FALSE(doc->IsModified());
}

// Received texts hold control bytes and bytes from 128 up (NAVTEX control
// codes, the bell): they open, and saving writes them back unchanged.
TEST_F(PictureDocument, TextKeepsEveryByteFromOpeningToSaving) {
  std::string bytes = "ZCZC EA01\r\nGALE\a|#*\r\xfb\xfd\xfe\x0b\r\n";
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  folder.Write("received.TXT", bytes);
  auto* doc = dynamic_cast<corvotlxDoc*>(Open(folder / "received.TXT"));
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<corvotlxView*>(doc->GetFirstView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->frame->GetTitle(), "Telex Viewer");
  EXPECT_EQ(view->textsw->GetValue(), ToWx(bytes));
  EXPECT_FALSE(doc->IsModified());
  ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(folder / "again.txt")));
  EXPECT_EQ(folder.Read("again.txt"), bytes);
}
