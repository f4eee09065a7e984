#pragma once
// The picture document's way to its palette editor, so the document needs
// nothing of the editor's window.

#include <wx/weakref.h>

#include "app/picture/CSeed.h"

class corvoDoc;

// A hidden editor for `doc`, child of the main frame, editing the document's
// palette and recolouring its picture.
CSeed* MakePaletteEditor(corvoDoc& doc);

// "C&hange Colour Scheme": the document's editor (made on first use),
// re-initialised and shown without being modal.
void ShowPaletteEditor(corvoDoc& doc);

// With the document: the editor lets go of it and is destroyed; `editor`
// becomes null. Safe with a null editor.
void DestroyPaletteEditor(wxWeakRef<CSeed>& editor);
