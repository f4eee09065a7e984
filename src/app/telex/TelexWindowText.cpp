#include "app/telex/TelexWindowText.h"

namespace {
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kDelete = 127;
constexpr unsigned kControlPictures = 0x2400;
constexpr unsigned kDeletePicture = 0x2421;
}  // namespace

wxString TelexWindowText::Show(unsigned char c) {
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = c == kCarriageReturn;
  if (c == kCarriageReturn) return "\n";
  if (c == kLineFeed) return afterCarriageReturn ? wxString() : wxString("\n");
  if (c < 32) return wxString(wxUniChar(kControlPictures + c));
  if (c == kDelete) return wxString(wxUniChar(kDeletePicture));
  return wxString(wxUniChar(static_cast<unsigned>(c)));
}
