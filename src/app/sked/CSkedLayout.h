#pragma once
// The controls of the "AutoSchedule" dialog.

#include <wx/sizer.h>
#include <wx/window.h>

wxSizer* AutoScheduleLayout(wxWindow* parent);
