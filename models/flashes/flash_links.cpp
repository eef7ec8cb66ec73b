/*
 * Connects a model's own variables to the members of whichever flash submodel a case uses, without
 * the caller knowing the submodel's class. A role is turned into a member pointer by RoleMember,
 * and a null pointer means the submodel has nothing for that role, so the link is passed over.
 * LinkEquations writes the pairs as equations, LinkStartingValues assigns the same pairs as
 * values, and both walk a case's links through ForEachPair. PolymerLinks does the like for the
 * polymer attributes that PolymerOf collects. Numbers are counted by position in the case, so a
 * skipped link still uses up its number.
 */
#include "models/flashes/flash_links.h"

namespace kx {

namespace {

using R = PropRole;

// Roles of the phases a flash holds, where the base library's classes share
// member names.
template <class S>
KX_Type* CommonRole(S& m, PropRole role) {
  switch (role) {
    case R::Temperature:
      return &m.T;
    case R::Pressure:
      return &m.P;
    default:
      return nullptr;
  }
}

// Holds just the roles peculiar to the electrolyte flash. Null here is not final: RoleMember then
// tries Flash2Role for the shared names.
KX_Type* EflashRole(KX_PROPS_EFLASH& m, PropRole role) {
  switch (role) {
    case R::TrueMixture:
      return &m.ZT;
    case R::Generation:
      return &m.GEN;
    case R::TrueEnthalpy:
      return &m.HT;
    case R::ValidPhases:
      return &m.VALIDPHASES;
    case R::ChemistryName:
      return &m.CHEMID;
    case R::FirstOption:
      return &m.RIVIDUVIV;
    case R::SecondOption:
      return &m.TRUEPROPS;
    default:
      return nullptr;
  }
}

// The two-phase flash and the electrolyte flash share these names.
template <class S>
KX_Type* Flash2Role(S& m, PropRole role) {
  switch (role) {
    case R::Mixture:
      return &m.Z;
    case R::Vapor:
      return &m.Y;
    case R::Liquid:
      return &m.X;
    case R::Enthalpy:
      return &m.H;
    case R::VaporEnthalpy:
      return &m.HV;
    case R::LiquidEnthalpy:
      return &m.HL;
    case R::VaporFraction:
      return &m.VF;
    case R::LiquidFraction:
      return &m.LF;
    case R::VaporDensity:
      return &m.RHOV;
    case R::LiquidDensity:
      return &m.RHOL;
    case R::VaporMolarWeight:
      return &m.MWV;
    case R::LiquidMolarWeight:
      return &m.MWL;
    default:
      return CommonRole(m, role);
  }
}

// The plain Liquid roles have no entry, as this flash holds two liquids; asking for one ends in
// CommonRole and gives null.
KX_Type* Flash2wRole(KX_PROPS_FLASH2W& m, PropRole role) {
  switch (role) {
    case R::Mixture:
      return &m.Z;
    case R::Vapor:
      return &m.Y;
    case R::Liquid1:
      return &m.X1;
    case R::Liquid2:
      return &m.X2;
    case R::Enthalpy:
      return &m.H;
    case R::VaporEnthalpy:
      return &m.HV;
    case R::Liquid1Enthalpy:
      return &m.HL1;
    case R::Liquid2Enthalpy:
      return &m.HL2;
    case R::VaporFraction:
      return &m.VF;
    case R::Liquid1Fraction:
      return &m.LF1;
    case R::Liquid2Fraction:
      return &m.LF2;
    case R::VaporDensity:
      return &m.RHOV;
    case R::Liquid1Density:
      return &m.RHOL1;
    case R::Liquid2Density:
      return &m.RHOL2;
    case R::VaporMolarWeight:
      return &m.MWV;
    case R::Liquid1MolarWeight:
      return &m.MWL1;
    case R::Liquid2MolarWeight:
      return &m.MWL2;
    default:
      return CommonRole(m, role);
  }
}

// The naming matters for the mixture composition alone: Z under the mixture names, X otherwise.
KX_Type* LweRole(KX_PROPS_LWE& m, PropRole role, PropNames names) {
  switch (role) {
    case R::Mixture:
      return names == PropNames::Mixture ? &m.Z : &m.X;
    case R::Liquid1:
      return &m.X1;
    case R::Liquid2:
      return &m.X2;
    case R::Enthalpy:
      return &m.H;
    case R::Liquid1Enthalpy:
      return &m.HL1;
    case R::Liquid2Enthalpy:
      return &m.HL2;
    case R::Liquid1Fraction:
      return &m.LF1;
    case R::Liquid2Fraction:
      return &m.LF2;
    case R::Liquid1Density:
      return &m.RHOL1;
    case R::Liquid2Density:
      return &m.RHOL2;
    case R::Liquid1MolarWeight:
      return &m.MWL1;
    case R::Liquid2MolarWeight:
      return &m.MWL2;
    default:
      return CommonRole(m, role);
  }
}

// A single-phase submodel: its phase under the mixture roles, by the
// phase's names or by the mixture names.
template <class S>
KX_Type* SinglePhaseRole(S& m, KX_Type& x, KX_Type& h, KX_Type& rho, KX_Type& mw, PropRole role, PropNames names) {
  // The molar weight ignores this choice and is the phase's own member under either naming.
  // Temperature and pressure fall through to CommonRole.
  const bool mixture = names == PropNames::Mixture;
  switch (role) {
    case R::Mixture:
      return mixture ? static_cast<KX_Type*>(&m.Z) : &x;
    case R::Enthalpy:
      return mixture ? static_cast<KX_Type*>(&m.H) : &h;
    case R::Density:
      return mixture ? static_cast<KX_Type*>(&m.RHO) : &rho;
    case R::MolarWeight:
      return &mw;
    default:
      return CommonRole(m, role);
  }
}

// The braces fill PolymerRefs by position, so the order here must follow its declaration.
template <class S>
PolymerRefs Polymer(S& m) {
  return {&m.POLY.POLYMERPROP, &m.POLY.ZMOM, &m.POLY.SEGMENTS, &m.POLY.SFLOW, &m.POLY.SMOM};
}

}  // namespace

// Finds the class by trying casts in turn and returns null for a class not listed. The electrolyte
// flash needs two lookups, its own roles before the shared ones.
KX_Type* RoleMember(KX_Type& submodel, PropRole role, PropNames names) {
  if (auto* m = dynamic_cast<KX_PROPS_EFLASH*>(&submodel)) {
    if (KX_Type* t = EflashRole(*m, role)) return t;
    return Flash2Role(*m, role);
  }
  if (auto* m = dynamic_cast<KX_PROPS_FLASH2*>(&submodel)) return Flash2Role(*m, role);
  if (auto* m = dynamic_cast<KX_PROPS_FLASH2W*>(&submodel)) return Flash2wRole(*m, role);
  if (auto* m = dynamic_cast<KX_PROPS_LWE*>(&submodel)) return LweRole(*m, role, names);
  if (auto* m = dynamic_cast<KX_PROPS_VAPOR*>(&submodel))
    return SinglePhaseRole(*m, m->Y, m->HV, m->RHOV, m->MWV, role, names);
  if (auto* m = dynamic_cast<KX_PROPS_LIQUID*>(&submodel))
    return SinglePhaseRole(*m, m->X, m->HL, m->RHOL, m->MWL, role, names);
  if (auto* m = dynamic_cast<KX_PROPS_SOLID*>(&submodel))
    return SinglePhaseRole(*m, m->X, m->HS, m->RHOS, m->MWS, role, names);
  return nullptr;
}

// Electrolyte flashes, solids and unlisted classes give empty references, which PolymerLinks tests
// with Complete() before it dereferences any.
PolymerRefs PolymerOf(KX_Type& submodel) {
  if (dynamic_cast<KX_PROPS_EFLASH*>(&submodel)) return {};
  if (auto* m = dynamic_cast<KX_PROPS_FLASH2*>(&submodel)) return Polymer(*m);
  if (auto* m = dynamic_cast<KX_PROPS_FLASH2W*>(&submodel)) return Polymer(*m);
  if (auto* m = dynamic_cast<KX_PROPS_LWE*>(&submodel)) return Polymer(*m);
  if (auto* m = dynamic_cast<KX_PROPS_VAPOR*>(&submodel)) return Polymer(*m);
  if (auto* m = dynamic_cast<KX_PROPS_LIQUID*>(&submodel)) return Polymer(*m);
  return {};
}

// A null text compares as an empty one.
bool TextIs(const char* literal, const char* text) { return RQValue::CompareCI(literal, text ? text : "") == 0; }

// A case with null trueComponents holds for either setting of that option; otherwise both options
// must match.
bool CaseSelected(const FlashCase& c, const KX_STRINGPARAMETER& validPhases, const KX_STRINGPARAMETER& trueComponents,
                  const Reading& read) {
  if (!Is(OptionText(validPhases, read(validPhases)), c.phases)) return false;
  return !c.trueComponents || Is(OptionText(trueComponents, read(trueComponents)), c.trueComponents);
}

KX_Type* CaseElement(const FlashCase& c, const Reading& read) { return FirstElement(*c.array, read(*c.set)); }

// Here <= tests membership: element 1 is looked up only when the set contains 1, and the result is
// null otherwise.
KX_Type* FirstElement(KX_BASE_I& array, const KX_SetValue& set) { return 1 <= set ? array.Find(1) : nullptr; }

// A null array is allowed, since dynamic_cast of a null pointer yields null. Null also comes back
// for a name not found or an element that is not a variable.
KX_VarParam* NamedElement(KX_Type* array, const char* name) {
  auto* a = dynamic_cast<KX_BASE_S*>(array);
  return a ? dynamic_cast<KX_VarParam*>(a->Find(name)) : nullptr;
}

// Intersection of the two sets, so that equations are written only for names both sides have.
KX_StrSetValue SharedNames(KX_STRINGSET& first, KX_STRINGSET& second, const Reading& read) {
  KX_StrSetValue shared(read(first));
  shared *= read(second);
  return shared;
}

// The cast is to a reference, so a model that is not a KX_GENERICMODEL throws std::bad_cast
// instead of giving null.
KX_STRINGSET& ComponentNames(KX_Type& model) { return *dynamic_cast<KX_GENERICMODEL&>(model).ComponentList; }

std::string EqnLabel(int n) { return "KX_Eqn" + std::to_string(n); }

namespace {

// Calls f(member, value) for every equation of a link: once for a variable,
// once per shared component for a composition.
template <class F>
void ForEachPair(KX_Type& element, KX_STRINGSET& names, PropNames reached, const FlashLink& link, const Reading& read,
                 F&& f) {
  KX_Type* member = RoleMember(element, link.role, reached);
  if (!member) return;
  if (dynamic_cast<KX_BASE_S*>(member)) {
    // A link's own name set, when given, replaces the caller's before the intersection with the
    // submodel's components.
    for (KX_StringSetIter c(SharedNames(ComponentNames(element), link.names ? *link.names : names, read)); c.Next();) {
      KX_VarParam* m = NamedElement(member, c.v());
      KX_VarParam* v = NamedElement(link.value, c.v());
      if (m && v) f(*m, *v);
    }
  } else if (auto* m = dynamic_cast<KX_VarParam*>(member)) {
    if (auto* v = dynamic_cast<KX_VarParam*>(link.value)) f(*m, *v);
  }
}

}  // namespace

// Link n goes to group first + n, with labelOffset added for the label alone. With first 10 and
// labelOffset 2, the third link is group 12, label KX_Eqn14.
void LinkEquations(EqnSink& s, KX_STRINGSET& names, const FlashCase& c, bool active, int first, int labelOffset) {
  const Reading read{s.Sending()};
  // Used as a switch: the range 1 to 1 runs the body once, 1 to 0 not at all.
  for (KX_IntegerSetIter i(KX_IntSetValue(1, active ? 1 : 0)); i.Next();) {
    KX_Type* element = CaseElement(c, read);
    if (!element) continue;
    int k = first;
    for (const FlashLink& link : c.links) {
      const std::string label = EqnLabel(k + labelOffset);
      ForEachPair(*element, names, c.names, link, read,
                  [&](KX_VarParam& member, KX_VarParam& value) { s.Eq(k, label.c_str(), Ex(member) - Ex(value)); });
      // Advances even when ForEachPair found nothing, keeping later groups in step with a caller
      // that moves on by links.size().
      ++k;
    }
  }
}

// Settings take the first numbers and links follow. With first 1 and two settings, the links start
// at 3.
void LinkStartingValues(Assigner& a, KX_STRINGSET& names, const FlashCase& c, bool active, int first) {
  const Reading read{false};
  for (KX_IntegerSetIter i(KX_IntSetValue(1, active ? 1 : 0)); i.Next();) {
    KX_Type* element = CaseElement(c, read);
    if (!element) continue;
    int k = first;
    for (const FlashSetting& setting : c.settings) {
      // A setting without a member in this submodel is skipped but still counted.
      if (KX_Type* member = RoleMember(*element, setting.role, c.names)) a(k, *member, setting.text.c_str());
      ++k;
    }
    for (std::size_t n = 0; n < c.links.size(); ++n) {
      // A non-empty startOrder must hold a valid link index for every link. The number follows the
      // position in that order: with {2, 0, 1}, link 2 is assigned first and takes the lowest link
      // number.
      const FlashLink& link = c.links[c.startOrder.empty() ? n : static_cast<std::size_t>(c.startOrder[n])];
      ForEachPair(*element, names, c.names, link, read,
                  [&](KX_VarParam& member, KX_VarParam& value) { a(k, member, value.NumericValue()); });
      ++k;
    }
  }
}

// Uses three labels within the one group g: for k = 190, 190 is zmom, 191 the segment flows and
// 192 smom. Callers therefore step k by 3 per case.
void PolymerLinks(EqnSink& s, int g, int k, const PolymerRefs& of, const PolymerRefs& model) {
  if (!of.Complete() || !model.Complete()) return;
  const Reading read{s.Sending()};
  s.Eq(g, EqnLabel(k).c_str(), Ex(*of.zmom) - Ex(*model.zmom));
  const std::string flows = EqnLabel(k + 1);
  // All segments share one label; those missing from either side get no equation.
  for (KX_StringSetIter seg(SharedNames(*of.segments, *model.segments, read)); seg.Next();) {
    KX_VarParam* a = NamedElement(of.sflow, seg.v());
    KX_VarParam* b = NamedElement(model.sflow, seg.v());
    if (a && b) s.Eq(g, flows.c_str(), Ex(*a) - Ex(*b));
  }
  s.Eq(g, EqnLabel(k + 2).c_str(), Ex(*of.smom) - Ex(*model.smom));
}

}  // namespace kx
