// Printing a picture window: the printout drawn into a memory bitmap, the
// print, preview and setup commands through a stand-in print system (never
// the real print dialog), and a printout that outlives its picture window.

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/print.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/MyPrintout.h"
#include "app/picture/PrintCommands.h"
#include "app/picture/corvoDoc.h"
#include "app/picture/corvoView.h"
#include "support/TempFolder.h"

namespace {

// Blocks of 10 x 10 pixels, each its own colour, so a sampled point names
// the picture pixel it came from to within a block.
wxColour BlockColour(int x, int y) {
  const int bx = x / 10, by = y / 10;
  return wxColour(static_cast<unsigned char>(bx * 37 % 256),
                  static_cast<unsigned char>(by * 53 % 256),
                  static_cast<unsigned char>((bx + by) % 2 ? 40 : 200));
}

wxImage Blocks(int width, int height) {
  wxImage image(width, height);
  unsigned char* p = image.GetData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const wxColour c = BlockColour(x, y);
      *p++ = c.Red();
      *p++ = c.Green();
      *p++ = c.Blue();
    }
  return image;
}

std::shared_ptr<const PrintSnapshot> Snapshot(const wxImage& image, picture::PrintView view) {
  auto snapshot = std::make_shared<PrintSnapshot>();
  snapshot->picture = image;
  view.pictureWidth = image.GetWidth();
  view.pictureHeight = image.GetHeight();
  snapshot->view = view;
  return snapshot;
}

// The page as a printer would get it: a white page drawn by the printout.
wxImage Render(MyPrintout& printout, int pageWidth, int pageHeight) {
  wxBitmap page(pageWidth, pageHeight, 24);
  {
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
  }
  return page.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Checks the page against the picture: device pixel (X, Y) shows displayed
// pixel (X - originX) / s, which shows picture pixel displayed * side / zoom;
// beyond the displayed picture the page stays white. Points near a block's
// edge (where rounding may pick the neighbour) are skipped. Returns the
// number of picture points checked.
int CheckPage(const wxImage& page, const picture::PrintView& v) {
  const double s = static_cast<double>(page.GetWidth()) / v.clientWidth;
  const double originX = -std::trunc(v.scrollX * s), originY = -std::trunc(v.scrollY * s);
  const auto pictureX = [&](double deviceX) {
    return (deviceX - originX) / s * v.pictureWidth / v.zoomx;
  };
  const auto pictureY = [&](double deviceY) {
    return (deviceY - originY) / s * v.pictureHeight / v.zoomy;
  };
  // Rounding of the cut's position moves a pixel by at most one displayed
  // pixel; keep that far, plus a device pixel, from a block's edge.
  const double marginX = (s + 2) / s * v.pictureWidth / v.zoomx + 0.01;
  const double marginY = (s + 2) / s * v.pictureHeight / v.zoomy + 0.01;
  int checked = 0;
  for (int Y = 1; Y < page.GetHeight(); Y += 7)
    for (int X = 1; X < page.GetWidth(); X += 7) {
      const double px = pictureX(X + 0.5), py = pictureY(Y + 0.5);
      if (px < 0 || py < 0) continue;
      if (px >= v.pictureWidth + marginX || py >= v.pictureHeight + marginY) {
        EXPECT_EQ(At(page, X, Y), *wxWHITE) << "beyond the picture at " << X << ", " << Y;
        continue;
      }
      const int bx0 = static_cast<int>(px - marginX) / 10, bx1 = static_cast<int>(px + marginX) / 10;
      const int by0 = static_cast<int>(py - marginY) / 10, by1 = static_cast<int>(py + marginY) / 10;
      if (px - marginX < 0 || py - marginY < 0 || bx0 != bx1 || by0 != by1) continue;
      if (px + marginX >= v.pictureWidth || py + marginY >= v.pictureHeight) continue;
      EXPECT_EQ(At(page, X, Y), BlockColour(static_cast<int>(px), static_cast<int>(py)))
          << "device " << X << ", " << Y << " picture " << px << ", " << py;
      ++checked;
    }
  return checked;
}

// A print dialog opened by mistake finds only the file printer: nothing on
// the network to wait for.
TEST(GtkPrinting, TheTestHomeOffersOnlyTheFilePrinter) {
  gchar* backends = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-print-backends", &backends, nullptr);
  ASSERT_NE(backends, nullptr);
  EXPECT_STREQ(backends, "file");
  g_free(backends);
}

TEST(Printout, OnePageTitledPrintout) {
  MyPrintout printout(Snapshot(Blocks(20, 20), {0, 0, 20, 20, 0, 0, 20, 20}));
  EXPECT_EQ(printout.GetTitle(), "Printout");
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, from, to}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_FALSE(printout.HasPage(0));
  EXPECT_TRUE(printout.HasPage(1));
  EXPECT_TRUE(printout.HasPage(2));
  EXPECT_FALSE(printout.HasPage(3));
  // No drawing context: nothing drawn, the page reported as failed.
  EXPECT_FALSE(printout.OnPrintPage(1));
}

TEST(Printout, DrawsWhatTheWindowShowsAcrossThePage) {
  struct Case {
    std::string name;
    picture::PrintView view;  // picture sides come from the picture
    int pageWidth, pageHeight;
  };
  const std::vector<Case> cases = {
      // 80 pixels of window across 480 device units: scale 6.
      {"natural size scrolled", {0, 0, 200, 300, 40, 70, 80, 60}, 480, 700},
      {"zoomed out", {0, 0, 160, 240, 0, 0, 200, 100}, 400, 600},
      {"zoomed out and scrolled", {0, 0, 160, 240, 30, 50, 100, 100}, 300, 500},
      // Twice magnified: the page reaches 150 displayed rows below the
      // window's top, far beyond its 40.
      {"magnified fills the page", {0, 0, 400, 600, 60, 100, 80, 40}, 320, 600},
      {"window wider than the picture", {0, 0, 200, 300, 0, 0, 400, 300}, 400, 400},
  };
  const wxImage picture = Blocks(200, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyPrintout printout(Snapshot(picture, c.view));
    const wxImage page = Render(printout, c.pageWidth, c.pageHeight);
    EXPECT_GT(CheckPage(page, printout.Snapshot().view), 100);
  }
  // The magnified page is drawn down to its bottom, not to the window's
  // height: displayed row 100 + 149 is picture row 124.
  MyPrintout magnified(Snapshot(picture, {0, 0, 400, 600, 60, 100, 80, 40}));
  const wxImage page = Render(magnified, 320, 600);
  EXPECT_EQ(At(page, 10, 597), BlockColour(32, 124));
}

class PictureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    // Larger than any window on the test display, so it scrolls.
    ASSERT_TRUE(Blocks(2000, 2400).SaveFile(folder / "chart.dib", wxBITMAP_TYPE_BMP));
    doc = dynamic_cast<corvoDoc*>(App().m_docManager->CreateDocument(
        wxString::FromUTF8(folder / "chart.dib"), wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    view = dynamic_cast<corvoView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    RunEventsUntil([] { return false; }, 100);
  }
  void TearDown() override {
    SetPrintSystem(nullptr);
    App().m_docManager->CloseDocuments(true);
    RunEventsUntil([] { return false; }, 100);
  }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    view->ProcessEvent(event);
  }
  TempFolder folder;
  corvoDoc* doc = nullptr;
  corvoView* view = nullptr;
};

// Stands in for the printer, its dialogs and the message boxes.
class FakePrintSystem : public ToolkitPrintSystem {
 public:
  PrintResult Print(wxWindow*, wxPrintout& printout, wxPrintDialogData& data) override {
    title = printout.GetTitle();
    auto* ours = dynamic_cast<MyPrintout*>(&printout);
    if (ours != nullptr) page = Render(*ours, 600, 800);
    data.GetPrintData().SetNoCopies(3);
    return result;
  }
  void Setup(wxWindow* parent, wxPrintDialogData& data) override {
    setupParent = parent;
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
  }
  wxPrintPreviewBase* MakePreview(wxPrintout* preview, wxPrintout* printing,
                                  wxPrintDialogData& data) override {
    previewPrintouts = {preview, printing};
    if (previewWorks) return madePreview = ToolkitPrintSystem::MakePreview(preview, printing, data);
    delete preview;
    delete printing;
    return nullptr;
  }
  void Tell(wxWindow*, const wxString& text, const wxString& caption) override {
    told.push_back((caption + ": " + text).ToStdString());
  }
  PrintResult result = PrintResult::Printed;
  bool previewWorks = true;
  wxString title;
  wxImage page;
  wxWindow* setupParent = nullptr;
  std::vector<std::string> told;
  std::vector<wxPrintout*> previewPrintouts;  // valid while the preview is open
  wxPrintPreviewBase* madePreview = nullptr;   // likewise
};

TEST_F(PictureWindow, PrintKeepsThePrintersSettingsOrTellsWhyNot) {
  struct Case {
    PrintResult result;
    int copiesAfter;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases = {
      {PrintResult::Printed, 3, {}},
      {PrintResult::Failed, 1,
       {"Printing: There was a problem printing.\nPerhaps your current printer is not set "
        "correctly?"}},
      {PrintResult::Cancelled, 1, {"Printing: You canceled printing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    App().g_printData->SetNoCopies(1);
    FakePrintSystem fake;
    fake.result = c.result;
    SetPrintSystem(&fake);
    Command(wxID_PRINT);
    EXPECT_EQ(fake.title, "Printout");
    EXPECT_EQ(App().g_printData->GetNoCopies(), c.copiesAfter);
    EXPECT_EQ(fake.told, c.told);
    ASSERT_TRUE(fake.page.IsOk());
    // The page shows the window's top-left picture pixel in its corner.
    EXPECT_EQ(At(fake.page, 2, 2), BlockColour(0, 0));
  }
}

TEST_F(PictureWindow, PrintStartsAtTheWindowsScrollPosition) {
  view->canvas->Scroll(50, 120);
  RunEventsUntil([] { return false; }, 100);
  const auto snapshot = TakePrintSnapshot(*view);
  ASSERT_NE(snapshot, nullptr);
  const picture::PrintView& v = snapshot->view;
  EXPECT_EQ(v.pictureWidth, 2000);
  EXPECT_EQ(v.pictureHeight, 2400);
  EXPECT_EQ(v.zoomx, view->zoomx);
  EXPECT_EQ(v.zoomy, view->zoomy);
  int sx = 0, sy = 0;
  view->canvas->GetViewStart(&sx, &sy);
  EXPECT_EQ(sx, 50);
  EXPECT_EQ(sy, 120);
  EXPECT_EQ(v.scrollX, sx);
  EXPECT_EQ(v.scrollY, sy);
  EXPECT_EQ(v.clientWidth, view->canvas->GetClientSize().x);
  MyPrintout printout(snapshot);
  const wxImage page = Render(printout, 4 * v.clientWidth, 600);
  EXPECT_EQ(At(page, 2, 2), BlockColour(sx, sy));
  EXPECT_GT(CheckPage(page, v), 100);
}

TEST_F(PictureWindow, APrintoutDrawsFromItsSnapshotAfterTheWindowCloses) {
  const auto snapshot = TakePrintSnapshot(*view);
  ASSERT_NE(snapshot, nullptr);
  auto printout = std::make_unique<MyPrintout>(snapshot);
  // The picture changes in place, then its window closes: the printout
  // keeps what was on show when the command ran.
  std::fill_n(doc->m_hDIB.GetData(), 3 * 2000 * 30, 7);
  ASSERT_TRUE(App().m_docManager->CloseDocuments(true));
  RunEventsUntil([] { return false; }, 200);
  const wxImage page = Render(*printout, 4 * snapshot->view.clientWidth, 800);
  EXPECT_EQ(At(page, 1, 1), BlockColour(0, 0));
  EXPECT_GT(CheckPage(page, snapshot->view), 100);
}

TEST_F(PictureWindow, PrintSetupTakesTheDialogsSettings) {
  FakePrintSystem fake;
  SetPrintSystem(&fake);
  App().g_printData->SetOrientation(wxPORTRAIT);
  Command(wxID_PRINT_SETUP);
  EXPECT_EQ(App().g_printData->GetOrientation(), wxLANDSCAPE);
  EXPECT_EQ(fake.setupParent, view->Frame);
  EXPECT_TRUE(fake.told.empty());
  App().g_printData->SetOrientation(wxPORTRAIT);
}

TEST_F(PictureWindow, ThePrintCommandsAreOnWhileThereIsAPicture) {
  for (int id : {wxID_PRINT, wxID_PREVIEW, wxID_PRINT_SETUP}) {
    wxUpdateUIEvent update(id);
    update.Enable(false);
    ASSERT_TRUE(view->ProcessEvent(update));
    EXPECT_TRUE(update.GetEnabled()) << id;
  }
}

wxPreviewFrame* FindPreview() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* frame = dynamic_cast<wxPreviewFrame*>(window);
    if (frame != nullptr && !frame->IsBeingDeleted()) return frame;
  }
  return nullptr;
}

TEST_F(PictureWindow, ThePreviewWindowOpens) {
  FakePrintSystem fake;
  SetPrintSystem(&fake);
  Command(wxID_PREVIEW);
  wxPreviewFrame* preview = FindPreview();
  ASSERT_NE(preview, nullptr) << (fake.told.empty() ? "" : fake.told.front());
  EXPECT_TRUE(fake.told.empty());
  EXPECT_EQ(preview->GetTitle(), "Weather Fax Print Preview");
  EXPECT_EQ(preview->GetParent(), App().GetMainFrame());
  EXPECT_TRUE(preview->IsShown());
  // One printout to show, one to print from the preview, both of the
  // picture as it was on show.
  ASSERT_EQ(fake.previewPrintouts.size(), 2u);
  for (wxPrintout* printout : fake.previewPrintouts) {
    auto* ours = dynamic_cast<MyPrintout*>(printout);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->GetTitle(), "Printout");
    EXPECT_EQ(ours->Snapshot().view.pictureWidth, 2000);
    EXPECT_EQ(ours->Snapshot().view.zoomx, view->zoomx);
  }
  // What the preview window paints: the page with the picture on it (the
  // picture's blocks are coloured; paper, background and shadow are grey).
  ASSERT_NE(fake.madePreview, nullptr);
  wxPreviewCanvas* canvas = fake.madePreview->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  RunEventsUntil([] { return false; }, 200);
  const wxSize area = canvas->GetClientSize();
  ASSERT_GT(area.x, 0);
  ASSERT_GT(area.y, 0);
  wxBitmap shot(area.x, area.y, 24);
  {
    wxMemoryDC dc(shot);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    ASSERT_TRUE(fake.madePreview->PaintPage(canvas, dc));
  }
  const wxImage painted = shot.ConvertToImage();
  int coloured = 0;
  for (int y = 0; y < area.y; ++y)
    for (int x = 0; x < area.x; ++x) {
      const wxColour c = At(painted, x, y);
      coloured += c.Red() != c.Green() || c.Green() != c.Blue();
    }
  EXPECT_GT(coloured, area.x * area.y / 50);
  // The preview lives on its own: the picture window may close first.
  App().m_docManager->CloseDocuments(true);
  RunEventsUntil([] { return false; }, 200);
  ASSERT_EQ(FindPreview(), preview);
  preview->Close(true);
  EXPECT_TRUE(RunEventsUntil([] { return FindPreview() == nullptr; }));
  EXPECT_TRUE(App().GetMainFrame()->IsEnabled());
}

TEST_F(PictureWindow, AFailedPreviewTellsAndOpensNothing) {
  FakePrintSystem fake;
  fake.previewWorks = false;
  SetPrintSystem(&fake);
  Command(wxID_PREVIEW);
  EXPECT_EQ(FindPreview(), nullptr);
  EXPECT_EQ(fake.told, std::vector<std::string>({"Previewing: There was a problem previewing.\n"
                                                 "Perhaps your current printer is not set "
                                                 "correctly?"}));
}

}  // namespace
