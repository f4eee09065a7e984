#pragma once
// The tuning bar of the floating toolbox: station and frequency lists, the
// frequency in use, the offset box and the receiver buttons.

#include <wx/sizer.h>
#include <wx/window.h>

wxSizer* FreqBar(wxWindow* parent, bool call_fit, bool set_sizer);
