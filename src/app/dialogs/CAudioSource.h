#pragma once
// "Audio Source": where the receiver's audio comes from.

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "app/CaptureSelection.h"

class wxRadioButton;
class wxChoice;
class wxFilePickerCtrl;
class INotifier;

class CAudioSource : public wxDialog {
 public:
  CAudioSource(wxWindow* parent, const AudioSourceChoice& current,
               const std::vector<std::string>& devices, INotifier& notifier);

  bool TransferDataToWindow() override;
  // Refuses (and says why) a sound card input without a device or an audio
  // file without a file.
  bool TransferDataFromWindow() override;

  AudioSourceChoice choice;

 private:
  void OnSourceChanged(wxCommandEvent& event);
  void EnableForSource();

  wxRadioButton* demodulator_ = nullptr;
  wxRadioButton* device_ = nullptr;
  wxRadioButton* file_ = nullptr;
  wxChoice* deviceList_ = nullptr;
  wxFilePickerCtrl* filePicker_ = nullptr;
  INotifier& notifier_;
};
