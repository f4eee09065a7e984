/*
 * Copies what a view shows into a snapshot, then prints or previews from that copy through a
 * replaceable print system. Settings travel in a temporary wxPrintDialogData built from the
 * caller's wxPrintData; a successful print or any setup copies them back, while a preview leaves
 * them alone. Problems are reported through the same print system that ran the command.
 */
#include "app/picture/PrintCommands.h"

#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "app/picture/MyCanvas.h"
#include "app/picture/corvoDoc.h"
#include "app/picture/corvoView.h"

namespace {

const char* const kPrintProblem =
    "There was a problem printing.\nPerhaps your current printer is not set correctly?";
const char* const kPreviewProblem =
    "There was a problem previewing.\nPerhaps your current printer is not set correctly?";

ToolkitPrintSystem toolkitSystem;
// Not owned, so an installed system must stay alive until it is replaced or null is set.
IPrintSystem* activeSystem = nullptr;

// Points at the document's own image, so use it at once or copy it. A view without a document also
// gives null, because dynamic_cast passes null through.
const wxImage* PictureOf(const corvoView& view) {
  const auto* doc = dynamic_cast<const corvoDoc*>(view.GetDocument());
  if (doc == nullptr || !doc->m_hDIB.IsOk() || doc->m_hDIB.GetWidth() <= 0 ||
      doc->m_hDIB.GetHeight() <= 0)
    return nullptr;
  return &doc->m_hDIB;
}

}  // namespace

PrintResult ToolkitPrintSystem::Print(wxWindow* parent, wxPrintout& printout,
                                      wxPrintDialogData& data) {
  wxPrinter printer(&data);
  if (printer.Print(parent, &printout, true)) {
    data = printer.GetPrintDialogData();
    return PrintResult::Printed;
  }
  // Print returns false for a cancelled dialog as well as for an error; only the last error tells
  // them apart.
  return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintResult::Failed
                                                      : PrintResult::Cancelled;
}

void ToolkitPrintSystem::Setup(wxWindow* parent, wxPrintDialogData& data) {
  wxPrintDialog dialog(parent, &data);
  dialog.ShowModal();
  data = dialog.GetPrintDialogData();
}

wxPrintPreviewBase* ToolkitPrintSystem::MakePreview(wxPrintout* preview, wxPrintout* printing,
                                                    wxPrintDialogData& data) {
  return new wxPrintPreview(preview, printing, &data);
}

void ToolkitPrintSystem::Tell(wxWindow* parent, const wxString& text, const wxString& caption) {
  wxMessageBox(text, caption, wxOK, parent);
}

IPrintSystem& PrintSystem() {
  return activeSystem ? *activeSystem : toolkitSystem;
}

void SetPrintSystem(IPrintSystem* system) {
  activeSystem = system;
}

bool HasPrintablePicture(const corvoView& view) {
  return PictureOf(view) != nullptr;
}

std::shared_ptr<const PrintSnapshot> TakePrintSnapshot(const corvoView& view) {
  const wxImage* picture = PictureOf(view);
  if (picture == nullptr) return nullptr;
  auto snapshot = std::make_shared<PrintSnapshot>();
  // A deep copy: the document edits its pixels in place.
  snapshot->picture = picture->Copy();
  picture::PrintView& v = snapshot->view;
  v.pictureWidth = picture->GetWidth();
  v.pictureHeight = picture->GetHeight();
  v.zoomx = view.zoomx;
  v.zoomy = view.zoomy;
  // Without a canvas the scroll position and client size keep the defaults of PrintView.
  if (view.canvas != nullptr) {
    // The logical position at the window's top left corner is the scroll offset in pixels: a view
    // scrolled 300 down gives (0, 300).
    const wxPoint scroll = view.canvas->CalcUnscrolledPosition(wxPoint(0, 0));
    v.scrollX = scroll.x;
    v.scrollY = scroll.y;
    view.canvas->GetClientSize(&v.clientWidth, &v.clientHeight);
  }
  return snapshot;
}

PrintResult PrintPicture(wxWindow* parent, std::shared_ptr<const PrintSnapshot> snapshot,
                         wxPrintData& printData, IPrintSystem& system) {
  wxPrintDialogData data(printData);
  // The printout stays owned here, on the stack, and is only lent to the print system for the
  // length of the call.
  MyPrintout printout(std::move(snapshot));
  const PrintResult result = system.Print(parent, printout, data);
  switch (result) {
    case PrintResult::Printed:
      // Taken over only after success, so a failed or cancelled job leaves the caller's settings
      // as they were.
      printData = data.GetPrintData();
      break;
    case PrintResult::Failed:
      system.Tell(parent, kPrintProblem, "Printing");
      break;
    case PrintResult::Cancelled:
      system.Tell(parent, "You canceled printing", "Printing");
      break;
  }
  return result;
}

wxPreviewFrame* PreviewPicture(wxWindow* mainFrame, std::shared_ptr<const PrintSnapshot> snapshot,
                               const wxPrintData& printData, IPrintSystem& system) {
  wxPrintDialogData data(printData);
  // The preview takes ownership of both printouts, so they must be separate objects; they share
  // one read-only snapshot, so the picture is not copied again.
  wxPrintPreviewBase* preview =
      system.MakePreview(new MyPrintout(snapshot), new MyPrintout(snapshot), data);
  if (preview == nullptr || !preview->IsOk()) {
    // Deleting a null pointer does nothing, so one branch serves both failures; an invalid preview
    // frees its printouts with itself.
    delete preview;
    system.Tell(mainFrame, kPreviewProblem, "Previewing");
    return nullptr;
  }
  // The frame takes over the preview, which is therefore not deleted here.
  auto* frame = new wxPreviewFrame(preview, mainFrame, "Weather Fax Print Preview",
                                   wxPoint(100, 100), wxSize(600, 650),
                                   wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
  frame->Centre(wxBOTH);
  // Builds the frame's canvas and control bar, so it has to come before Show.
  frame->Initialize();
  frame->Show(true);
  return frame;
}

void SetUpPrinter(wxWindow* parent, wxPrintData& printData, IPrintSystem& system) {
  wxPrintDialogData data(printData);
  system.Setup(parent, data);
  printData = data.GetPrintData();
}
