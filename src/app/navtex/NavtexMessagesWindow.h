#pragma once
// "NAVTEX Messages": the stored messages, newest first, with filters by
// station and subject; a message received with errors is marked in its own
// column and in red. Opening a row (double-click or Enter) shows the
// message's text in a read-only window.

#include <wx/frame.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "app/navtex/MessageRows.h"
#include "telex/navtex/MessageStore.h"

class wxChoice;
class wxDialog;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class NavtexMessagesWindow : public wxFrame {
 public:
  NavtexMessagesWindow(wxWindow* parent, const MessageStore& store);

  // Lists the store's messages again, as the filters choose.
  void Reload();
  // Shows `text` in the status bar (a problem with the store).
  void Report(const std::string& text);

  // Opens the message of a row, as a double-click does.
  void OpenRow(long row);
  // The entries listed, row by row.
  const std::vector<IndexEntry>& Listed() const { return listed_; }
  wxListCtrl* List() const { return list_; }
  wxChoice* StationFilter() const { return station_; }
  wxChoice* SubjectFilter() const { return subject_; }
  // The window showing an opened message, while it is open.
  wxDialog* Viewer() const { return viewer_.get(); }

 private:
  wxChoice* AddFilter(wxWindow* panel, wxSizer* row, const wxString& label, const char* name);
  MessageFilter Filter() const;
  void OnActivated(wxListEvent& event);
  wxTextCtrl* ViewerText();

  const MessageStore& store_;
  wxListCtrl* list_ = nullptr;
  wxChoice* station_ = nullptr;
  wxChoice* subject_ = nullptr;
  std::vector<IndexEntry> listed_;
  wxWeakRef<wxDialog> viewer_;
};
