/*
 * Runs the palette editor: a slider move is read into the model, the model rebuilds the edited
 * palette, the swatches and strip are repainted, and a recolour is marked as pending. The picture
 * is recoloured later, from idle time or a one-shot timer, once the throttle says it is due. The
 * sliders and the model hold the same values, so a handler that changes the model's colours must
 * call SetSliders() before anything calls ReadSliders(), or the old positions overwrite the
 * change. The constructor leaves the colour sliders at 0; InitDlg() brings in the real values.
 */
#include "app/picture/CSeed.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "app/Ids.h"
#include "app/WxText.h"
#include "app/corvoApp.h"
#include "common/MemorySettings.h"
#include "common/Notifier.h"
#include "picture/PaletteFile.h"

namespace {

const char kHelpText[] =
    "Choose your preferred colors for enhancement and choose the reference temperature you "
    "require. Remember that you are always working with relative temperatures when using "
    "satellite images, and not absolute temperatures. This is because satellite measurements "
    "are affected by variable amounts of water vapor in the atmosphere.";

constexpr int kSwatchWidth = 30;
constexpr int kSwatchHeight = 20;
constexpr int kDisplayHeight = 30;

// The image is created uncleared, since SetRGB() then fills every pixel.
wxImage FilledImage(int width, int height, picture::Rgb c) {
  wxImage image(width, height, false);
  image.SetRGB(wxRect(0, 0, width, height), c.red, c.green, c.blue);
  return image;
}

// Clamps before narrowing: 300 gives 255 and -5 gives 0, where a plain cast would wrap to 44 and
// 251.
uint8_t ByteOf(int v) {
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Settings when the receiver has no store (never in the receiver itself).
MemorySettings& SpareSettings() {
  // Static, because the dialog keeps a pointer to it after this function returns.
  static MemorySettings settings;
  return settings;
}

}  // namespace

// The throttle's clock is picked from the `services` member, as `given` has been moved from by
// then. This needs `steadyClock` and `services` to be declared before `throttle` in the class.
CSeed::CSeed(wxWindow* parent, std::unique_ptr<PaletteTarget> edited, PaletteEditorServices given)
    : wxDialog(parent, wxID_ANY, "Advanced Palette Editor", wxPoint(10, 10), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      target(std::move(edited)),
      services(std::move(given)),
      throttle(services.clock ? *services.clock : steadyClock),
      recolourTimer(this) {
  if (services.settings == nullptr)
    services.settings =
        wxGetApp().config ? static_cast<ISettings*>(wxGetApp().config.get()) : &SpareSettings();
  if (services.choosers == nullptr) services.choosers = &dialogChoosers;
  if (services.notifier == nullptr) services.notifier = &wxGetApp().Notifier();
  if (services.folder.empty()) services.folder = wxGetApp().DefDir;

  Start = FilledImage(kSwatchWidth, kSwatchHeight, model.start);
  Mid = FilledImage(kSwatchWidth, kSwatchHeight, model.mid);
  End = FilledImage(kSwatchWidth, kSwatchHeight, model.end);
  Palette = wxImage(256, kDisplayHeight);
  Mask = false;
  CreateControls();
  SetHelpText(kHelpText);

  Bind(wxEVT_IDLE, &CSeed::OnIdle, this);
  Bind(wxEVT_TIMER, &CSeed::OnTimer, this, recolourTimer.GetId());
  Bind(wxEVT_CLOSE_WINDOW, &CSeed::OnCloseWindow, this);
}

CSeed::~CSeed() {
  recolourTimer.Stop();
}

// The swatch images and Palette must exist before this runs, because the bitmap buttons are
// created from them.
void CSeed::CreateControls() {
  auto label = [this](const wxString& text) { return new wxStaticText(this, ID_TEXT, text); };
  auto button = [this](int id, const wxString& text) { return new wxButton(this, id, text); };

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);

  // Three groups of red, green and blue sliders: start, mid, end.
  const int ids[9] = {ID_SRED,  ID_SGREEN, ID_SBLUE,  ID_MRED, ID_MGREEN,
                      ID_MBLUE, ID_ERED,   ID_EGREEN, ID_EBLUE};
  for (int group = 0; group < 3; ++group) {
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    for (int c = 0; c < 3; ++c) {
      // The index is group * 3 + channel, so the green slider of the mid colour is 1 * 3 + 1 = 4.
      // ReadSliders() and SetSliders() count on this order.
      wxSlider*& slider = colourSliders[group * 3 + c];
      // 80 high; as wide as the toolkit needs for a slider with ticks (GTK
      // draws nothing sensible in the 20 pixels such sliders once had).
      slider = new wxSlider(this, ids[group * 3 + c], 0, 0, 255, wxDefaultPosition, wxSize(-1, 80),
                            wxSL_VERTICAL | wxSL_AUTOTICKS);
      slider->Bind(wxEVT_SLIDER, &CSeed::OnColourSlider, this);
      grid->Add(slider, 0, wxALIGN_CENTER | wxALL, 5);
    }
    grid->Add(label("Red"), 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(label("Grn"), 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(label(group < 2 ? "Blue  " : "Blue"), 0, wxALIGN_CENTER | wxALL, 5);
    upper->Add(grid, 0, wxALL, 5);
  }
  auto* presets = new wxBoxSizer(wxVERTICAL);
  presets->Add(label("Presets"), 0, wxALIGN_CENTER | wxALL, 5);
  presets->Add(button(ID_RGB, "R&GB"), 0, wxALIGN_CENTER | wxALL, 5);
  presets->Add(button(ID_MONO, "&MONO"), 0, wxALIGN_CENTER | wxALL, 5);
  presets->Add(button(ID_APPLY, "&Apply"), 0, wxALIGN_CENTER | wxALL, 5);
  upper->Add(presets, 0, wxALL, 5);
  top->Add(upper, 0, wxALIGN_CENTER);

  // The three colour swatches and Reverse.
  auto* swatches = new wxBoxSizer(wxHORIZONTAL);
  // `into` refers to the member pointer, which PaintSwatch() later uses to change the button's
  // picture.
  auto swatch = [&](wxBitmapButton*& into, int id, const wxImage& image, const char* text) {
    swatches->Add(label(text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    into = new wxBitmapButton(this, id, wxBitmap(image));
    swatches->Add(into, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  };
  swatch(warmer, ID_WARMER, Start, "Warmer");
  swatch(reftemp, ID_REFTEMP, Mid, "   Mid Value");
  swatch(cooler, ID_COOLER, End, "    Cooler  ");
  swatches->Add(button(ID_REVERSE, "&Reverse"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(swatches, 0, wxALIGN_CENTER);

  // The palette display, Reset and Load.
  auto* display = new wxBoxSizer(wxHORIZONTAL);
  paldis = new wxBitmapButton(this, ID_PALDIS, wxBitmap(Palette));
  display->Add(paldis, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  display->Add(button(ID_RESET, "R&eset"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  display->Add(button(ID_LOADPAL, "&Load Palette"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(display, 0, wxALIGN_CENTER);

  // Ref, the temperature box and Save; Spread, Mark and Mask.
  auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
  grid->AddGrowableCol(1);
  refSlider = new wxSlider(this, ID_REFSLIDE, 128, 0, 255, wxDefaultPosition, wxSize(256, -1),
                           wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  temp = new wxTextCtrl(this, ID_TEMP, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                        wxTE_READONLY);
  spreadSlider = new wxSlider(this, ID_SPREADSLIDE, 128, 0, 255, wxDefaultPosition, wxSize(256, -1),
                              wxSL_HORIZONTAL);
  maskBox = new wxCheckBox(this, ID_MASK, "Mask spread");
  grid->Add(label("Ref"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(refSlider, 1, wxEXPAND | wxALL, 5);
  grid->Add(temp, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(button(ID_SAVEPAL, "&Save Palette"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(label("Spread    "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(spreadSlider, 1, wxEXPAND | wxALL, 5);
  grid->Add(button(ID_MARK, "Mark Spread"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  grid->Add(maskBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  top->Add(grid, 0, wxEXPAND | wxALL, 5);

  refSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnRefslide(); });
  spreadSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSpreadslide(); });
  maskBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnMask(); });
  const std::pair<int, void (CSeed::*)()> buttons[] = {
      {ID_RGB, &CSeed::OnRGB},         {ID_MONO, &CSeed::OnMono},
      {ID_APPLY, &CSeed::OnApply},     {ID_WARMER, &CSeed::OnWarmer},
      {ID_REFTEMP, &CSeed::OnReftemp}, {ID_COOLER, &CSeed::OnCooler},
      {ID_REVERSE, &CSeed::OnReverse}, {ID_RESET, &CSeed::OnReset},
      {ID_LOADPAL, &CSeed::OnLoadPal}, {ID_SAVEPAL, &CSeed::OnSavePal},
      {ID_MARK, &CSeed::OnMark}};
  // The handler is copied by an init capture: a C++17 lambda cannot capture a structured binding,
  // and the table is gone when this function returns.
  for (const auto& [id, handler] : buttons)
    Bind(
        wxEVT_BUTTON, [this, h = handler](wxCommandEvent&) { (this->*h)(); }, id);

  SetSliderRanges();
  SetSizerAndFit(top);
}

// Afterwards Edited() returns the spare palette and RecolourIfDue() applies nothing, so the
// handlers can still be called.
void CSeed::DetachTarget() {
  recolourTimer.Stop();
  target.reset();
}

// This pair carries only the mask box; the sliders go through SetSliders() and ReadSliders().
bool CSeed::TransferDataToWindow() {
  maskBox->SetValue(Mask);
  return true;
}

bool CSeed::TransferDataFromWindow() {
  Mask = maskBox->GetValue();
  return true;
}

void CSeed::SetSliderRanges() {
  auto range = [](wxSlider* s) {
    s->SetRange(0, 255);
    s->SetTickFreq(25);
    s->SetPageSize(10);
    s->SetLineSize(1);
  };
  for (wxSlider* s : colourSliders) range(s);
  range(refSlider);
  range(spreadSlider);
}

// Overwrites the model's colours, Ref, Spread and mask. The mask comes from the `Mask` member and
// not from the box, so TransferDataFromWindow() has to run first when the box has changed.
void CSeed::ReadSliders() {
  auto colour = [this](int first) {
    return picture::Rgb{ByteOf(colourSliders[first]->GetValue()),
                        ByteOf(colourSliders[first + 1]->GetValue()),
                        ByteOf(colourSliders[first + 2]->GetValue())};
  };
  model.start = colour(0);
  model.mid = colour(3);
  model.end = colour(6);
  model.ref = refSlider->GetValue();
  model.spread = spreadSlider->GetValue();
  model.mask = Mask;
}

// Setting a slider's value raises no event: it is not the user moving it.
void CSeed::SetSliders() {
  const picture::Rgb colours[3] = {model.start, model.mid, model.end};
  for (int group = 0; group < 3; ++group) {
    colourSliders[group * 3]->SetValue(colours[group].red);
    colourSliders[group * 3 + 1]->SetValue(colours[group].green);
    colourSliders[group * 3 + 2]->SetValue(colours[group].blue);
  }
  refSlider->SetValue(model.ref);
  spreadSlider->SetValue(model.spread);
}

// Call this at each use instead of keeping the reference, since DetachTarget() changes which
// palette it returns.
picture::Palette& CSeed::Edited() {
  return target ? target->EditedPalette() : spare;
}

// The order matters: Init() loads the model, the ranges are set before the values, and
// SetSliders() comes before PaintPaldis(), which reads the sliders back into the model and would
// otherwise replace the stored colours with the old positions.
void CSeed::InitDlg() {
  throttle.Restart();
  model.Init(Edited(), *services.settings);
  PaintSwatch(Swatch::Start);
  PaintSwatch(Swatch::Mid);
  PaintSwatch(Swatch::End);
  SetSliderRanges();
  temp->ChangeValue(wxEmptyString);
  SetSliders();
  TransferDataToWindow();
  PaintPaldis();
  ScheduleRecolour();
}

// Paints from the model and not from the sliders, so the model must be up to date before the call.
void CSeed::PaintSwatch(Swatch which) {
  switch (which) {
    case Swatch::Start:
      Start = FilledImage(kSwatchWidth, kSwatchHeight, model.start);
      warmer->SetBitmapLabel(wxBitmap(Start));
      warmer->Refresh();
      break;
    case Swatch::Mid:
      Mid = FilledImage(kSwatchWidth, kSwatchHeight, model.mid);
      reftemp->SetBitmapLabel(wxBitmap(Mid));
      reftemp->Refresh();
      break;
    case Swatch::End:
      End = FilledImage(kSwatchWidth, kSwatchHeight, model.end);
      cooler->SetBitmapLabel(wxBitmap(End));
      cooler->Refresh();
      break;
  }
}

void CSeed::PaintPaletteImage() {
  picture::PaintPaletteStrip(Edited(), kDisplayHeight, strip);
  if (!Palette.IsOk() || Palette.GetWidth() != 256 || Palette.GetHeight() != kDisplayHeight)
    Palette = wxImage(256, kDisplayHeight, false);
  // A raw copy with no check for room: the image buffer holds 256 x 30 x 3 = 23040 bytes, and the
  // strip must not be larger. The size test above makes sure the target has these dimensions.
  std::copy(strip.Bytes(), strip.Bytes() + strip.ByteCount(), Palette.GetData());
  paldis->SetBitmapLabel(wxBitmap(Palette));
  paldis->Refresh();
}

// Goes from sliders to model to palette to display. It schedules no recolour, so a caller that
// wants the picture to follow also needs OnApply() or ScheduleRecolour().
void CSeed::PaintPaldis() {
  ReadSliders();
  model.Build(Edited());
  PaintPaletteImage();
}

void CSeed::PaintButtons() {
  ReadSliders();
  PaintSwatch(Swatch::Mid);
  PaintSwatch(Swatch::End);
  PaintSwatch(Swatch::Start);
  SaveSlider();
}

// OnApply() may come before the palette is rebuilt because it only schedules the recolour; idle
// time or the timer applies the palette after this handler has returned.
void CSeed::SaveSlider() {
  ReadSliders();
  model.StoreColours(*services.settings);
  OnApply();
  PaintPaldis();
}

// Takes over the mask box, stores through the model and schedules a recolour. It neither rebuilds
// the palette nor touches the picture itself, which is why OnLoadPal() can use it.
void CSeed::OnApply() {
  TransferDataFromWindow();
  model.mask = Mask;
  model.StoreTempCorr(*services.settings);
  TransferDataToWindow();
  ScheduleRecolour();
}

// The wait is raised to at least 1 ms, so a change that is due at once (a wait of 0) still starts
// the timer. Starting a running timer restarts it, so a burst of slider moves shares one timer.
void CSeed::ScheduleRecolour() {
  throttle.MarkPending();
  // The one-shot timer brings the last change to the picture even when no
  // further event makes the dialog idle.
  if (auto wait = throttle.MsUntilDue())
    recolourTimer.StartOnce(static_cast<int>(std::max<int64_t>(*wait, 1)));
}

// Also returns true when a change was due but no target is attached; the pending change is then
// used up without effect.
bool CSeed::RecolourIfDue() {
  if (!throttle.TakeDue()) return false;
  if (target) target->ApplyPalette(target->EditedPalette());
  return true;
}

// Skip() lets the toolkit's own idle handling run as well.
void CSeed::OnIdle(wxIdleEvent& event) {
  RecolourIfDue();
  event.Skip();
}

// A timer that fires slightly early finds nothing due and starts again for the time left. Without
// a wait value it stays stopped.
void CSeed::OnTimer(wxTimerEvent&) {
  if (RecolourIfDue()) return;
  if (auto wait = throttle.MsUntilDue())
    recolourTimer.StartOnce(static_cast<int>(std::max<int64_t>(*wait, 1)));
}

void CSeed::OnColourSlider(wxCommandEvent&) {
  PaintButtons();
}

// The palette is rebuilt with the new Ref before the recolour is scheduled. The three colours are
// unchanged, so they are not stored again.
void CSeed::OnRefslide() {
  PaintPaldis();
  OnApply();
}

void CSeed::OnSpreadslide() {
  PaintPaldis();
  OnApply();
}

// Only hands the current palette and slider values to the model; no repaint or recolour follows.
void CSeed::OnMark() {
  ReadSliders();
  model.Mark(Edited());
}

// The box must be read into `Mask` first, because PaintPaldis() takes the mask from that member.
void CSeed::OnMask() {
  TransferDataFromWindow();
  PaintPaldis();
  OnApply();
}

// The preset changes the model, so SetSliders() has to copy the result to the sliders before
// PaintPaldis() reads them, or the preset would be lost. OnMono() follows the same order.
void CSeed::OnRGB() {
  ReadSliders();
  model.ApplyPreset(picture::PalettePreset::Rgb, Edited());
  SetSliders();
  PaintPaldis();
  PaintButtons();
}

void CSeed::OnMono() {
  ReadSliders();
  model.ApplyPreset(picture::PalettePreset::Mono, Edited());
  SetSliders();
  PaintPaldis();
  PaintButtons();
}

void CSeed::OnReverse() {
  ReadSliders();
  model.Reverse(Edited());
  SetSliders();
  PaintButtons();  // stores the sliders, rebuilds and applies
}

// The stored colours are read after Reset(), so they replace whatever colours the model holds at
// that point.
void CSeed::OnReset() {
  ReadSliders();
  model.Reset(Edited());
  model.ReadColours(*services.settings);
  SetSliders();
  PaintPaldis();
  OnApply();
}

void CSeed::ChooseColour(Swatch which) {
  std::optional<wxColour> chosen = services.choosers->ChooseColour(GetParent());
  if (!chosen || !chosen->IsOk()) return;
  // Reading the sliders first keeps the other two colours current. The chosen colour then goes to
  // the sliders before SaveSlider(), which reads them again. A cancelled chooser has already
  // returned with nothing changed.
  ReadSliders();
  picture::Rgb c{chosen->Red(), chosen->Green(), chosen->Blue()};
  (which == Swatch::Start ? model.start : which == Swatch::Mid ? model.mid : model.end) = c;
  SetSliders();
  PaintSwatch(which);
  SaveSlider();
  Refresh();
}

void CSeed::OnWarmer() {
  ChooseColour(Swatch::Start);
}
void CSeed::OnReftemp() {
  ChooseColour(Swatch::Mid);
}
void CSeed::OnCooler() {
  ChooseColour(Swatch::End);
}

void CSeed::Message(const char* text) {
  services.notifier->Message(text);
}

void CSeed::OnLoadPal() {
  std::optional<wxString> path =
      services.choosers->ChoosePaletteToLoad(GetParent(), services.folder);
  if (!path) return;
  // The file is read into a copy, so a failed read leaves the edited palette as it was.
  picture::Palette read = Edited();
  if (picture::ReadPaletteFile(PathFromWx(*path), read) != picture::PaletteFileStatus::kOk) {
    Message("File open error");
    return;
  }
  model.Load(read, Edited());
  // Only Ref and Spread are moved, and the strip is painted directly: PaintPaldis() would run
  // Build() from the sliders over the palette just loaded.
  refSlider->SetValue(model.ref);
  spreadSlider->SetValue(model.spread);
  PaintPaletteImage();
  OnApply();
}

// Writes the edited palette as it stands, including changes the picture does not show yet.
// Cancelling and success are both silent.
void CSeed::OnSavePal() {
  std::optional<wxString> path =
      services.choosers->ChoosePaletteToSave(GetParent(), services.folder);
  if (!path) return;
  switch (picture::WritePaletteFile(PathFromWx(*path), Edited())) {
    case picture::PaletteFileStatus::kOk:
      break;
    case picture::PaletteFileStatus::kOpenError:
      Message("File open error");
      break;
    case picture::PaletteFileStatus::kWriteError:
      Message("File write error");
      break;
  }
}

void CSeed::OnCloseWindow(wxCloseEvent& event) {
  // Closed by the user it only hides: the document shows it again, and it
  // goes with the document.
  if (event.CanVeto()) {
    Hide();
    event.Veto();
    return;
  }
  // The target goes first because Destroy() deletes a top-level window later, and an idle or timer
  // event in between must not reach an owner that is going away.
  DetachTarget();
  Destroy();
}
