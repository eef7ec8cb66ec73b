// The flowsheet globals the library links: each name with its class, the
// value every linking type assigns it and the description every linking type
// registers. A type links a global with a KX_Global member, registers it
// with LinkGlobal and assigns its default with AssignGlobalDefaults.
#pragma once
#include <string>
#include <typeinfo>

#include "frame/assign.h"
#include "frame/registration.h"
#include "members/kx_global.h"

namespace kx {

// The form of the value a type assigns a global.
enum class GlobalValueKind { Real, Integer, Logical, Text, Set, Variable };

struct FlowsheetGlobal {
  const char* name;
  const char* className;
  const std::type_info* type;
  GlobalValueKind kind;
  double number;            // Real, Integer, Logical (0 or 1), Variable
  const char* text;         // Text; for a Set the literal set text, null for the empty set
  int spec;                 // Variable: the specification assigned after the value
  const char* description;  // null when none is registered
};

// The table, and its size.
const FlowsheetGlobal* FlowsheetGlobals(int& count);
// The global of this name (compared ignoring case); null when the library
// links no global of the name.
const FlowsheetGlobal* FindFlowsheetGlobal(const char* name);
// The global of this name when a link of this class may link it; otherwise
// null, with a diagnostic.
const FlowsheetGlobal* CheckGlobalLink(const char* name, const std::type_info& linkClass);

// The global of this name when a link of this class may link it; otherwise
// null, without a diagnostic.
const FlowsheetGlobal* LinkableGlobal(const char* name, const std::type_info& linkClass);

// Registers a global link under the global's name, with the global's
// description (direction 0). Links are registered first in a type, in
// ascending order of their names with letters taken in lower case. A link
// of a class's table gives the global found for it once for the class
// (LinkableGlobal; the table is constant); where none was, it is looked
// for again, and reported, at every registration.
template <class X>
void LinkGlobal(Registrar& r, KX_Global<X>& link, const char* name, const FlowsheetGlobal* linkable) {
  const FlowsheetGlobal* g = linkable ? linkable : CheckGlobalLink(name, typeid(X));
  r(link, name, g ? g->description : nullptr);
}
template <class X>
void LinkGlobal(Registrar& r, KX_Global<X>& link, const char* name) {
  LinkGlobal(r, link, name, nullptr);
}

// One global's default: its value through Assign on the global the link
// stands for, and for a variable then its specification, each as one
// statement numbered from `statement` on.
void AssignGlobalDefault(Assigner& a, int& statement, KX_VarParamProp& global, const std::string& name);
// The same for the global g the caller found by the name (null where none
// is named so): a link named in the source finds its global once, not at
// every round of assignments.
void AssignGlobalDefault(Assigner& a, int& statement, KX_VarParamProp& global, const FlowsheetGlobal* g,
                         const char* name);

// The defaults of the globals a class links, given in registration order,
// numbered from 1; gives the number of the class's next statement.
template <class... X>
int AssignGlobalDefaults(Assigner& a, KX_Global<X>&... links) {
  int statement = 1;
  (AssignGlobalDefault(a, statement, *links, links.Name()), ...);
  return statement;
}

}  // namespace kx
