#pragma once
// The NAVTEX selection as the settings keep it: the accepted transmitter
// identities and subjects, each as a string of letters.

#include "common/Settings.h"
#include "telex/navtex/NavtexSelection.h"

NavtexSelection ReadNavtexSelection(const ISettings& settings);
void WriteNavtexSelection(ISettings& settings, const NavtexSelection& selection);
