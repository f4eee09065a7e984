#include <gtest/gtest.h>

#include "telex/navtex/MessageAssembler.h"
#include "telex/navtex/NavtexSelection.h"

namespace {

struct SelectionCase {
  const char* stations;  // accepted, as the settings hold them
  const char* subjects;
  const char* header;
  bool accepted;
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, AcceptsWhatTheNavigatorChoseAndWhatCannotBeRefused) {
  NavtexSelection selection;
  selection.SetStations(GetParam().stations);
  selection.SetSubjects(GetParam().subjects);
  EXPECT_EQ(selection.Accepts(ParseHeader(GetParam().header)), GetParam().accepted)
      << GetParam().header;
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Selection,
    ::testing::Values(
        SelectionCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", " FE01", true},
        SelectionCase{"GO", "E", " FE01", false},  // a station not chosen
        SelectionCase{"GO", "E", " GE01", true},
        SelectionCase{"go", "e", " OE01", true},   // either case in the settings
        SelectionCase{"GO", "E", " GC01", false},  // a subject not chosen
        SelectionCase{"GO", "", " GA01", true},    // navigational warnings
        SelectionCase{"GO", "", " GB01", true},    // meteorological warnings
        SelectionCase{"GO", "", " GD01", true},    // search and rescue, piracy
        SelectionCase{"GO", "", " GL01", true},    // further navigational warnings
        SelectionCase{"GO", "C", " GE01", false},
        SelectionCase{"GO", "", " FA01", false},  // mandatory subject, station not chosen
        SelectionCase{"GO", "", " FE00", true},   // serial 00 is always printed
        SelectionCase{"", "", " ZZ00", true}, SelectionCase{"", "", " GA01", false},
        SelectionCase{"", "", "", true},  // an unreadable header cannot be refused
        SelectionCase{"G", "E", " F*01", true}));

TEST(Selection, DefaultsToEverything) {
  const NavtexSelection selection;
  EXPECT_EQ(selection.Stations(), kAllLetters);
  EXPECT_EQ(selection.Subjects(), kAllLetters);
}

TEST(Selection, KeepsTheLettersInOrderAndTheMandatorySubjectsAlways) {
  NavtexSelection selection;
  selection.SetStations("zq, a-9 Q");
  selection.SetSubjects("ec");
  EXPECT_EQ(selection.Stations(), "AQZ");
  EXPECT_EQ(selection.Subjects(), "ABCDEL");
}

}  // namespace
