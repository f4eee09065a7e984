#pragma once
// The controls of the schedule editor's dialog, laid out in `parent`.

class wxWindow;
class wxSizer;

wxSizer* TabulaDlg(wxWindow* parent);
