// Fax, telex and NAVTEX reception commands, their update handlers and the
// reception tick: each forwards to reception control.

#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/FrameReceptionUi.h"
#include "app/WxText.h"
#include "app/corvoFrame.h"
#include "app/navtex/FrameNavtex.h"
#include "app/dialogs/CSystat.h"
#include "reception/CReception.h"
#include "reception/Skew.h"
#include "reception/StatusText.h"

// Runs a reception command; what it drew on the monitors goes to the screen
// as it returns, and a NAVTEX reception it ended files its last message.
void corvoFrame::Forward(void (CReception::*command)()) {
  (reception.get()->*command)();
  receptionUi->FinishDrawing();
  navtex->Follow();
}

void corvoFrame::OnFaxReceivefax(wxCommandEvent&) {
  PrepareReception();
  Forward(&CReception::OnFaxReceivefax);
}
void corvoFrame::OnUpdateFaxReceivefax(wxUpdateUIEvent& event) {
  event.Enable(!reception->AnyReception());
  event.Check(reception->IsReceiving);
}

// Also run, through reception control's Shutdown, by the destructor.
void corvoFrame::OnFaxStopreceiving(wxCommandEvent&) {
  Forward(&CReception::OnFaxStopreceiving);
}
void corvoFrame::OnUpdateFaxStopreceiving(wxUpdateUIEvent& event) {
  event.Enable(reception->AnyReception());
}

void corvoFrame::OnSchedulerAutostart(wxCommandEvent&) {
  PrepareReception();
  Forward(&CReception::OnSchedulerAutostart);
}
// Waiting for the next picture is always on offer.
void corvoFrame::OnUpdateSchedulerAutostart(wxUpdateUIEvent&) {}

void corvoFrame::OnSchedulerAutocontinuous(wxCommandEvent&) {
  PrepareReception();
  Forward(&CReception::OnSchedulerAutocontinuous);
}
void corvoFrame::OnUpdateSchedulerAutocontinuous(wxUpdateUIEvent& event) {
  event.Enable(!reception->IsReceiving);
  event.Check(reception->IsReceiving);
}

void corvoFrame::OnFaxReceivestatus(wxCommandEvent&) {
  const StatusDialogTexts texts = StatusDialog(reception->StatusFlags(), reception->decoder.ioc);
  CSystat dialog(this, wxID_ANY, "Status", wxPoint(150, 150));
  dialog.m_connection = ToWx(texts.connection);
  dialog.m_autostart = ToWx(texts.autostart);
  dialog.m_timer = ToWx(texts.timer);
  dialog.m_next_fax = ToWx(texts.nextFax);
  dialog.m_bufsize = ToWx(texts.bufferSize);
  dialog.m_demodulator = ToWx(texts.demodulator);
  dialog.ShowModal();
}

void corvoFrame::ShowSkew() {
  if (Skewval) Skewval->ChangeValue(wxString::Format("%i", SkewDisplay(reception->demod.skew)));
}
void corvoFrame::OnPictureSkewleft(wxCommandEvent&) {
  reception->OnPictureSkewleft();
  ShowSkew();
}
void corvoFrame::OnPictureSkewright(wxCommandEvent&) {
  reception->OnPictureSkewright();
  ShowSkew();
}

void corvoFrame::OnViewTuningscope(wxCommandEvent&) {
  Forward(&CReception::OnViewTuningscope);
}
void corvoFrame::OnUpdateViewTuningscope(wxUpdateUIEvent& event) {
  event.Enable(reception->AnyReception());
  event.Check(reception->decoder.ScopeVisible);
}

void corvoFrame::OnConfigurationFilter(wxCommandEvent&) {
  reception->OnConfigurationFilter();
}
void corvoFrame::OnUpdateConfigurationFilter(wxUpdateUIEvent& event) {
  event.Check(reception->demod.bFilter);
}

void corvoFrame::OnToolsTelexdecoder(wxCommandEvent&) {
  PrepareReception();
  Forward(&CReception::OnToolsTelexdecoder);
}
void corvoFrame::OnUpdateToolsTelexdecoder(wxUpdateUIEvent& event) {
  event.Check(reception->telex.IsReceivingTelex);
  event.Enable(!reception->AnyReception());
}

void corvoFrame::OnToolsNavtexdecoder(wxCommandEvent&) {
  PrepareReception();
  Forward(&CReception::OnToolsNavtexdecoder);
}
void corvoFrame::OnUpdateToolsNavtexdecoder(wxUpdateUIEvent& event) {
  event.Check(reception->telex.IsReceivingNavtex);
  event.Enable(!reception->AnyReception());
}

// The options of the Telex Window's tool strip work on telex only.
void corvoFrame::OnUnshiftNow(wxCommandEvent&) {
  if (reception->telex.IsReceivingTelex) reception->telex.OnUnshiftNow();
}
void corvoFrame::OnUpdateUnshiftNow(wxUpdateUIEvent& event) {
  event.Enable(reception->telex.IsReceivingTelex);
}
void corvoFrame::OnUnshiftOnSpace(wxCommandEvent&) {
  if (reception->telex.IsReceivingTelex) reception->telex.OnUnshiftOnSpace();
}
void corvoFrame::OnUpdateUnshiftOnSpace(wxUpdateUIEvent& event) {
  event.Enable(reception->telex.IsReceivingTelex);
  event.Check(reception->telex.telex.fShiftOnSpace);
}
void corvoFrame::OnInvert(wxCommandEvent&) {
  if (reception->telex.IsReceivingTelex) reception->telex.OnInvert();
}
void corvoFrame::OnUpdateInvert(wxUpdateUIEvent& event) {
  event.Enable(reception->telex.IsReceivingTelex);
  event.Check(reception->telex.telex.fTTYInvert);
}

// The skew box only shows the value; typing in it changes nothing.
void corvoFrame::OnUpdateSkewval(wxCommandEvent&) {}

void corvoFrame::OnTimer1(wxUpdateUIEvent&) {
  Forward(&CReception::OnTimer1);
}
