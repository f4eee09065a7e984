#pragma once
// Conversions between the program's byte strings and wxString.
//
// Settings values, file contents and texts handed to the engines are bytes.
// Mapping each byte to the character of the same code (ISO-8859-1) keeps
// every byte across a round trip through wxString, whatever the locale.
// File names are different: the toolkit hands them to the system in its own
// file-name encoding, so a path kept as bytes goes through that encoding.

#include <wx/string.h>

#include <string>
#include <string_view>

wxString ToWx(std::string_view bytes);
// Characters above U+00FF cannot be a byte; they become '?'.
std::string FromWx(const wxString& text);

wxString PathToWx(std::string_view bytes);
std::string PathFromWx(const wxString& path);
