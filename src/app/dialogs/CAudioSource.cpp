#include "app/dialogs/CAudioSource.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Ids.h"
#include "app/WxText.h"
#include "common/Notifier.h"

CAudioSource::CAudioSource(wxWindow* parent, const AudioSourceChoice& current,
                           const std::vector<std::string>& devices, INotifier& notifier)
    : wxDialog(parent, wxID_ANY, "Audio Source", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      choice(current),
      notifier_(notifier) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  demodulator_ = new wxRadioButton(this, ID_SOURCE_DEMODULATOR, "USB &demodulator",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  device_ = new wxRadioButton(this, ID_SOURCE_DEVICE, "Sound card &input");
  file_ = new wxRadioButton(this, ID_SOURCE_FILE, "Audio &file");

  wxArrayString names;
  for (const std::string& d : devices) names.Add(ToWx(d));
  // A device chosen earlier stays selectable even when it is not plugged in.
  if (!current.device.empty() && names.Index(ToWx(current.device)) == wxNOT_FOUND)
    names.Add(ToWx(current.device));
  deviceList_ = new wxChoice(this, ID_DEVICELIST, wxDefaultPosition, wxSize(300, -1), names);
  filePicker_ = new wxFilePickerCtrl(
      this, ID_AUDIOFILE, PathToWx(current.file), "Choose a recording",
      "Audio files (*.wav;*.flac;*.ogg;*.aiff)|*.wav;*.WAV;*.flac;*.ogg;"
      "*.aiff|All files|*",
      wxDefaultPosition, wxSize(300, -1), wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);

  top->Add(demodulator_, 0, wxALL, 5);
  top->Add(device_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  top->Add(deviceList_, 0, wxEXPAND | wxLEFT | wxRIGHT, 25);
  if (devices.empty())
    top->Add(new wxStaticText(this, ID_TEXT, "No sound card input found"), 0, wxLEFT, 25);
  top->Add(file_, 0, wxLEFT | wxRIGHT | wxTOP, 5);
  top->Add(filePicker_, 0, wxEXPAND | wxLEFT | wxRIGHT, 25);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxALL, 5);
  top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 10);
  SetSizerAndFit(top);

  for (wxRadioButton* b : {demodulator_, device_, file_})
    b->Bind(wxEVT_RADIOBUTTON, &CAudioSource::OnSourceChanged, this);
}

bool CAudioSource::TransferDataToWindow() {
  demodulator_->SetValue(choice.source == CaptureSource::Demodulator);
  device_->SetValue(choice.source == CaptureSource::Device);
  file_->SetValue(choice.source == CaptureSource::File);
  deviceList_->SetStringSelection(ToWx(choice.device));
  filePicker_->SetPath(PathToWx(choice.file));
  EnableForSource();
  return true;
}

bool CAudioSource::TransferDataFromWindow() {
  AudioSourceChoice picked;
  picked.source = device_->GetValue() ? CaptureSource::Device
                  : file_->GetValue() ? CaptureSource::File
                                      : CaptureSource::Demodulator;
  picked.device = FromWx(deviceList_->GetStringSelection());
  picked.file = PathFromWx(filePicker_->GetPath());
  if (const std::string problem = CheckAudioSource(picked); !problem.empty()) {
    notifier_.Message(problem);
    return false;
  }
  choice = picked;
  return true;
}

void CAudioSource::OnSourceChanged(wxCommandEvent&) {
  EnableForSource();
}

void CAudioSource::EnableForSource() {
  deviceList_->Enable(device_->GetValue());
  filePicker_->Enable(file_->GetValue());
}
