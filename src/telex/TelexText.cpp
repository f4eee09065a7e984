/*
 * Empties the kept text and reserves 65,536 bytes for new characters.
 */
#include "telex/TelexText.h"

void CTelexText::Clear() {
  tlxbuffer.clear();
  tlxbuffer.reserve(1 << 16);
}
