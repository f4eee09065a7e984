#pragma once
// "Set Radio": the frequency, offset and attenuator to send to the receiver.

#include <wx/dialog.h>

class wxCheckBox;
class wxSpinCtrl;
class wxTextCtrl;

wxSizer* SetRadio(wxWindow* parent, bool call_fit, bool set_sizer);

class CRadioControl : public wxDialog {
 public:
  CRadioControl(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

  wxCheckBox* GetAtten();
  wxTextCtrl* GetFreq();
  wxCheckBox* GetPowerbox();
  wxSpinCtrl* GetBfo();

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  bool m_atten = false;
  bool m_power = false;
  wxString m_freq;
};
