// Toolkit headers compiled once for the receiver's sources.
#include <wx/cmndata.h>
#include <wx/cshelp.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/snglinst.h>
#include <wx/splash.h>
#include <wx/wx.h>
