#include "app/WxText.h"

#include <wx/strconv.h>

wxString ToWx(std::string_view bytes) {
  wxString out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) out += wxUniChar(static_cast<unsigned>(c));
  return out;
}

std::string FromWx(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxUniChar c : text) {
    const unsigned code = c.GetValue();
    out += code <= 0xFF ? static_cast<char>(code) : '?';
  }
  return out;
}

wxString PathToWx(std::string_view bytes) {
  if (bytes.empty()) return wxString();
  const std::string copy(bytes);
  wxString path(copy.c_str(), *wxConvFileName);
  // A name the file-name encoding cannot express still has to reach the user
  // as something readable rather than vanish.
  return path.empty() ? ToWx(bytes) : path;
}

std::string PathFromWx(const wxString& path) {
  if (path.empty()) return std::string();
  const wxCharBuffer buffer = path.mb_str(*wxConvFileName);
  if (buffer.length() == 0) return FromWx(path);
  return std::string(buffer.data(), buffer.length());
}
