#include "frame/intrinsics.h"

#include <string>

#include "frame/report.h"

namespace kx {

namespace {

// Reports a text that the option's type does not allow. The valid values
// are the type's own (its default valid set, whatever a user or a container
// has since assigned to the parameter's VALID); a type without any takes
// every text.
void CheckValid(const OptionText& option, const char* value) {
  if (!option.option) return;
  const RQValue& valid = option.option->KX_DefaultVALID().value();
  if (valid.SetSize() == 0 || (valid >= value) != 0) return;
  std::string values;
  for (int i = 0; i < valid.SetSize(); ++i) values += std::string(i ? ", \"" : "\"") + valid.String(i) + "\"";
  ReportFault(option.option->FullName() + ": a structural choice compares it with \"" + value +
              "\", which is not one of its valid values (" + values + ")");
}

}  // namespace

bool Is(const OptionText& option, const char* value) {
  if (!value) value = "";
  CheckValid(option, value);
  return RQValue::CompareCI(option.text, value) == 0;
}

bool Is(const OptionText& option, std::initializer_list<const char*> values) {
  bool found = false;
  for (const char* value : values) found = Is(option, value) || found;
  return found;
}

}  // namespace kx
