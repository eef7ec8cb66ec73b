// What a refusal of a name that names nothing adds for the user: the valid
// names nearest to it and the valid names themselves, one to a line, for the
// inspector's options and the case files alike; and the rules both programs
// keep for their options.
#pragma once
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kvt_messages.h"

namespace command_line {

// The most valid names a refusal lists, one to a line, for the user to
// choose from; past them it counts the rest.
constexpr std::size_t kMostChoicesListed = 60;

// kvt::NearestNote, then "; " and `heading` ("its cases") with the names,
// one to a line below it, each indented by two blanks (at most
// kMostChoicesListed, then how many more); `none` in place of them when
// there are none. `compared` as kvt::NearestNames takes it.
inline std::string NearestAndChoices(const std::string& sought, const std::vector<std::string>& names,
                                     const std::string& heading, const std::string& none,
                                     kvt::NamesCompared compared = kvt::NamesCompared::IgnoringCase) {
  const std::string out = kvt::NearestNote(sought, names, "", compared);
  if (names.empty()) return out + "; " + none;
  return out + "; " + heading + ":\n  " + kvt::NamesAndMore(names, kMostChoicesListed, "\n  ");
}

// The option a word names: the word, or of "--OPTION=VALUE" the part before
// the sign.
inline std::string OptionPart(const std::string& word) {
  return word.compare(0, 2, "--") == 0 ? word.substr(0, word.find('=')) : word;
}

// " (nearest: --feed-tray)" for a word that names no option: the one option
// it begins (an unambiguous prefix of an option, past its "--"), else the
// nearest options' names, an option written in other letters the nearest
// (options are told apart as written); of "--OPTION=VALUE" the option is
// sought (OPTION itself where it is one, which takes no value). "then" as kvt::NearestNote takes it.
inline std::string NearestOption(const std::string& word, const std::vector<std::string>& options,
                                 const std::string& then = "") {
  const std::string sought = OptionPart(word);
  std::vector<std::string> begun;
  if (sought.size() > 2 && sought.compare(0, 2, "--") == 0)
    for (const std::string& o : options)
      if (o.size() > sought.size() && o.compare(0, sought.size(), sought) == 0 && (begun.empty() || begun.back() != o))
        begun.push_back(o);
  // An option given a value it does not take (--solve=yes) is the option.
  if (sought.size() < word.size() && std::find(options.begin(), options.end(), sought) != options.end())
    begun = {sought};
  if (begun.size() == 1) return kvt::NearestNamed(begun, then);
  return kvt::NearestNote(sought, options, then, kvt::NamesCompared::AsWritten);
}

// The refusal of "--OPTION=VALUE" where OPTION is one of `options` (which
// take their values as the next word): "--trays=3: the value follows its
// option after a blank (--trays 3)"; "" for any other word.
inline std::string ValueAfterBlank(const std::string& word, const std::vector<std::string>& options) {
  const std::string option = OptionPart(word);
  if (option.size() == word.size()) return "";
  for (const std::string& o : options)
    if (o == option)
      return word + ": the value follows its option after a blank (" + option + " " + word.substr(option.size() + 1) +
             ")";
  return "";
}

// The refusal of an option given a second time, in both programs.
inline std::string GivenTwice(const std::string& option) { return option + " is given twice: give each option once"; }

// Whether what the program wrote to standard output reached it (and
// `written`, what a stream of its own over it says): false, with
// "<program>: the output could not be written" and the reason on standard
// error, when it did not (a full disk, a closed pipe). Asks for no storage.
inline bool OutputWritten(const char* program, bool written = true) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && written) return true;
  const int fault = errno;
  std::fputs(program, stderr);
  std::fputs(": the output could not be written", stderr);
  if (fault) {
    std::fputs(": ", stderr);
    std::fputs(std::strerror(fault), stderr);
  }
  std::fputs("\n", stderr);
  return false;
}

}  // namespace command_line
