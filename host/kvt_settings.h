// Settings a user gives as text (the inspector's --set NAME=VALUE): members
// found by path, texts read as values of the member's kind, and what is
// worth a warning once the settings stand.
//
// Numbers, logicals and specification codes are read with blanks around
// them ignored; texts are taken as given. A text that is not a value of the
// member's kind is refused with a message that quotes it; nothing is guessed
// (no hexadecimal, no infinity or NaN, no rounding of 1.5 to an integer, no
// wrap of an integer out of range).
#pragma once
#include <string>
#include <vector>

#include "kvt_core.h"
#include "kvt_values.h"

namespace kvt {

// Readers of one text. Each gives false, with what was expected and the text
// quoted in `why` (for example: an integer, not "1.5").
bool ReadInteger(const std::string& text, int& out, std::string& why);
bool ReadReal(const std::string& text, double& out, std::string& why);
// true or false (any case), or 1 or 0.
bool ReadLogical(const std::string& text, bool& out, std::string& why);
// Free, Initial, Fixed or RateInitial (any case), or their codes 1, 2, 4, 8.
bool ReadSpec(const std::string& text, KX_SpecType& out, std::string& why);
// Integers separated by commas; "lo:hi" is the range lo to hi, and ":hi"
// after an element continues it to hi. The empty text is the empty set; a
// set of more than kMostSetElements elements is refused.
bool ReadIntegerSet(const std::string& text, std::vector<int>& out, std::string& why);
// Names separated by commas, blanks around each ignored; an empty name, or
// two that are the same name ignoring case, are refused. The empty text is
// no name.
bool ReadNames(const std::string& text, std::vector<std::string>& out, std::string& why);

// A member by path below an object: "X", "TRAY_FLOOD(1).FLOODFAC",
// "X.SPEC"; names compare ignoring case; a reference member stands for what
// it is bound to. Null when absent.
KX_VarParamProp* FindByPath(KX_Type& top, const std::string& path);

// Assigns a text value at the user's level, read as the member's kind.
// False with a message when the member is unknown (or an unbound reference
// member) or the value refused.
bool ApplySetting(KX_Type& top, const std::string& path, const std::string& value, std::string& error);

// What a setting that stands is worth a warning for, once the assignments
// are made: a real value outside its member's LOWER or UPPER bound, or a
// negative integer (of a member without a lower bound), with the index sets
// then empty. Empty when nothing.
std::string SettingWarning(KX_Type& top, const std::string& path, const std::string& value);

}  // namespace kvt
