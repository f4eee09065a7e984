// The picture window's commands and mouse tools, on the running receiver.

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/mdi.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/CSeed.h"
#include "app/picture/MyCanvas.h"
#include "app/picture/PictureQuestions.h"
#include "app/picture/corvoDoc.h"
#include "app/picture/corvoView.h"
#include "common/SettingsKeys.h"
#include "picture/PngWrite.h"
#include "picture/Straighten.h"
#include "reception/CReception.h"
#include "support/TempFolder.h"

namespace {

// A grey picture with a recognisable pattern: pixel (x, y) = (x + 3y) mod 256.
wxImage Pattern(int width, int height) {
  wxImage image(width, height);
  unsigned char* p = image.GetData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, p += 3) p[0] = p[1] = p[2] = static_cast<unsigned char>((x + 3 * y) % 256);
  return image;
}

// Answers given in turn (the last one repeated), every question recorded.
class ScriptedQuestions : public IPictureQuestions {
 public:
  Answer Ask(const std::string& text, const std::string& caption) override {
    asked.push_back(caption + ": " + text);
    const Answer answer = answers.empty() ? Answer::Cancel : answers.front();
    if (answers.size() > 1) answers.erase(answers.begin());
    return answer;
  }
  std::string ChooseFolder(const std::string& message) override {
    asked.push_back("folder: " + message);
    const std::string folder = folders.empty() ? std::string() : folders.front();
    if (!folders.empty()) folders.erase(folders.begin());
    return folder;
  }
  std::vector<Answer> answers;
  std::vector<std::string> folders;
  std::vector<std::string> asked;
};

class PictureTools : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().messages.clear();
    SetPictureQuestions(&questions);
  }
  void TearDown() override {
    // Nothing edited is left to ask about.
    for (wxDocument* doc : Manager()->GetDocumentsVector()) doc->Modify(false);
    Manager()->CloseDocuments(true);
    RunEventsUntil([] { return false; }, 100);
    SetPictureQuestions(nullptr);
  }
  static wxDocManager* Manager() { return App().m_docManager; }
  corvoDoc* Open(const std::string& path) {
    auto* doc = dynamic_cast<corvoDoc*>(
        Manager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
    if (doc) RunEventsUntil([] { return false; }, 50);
    return doc;
  }
  corvoDoc* OpenPattern(int width, int height, const std::string& name = "chart.dib") {
    pattern = Pattern(width, height);
    if (!pattern.SaveFile(folder / name, wxBITMAP_TYPE_BMP)) return nullptr;
    return Open(folder / name);
  }
  static corvoView* ViewOf(corvoDoc* doc) { return dynamic_cast<corvoView*>(doc->GetFirstView()); }
  // A command as the menu bar sends it: through the main frame to the
  // active picture.
  static void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    App().GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  }
  static bool Same(const corvoDoc* doc, const wxImage& image) {
    const picture::RgbPicture& p = doc->Engine().Picture();
    return p.Width() == image.GetWidth() && p.Height() == image.GetHeight() &&
           std::memcmp(p.Bytes(), image.GetData(), p.ByteCount()) == 0;
  }
  // The toolkit image shows the engine's own pixels, not a copy.
  static bool Borrowed(corvoDoc* doc) {
    return doc->m_hDIB.IsOk() && doc->m_hDIB.GetData() == doc->Engine().Picture().Bytes() &&
           doc->m_hDIB.GetWidth() == doc->Engine().Width() &&
           doc->m_hDIB.GetHeight() == doc->Engine().Height();
  }

  TempFolder folder;
  ScriptedQuestions questions;
  wxImage pattern;
};

}  // namespace

TEST_F(PictureTools, TurnUndoSaveAndReopenGiveThePictureBack) {
  corvoDoc* doc = OpenPattern(300, 200);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Borrowed(doc));
  EXPECT_FALSE(doc->IsModified());
  Command(ID_ROTRIGHT);
  EXPECT_EQ(doc->Engine().Width(), 200);
  EXPECT_EQ(doc->Engine().Height(), 300);
  EXPECT_TRUE(Borrowed(doc));
  EXPECT_TRUE(doc->IsModified());
  corvoView* view = ViewOf(doc);
  EXPECT_EQ(view->zoomx, 200);
  EXPECT_EQ(view->zoomy, 300);
  // The top-left pixel of a picture turned right is its bottom-left one.
  EXPECT_EQ(doc->Engine().Picture().At(0, 0).red, pattern.GetRed(0, 199));

  Command(ID_UNDO);
  EXPECT_TRUE(Same(doc, pattern));
  EXPECT_TRUE(Borrowed(doc));
  EXPECT_FALSE(doc->Engine().BufferSaved());

  ASSERT_TRUE(doc->Save());
  Manager()->CloseDocuments(true);
  corvoDoc* again = Open(folder / "chart.dib");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Same(again, pattern));
  EXPECT_EQ(folder.Read("chart.dib").substr(0, 1), "\x0a");  // saved as PCX
}

// Save writes even when nothing is marked modified, and what it writes is
// the trimmed picture.
TEST_F(PictureTools, SaveAfterATrimWritesTheTrimmedPicture) {
  corvoDoc* doc = OpenPattern(320, 240);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_TRIMEND);
  EXPECT_EQ(doc->cursel, 3);
  view->OnLButtonDown({10, 100});
  view->OnLButtonUp({10, 100});
  view->OnLButtonDblClk({10, 100});
  EXPECT_EQ(doc->cursel, 0);
  ASSERT_EQ(doc->Engine().Height(), 100);
  EXPECT_TRUE(Borrowed(doc));
  doc->Modify(false);
  std::filesystem::remove(folder / "chart.dib");
  ASSERT_TRUE(doc->Save());
  wxImage written;
  ASSERT_TRUE(written.LoadFile(wxString::FromUTF8(folder / "chart.dib")));
  EXPECT_EQ(written.GetSize(), wxSize(320, 100));
  EXPECT_TRUE(Same(doc, written));
}

TEST_F(PictureTools, DeleteAnsweredNoKeepsFileAndWindowYesRemovesBoth) {
  corvoDoc* doc = OpenPattern(300, 20);
  ASSERT_NE(doc, nullptr);
  const size_t open = Manager()->GetDocuments().GetCount();
  for (const Answer answer : {Answer::No, Answer::Cancel}) {
    questions.answers = {answer};
    Command(ID_DELETE);
    RunEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(std::filesystem::exists(folder / "chart.dib"));
    EXPECT_EQ(Manager()->GetDocuments().GetCount(), open);
  }
  EXPECT_EQ(questions.asked, (std::vector<std::string>{"Confirm: Confirm Delete?",
                                                      "Confirm: Confirm Delete?"}));
  questions.answers = {Answer::Yes};
  Command(ID_DELETE);
  EXPECT_TRUE(RunEventsUntil([&] { return Manager()->GetDocuments().GetCount() == open - 1; }));
  EXPECT_FALSE(std::filesystem::exists(folder / "chart.dib"));
  EXPECT_TRUE(Messages().messages.empty());
}

// A picture never saved has no file of its own: its name ("unnamed1") is
// no licence to remove a file of that name.
TEST_F(PictureTools, DeletingANewPictureRemovesNoFile) {
  auto* doc = dynamic_cast<corvoDoc*>(
      Manager()->FindTemplateForPath("x.dib")->CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->OnNewDocument());
  const std::string name = PathFromWx(doc->GetFilename());
  ASSERT_FALSE(name.empty());
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  folder.Write(name, "keep");
  questions.answers = {Answer::Yes};
  Command(ID_DELETE);
  RunEventsUntil([] { return false; }, 200);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(folder.Read(name), "keep");
}

TEST_F(PictureTools, ClosingAnEditedPictureAsksUnlessUnattended) {
  corvoDoc* doc = OpenPattern(300, 20);
  ASSERT_NE(doc, nullptr);
  Command(ID_FLIP);
  ASSERT_TRUE(doc->IsModified());
  questions.answers = {Answer::Cancel};
  EXPECT_FALSE(doc->Close());
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_NE(questions.asked[0].find("Do you want to save changes"), std::string::npos);

  // Continuous recording runs with nobody at the window: the close goes on.
  CReception& reception = *App().GetMainFrame()->reception;
  reception.ContRec = true;
  const bool closed = doc->Close();
  reception.ContRec = false;
  EXPECT_TRUE(closed);
  EXPECT_EQ(questions.asked.size(), 1u);
  // The edit was not saved: the file still holds the picture as opened.
  wxImage onDisk;
  ASSERT_TRUE(onDisk.LoadFile(wxString::FromUTF8(folder / "chart.dib")));
  EXPECT_EQ(0, std::memcmp(onDisk.GetData(), pattern.GetData(), 300 * 20 * 3));
}

// Files that are not pictures the receiver can show give a message, never
// a crash or an allocation of what a header claims.
TEST_F(PictureTools, BadPictureFilesAreRefusedWithAMessage) {
  auto bmpHeader = [](int32_t width, int32_t height, size_t total) {
    std::string bytes(total, '\0');
    auto put = [&](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(total), 4);
    put(10, 1078, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 8, 2);
    put(46, 256, 4);
    return bytes;
  };
  std::string truncated;
  {
    ASSERT_TRUE(Pattern(1280, 100).SaveFile(folder / "whole.dib", wxBITMAP_TYPE_BMP));
    truncated = folder.Read("whole.dib").substr(0, 4000);
  }
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"huge.dib", bmpHeader(20000, 20000, 4096), {"Unable to load file"}},
      {"wide.dib", bmpHeader(40000, 2, 4096), {"Unable to load file"}},
      {"zero.dib", bmpHeader(0, 0, 4096), {"Warning - empty Weather Fax image"}},
      {"truncated.dib", truncated, {"Unable to load file"}},
  };
  for (const Case& c : cases) {
    Messages().messages.clear();
    folder.Write(c.name, c.bytes);
    EXPECT_EQ(Open(folder / c.name), nullptr) << c.name;
    EXPECT_EQ(Messages().messages, c.messages) << c.name;
  }
}

// Every command copes with a picture of one pixel.
TEST_F(PictureTools, AOnePixelPictureSurvivesEveryCommand) {
  wxImage one(1, 1);
  one.SetRGB(0, 0, 77, 77, 77);
  ASSERT_TRUE(one.SaveFile(folder / "one.png", wxBITMAP_TYPE_PNG));
  std::string bytes = folder.Read("one.png");
  // Big enough to be taken for a fax file, still one pixel: a PNG ignores
  // what follows its end.
  folder.Write("one.dib", bytes + std::string(3000, '\0'));
  corvoDoc* doc = Open(folder / "one.dib");
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  for (int id : {ID_ROTRIGHT, ID_ROTLEFT, ID_FLIP, ID_ZOOMOUT, ID_ZOOMOUT, ID_NORMAL, ID_CLEAN,
                 ID_GLOBALHIST, ID_ZOOMFIT, ID_TRIMEDGE, ID_UNDO, ID_STRAIGHTENAUTO}) {
    Command(id);
    EXPECT_EQ(doc->Engine().Width(), 1) << id;
    EXPECT_EQ(doc->Engine().Height(), 1) << id;
    EXPECT_GE(view->zoomx, 1) << id;
    EXPECT_GE(view->zoomy, 1) << id;
  }
  Command(ID_TRIMEDGE);
  for (int tool : {ID_TRIMEND, ID_DEFLEFT, ID_ZOOMIN}) {
    Command(tool);
    questions.answers = {Answer::Yes};
    view->OnLButtonDown({0, 0});
    view->OnMouseMove({0, 0});
    view->OnLButtonUp({0, 0});
    view->OnLButtonDblClk({0, 0});
    EXPECT_EQ(doc->Engine().Width(), 1);
    EXPECT_EQ(doc->Engine().Height(), 1);
  }
}

TEST_F(PictureTools, ZoomingOutKeepsSidesAndInIsCapped) {
  corvoDoc* doc = OpenPattern(1280, 240);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  for (int i = 0; i < 40; ++i) Command(ID_ZOOMOUT);
  EXPECT_GE(view->zoomx, 1);
  EXPECT_GE(view->zoomy, 1);
  Command(ID_NORMAL);
  EXPECT_EQ(view->zoomx, 1280);
  EXPECT_EQ(view->zoomy, 240);
  Command(ID_ZOOMIN);
  for (int i = 0; i < 40; ++i) {
    Command(ID_ZOOMIN);
    view->OnLButtonDblClk({5, 5});
  }
  EXPECT_LE(view->zoomx, 1280 * picture::kMaxMagnification);
  EXPECT_GT(view->zoomx, 1280);
}

// What the window draws is the picture through the zoom: displayed pixel
// (u, v) shows picture pixel (u / s, v / s), whatever the scroll.
TEST_F(PictureTools, DrawingFollowsTheZoom) {
  corvoDoc* doc = OpenPattern(640, 480);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  struct Step {
    int command;
    int repeat;
  };
  for (const Step step : {Step{ID_ZOOMOUT, 1}, Step{ID_ZOOMOUT, 2}, Step{ID_ZOOMIN, 1}}) {
    Command(ID_NORMAL);
    for (int i = 0; i < step.repeat; ++i) {
      if (step.command == ID_ZOOMIN) {
        Command(ID_ZOOMIN);
        view->OnLButtonDblClk({0, 0});
      } else {
        Command(step.command);
      }
    }
    view->canvas->Scroll(7, 9);
    RunEventsUntil([] { return false; }, 50);
    const wxSize client = view->canvas->GetClientSize();
    ASSERT_GT(client.x, 20);
    wxBitmap shot(client.x, client.y);
    {
      wxMemoryDC dc(shot);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      view->canvas->DoPrepareDC(dc);
      view->canvas->OnDraw(dc);
    }
    const wxImage drawn = shot.ConvertToImage();
    const wxPoint s = view->ScrollOffset();
    const double sx = view->ScaleX(), sy = view->ScaleY();
    for (auto [x, y] : {std::pair{0, 0}, {3, 11}, {17, 5}}) {
      const int px = static_cast<int>((s.x + x) / sx), py = static_cast<int>((s.y + y) / sy);
      EXPECT_EQ(drawn.GetRed(x, y), pattern.GetRed(px, py))
          << step.command << " x" << step.repeat << " at " << x << "," << y;
    }
  }
}

// Panning, or answering No to a trim, keeps the real undo copy.
TEST_F(PictureTools, UndoIsTakenOnlyWhenPixelsChange) {
  corvoDoc* doc = OpenPattern(400, 300);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_CLEAN);
  const picture::RgbPicture cleaned = doc->Engine().Picture();
  // A double-click with no tool, then a declined trim.
  view->OnLButtonDown({50, 50});
  view->OnLButtonUp({60, 60});
  view->OnLButtonDblClk({60, 60});
  Command(ID_TRIMEDGE);
  questions.answers = {Answer::No};
  view->OnLButtonDown({10, 10});
  view->OnMouseMove({50, 40});
  view->OnLButtonUp({50, 40});
  EXPECT_EQ(questions.asked, (std::vector<std::string>{
                                 "Confirm Trim This Picture: Everything outside the square will "
                                 "be deleted !"}));
  EXPECT_TRUE(doc->Engine().Picture() == cleaned);
  EXPECT_EQ(view->zoomx, 400);
  Command(ID_UNDO);
  EXPECT_TRUE(Same(doc, pattern));
}

TEST_F(PictureTools, TrimEdgesKeepsTheDraggedSquare) {
  corvoDoc* doc = OpenPattern(400, 300);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_TRIMEDGE);
  EXPECT_EQ(doc->cursel, 5);
  EXPECT_EQ(view->zoomx, 200);
  questions.answers = {Answer::Yes};
  view->OnLButtonDown({10, 20});
  view->OnMouseMove({60, 70});
  view->OnLButtonUp({60, 70});
  EXPECT_EQ(doc->cursel, 0);
  ASSERT_EQ(doc->Engine().Width(), 100);
  ASSERT_EQ(doc->Engine().Height(), 100);
  EXPECT_EQ(doc->Engine().Picture().At(0, 0).red, pattern.GetRed(20, 40));
  EXPECT_TRUE(Borrowed(doc));
}

TEST_F(PictureTools, ToolSwitchesCheckTheirCommands) {
  corvoDoc* doc = OpenPattern(300, 40);
  ASSERT_NE(doc, nullptr);
  auto checked = [](int id) {
    wxUpdateUIEvent update(id);
    App().GetMainFrame()->GetEventHandler()->ProcessEvent(update);
    return update.GetChecked();
  };
  struct Row {
    int command;
    int cursel;
  };
  for (const Row row : {Row{ID_DEFLEFT, 1}, Row{ID_ZOOMIN, 2}, Row{ID_TRIMEND, 3},
                        Row{ID_FIXBREAK, 4}, Row{ID_TRIMEDGE, 5}}) {
    Command(row.command);
    EXPECT_EQ(doc->cursel, row.cursel);
    for (int id : {ID_DEFLEFT, ID_ZOOMIN, ID_TRIMEND, ID_FIXBREAK, ID_TRIMEDGE})
      EXPECT_EQ(checked(id), id == row.command) << row.command << " " << id;
  }
  // The toggles disarm on a second use.
  Command(ID_TRIMEDGE);
  EXPECT_EQ(doc->cursel, 0);
  Command(ID_DEFLEFT);
  Command(ID_DEFLEFT);
  EXPECT_EQ(doc->cursel, 0);
}

TEST_F(PictureTools, WorkingFolderIsAskedUntilConfirmed) {
  ASSERT_NE(OpenPattern(300, 20), nullptr);
  TempFolder chosen;
  const std::string path = chosen.path().string();
  questions.folders = {path, path};
  questions.answers = {Answer::No, Answer::Yes};
  Command(ID_WORKINGFOLDER);
  EXPECT_EQ(questions.asked,
            (std::vector<std::string>{"folder: Please select folder",
                                      "Confirm Working Directory: Confirm ? " + path,
                                      "folder: Please select folder",
                                      "Confirm Working Directory: Confirm ? " + path}));
  EXPECT_EQ(PathFromWx(App().DefDir), path + "/");
  EXPECT_EQ(App().config->Read(keys::DefaultDirectory), path + "/");
  EXPECT_EQ(PathFromWx(Manager()->GetLastDirectory()), path + "/");
  // Cancelling the chooser changes nothing.
  questions.asked.clear();
  Command(ID_WORKINGFOLDER);
  EXPECT_EQ(questions.asked, std::vector<std::string>{"folder: Please select folder"});
  EXPECT_EQ(PathFromWx(App().DefDir), path + "/");
}

// The context menu's zoom enlarges about the clicked point.
TEST_F(PictureTools, ContextZoomUsesTheClickedPoint) {
  corvoDoc* doc = OpenPattern(1280, 1000);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_ZOOMOUT);
  ASSERT_EQ(view->zoomfact, 2);
  view->RunContextCommand(ID_POPUP_ZOOMIN, {400, 300});
  EXPECT_EQ(view->zoomx, 1280);
  EXPECT_EQ(view->zoomfact, 1);
  EXPECT_EQ(doc->cursel, 0);
  // The clicked point (500, 375 of the picture) is in the window.
  const wxPoint s = view->ScrollOffset();
  const wxSize client = view->canvas->GetClientSize();
  EXPECT_TRUE(wxRect(s, client).Contains(500, 375)) << s.x << "," << s.y;
}

TEST_F(PictureTools, CtrlWheelZoomsAboutThePointer) {
  corvoDoc* doc = OpenPattern(640, 480);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  view->ZoomAboutPointer({100, 80}, 2);
  EXPECT_GT(view->zoomx, 640);
  view->ZoomAboutPointer({100, 80}, -4);
  EXPECT_LT(view->zoomx, 640);
  Command(ID_ZOOMFIT);
  const wxSize client = view->canvas->GetClientSize();
  EXPECT_LE(view->zoomx, std::max(client.x, 1));
  EXPECT_LE(view->zoomy, std::max(client.y, 1));
}

TEST_F(PictureTools, SaveAsPngKeepsTheGreyLevels) {
  corvoDoc* doc = OpenPattern(300, 40);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(ViewOf(doc)->SavePng(folder / "chart.png"));
  wxImage png;
  ASSERT_TRUE(png.LoadFile(wxString::FromUTF8(folder / "chart.png"), wxBITMAP_TYPE_PNG));
  EXPECT_TRUE(Same(doc, png));
  EXPECT_FALSE(ViewOf(doc)->SavePng(folder / "missing/chart.png"));
  EXPECT_EQ(Messages().messages.size(), 1u);
}

// A line that leans by 0.2 pixel a row stands upright after a drag along it.
TEST_F(PictureTools, StraightenByHandUprightsTheDraggedLine) {
  wxImage slanted(200, 100);
  slanted.SetRGB(wxRect(0, 0, 200, 100), 255, 255, 255);
  for (int y = 0; y < 100; ++y) {
    const int x = 50 + static_cast<int>(y * 0.2 + 0.5);
    slanted.SetRGB(x, y, 0, 0, 0);
  }
  ASSERT_TRUE(slanted.SaveFile(folder / "slant.dib", wxBITMAP_TYPE_BMP));
  corvoDoc* doc = Open(folder / "slant.dib");
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_STRAIGHTEN);
  EXPECT_TRUE(view->straightening);
  view->OnLButtonDown({50, 0});
  view->OnMouseMove({70, 99});
  view->OnLButtonUp({70, 99});
  EXPECT_FALSE(view->straightening);
  EXPECT_TRUE(doc->IsModified());
  // The darkest pixel of each checked row sits at column 50.
  for (int y : {0, 40, 90}) {
    int darkest = 0;
    for (int x = 1; x < 200; ++x)
      if (doc->Engine().Picture().At(x, y).red < doc->Engine().Picture().At(darkest, y).red)
        darkest = x;
    EXPECT_NEAR(darkest, 50, 1) << "row " << y;
  }
  Command(ID_UNDO);
  EXPECT_TRUE(Same(doc, slanted));
}

// "Straighten Automatically" takes out a slant as steep as the engine finds
// (2.8 pixels a row, a sound card 1,500 ppm off at 120/576), leaving the
// picture the engine itself leaves: no limit of its own.
TEST_F(PictureTools, StraightenAutomaticallyTakesOutASteepSlant) {
  constexpr int kWidth = 640, kHeight = 400;
  constexpr double kDrift = 2.8;
  wxImage slanted(kWidth, kHeight);
  unsigned char* p = slanted.GetData();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x, p += 3) {
      const long shift = std::lround(kDrift * y);
      const int column = static_cast<int>(((x - shift) % kWidth + kWidth) % kWidth);
      const bool dark = column % 80 < 3 || (column > 300 && column < 310);
      p[0] = p[1] = p[2] = static_cast<unsigned char>(dark ? 20 : 150 + column / 8);
    }
  ASSERT_TRUE(slanted.SaveFile(folder / "steep.dib", wxBITMAP_TYPE_BMP));
  corvoDoc* doc = Open(folder / "steep.dib");
  ASSERT_NE(doc, nullptr);
  picture::RgbPicture expected = doc->Engine().Picture();
  const picture::SlantEstimate estimate = picture::Straighten(expected);
  ASSERT_TRUE(estimate.confident);
  EXPECT_NEAR(estimate.drift, kDrift, 0.01);
  Command(ID_STRAIGHTENAUTO);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(doc->Engine().Picture() == expected);
}

// "Change colour scheme" opens this picture's palette editor; a preset
// recolours the picture (one undo step) and the editor goes with the picture.
TEST_F(PictureTools, TheColourSchemeEditorRecoloursThisPicture) {
  corvoDoc* doc = OpenPattern(300, 40);
  ASSERT_NE(doc, nullptr);
  Command(ID_COLOUR);
  CSeed* editor = doc->sdlg;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_FALSE(editor->IsModal());
  editor->OnRGB();
  EXPECT_TRUE(RunEventsUntil([&] { return !picture::IsGrey(doc->Engine().Picture()); }, 3000));
  EXPECT_TRUE(Borrowed(doc));
  EXPECT_TRUE(doc->IsModified());
  Command(ID_UNDO);
  EXPECT_TRUE(Same(doc, pattern));

  auto editors = [] {
    size_t n = 0;
    for (wxWindow* window : wxTopLevelWindows)
      n += dynamic_cast<CSeed*>(window) != nullptr && !window->IsBeingDeleted();
    return n;
  };
  EXPECT_EQ(editors(), 1u);
  doc->Modify(false);
  Manager()->CloseDocuments(true);
  EXPECT_TRUE(RunEventsUntil([&] { return editors() == 0; }, 2000));
}

// The mouse tools take clicks through the zoom on show.
TEST_F(PictureTools, JustificationMapsTheClickThroughTheZoom) {
  corvoDoc* doc = OpenPattern(1280, 30);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_ZOOMOUT);  // 0.8: displayed column 240 is picture column 300
  ASSERT_EQ(view->zoomx, 1024);
  Command(ID_DEFLEFT);
  view->OnLButtonDown({240, 10});
  view->OnLButtonUp({240, 10});
  view->OnLButtonDblClk({240, 10});
  EXPECT_EQ(doc->cursel, 0);
  for (int y : {0, 29}) {
    EXPECT_EQ(doc->Engine().Picture().At(0, y).red, pattern.GetRed(300, y)) << y;
    EXPECT_EQ(doc->Engine().Picture().At(980, y).red, pattern.GetRed(0, y)) << y;
  }
  // Too wide: a message, nothing moves.
  corvoDoc* wide = OpenPattern(1900, 10, "wide.dib");
  ASSERT_NE(wide, nullptr);
  Command(ID_DEFLEFT);
  ViewOf(wide)->OnLButtonDblClk({300, 5});
  EXPECT_EQ(Messages().messages, std::vector<std::string>{"Image too wide for justification"});
  EXPECT_TRUE(Same(wide, pattern));
  EXPECT_FALSE(wide->IsModified());
}

TEST_F(PictureTools, FixBreakActsOnlyAtNaturalWidthAndInsideThePicture) {
  struct Case {
    const char* name;
    bool zoomedOut;
    wxPoint down, up;
    bool changes;
    int armedAfter;
  };
  const Case cases[] = {
      {"rightwards", false, {20, 5}, {30, 5}, true, 0},
      {"leftwards arms the margin tool", false, {30, 5}, {20, 5}, true, 1},
      {"zoomed out only disarms", true, {20, 5}, {30, 5}, false, 0},
      {"a press below the picture only disarms", false, {20, 500}, {30, 500}, false, 0},
  };
  for (const Case& c : cases) {
    corvoDoc* doc = OpenPattern(100, 40, std::string("break-") + c.name[0] + ".dib");
    ASSERT_NE(doc, nullptr) << c.name;
    corvoView* view = ViewOf(doc);
    if (c.zoomedOut) Command(ID_ZOOMOUT);
    Command(ID_FIXBREAK);
    ASSERT_EQ(doc->cursel, 4);
    view->OnLButtonDown(c.down);
    view->OnMouseMove(c.up);
    view->OnLButtonUp(c.up);
    EXPECT_EQ(!Same(doc, pattern), c.changes) << c.name;
    EXPECT_EQ(doc->cursel, c.armedAfter) << c.name;
    if (c.changes) {
      // Pixel 10 took the old pixel 0; pixels 0 .. 9 kept theirs.
      EXPECT_EQ(doc->Engine().Picture().At(10, 0).red, pattern.GetRed(0, 0)) << c.name;
      EXPECT_EQ(doc->Engine().Picture().At(9, 0).red, pattern.GetRed(9, 0)) << c.name;
    }
    doc->Modify(false);
    Manager()->CloseDocuments(true);
  }
}

// While trim edges is dragged the part to keep shows inverted.
TEST_F(PictureTools, TheTrimSquareShowsInvertedWhileDragging) {
  corvoDoc* doc = OpenPattern(400, 300);
  ASSERT_NE(doc, nullptr);
  corvoView* view = ViewOf(doc);
  Command(ID_TRIMEDGE);
  view->OnLButtonDown({10, 10});
  view->OnMouseMove({60, 50});
  wxBitmap shot(200, 150);
  {
    wxMemoryDC dc(shot);
    view->canvas->DoPrepareDC(dc);
    view->OnDraw(&dc);
  }
  const wxImage drawn = shot.ConvertToImage();
  const wxPoint s = view->ScrollOffset();
  auto shown = [&](int u, int v) { return drawn.GetRed(u - s.x, v - s.y); };
  EXPECT_EQ(shown(30, 30), 255 - pattern.GetRed(60, 60));
  EXPECT_EQ(shown(80, 80), pattern.GetRed(160, 160));
  questions.answers = {Answer::No};
  view->OnLButtonUp({60, 50});
  EXPECT_TRUE(view->trimShown.IsEmpty());
}

TEST_F(PictureTools, CopyPutsThePictureOnTheClipboard) {
  corvoDoc* doc = OpenPattern(120, 80);
  ASSERT_NE(doc, nullptr);
  Command(wxID_COPY);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxBitmapDataObject data;
  const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  ASSERT_TRUE(got);
  const wxImage copied = data.GetBitmap().ConvertToImage();
  EXPECT_EQ(copied.GetSize(), wxSize(120, 80));
  EXPECT_EQ(copied.GetRed(17, 23), pattern.GetRed(17, 23));
}
