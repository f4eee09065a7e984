#include "app/Ticker.h"

#include <wx/event.h>
#include <wx/window.h>

#include "app/Ids.h"

void Ticker::Notify() {
  Stop();
  wxUpdateUIEvent tick(ID_TICK);
  tick.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(tick);
  Start(interval, wxTIMER_CONTINUOUS);
}
