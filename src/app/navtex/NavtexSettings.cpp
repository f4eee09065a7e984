/*
 * Copies a NAVTEX selection to and from two settings keys, one string for the stations and one for
 * the subjects; reading goes through the selection's own setters.
 */
#include "app/navtex/NavtexSettings.h"

#include "common/SettingsKeys.h"

NavtexSelection ReadNavtexSelection(const ISettings& settings) {
  NavtexSelection selection;
  selection.SetStations(settings.Read(keys::NavtexStations));
  selection.SetSubjects(settings.Read(keys::NavtexSubjects));
  return selection;
}

void WriteNavtexSelection(ISettings& settings, const NavtexSelection& selection) {
  settings.Write(keys::NavtexStations, selection.Stations());
  settings.Write(keys::NavtexSubjects, selection.Subjects());
}
