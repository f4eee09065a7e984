#pragma once
// "Configure Radio": the receiver model and the port it is on. Besides the
// built-in models, "HAMLIB" drives any radio hamlib knows, chosen from its
// model list with its device (or "host:port" of a running rigctld) and speed.

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxChoice;
class wxComboBox;
class wxTextCtrl;

struct RigModelEntry {
  int number = 0;
  std::string text;  // as listed: maker and model
};

struct RadioSetupChoices {
  std::vector<std::string> serialDevices;  // devices present, listed after "COM17"
  std::vector<RigModelEntry> rigModels;
};

wxSizer* RadioSetup(wxWindow* parent, bool call_fit, bool set_sizer,
                    const RadioSetupChoices& choices);

class CRadioSetup : public wxDialog {
 public:
  CRadioSetup(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
              const RadioSetupChoices& choices);

  bool TransferDataToWindow() override { return true; }
  bool TransferDataFromWindow() override { return true; }

  // Selects the model's entry, nothing when it has none.
  void SelectRigModel(int number);
  // The chosen model's number, or `fallback` when none is chosen.
  int RigModel(int fallback) const;

  wxComboBox* m_select = nullptr;   // receiver models
  wxComboBox* m_comport = nullptr;  // ports; a device path may be typed in
  wxChoice* m_rigModel = nullptr;
  wxTextCtrl* m_rigDevice = nullptr;
  wxTextCtrl* m_rigSpeed = nullptr;

 private:
  std::vector<RigModelEntry> rigModels_;
};
