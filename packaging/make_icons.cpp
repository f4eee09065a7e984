// Writes the desktop icons of the programs into a hicolor theme folder at
// build time: OUTPUT/<N>x<N>/apps/<name>.png for each usual size, drawn
// from the same art as the windows' icons. Needs no display.

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/art/Icons.h"

namespace {

struct DesktopIcon {
  const char* name;
  Art art;
};

constexpr DesktopIcon kIcons[] = {
    {"org.stormglass.corvo", Art::AppIcon},
    {"org.stormglass.tabula", Art::AutoSchedule},
};
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

// wxImage keeps colour and alpha apart, and frees both with free().
wxImage ToImage(const std::vector<uint8_t>& rgba, int size) {
  const auto pixels = static_cast<size_t>(size) * static_cast<size_t>(size);
  auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * 3));
  auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
  if (rgb == nullptr || alpha == nullptr) {
    std::free(rgb);
    std::free(alpha);
    return wxImage();
  }
  for (size_t i = 0; i < pixels; ++i) {
    std::memcpy(rgb + i * 3, &rgba[i * 4], 3);
    alpha[i] = rgba[i * 4 + 3];
  }
  return wxImage(size, size, rgb, alpha);
}

bool WriteIcon(const DesktopIcon& icon, int size, const wxString& theme) {
  const wxString folder = wxString::Format("%s/%dx%d/apps", theme, size, size);
  if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) return false;
  const wxImage image = ToImage(RenderArt(icon.art, size), size);
  return image.IsOk() && image.SaveFile(folder + "/" + icon.name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s HICOLOR_FOLDER\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  wxImage::AddHandler(new wxPNGHandler);
  for (const DesktopIcon& icon : kIcons) {
    for (int size : kSizes) {
      if (!WriteIcon(icon, size, argv[1])) {
        std::fprintf(stderr, "%s: could not write the %d-pixel %s icon into %s\n", argv[0], size,
                     icon.name, argv[1]);
        return 1;
      }
    }
  }
  return 0;
}
