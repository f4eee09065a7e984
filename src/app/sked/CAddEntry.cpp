#include "app/sked/CAddEntry.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/Ids.h"
#include "app/WxText.h"
#include "common/Notifier.h"

namespace {

wxSizer* AddEntryLayout(wxWindow* parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  for (auto [label, id, width] : {std::tuple{"HH", ID_HH, 30}, std::tuple{"MM", ID_MM, 30},
                                  std::tuple{"Descr", ID_DESCR, 160},
                                  std::tuple{"Freq", ID_FREQ, 80}}) {
    boxes->Add(new wxStaticText(parent, ID_TEXT, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    boxes->Add(new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
  }
  top->Add(boxes, 0, wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(parent, wxID_OK, "&OK"), 0, wxALL, 5);
  buttons->Add(new wxButton(parent, wxID_CANCEL, "&CANCEL"), 0, wxALL, 5);
  top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
  top->Add(new wxCheckBox(parent, ID_CHECKBOX, "IOC 288 ?"), 0, wxALL, 5);
  return top;
}

}  // namespace

CAddEntry::CAddEntry(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     INotifier& notifier)
    : wxDialog(parent, id, title, pos, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      notifier_(notifier) {
  wxSizer* layout = AddEntryLayout(this);
  SetSizer(layout);
  layout->SetSizeHints(this);
}

wxCheckBox* CAddEntry::GetCheckbox() {
  return static_cast<wxCheckBox*>(FindWindow(ID_CHECKBOX));
}
wxTextCtrl* CAddEntry::GetFreq() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_FREQ));
}
wxTextCtrl* CAddEntry::GetDescr() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_DESCR));
}
wxTextCtrl* CAddEntry::GetMm() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_MM));
}
wxTextCtrl* CAddEntry::GetHh() {
  return static_cast<wxTextCtrl*>(FindWindow(ID_HH));
}

bool CAddEntry::TransferDataToWindow() {
  GetHh()->SetValue(wxString::Format("%i", m_hh));
  GetMm()->SetValue(wxString::Format("%i", m_mm));
  GetDescr()->SetValue(m_description);
  GetFreq()->SetValue(m_frequency);
  GetCheckbox()->SetValue(m_ioc);
  return true;
}

bool CAddEntry::TransferDataFromWindow() {
  sm_hh = GetHh()->GetValue();
  sm_mm = GetMm()->GetValue();
  m_description = GetDescr()->GetValue();
  m_frequency = GetFreq()->GetValue();
  m_ioc = GetCheckbox()->GetValue();
  fields_ = {FromWx(sm_hh), FromWx(sm_mm), FromWx(m_description), FromWx(m_frequency), m_ioc};
  const std::vector<std::string> problems = timetable::AddEntryProblems(fields_);
  for (const std::string& problem : problems) notifier_.Message(problem);
  Valid = problems.empty();
  if (Valid) {
    m_hh = wxAtoi(sm_hh);
    m_mm = wxAtoi(sm_mm);
  }
  return Valid;
}
