// The rules the messages share: the nearest names with their cap, a list
// with the rest counted, a component the package lacks, storage that ran
// out, a count of bytes read from text; and the tools' rules for options.
#include <cstring>
#include <string>
#include <vector>

#include "command_line/choices.h"
#include "kvt_alloc.h"
#include "kvt_messages.h"
#include "kvt_settings.h"
#include "kvt_thermo.h"
#include "test_support.h"

namespace {

TEST(MessagesTest, TheNearestNamesAreAtMostFourInOneNote) {
  const std::vector<std::string> names = {"FLOWA", "FLOWB", "FLOWC", "FLOWD", "FLOWE", "HT"};
  EXPECT_EQ(kvt::NearestNote("FLOWX", names), " (nearest: FLOWA, FLOWB, FLOWC, FLOWD)");
  EXPECT_EQ(kvt::NearestNote("HTT", names), " (nearest: HT)");
  EXPECT_EQ(kvt::NearestNote("QQQQ", names), "");
  // With what follows the names: inside the one parenthesis, or alone.
  EXPECT_EQ(kvt::NearestNote("HTT", names, "see --list"), " (nearest: HT; see --list)");
  EXPECT_EQ(kvt::NearestNote("QQQQ", names, "see --list"), " (see --list)");
  // A name of two letters: the name of one letter it holds, no other.
  EXPECT_EQ(kvt::NearestNote("FF", {"F", "FL", "Z"}), " (nearest: F)");
  EXPECT_EQ(kvt::NearestNote("HX", {"HT", "HY"}), "");
  // Names told apart as written (file names): one in other letters alone is
  // the nearest, before any a letter away, whatever its length; the
  // system's own names, told apart ignoring case, have none such.
  const std::vector<std::string> files = {"relief.cases", "Relief.case", "x", "fire.cases"};
  const auto asWritten = kvt::NamesCompared::AsWritten;
  EXPECT_EQ(kvt::NearestNote("Relief.cases", files, "", asWritten), " (nearest: relief.cases)");
  EXPECT_EQ(kvt::NearestNote("Relief.cases", files), " (nearest: Relief.case)");
  EXPECT_EQ(kvt::NearestNote("X", files, "", asWritten), " (nearest: x)");
  EXPECT_EQ(kvt::NearestNote("X", files), "");
  EXPECT_EQ(kvt::NearestNote("fire.casez", files, "", asWritten), " (nearest: fire.cases)");
  EXPECT_EQ(kvt::NearestNote("fire.cases", files, "", asWritten), "");
}

TEST(MessagesTest, AListNamesItsFirstAndCountsTheRest) {
  const std::vector<std::string> five = {"A", "B", "C", "D", "E"};
  struct Case {
    std::vector<std::string> names;
    std::size_t most;
    const char* separator;
    std::size_t total;
    const char* noun;
    const char* text;
  } cases[] = {
      {five, 5, ", ", 0, "", "A, B, C, D, E"},
      {five, 3, ", ", 0, "", "A, B, C and 2 more"},
      {five, 3, "; ", 0, "", "A; B; C and 2 more"},
      {five, 2, "\n  ", 0, "", "A\n  B\n  and 3 more"},
      // Only the first few kept, the whole counted.
      {{"A", "B"}, 2, ", ", 40, "arrays", "A, B and 38 more arrays"},
      {{"tray 1 to tray 3"}, 1, ", ", 4, "stages", "tray 1 to tray 3 and 3 more stages"},
      {{}, 3, ", ", 0, "", ""},
      {{}, 0, ", ", 7, "", "and 7 more"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvt::NamesAndMore(c.names, c.most, c.separator, c.total, c.noun), c.text) << c.text;
  std::vector<std::string> many;
  for (int k = 0; k < 20; ++k) many.push_back("N" + std::to_string(k));
  EXPECT_EQ(kvt::NamesAndMore(many), "N0, N1, N2, N3, N4 and 15 more");
}

class MessagesHostTest : public testing_support::HostTest {};

// The package told its names as the host loads: a component it lacks is
// refused with the nearest of its names (its other names too) and its list.
TEST_F(MessagesHostTest, AComponentThePackageLacksIsToldTheNearestAndTheList) {
  const std::string oxygen = kvt::NoComponentData("OXYGN");
  EXPECT_EQ(oxygen,
            "the ideal property package has no data for component \"OXYGN\" (nearest: OXYGEN; the components it "
            "has: WATER, NITROGEN, OXYGEN, HYDROGEN, CARBON-DIOXIDE and " +
                std::to_string(kvt::thermo::Components().size() - 5) + " more)");
  // Another name of a component (PROPANONE for ACETONE) is near too.
  EXPECT_NE(kvt::NoComponentData("PROPANOME").find("(nearest: PROPANONE; "), std::string::npos)
      << kvt::NoComponentData("PROPANOME");
  EXPECT_NE(kvt::NoComponentData("XYZZY").find("\"XYZZY\" (the components it has: WATER, "), std::string::npos)
      << kvt::NoComponentData("XYZZY");
}

TEST_F(MessagesHostTest, StorageThatRanOutIsSaidOneWay) {
  const std::string said = kvt::StorageRanOut("the solve");
  EXPECT_EQ(said, "the storage ran out during the solve (the host's storage had claimed " +
                      std::to_string(kvt::MemoryClaimed()) + " bytes of its budget of " +
                      std::to_string(kvt::MemoryBudget()) + " bytes)");
  // Into a buffer of its own, cut to its size.
  char small[20];
  kvt::StorageRanOut("the run", small, sizeof small);
  EXPECT_STREQ(small, "the storage ran out");
}

TEST(MessagesTest, ACountOfBytesIsAWholeNumberInDigitsWithinALongLong) {
  const struct {
    const char* text;
    long long bytes;  // 0: refused
  } cases[] = {
      {"1000", 1000},
      {" 64 ", 64},
      {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", 0},  // past a long long
      {"0", 0},
      {"-5", 0},
      {"+5", 0},
      {"1e9", 0},
      {"1e12", 0},
      {"12abc", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    long long bytes = -1;
    std::string why;
    EXPECT_EQ(kvt::ReadByteCount(c.text, bytes, why), c.bytes > 0) << c.text;
    if (c.bytes > 0) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    } else {
      // What it takes, which the refused text is not (each of them is a
      // number of bytes above 0 as one reads it: 1e12, +5, 2^63).
      EXPECT_EQ(
          why, std::string("a whole number of bytes in digits, from 1 to 9223372036854775807, not \"") + c.text + "\"");
    }
  }
}

// An option's prefix names the one option it begins; a word that begins
// several, or none, is given the nearest by spelling.
TEST(MessagesTest, AnOptionsPrefixNamesItsOption) {
  const std::vector<std::string> options = {"--trays", "--feed-tray", "--reflux", "--list", "--list-option", "--help"};
  EXPECT_EQ(command_line::NearestOption("--feed", options), " (nearest: --feed-tray)");
  EXPECT_EQ(command_line::NearestOption("--ref", options, "see --help"), " (nearest: --reflux; see --help)");
  EXPECT_EQ(command_line::NearestOption("--tray", options), " (nearest: --trays)");
  // --lis begins two options: neither by its prefix; --list is one letter off.
  EXPECT_EQ(command_line::NearestOption("--lis", options), " (nearest: --list)");
  EXPECT_EQ(command_line::NearestOption("--", options), "");
  EXPECT_EQ(command_line::NearestOption("--zzz", options, "see --help"), " (see --help)");
  // Of --OPTION=VALUE the option is sought; options are told apart as written.
  EXPECT_EQ(command_line::NearestOption("--feed=3", options), " (nearest: --feed-tray)");
  EXPECT_EQ(command_line::NearestOption("--trasy=3", options), " (nearest: --trays)");
  EXPECT_EQ(command_line::NearestOption("--Trays", options), " (nearest: --trays)");
  EXPECT_EQ(command_line::NearestOption("--lis=A", options), " (nearest: --list)");
  EXPECT_EQ(command_line::NearestOption("--help=yes", options), " (nearest: --help)");
  EXPECT_EQ(command_line::ValueAfterBlank("--trays=3", options),
            "--trays=3: the value follows its option after a blank (--trays 3)");
  EXPECT_EQ(command_line::ValueAfterBlank("--trays", options), "");
  EXPECT_EQ(command_line::ValueAfterBlank("--tray=3", options), "");
  EXPECT_EQ(command_line::GivenTwice("--solve"), "--solve is given twice: give each option once");
}

}  // namespace
