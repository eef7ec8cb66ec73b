// What a refusal of a name that names nothing adds for the user: the valid
// names nearest to it and the valid names themselves, one to a line, for the
// inspector's options and the case files alike; and the rules both programs
// keep for their options.
#pragma once
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kvt_messages.h"

namespace inspect {

// The most valid names a refusal lists, one to a line, for the user to
// choose from; past them it counts the rest.
constexpr std::size_t kMostChoicesListed = 60;

// kvt::NearestNote, then "; " and `heading` ("its cases") with the names,
// one to a line below it, each indented by two blanks (at most
// kMostChoicesListed, then how many more); `none` in place of them when
// there are none.
inline std::string NearestAndChoices(const std::string& sought, const std::vector<std::string>& names,
                                     const std::string& heading, const std::string& none) {
  const std::string out = kvt::NearestNote(sought, names);
  if (names.empty()) return out + "; " + none;
  return out + "; " + heading + ":\n  " + kvt::NamesAndMore(names, kMostChoicesListed, "\n  ");
}

// " (nearest: --feed-tray)" for a word that names no option: the one option
// it begins (an unambiguous prefix of an option, past its "--"), else the
// nearest options' names; "then" as kvt::NearestNote takes it.
inline std::string NearestOption(const std::string& word, const std::vector<std::string>& options,
                                 const std::string& then = "") {
  std::vector<std::string> begun;
  if (word.size() > 2 && word.compare(0, 2, "--") == 0)
    for (const std::string& o : options)
      if (o.size() > word.size() && o.compare(0, word.size(), word) == 0 && (begun.empty() || begun.back() != o))
        begun.push_back(o);
  if (begun.size() == 1) return " (nearest: " + begun.front() + (then.empty() ? "" : "; " + then) + ")";
  return kvt::NearestNote(word, options, then);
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

}  // namespace inspect
