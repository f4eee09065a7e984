#pragma once
// The "Advanced Palette Editor": a modeless dialog building the edited
// palette from three colours around a reference grey level, with locks, a
// mask, two presets, Reverse, Reset and ".pal" files. Its state and the
// meaning of each button live in picture::PaletteEditorModel; this moves
// values between the model and the controls and recolours the picture at
// most once per 500 ms, the last change always within 500 ms.

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <memory>

#include "app/picture/PaletteChoosers.h"
#include "app/picture/PaletteTarget.h"
#include "picture/PaletteEditorModel.h"
#include "picture/RecolourThrottle.h"

class INotifier;
class ISettings;
class wxBitmapButton;
class wxCheckBox;
class wxIdleEvent;
class wxSlider;
class wxTextCtrl;
class wxTimerEvent;

// What the editor works with besides its window. Null members take the
// receiver's own: its settings store, the modal choosers, its notifier,
// the steady clock and its working folder.
struct PaletteEditorServices {
  ISettings* settings = nullptr;
  IPaletteChoosers* choosers = nullptr;
  INotifier* notifier = nullptr;
  const picture::IMillisecondClock* clock = nullptr;
  wxString folder;
};

class CSeed : public wxDialog {
 public:
  CSeed(wxWindow* parent, std::unique_ptr<PaletteTarget> target,
        PaletteEditorServices services = {});
  ~CSeed() override;

  // Each showing: the stored colours, Ref and Spread 128, no locks, the grey
  // ramp rebuilt into the palette, a recolour scheduled.
  void InitDlg();

  // Lets go of the target (its owner is going away): nothing is applied any
  // more.
  void DetachTarget();

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  const picture::PaletteEditorModel& Model() const { return model; }
  bool RecolourPending() const { return throttle.Pending(); }
  // The palette display as last painted (256 x 30).
  const wxImage& PaletteImage() const { return Palette; }

  // The operations of the controls, callable directly.
  void PaintButtons();
  void PaintPaldis();
  void SaveSlider();
  void OnApply();
  void OnRGB();
  void OnMono();
  void OnReverse();
  void OnReset();
  void OnMark();
  void OnMask();
  void OnRefslide();
  void OnSpreadslide();
  void OnWarmer();
  void OnReftemp();
  void OnCooler();
  void OnLoadPal();
  void OnSavePal();

  // Recolours now when a change is pending and due; true when it did.
  bool RecolourIfDue();

 private:
  enum class Swatch { Start, Mid, End };

  // The palette being edited: the target's, or a spare one once detached.
  picture::Palette& Edited();
  void CreateControls();
  void ReadSliders();
  void SetSliders();
  void SetSliderRanges();
  void PaintSwatch(Swatch which);
  void PaintPaletteImage();
  void ChooseColour(Swatch which);
  void ScheduleRecolour();
  void Message(const char* text);

  void OnColourSlider(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnCloseWindow(wxCloseEvent& event);

  std::unique_ptr<PaletteTarget> target;
  picture::PaletteEditorModel model;
  picture::SteadyMillisecondClock steadyClock;
  DialogPaletteChoosers dialogChoosers;
  PaletteEditorServices services;
  picture::RecolourThrottle throttle;
  wxTimer recolourTimer;
  picture::Palette spare{};  // edited when no target is attached

  // Swatches for the colour buttons and the palette display.
  wxImage Start, Mid, End;
  wxImage Palette;
  picture::RgbPicture strip;
  bool Mask = false;

  wxSlider* colourSliders[9] = {};
  wxSlider* refSlider = nullptr;
  wxSlider* spreadSlider = nullptr;
  wxBitmapButton* warmer = nullptr;
  wxBitmapButton* reftemp = nullptr;
  wxBitmapButton* cooler = nullptr;
  wxBitmapButton* paldis = nullptr;
  wxTextCtrl* temp = nullptr;
  wxCheckBox* maskBox = nullptr;
};
