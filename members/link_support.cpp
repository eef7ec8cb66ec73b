/*
 * Supplies the untemplated half of dereferencing a reference member: the shared owner of the inert
 * objects and the fault text for a member bound to an object of the wrong class.
 */
#include "members/link_support.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "frame/report.h"

namespace kx {
namespace {

std::string Demangled(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; the string returned is a copy
  // made before that buffer is released.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

std::string NameOf(const KX_Containable& m) {
  std::string n = m.FullName();
  return n.empty() ? "<unnamed>" : n;
}

}  // namespace

KX_Containable* InertHolder() {
  // Built on the first call, so an inert object made during static initialisation still finds a
  // constructed owner.
  static KX_Container holder;
  return &holder;
}

void ReportLinkClass(const KX_Containable& member, const KX_Containable& found, const std::type_info& expected) {
  const char* kind = dynamic_cast<const KX_ExternalBase*>(&member)             ? "external member"
                     : dynamic_cast<const KX_GlobalBase*>(&member)             ? "global link"
                     : dynamic_cast<const KX_VirtualBase*>(&member)            ? "virtual member"
                     : dynamic_cast<const KX_GlobalStructureRefBase*>(&member) ? "structure reference"
                                                                               : "member";
  ReportFault(std::string(kind) + " " + NameOf(member) + " stands for " + NameOf(found) + ", a " +
              Demangled(typeid(found).name()) + ", not a " + Demangled(expected.name()) + "; it is not used");
}

}  // namespace kx
