// Links between an exchanger model and the base library's property
// submodels it holds, one submodel array per phase case: which submodel
// member plays each role, the cases of the valid phases, and the link
// equations and starting values that tie a case's element 1 to the model's
// own variables. Shared by the exchanger side, the multi-stream exchanger
// stream, the exchanger dynamic volume, the reactor vessels and the flashed
// heaters (flashed_heater.h).
#pragma once
#include <string>
#include <vector>

#include "frame/frame.h"

namespace kx {

// The role of a property-submodel member. Single-phase submodels hold their
// one phase's composition, enthalpy, density and molar weight under the
// mixture roles.
enum class PropRole {
  Temperature,
  Pressure,
  Mixture,  // mole fractions, by component
  Vapor,
  Liquid,
  Liquid1,
  Liquid2,
  TrueMixture,  // the electrolyte flash's true-component mixture
  Generation,   // electrolyte generation rates, by component
  Enthalpy,
  VaporEnthalpy,
  LiquidEnthalpy,
  Liquid1Enthalpy,
  Liquid2Enthalpy,
  TrueEnthalpy,
  VaporFraction,
  LiquidFraction,
  Liquid1Fraction,
  Liquid2Fraction,
  Density,
  VaporDensity,
  LiquidDensity,
  Liquid1Density,
  Liquid2Density,
  MolarWeight,
  VaporMolarWeight,
  LiquidMolarWeight,
  Liquid1MolarWeight,
  Liquid2MolarWeight,
  ValidPhases,  // settings of the electrolyte flash
  ChemistryName,
  FirstOption,
  SecondOption,
};

// The names under which a single-phase submodel's mixture roles (its
// composition, enthalpy and density) and the liquid-liquid split's mixture
// composition are reached: the phase's own (Y, HV, RHOV of a vapour; X, HL,
// RHOL of a liquid; X, HS, RHOS of a solid; X of the split) or the mixture
// names Z, H and RHO. The submodel ties the two to the same value.
enum class PropNames { Phase, Mixture };

// The member of a property submodel that holds the role (a variable, a
// composition array or a setting); null when the submodel has none.
KX_Type* RoleMember(KX_Type& submodel, PropRole role, PropNames names = PropNames::Phase);

// A submodel's polymer attributes, or a model's own: the zeroth moment, the
// segment names, the segment flows and the second moment.
struct PolymerRefs {
  KX_VarParam* switchOption = nullptr;  // the submodel's polymer switch (none for a model)
  KX_VarParam* zmom = nullptr;
  KX_STRINGSET* segments = nullptr;
  KX_BASE_S* sflow = nullptr;
  KX_VarParam* smom = nullptr;
  bool Complete() const { return zmom && segments && sflow && smom; }
};
// The polymer attributes of a property submodel (incomplete when it has none).
PolymerRefs PolymerOf(KX_Type& submodel);

// One link: the submodel member of a role and the model's variable (or
// composition array) it is tied to. A composition runs over the submodel's
// components that `names` also holds (null: the names the statement gives,
// usually the model's own), such as the components of a feed port.
struct FlashLink {
  PropRole role;
  KX_Type* value;
  KX_STRINGSET* names = nullptr;
};
// A text the submodel is given before its links (electrolyte settings).
struct FlashSetting {
  PropRole role;
  std::string text;
};

// One phase case: the valid phases (and the true-component choice, where two
// cases share their valid phases) that select it, its submodel array with
// the internal index set that sizes it, and its settings and links.
struct FlashCase {
  const char* phases;
  const char* trueComponents;  // null: not tested
  KX_BASE_I* array;
  KX_INTEGERSET* set;
  std::vector<FlashSetting> settings;
  std::vector<FlashLink> links;
  std::vector<int> startOrder = {};    // the links' order among the starting values; empty: link order
  PropNames names = PropNames::Phase;  // the names its links and starting values reach
  // Statements (settings and starting values) the case takes.
  int Statements() const { return static_cast<int>(settings.size() + links.size()); }
};
using FlashCases = std::vector<FlashCase>;

// Reads parameters as the operation under way does: v while assigning and
// announcing, fv while sending.
struct Reading {
  bool sending = false;
  template <class P>
  auto operator()(const P& p) const -> decltype(p.v()) {
    return sending ? p.fv() : p.v();
  }
};
// An option's text equals the literal, ignoring case.
bool TextIs(const char* literal, const char* text);

// The case's valid phases and true-component choice match (the valid phases
// tested first).
bool CaseSelected(const FlashCase& c, const KX_STRINGPARAMETER& validPhases, const KX_STRINGPARAMETER& trueComponents,
                  const Reading& read);

// Element 1 of the case's array when its internal index set holds 1, else
// null. A statement the valid phases reach while its array holds no element
// is one the model may skip: no diagnostic.
KX_Type* CaseElement(const FlashCase& c, const Reading& read);
// The same for a submodel array and the value of its index set.
KX_Type* FirstElement(KX_BASE_I& array, const KX_SetValue& set);
// The element of a composition array for a name, as a variable; null where
// the member is no such array or holds no element for the name (which the
// array reports).
KX_VarParam* NamedElement(KX_Type* array, const char* name);

// The names of the first component list that the second also holds, in the
// first's order.
KX_StrSetValue SharedNames(KX_STRINGSET& first, KX_STRINGSET& second, const Reading& read);
KX_STRINGSET& ComponentNames(KX_Type& model);

// The link equations of one case: statement k = first, first + 1, ... per
// link, labelled "KX_Eqn" k in group k; each element member minus the
// model's variable (one equation per shared component for a composition).
// Sent for element 1 only when `active`; the labels are taken either way.
// A model whose labels run ahead of its groups gives the difference as
// `labelOffset` (link k is then labelled "KX_Eqn" k + labelOffset).
void LinkEquations(EqnSink& s, KX_STRINGSET& names, const FlashCase& c, bool active, int first, int labelOffset = 0);
// The starting values of one case: its settings, then each linked member
// given the current value of the model's variable, statements numbered
// from `first`; only when `active` and the element is there.
void LinkStartingValues(Assigner& a, KX_STRINGSET& names, const FlashCase& c, bool active, int first);

// The three polymer links of an element or zone (labels k, k + 1, k + 2, all
// in group g): its zeroth moment, its segment flows over its segments that
// the model also has (its set the left operand), its second moment, each
// minus the model's own.
void PolymerLinks(EqnSink& s, int g, int k, const PolymerRefs& of, const PolymerRefs& model);

// "KX_Eqn" followed by n.
std::string EqnLabel(int n);

}  // namespace kx
