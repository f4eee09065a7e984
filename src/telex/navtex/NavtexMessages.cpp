#include "telex/navtex/NavtexMessages.h"

void NavtexMessages::MessageComplete(const NavtexMessage& message) {
  Decision decision{Outcome::kRejected, -1, false};
  if (selection_.Accepts(message.id)) decision = store_.Take(message);
  ui_.MessageFiled(message, CountErrors(message.text), decision);
}

const char* OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNew:
      return "new";
    case Outcome::kRepeat:
      return "repeat";
    case Outcome::kAgain:
      return "again";
    case Outcome::kRejected:
      break;
  }
  return "rejected";
}
