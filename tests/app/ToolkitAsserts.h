#pragma once
// A failed toolkit assertion fails the running test instead of opening a box
// that nobody can answer.

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

inline void FailOnToolkitAssert(const wxString& file, int line, const wxString& func,
                                const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << func.utf8_str() << ": "
                                        << cond.utf8_str() << " " << msg.utf8_str();
}
