// What the tests of the mechanisms' numeric functions share: a call of a
// function by its number with its iterators standing on given elements, the
// values the test gave every element by name, and sums written out element
// by element over named loops.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace sum_reference {

using Str = const std::string&;
using Names = std::vector<std::string>;
using E = std::vector<std::string>;
// A loop's set, given the elements of the loops around it.
using Loop = std::function<Names(const E&)>;

// A function of either class as a call with its iterators standing on s and t.
template <class M>
using SumCall = std::function<double(M&, const char*, const char*)>;
template <class M>
SumCall<M> CallOf(double (M::*f)()) {
  return [f](M& m, const char*, const char*) { return (m.*f)(); };
}
template <class M>
SumCall<M> CallOf(double (M::*f)(KX_StringSetIter&)) {
  return [f](M& m, const char* s, const char*) {
    KX_StringSetIter at(KX_StrSetValue((std::string(s) + "\"").c_str()));
    at.Next();
    const double value = (m.*f)(at);
    EXPECT_STREQ(at.v(), s) << "the function moved its argument";
    return value;
  };
}
template <class M>
SumCall<M> CallOf(double (M::*f)(KX_StringSetIter&, KX_StringSetIter&)) {
  return [f](M& m, const char* s, const char* t) {
    KX_StringSetIter first(KX_StrSetValue((std::string(s) + "\"").c_str()));
    KX_StringSetIter second(KX_StrSetValue((std::string(t) + "\"").c_str()));
    first.Next();
    second.Next();
    return (m.*f)(first, second);
  };
}
// The value of every element the sums read, by "NAME(i,j)", as the test gave it.
struct Values {
  double operator()(const std::string& name, const Names& at = {}) const {
    const auto it = values.find(Key(name, at));
    if (it == values.end()) ADD_FAILURE() << "no value for " << Key(name, at);
    return it == values.end() ? 0.0 : it->second;
  }
  std::string Text(const std::string& name, const Names& at) const { return texts.at(Key(name, at)); }
  static std::string Key(const std::string& name, const Names& at) {
    std::string k = name;
    for (std::size_t i = 0; i < at.size(); ++i) k += (i ? "," : "(") + at[i];
    return at.empty() ? k : k + ")";
  }
  std::map<std::string, double> values;
  std::map<std::string, std::string> texts;
};

// The sum over the loops, outermost first, of the term at each tuple.
inline double SumOver(const std::vector<Loop>& loops, const std::function<double(const E&)>& term, E at = {}) {
  if (at.size() == loops.size()) return term(at);
  double total = 0.0;
  for (const auto& element : loops[at.size()](at)) {
    E deeper = at;
    deeper.push_back(element);
    total += SumOver(loops, term, deeper);
  }
  return total;
}

}  // namespace sum_reference
