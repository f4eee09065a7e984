#include "faxgen/PictureLoader.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cmath>

#include "siggen/Pgm.h"

namespace {

// ITU-R BT.601 luma, with transparent parts laid on white paper.
std::uint8_t GreyOf(const wxImage& picture, int x, int y) {
  const double luma =
      0.299 * picture.GetRed(x, y) + 0.587 * picture.GetGreen(x, y) + 0.114 * picture.GetBlue(x, y);
  const double alpha = picture.HasAlpha() ? picture.GetAlpha(x, y) / 255.0 : 1.0;
  return static_cast<std::uint8_t>(std::lround(luma * alpha + 255.0 * (1.0 - alpha)));
}

bool LoadWithWx(const std::string& path, siggen::GreyImage& image, std::string& error) {
  // Image handlers need the library initialised, but no display.
  wxInitializer initializer;
  if (!initializer.IsOk()) {
    error = "cannot initialise the picture library";
    return false;
  }
  wxInitAllImageHandlers();
  const wxString name = wxString::FromUTF8(path.c_str());
  if (!wxFileExists(name)) {
    error = "cannot open " + path;
    return false;
  }
  wxImage picture;
  {
    wxLogNull quiet;  // our own message says what went wrong
    if (!picture.LoadFile(name) || !picture.IsOk()) {
      error = path + " is not a picture this tool can read";
      return false;
    }
  }
  siggen::GreyImage grey;
  grey.width = picture.GetWidth();
  grey.height = picture.GetHeight();
  grey.pixels.reserve(static_cast<size_t>(grey.width) * static_cast<size_t>(grey.height));
  for (int y = 0; y < grey.height; ++y) {
    for (int x = 0; x < grey.width; ++x) grey.pixels.push_back(GreyOf(picture, x, y));
  }
  image = std::move(grey);
  return true;
}

}  // namespace

bool LoadPicture(const std::string& path, siggen::GreyImage& image, std::string& error) {
  if (siggen::LooksLikePgm(path)) return siggen::ReadPgm(path, image, error);
  return LoadWithWx(path, image, error);
}
