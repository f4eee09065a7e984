#pragma once
// Window identifiers of the schedule editor's dialog.

#include <wx/defs.h>

enum {
  ID_TEXT = wxID_HIGHEST + 1,
  ID_TREECTRL,
  ID_GLOBALFREQ,
  ID_READ,
  ID_SAVE,
  ID_CLEAR,
  ID_DELETE,
  ID_288,
  ID_576,
  ID_STATNAME,
  ID_STATID,
  ID_LOCALFREQ,
  ID_UTC,
  ID_LISTCTRL,
  ID_SKEDLIST,
};
