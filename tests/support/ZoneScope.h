#pragma once
// The process's time zone for one test.

#include <ctime>

#include "support/ScopedEnv.h"

class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) : env_("TZ", zone) { tzset(); }

 private:
  struct Reread {
    ~Reread() { tzset(); }
  };
  Reread reread_;  // destroyed last: after env_ has put TZ back
  ScopedEnv env_;
};
