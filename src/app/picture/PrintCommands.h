#pragma once
// Print, Print Preview and Print Setup for a picture window.
//
// The print and settings dialogs and the message boxes sit behind
// IPrintSystem, so that tests run the commands against a stand-in and never
// wait on a real printer.

#include <wx/cmndata.h>
#include <wx/string.h>

#include <memory>

#include "app/picture/MyPrintout.h"

class corvoView;
class wxPreviewFrame;
class wxPrintPreviewBase;
class wxWindow;

enum class PrintResult { Printed, Failed, Cancelled };

class IPrintSystem {
 public:
  virtual ~IPrintSystem() = default;
  // Shows the print dialog on `data`, then prints `printout`. When printed,
  // `data` holds the printer's resulting settings.
  virtual PrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) = 0;
  // Shows the printer settings dialog on `data`; afterwards `data` holds the
  // dialog's settings, confirmed or cancelled alike.
  virtual void Setup(wxWindow* parent, wxPrintDialogData& data) = 0;
  // A preview of `preview`, able to print `printing`; takes both printouts
  // in every case. Null or not valid when no preview can be made.
  virtual wxPrintPreviewBase* MakePreview(wxPrintout* preview, wxPrintout* printing,
                                          wxPrintDialogData& data) = 0;
  // A message box with the OK button only.
  virtual void Tell(wxWindow* parent, const wxString& text, const wxString& caption) = 0;
};

// The class library's printer, dialogs and message boxes.
class ToolkitPrintSystem : public IPrintSystem {
 public:
  PrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override;
  void Setup(wxWindow* parent, wxPrintDialogData& data) override;
  wxPrintPreviewBase* MakePreview(wxPrintout* preview, wxPrintout* printing,
                                  wxPrintDialogData& data) override;
  void Tell(wxWindow* parent, const wxString& text, const wxString& caption) override;
};

// The print system the picture views use: the toolkit's unless a test set
// another (null sets the toolkit's back).
IPrintSystem& PrintSystem();
void SetPrintSystem(IPrintSystem* system);

// What `view` shows now, as the printouts keep it; null without a picture.
std::shared_ptr<const PrintSnapshot> TakePrintSnapshot(const corvoView& view);
bool HasPrintablePicture(const corvoView& view);

// Print with the print dialog; on success `printData` (the application's)
// takes the printer's settings, otherwise the user is told what happened.
PrintResult PrintPicture(wxWindow* parent, std::shared_ptr<const PrintSnapshot> snapshot,
                         wxPrintData& printData, IPrintSystem& system);

// Opens the preview window "Weather Fax Print Preview" as a child of
// `mainFrame`; it lives until the user closes it. Null, after telling the
// user, when no preview could be made.
wxPreviewFrame* PreviewPicture(wxWindow* mainFrame, std::shared_ptr<const PrintSnapshot> snapshot,
                               const wxPrintData& printData, IPrintSystem& system);

// The printer settings dialog; `printData` takes whatever it closed with.
void SetUpPrinter(wxWindow* parent, wxPrintData& printData, IPrintSystem& system);
