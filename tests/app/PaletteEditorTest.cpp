/*
 * Tests the palette editor by working its real controls against a fake picture, clock and file
 * chooser, and finally through a document opened in the application. A control changes the
 * editor's model, which rebuilds the palette at once, while the recolouring of the picture is held
 * back until 500 ms have passed since the last one. The tests therefore check the palette straight
 * away, but must advance the fake clock and let events run before they look at the picture.
 * Palette entry 255 belongs to the picture, and the editor must leave it alone throughout.
 */
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "app/Ids.h"
#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/CSeed.h"
#include "app/picture/corvoDoc.h"
#include "common/MemorySettings.h"
#include "picture/PaletteFile.h"
#include "support/TempFolder.h"

namespace {

using picture::Palette;
using picture::Rgb;

// Unlike the fill colour and anything the tests choose, so a write to entry 255 by the editor
// shows up.
constexpr Rgb kEntry255{250, 251, 252};

// A picture whose column x shows grey x, recoloured through each palette
// it is given, and the palette the editor builds into.
class FakePicture : public PaletteTarget {
 public:
  // The first colouring is the picture's own, so the counter is set back to 0 and then counts only
  // what the editor applies.
  FakePicture() : picture(256, 2) {
    palette.fill({1, 2, 3});
    palette[255] = kEntry255;
    ApplyPalette(GreyRamp());
    applied = 0;
  }
  static Palette GreyRamp() {
    Palette p;
    for (int i = 0; i < 256; ++i)
      p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    return p;
  }
  Palette& EditedPalette() override { return palette; }
  // Each pixel is looked up by its column, not by its present colour. A second palette thus
  // replaces the first instead of being applied on top of it, and pixel (x, y) always shows entry
  // x of the last palette.
  void ApplyPalette(const Palette& p) override {
    ++applied;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) picture.Set(x, y, p[x]);
  }
  picture::RgbPicture picture;
  Palette palette;
  int applied = 0;
};

// Stands still unless a test moves it, so real time spent in the event loop never makes a recolour
// due.
class FakeClock : public picture::IMillisecondClock {
 public:
  int64_t NowMs() const override { return now; }
  int64_t now = 100000;
};

// Gives prepared answers in place of dialogs. An empty answer, which is how each one starts, means
// the user cancelled.
class FakeChoosers : public IPaletteChoosers {
 public:
  std::optional<wxColour> ChooseColour(wxWindow*) override {
    ++asked;
    return colour;
  }
  std::optional<wxString> ChoosePaletteToLoad(wxWindow*, const wxString& folder) override {
    ++asked;
    folderSeen = folder;
    return load;
  }
  std::optional<wxString> ChoosePaletteToSave(wxWindow*, const wxString& folder) override {
    ++asked;
    folderSeen = folder;
    return save;
  }
  std::optional<wxColour> colour;
  std::optional<wxString> load, save;
  wxString folderSeen;
  // Counts requests of all three kinds, cancelled ones included.
  int asked = 0;
};

class PaletteEditor : public testing::Test {
 protected:
  PaletteEditor() {
    Messages().messages.clear();
    auto target = std::make_unique<FakePicture>();
    // The editor takes ownership of the target just below; this plain pointer serves for looking
    // at it and is valid only while the editor lives.
    picture = target.get();
    PaletteEditorServices services;
    services.settings = &settings;
    services.choosers = &choosers;
    services.notifier = &Messages();
    services.clock = &clock;
    // The services point to members of this fixture, so the editor must be gone before they are.
    services.folder = wxString::FromUTF8(folder.Prefix());
    editor = new CSeed(App().GetMainFrame(), std::move(target), services);
  }
  // Destroying a top-level window only queues its deletion. Running events here lets it happen
  // while the settings, clock and choosers still exist.
  ~PaletteEditor() override {
    editor->Destroy();
    RunEventsUntil([] { return false; }, 50);
  }

  // Null both when the identifier is unknown and when the control is of another type, so one check
  // covers both.
  template <typename T>
  T* Control(int id) {
    return dynamic_cast<T*>(editor->FindWindow(id));
  }
  // Setting a value from code sends no event, so the editor would not notice. The event a user's
  // movement causes is sent as well; Check does the same for the box.
  void MoveSlider(int id, int value) {
    auto* slider = Control<wxSlider>(id);
    slider->SetValue(value);
    wxCommandEvent moved(wxEVT_SLIDER, id);
    moved.SetEventObject(slider);
    moved.SetInt(value);
    slider->GetEventHandler()->ProcessEvent(moved);
  }
  void Click(int id) { ClickButton(*editor, id); }
  void Check(int id, bool on) {
    auto* box = Control<wxCheckBox>(id);
    box->SetValue(on);
    wxCommandEvent changed(wxEVT_CHECKBOX, id);
    changed.SetEventObject(box);
    changed.SetInt(on);
    box->GetEventHandler()->ProcessEvent(changed);
  }
  // Lets the toolkit run (idle events, timers) for about `ms` real time.
  static void RunFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
  }
  // The 500 ms pass on the editor's clock, then the pending recolour must
  // arrive by the editor's own timer or idle handling.
  bool RecolourArrives() {
    // Returns false after 3 seconds if nothing was pending. The count is taken before the clock
    // moves, so an earlier recolour is not mistaken for the new one.
    const int before = picture->applied;
    clock.now += 500;
    return RunEventsUntil([&] { return picture->applied > before; }, 3000);
  }

  TempFolder folder;
  MemorySettings settings;
  FakeChoosers choosers;
  FakeClock clock;
  FakePicture* picture = nullptr;
  CSeed* editor = nullptr;
};

TEST_F(PaletteEditor, HasEveryControlWithItsIdentifierAndLabel) {
  EXPECT_EQ(editor->GetTitle(), "Advanced Palette Editor");
  EXPECT_EQ(editor->GetParent(), App().GetMainFrame());
  EXPECT_NE(editor->GetHelpText().Find("relative temperatures"), wxNOT_FOUND);

  for (int id :
       {ID_SRED, ID_SGREEN, ID_SBLUE, ID_MRED, ID_MGREEN, ID_MBLUE, ID_ERED, ID_EGREEN, ID_EBLUE}) {
    auto* slider = Control<wxSlider>(id);
    ASSERT_NE(slider, nullptr) << id;
    EXPECT_TRUE(slider->HasFlag(wxSL_VERTICAL)) << id;
  }
  for (int id : {ID_REFSLIDE, ID_SPREADSLIDE}) {
    auto* slider = Control<wxSlider>(id);
    ASSERT_NE(slider, nullptr) << id;
    EXPECT_TRUE(slider->HasFlag(wxSL_HORIZONTAL)) << id;
  }
  const std::vector<std::pair<int, wxString>> buttons = {{ID_RGB, "R&GB"},
                                                         {ID_MONO, "&MONO"},
                                                         {ID_APPLY, "&Apply"},
                                                         {ID_REVERSE, "&Reverse"},
                                                         {ID_RESET, "R&eset"},
                                                         {ID_LOADPAL, "&Load Palette"},
                                                         {ID_SAVEPAL, "&Save Palette"},
                                                         {ID_MARK, "Mark Spread"}};
  for (const auto& [id, label] : buttons) {
    auto* button = Control<wxButton>(id);
    ASSERT_NE(button, nullptr) << label;
    EXPECT_EQ(button->GetLabel(), label);
  }
  for (int id : {ID_WARMER, ID_REFTEMP, ID_COOLER, ID_PALDIS})
    EXPECT_NE(Control<wxBitmapButton>(id), nullptr) << id;
  auto* temp = Control<wxTextCtrl>(ID_TEMP);
  ASSERT_NE(temp, nullptr);
  EXPECT_FALSE(temp->IsEditable());
  auto* mask = Control<wxCheckBox>(ID_MASK);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetLabel(), "Mask spread");

  // The labels all share one identifier and cannot be looked up singly. They are collected in the
  // order the children were created, so creating them in another order fails the comparison.
  std::vector<wxString> labels;
  for (wxWindow* child : editor->GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      EXPECT_EQ(label->GetId(), ID_TEXT);
      labels.push_back(label->GetLabel());
    }
  const std::vector<wxString> expected = {
      "Red",  "Grn",     "Blue  ", "Red",          "Grn",          "Blue  ", "Red",       "Grn",
      "Blue", "Presets", "Warmer", "   Mid Value", "    Cooler  ", "Ref",    "Spread    "};
  EXPECT_EQ(labels, expected);
}

// Only three values are stored; the rest show the defaults: start red, middle green, end blue,
// with reference and spread at 128. Here the stored 12 and 200 replace the 255 of red and blue.
TEST_F(PaletteEditor, ShowingStartsFromTheStoredColoursAndSchedulesARecolour) {
  settings.Store("startRed", "12");
  settings.Store("endBlue", "200");
  settings.Store("TempCorr", "1.26");
  editor->InitDlg();

  const std::vector<std::pair<int, int>> positions = {
      {ID_SRED, 12},    {ID_SGREEN, 0},     {ID_SBLUE, 0},        {ID_MRED, 0},
      {ID_MGREEN, 255}, {ID_MBLUE, 0},      {ID_ERED, 0},         {ID_EGREEN, 0},
      {ID_EBLUE, 200},  {ID_REFSLIDE, 128}, {ID_SPREADSLIDE, 128}};
  for (const auto& [id, value] : positions) {
    auto* slider = Control<wxSlider>(id);
    EXPECT_EQ(slider->GetValue(), value) << id;
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), 255);
    EXPECT_EQ(slider->GetPageSize(), 10);
    EXPECT_EQ(slider->GetLineSize(), 1);
  }
  EXPECT_EQ(Control<wxTextCtrl>(ID_TEMP)->GetValue(), "");
  // The stored 1.26 is rounded to one decimal.
  EXPECT_EQ(editor->Model().tempCorr, "1.3");
  // Entry 0 has the start colour and entry 128, the reference, the middle colour. The end colour
  // never appears at 255, which keeps the picture's own value.
  EXPECT_EQ(picture->palette[0], (Rgb{12, 0, 0}));
  EXPECT_EQ(picture->palette[128], (Rgb{0, 255, 0}));
  EXPECT_EQ(picture->palette[255], kEntry255);
  // The display shows the palette, column j entry j.
  const wxImage& shown = editor->PaletteImage();
  ASSERT_EQ(shown.GetWidth(), 256);
  ASSERT_EQ(shown.GetHeight(), 30);
  // Row 29 is the bottom one, so the colours must fill the strip to its full height.
  for (int j : {0, 128, 255}) {
    EXPECT_EQ(shown.GetRed(j, 29), picture->palette[j].red) << j;
    EXPECT_EQ(shown.GetGreen(j, 29), picture->palette[j].green) << j;
    EXPECT_EQ(shown.GetBlue(j, 29), picture->palette[j].blue) << j;
  }

  // Nothing reaches the picture before 500 ms on the editor's clock.
  EXPECT_TRUE(editor->RecolourPending());
  // Real time passes but the editor's clock does not, so the recolour has to stay pending.
  RunFor(100);
  EXPECT_EQ(picture->applied, 0);
  ASSERT_TRUE(RecolourArrives());
  EXPECT_EQ(picture->picture.At(0, 1), (Rgb{12, 0, 0}));
  EXPECT_FALSE(editor->RecolourPending());
}

TEST_F(PaletteEditor, APresetRecoloursThePicture) {
  editor->InitDlg();
  ASSERT_TRUE(RecolourArrives());
  // Makes the last recolour more than 500 ms old before the click.
  clock.now += 1000;

  Click(ID_MONO);
  ASSERT_TRUE(RecolourArrives());  // a long pause before: due at once
  EXPECT_EQ(picture->picture.At(0, 0), (Rgb{0, 0, 0}));
  // The preset's middle grey is 127, not 128. From there, entry 254 lies 126 steps on, which gives
  // 127 + 126 = 253.
  EXPECT_EQ(picture->picture.At(128, 0), (Rgb{127, 127, 127}));
  EXPECT_EQ(picture->picture.At(254, 1), (Rgb{253, 253, 253}));
  EXPECT_EQ(picture->picture.At(255, 1), kEntry255);
  EXPECT_EQ(settings.Lookup("midRed"), "127");
  EXPECT_EQ(Control<wxSlider>(ID_EBLUE)->GetValue(), 255);

  // RGB straight after: held back until 500 ms after the last recolour,
  // then delivered by the editor's timer with no further event.
  const int before = picture->applied;
  // 100 ms after the last recolour is too early. The further 400 below reach exactly 500, which is
  // enough.
  clock.now += 100;
  Click(ID_RGB);
  RunFor(150);
  EXPECT_EQ(picture->applied, before);
  clock.now += 400;
  ASSERT_TRUE(RunEventsUntil([&] { return picture->applied > before; }, 3000));
  EXPECT_EQ(picture->picture.At(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(picture->picture.At(128, 0), (Rgb{0, 255, 0}));
  // Entry 254 is 126 steps past the middle, with 128 steps to the full end colour: blue is 126 *
  // 255 / 128 = 251, and green is what remains of 255, 3.98, cut to 3.
  EXPECT_EQ(picture->picture.At(254, 0), (Rgb{0, 3, 251}));

  // Start and end colours change places, in the settings as well as in the palette.
  Click(ID_REVERSE);
  ASSERT_TRUE(RecolourArrives());
  EXPECT_EQ(picture->picture.At(0, 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(settings.Lookup("startBlue"), "255");
  EXPECT_EQ(settings.Lookup("endRed"), "255");
}

// The steps build on each other: the red of 40 set first must survive everything up to the reset.
TEST_F(PaletteEditor, SlidersMaskMarkAndReset) {
  editor->InitDlg();
  MoveSlider(ID_SRED, 40);
  EXPECT_EQ(settings.Lookup("startRed"), "40");
  EXPECT_EQ(picture->palette[0].red, 40);

  // With no spread, the mask leaves two levels split at the reference of 128: black below it,
  // white from it upwards.
  MoveSlider(ID_SPREADSLIDE, 0);
  Check(ID_MASK, true);
  EXPECT_TRUE(editor->Model().mask);
  EXPECT_EQ(picture->palette[127], (Rgb{0, 0, 0}));
  EXPECT_EQ(picture->palette[128], (Rgb{255, 255, 255}));
  EXPECT_EQ(picture->palette[255], kEntry255);

  Check(ID_MASK, false);
  MoveSlider(ID_REFSLIDE, 100);
  MoveSlider(ID_SPREADSLIDE, 5);
  Click(ID_MARK);
  // A copy, since the editor goes on changing the palette itself. Marking at reference 100 with
  // spread 5 locks entries 95 to 104.
  const Palette marked = picture->palette;
  MoveSlider(ID_REFSLIDE, 200);
  for (int i = 95; i <= 104; ++i) EXPECT_EQ(picture->palette[i], marked[i]) << i;
  // Just outside the locked entries and far from the new reference of 200, so it falls back to
  // plain grey.
  EXPECT_EQ(picture->palette[94], (Rgb{94, 94, 94}));

  // Undoes the locks and the two lower sliders, but not the chosen colours: entry 0 is red 40
  // again.
  Click(ID_RESET);
  EXPECT_EQ(Control<wxSlider>(ID_REFSLIDE)->GetValue(), 128);
  EXPECT_EQ(Control<wxSlider>(ID_SPREADSLIDE)->GetValue(), 128);
  for (int i = 0; i < 256; ++i) EXPECT_FALSE(editor->Model().Locked(i)) << i;
  EXPECT_EQ(picture->palette[0], (Rgb{40, 0, 0}));
  ASSERT_TRUE(RecolourArrives());
  EXPECT_EQ(picture->picture.At(0, 0), (Rgb{40, 0, 0}));
}

TEST_F(PaletteEditor, AChosenColourSetsItsSlidersAndACancelChangesNothing) {
  editor->InitDlg();
  choosers.colour = wxColour(10, 20, 30);
  Click(ID_REFTEMP);
  EXPECT_EQ(Control<wxSlider>(ID_MRED)->GetValue(), 10);
  EXPECT_EQ(Control<wxSlider>(ID_MGREEN)->GetValue(), 20);
  EXPECT_EQ(Control<wxSlider>(ID_MBLUE)->GetValue(), 30);
  EXPECT_EQ(settings.Lookup("midBlue"), "30");
  EXPECT_EQ(picture->palette[128], (Rgb{10, 20, 30}));

  // No colour means a cancelled dialog.
  choosers.colour.reset();
  const Palette before = picture->palette;
  Click(ID_WARMER);
  Click(ID_COOLER);
  // One request was answered and two were cancelled, so the buttons did ask and the unchanged
  // palette is not due to clicks that went nowhere.
  EXPECT_EQ(choosers.asked, 3);
  EXPECT_EQ(picture->palette, before);
  EXPECT_EQ(Control<wxSlider>(ID_SRED)->GetValue(), 255);
}

TEST_F(PaletteEditor, SavedPaletteLoadsBackLocked) {
  editor->InitDlg();
  Click(ID_RGB);
  const Palette saved = picture->palette;
  const std::string path = folder / "rgb.pal";
  choosers.save = wxString::FromUTF8(path);
  Click(ID_SAVEPAL);
  EXPECT_EQ(choosers.folderSeen, wxString::FromUTF8(folder.Prefix()));
  EXPECT_EQ(folder.Read("rgb.pal"), picture::FormatPaletteText(saved));
  EXPECT_TRUE(Messages().messages.empty());

  // Moves the palette away from the saved one, so that loading has something to restore.
  Click(ID_MONO);
  choosers.load = wxString::FromUTF8(path);
  Click(ID_LOADPAL);
  // Stops at 254 because loading must not touch entry 255.
  for (int i = 0; i <= 254; ++i) ASSERT_EQ(picture->palette[i], saved[i]) << i;
  EXPECT_EQ(picture->palette[255], kEntry255);
  EXPECT_EQ(Control<wxSlider>(ID_REFSLIDE)->GetValue(), 127);
  EXPECT_EQ(Control<wxSlider>(ID_SPREADSLIDE)->GetValue(), 0);
  // Loaded entries are locked, and locked entries keep their colour when the sliders move.
  for (int i = 0; i <= 254; ++i) ASSERT_TRUE(editor->Model().Locked(i)) << i;
  ASSERT_TRUE(RecolourArrives());
  EXPECT_EQ(picture->picture.At(0, 0), saved[0]);
}

TEST_F(PaletteEditor, FileFailuresAreSaidAndChangeNothing) {
  editor->InitDlg();
  const Palette before = picture->palette;
  choosers.load = wxString::FromUTF8(folder / "missing.pal");
  Click(ID_LOADPAL);
  // A folder cannot be opened for writing, which makes the save fail without relying on
  // permissions.
  choosers.save = wxString::FromUTF8(folder.path().string());  // a folder
  Click(ID_SAVEPAL);
  choosers.load.reset();
  choosers.save.reset();
  Click(ID_LOADPAL);  // cancelled
  Click(ID_SAVEPAL);
  // Two failures and two cancellations: only the failures are reported.
  EXPECT_EQ(Messages().messages, (std::vector<std::string>{"File open error", "File open error"}));
  EXPECT_EQ(picture->palette, before);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

TEST_F(PaletteEditor, AMegabyteOfGarbageLoadsItsFirst64KiBWithoutComplaint) {
  editor->InitDlg();
  // The fixed seed gives the same bytes in each run.
  std::mt19937 random(3);
  std::string garbage(1 << 20, '\0');
  for (char& c : garbage) c = static_cast<char>(random() % 255 + 1);  // no NUL
  folder.Write("garbage.pal", garbage);
  // Starts from the present palette, because entries the text does not set keep their old colour.
  Palette expected = picture->palette;
  // Uses the program's own parser on the first part of the text, so the test is about how much is
  // read and what the editor does with it, not about how the text is parsed.
  picture::ParsePaletteText(std::string_view(garbage).substr(0, picture::kPaletteFileReadLimit),
                            expected);
  choosers.load = wxString::FromUTF8(folder / "garbage.pal");
  Click(ID_LOADPAL);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(picture->palette, expected);
  EXPECT_EQ(picture->palette[255], kEntry255);
  ASSERT_TRUE(RecolourArrives());
  EXPECT_EQ(picture->picture.At(7, 0), expected[7]);
}

// Closing only hides the window, so the same object can be shown again; it is InitDlg that clears
// the locks and puts the sliders back.
TEST_F(PaletteEditor, ClosingHidesItAndAnotherShowingStartsAfresh) {
  editor->InitDlg();
  editor->Show();
  RunFor(200);  // mapped on the display, as a window the user closes is
  MoveSlider(ID_REFSLIDE, 100);
  MoveSlider(ID_SPREADSLIDE, 5);
  Click(ID_MARK);
  editor->Close();
  RunFor(50);
  EXPECT_FALSE(editor->IsShown());
  // The pointer is used again just below, so closing must not have started a deletion.
  EXPECT_FALSE(editor->IsBeingDeleted());
  editor->InitDlg();
  EXPECT_FALSE(editor->Model().Locked(100));
  EXPECT_EQ(Control<wxSlider>(ID_REFSLIDE)->GetValue(), 128);
}

// The receiver's own path: "C&hange Colour Scheme" on an opened picture shows
// the document's editor, a preset recolours the picture through its grey
// map, and closing the picture takes the editor with it.
TEST(PaletteEditorOnAPicture, APresetRecoloursTheOpenedPicture) {
  TempFolder folder;
  // Column x has grey x, as in the fake picture, so entry x of the palette can be read off at
  // column x here too.
  wxImage grey(256, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) grey.SetRGB(x, y, x, x, x);
  ASSERT_TRUE(grey.SaveFile(wxString::FromUTF8(folder / "grey.dib"), wxBITMAP_TYPE_BMP));
  wxDocManager* manager = App().m_docManager;
  // Opened silently so that no dialog can hold up the test. The document manager owns the
  // document.
  auto* doc = dynamic_cast<corvoDoc*>(
      manager->CreateDocument(wxString::FromUTF8(folder / "grey.dib"), wxDOC_SILENT));
  ASSERT_NE(doc, nullptr);

  wxCommandEvent colour(wxEVT_MENU, ID_COLOUR);
  doc->ProcessEvent(colour);
  CSeed* editor = doc->sdlg;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetParent(), App().GetMainFrame());

  ClickButton(*editor, ID_RGB);
  const picture::RgbPicture& shown = doc->Engine().Picture();
  // This editor has the document's own clock, not the fake one, so the test can only wait until
  // the colour arrives.
  ASSERT_TRUE(RunEventsUntil([&] { return shown.At(0, 0) == Rgb{255, 0, 0}; }, 3000));
  EXPECT_EQ(shown.At(128, 3), (Rgb{0, 255, 0}));
  EXPECT_EQ(shown.At(254, 1), (Rgb{0, 3, 251}));

  // Shown again: the same editor, re-initialised from the grey ramp.
  doc->ProcessEvent(colour);
  // The document keeps one editor and shows it again, which is why its state has to be set afresh
  // each time.
  EXPECT_EQ(doc->sdlg, editor);
  EXPECT_FALSE(editor->Model().Locked(0));
  // A recoloured picture counts as edited.
  EXPECT_TRUE(doc->IsModified());

  doc->Modify(false);  // no question about saving it
  // Deletes the document and its editor, so doc, editor and the reference to the picture must not
  // be used after this. The events that follow let the queued deletion finish.
  manager->CloseDocuments(true);
  RunEventsUntil([] { return false; }, 100);
}

}  // namespace
