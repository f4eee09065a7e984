#include "cli/NavtexMessageOutput.h"

NavtexMessageOutput::NavtexMessageOutput(const std::string& folder,
                                         const NavtexSelection& selection, const IClock& clock,
                                         INotifier& notifier, std::FILE* lines)
    : store_(folder, clock, notifier),
      messages_(store_, selection, *this),
      assembler_(messages_),
      lines_(lines) {}

void NavtexMessageOutput::SetStatus(int field, const std::string& text) {
  if (field == 1 && text.rfind("SEEKING", 0) == 0) assembler_.Pause();
}

void NavtexMessageOutput::MessageFiled(const NavtexMessage& message, const ErrorCount& errors,
                                       const Decision& decision) {
  std::fprintf(lines_, "%s\n", MessageLine(message.id, errors, decision.outcome).c_str());
  std::fflush(lines_);
}

std::string MessageLine(const NavtexIdentity& id, const ErrorCount& errors, Outcome outcome) {
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1f%%", 100.0 * ErrorRatio(errors));
  // A letter without a meaning of its own is shown as itself.
  std::string subject = "-";
  if (id.identified) subject = SubjectName(id.subject);
  if (subject.empty()) subject = std::string(1, id.subject);
  return IdentityText(id) + '\t' + subject + '\t' + ratio + '\t' + OutcomeText(outcome);
}
