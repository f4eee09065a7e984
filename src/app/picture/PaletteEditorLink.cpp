#include "app/picture/PaletteEditorLink.h"

#include <memory>

#include "app/corvoApp.h"
#include "app/corvoFrame.h"
#include "app/picture/CSeed.h"
#include "app/picture/PaletteTarget.h"
#include "app/picture/corvoDoc.h"

namespace {

// The editor builds into the document's palette and recolours its picture.
class DocumentPalette : public PaletteTarget {
 public:
  explicit DocumentPalette(corvoDoc& doc) : doc_(doc) {}
  picture::Palette& EditedPalette() override { return doc_.Engine().RgbPalette(); }
  void ApplyPalette(const picture::Palette& palette) override { doc_.PunchPalette(palette); }

 private:
  corvoDoc& doc_;
};

}  // namespace

CSeed* MakePaletteEditor(corvoDoc& doc) {
  return new CSeed(wxGetApp().GetMainFrame(), std::make_unique<DocumentPalette>(doc));
}

void ShowPaletteEditor(corvoDoc& doc) {
  CSeed* editor = doc.ActivateSeed();
  if (editor == nullptr) return;
  editor->InitDlg();
  editor->Show();
  editor->Raise();
}

// The editor may still hold a recolour for the document; it lets go first.
void DestroyPaletteEditor(wxWeakRef<CSeed>& editor) {
  if (editor == nullptr) return;
  editor->DetachTarget();
  editor->Destroy();
  editor = nullptr;
}
