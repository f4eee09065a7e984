#pragma once
// Runs "Configure Radio" over `parent`: the stored model and port selected
// (without regard to case), and on OK the choice stored: "RadioType" (the
// selected entry, empty when none is), "RadioComport" and the hamlib keys.
// `stored` runs between storing the model and storing the port, where the
// callers tell the user that a restart is needed. Returns whether OK ended it.

#include <functional>

#include "common/Settings.h"

class wxWindow;

bool ConfigureRadio(wxWindow* parent, ISettings& settings, const std::function<void()>& stored);

class INotifier;

// "Change Radio Type": the new model and port take effect after a restart.
void ChangeRadioType(wxWindow* parent, ISettings& settings, INotifier& notifier);
