#pragma once
// The reception properties dialog ("Configure Reception").

#include <wx/dialog.h>

class wxComboBox;
class wxSizer;
class INotifier;

// Lays out the reception properties in `parent`.
wxSizer* Config(wxWindow* parent, bool call_fit = true, bool set_sizer = true);

class CFaxConfig : public wxDialog {
 public:
  CFaxConfig(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
             INotifier& notifier);

  // Fills the check boxes and number boxes from the fields below.
  bool TransferDataToWindow() override;
  // Reads the check boxes, then checks "High P", "Low P" and "Skew" in this
  // order, telling the user about each one that fails. False (the dialog
  // stays open) while any fails.
  bool TransferDataFromWindow() override;

  wxComboBox* m_ioc = nullptr;
  wxComboBox* m_speed = nullptr;
  int m_skew = 0;
  int m_lowpass = 0;   // edited in the "High P" box
  int m_highpass = 0;  // edited in the "Low P" box
  bool m_radioint = false;
  bool m_low = false;
  bool m_stoptone = false;
  bool m_auto_start = false;
  bool m_enhanced = false;  // "Demodulator": the weak-signal ones
  bool m_straighten = false;  // "Straighten": each received picture
  bool m_save_png = false;    // "SavePng": a PNG beside each received picture
  bool Valid = true;

 private:
  void CheckBox(int id, long low, long high, int& value, const char* message);

  INotifier& notifier_;
};
