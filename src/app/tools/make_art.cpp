// Writes the program's pictures into a folder at build time: the splash
// picture "splash.jpg", the frame icon "corvo.xpm" and the picture window
// icon "Stormglass 8". Needs no display.

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "app/ArtBitmaps.h"

namespace {

bool SaveIcon(Art art, int size, const wxString& path) {
  wxImage icon = ArtImage(art, size);
  // XPM has no partial transparency: faint edge pixels become transparent.
  icon.ConvertAlphaToMask(128);
  return icon.SaveFile(path, wxBITMAP_TYPE_XPM);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  wxInitAllImageHandlers();
  const wxString folder = wxString(argv[1]) + wxFileName::GetPathSeparator();
  wxImage splash = RgbImage(RenderSplash(), kSplashWidth, kSplashHeight);
  splash.SetOption(wxIMAGE_OPTION_QUALITY, 90);
  const bool ok = splash.SaveFile(folder + "splash.jpg", wxBITMAP_TYPE_JPEG) &&
                  SaveIcon(Art::AppIcon, 32, folder + "corvo.xpm") &&
                  SaveIcon(Art::ChildIcon, 32, folder + "Stormglass 8");
  if (!ok) std::fprintf(stderr, "%s: could not write the pictures into %s\n", argv[0], argv[1]);
  return ok ? 0 : 1;
}
