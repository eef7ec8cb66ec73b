/*
 * Registers the members of the chemistry and reaction structures and submodels under the names by
 * which models reach them, and generates the submodels' equations. In each submodel, SetDims sizes
 * the arrays over component names, and MoreEquations later looks elements up in them by the same
 * indices. The configuration model ties molecular weights to component data; the reaction model
 * holds its rates at zero.
 */
#include "ostrel_reactions.h"

using kvt::Sym;

namespace {
// The phase names a reaction model knows by default.
const char* const kReactionPhases = "Liquid\"Liquid1\"Liquid2\"Vapor\"";
}  // namespace

KX_OSTREL_DEFINE_PLAIN(KX_CHEMISTRY, "Structure", "CHEMISTRY")
void KX_CHEMISTRY::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(SOLSET, "SOLSET", "Solids of the chemistry");
}

KX_INTEGERSET& KX_PROPS_EFLASH::SolidSet() {
  // The lookup by name runs on each call, so a changed CHEMID takes effect at once. A name that
  // finds nothing, or a structure of another type, yields m_noSolids, so callers get a valid set
  // either way.
  auto* chemistry = dynamic_cast<KX_CHEMISTRY*>(kvt::FindStructureInstance(CHEMID.v()));
  return chemistry ? chemistry->SOLSET : m_noSolids;
}

KX_OSTREL_DEFINE_PLAIN(KX_OVKRXNCFG, "Structure", "OVKRXNCFG")
void KX_OVKRXNCFG::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar(*this, GenericContainer())(PHASESET, "PHASESET", "Phases with reaction rates");
}

KX_OSTREL_DEFINE(KX_OVKRXNCFGMODEL, "Model", "OVKRXNCFGMODEL")
void KX_OVKRXNCFGMODEL::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(RXNCFG, "RXNCFG", "Reaction configuration");
  r(MWCOMP, "MWCOMP", "Component molecular weights");
  r(CATFRAC, "CATFRAC", "Catalyst fraction");
  r(RHOSOLID, "RHOSOLID", "Solid mass density");
}
void KX_OVKRXNCFGMODEL::SetDims() {
  MWCOMP.SetDim(Names());
  OstrelBase::SetDims();
}
long KX_OVKRXNCFGMODEL::ExecuteAssignments(int level, int tag) {
  // The base class gets level - 1 and this class keeps level for its own: called with 5, the base
  // assigns at 4 and the two specs below at 5.
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  kvt::LevelAssigner a(level, tag);
  a.Spec(CATFRAC, KX_FIXED);
  a.Spec(RHOSOLID, KX_FIXED);
  return status;
}
bool KX_OVKRXNCFGMODEL::Describe(kvt::SubmodelRefs&) { return true; }
void KX_OVKRXNCFGMODEL::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  for (const std::string& c : names) {
    auto* mw = dynamic_cast<KX_VarParam*>(MWCOMP.Find(c.c_str()));
    const kvt::thermo::Component* data = kvt::thermo::FindComponent(c);
    // A component without an array element or without data gets no equation, so its weight is not
    // tied here.
    if (mw && data) eqs.Eq("MWCOMP(" + c + ")", Sym(*mw) - data->molarWeight);
  }
}

KX_OSTREL_DEFINE(KX_OVKRXNMODEL, "Model", "OVKRXNMODEL")
void KX_OVKRXNMODEL::Construct() {
  OstrelBase::Construct();
  kvt::OwnerRegistrar r(*this, GenericContainer());
  r(RXNCFG, "RXNCFG", "Reaction configuration");
  r(INDEX, "INDEX", "Side reaction number");
  r(PHASES, "PHASES", "Phase names");
  r(T_RXN, "T_RXN", "Temperature");
  r(P_RXN, "P_RXN", "Pressure");
  r(XPHASE, "XPHASE", "Phase mole fractions");
  r(RHOPHASE, "RHOPHASE", "Phase molar densities");
  r(VFPHASE, "VFPHASE", "Phase volume fractions");
  r(RATEPHASE, "RATEPHASE", "Reaction rates per unit volume");
}
void KX_OVKRXNMODEL::SetDims() {
  XPHASE.SetDim(PHASES, Names());
  RHOPHASE.SetDim(PHASES);
  VFPHASE.SetDim(PHASES);
  // Phase comes first, then component; the Find in MoreEquations must use the same order.
  RATEPHASE.SetDim(PHASES, Names());
  OstrelBase::SetDims();
}
long KX_OVKRXNMODEL::ExecuteAssignments(int level, int tag) {
  long status = OstrelBase::ExecuteAssignments(level - 1, tag);
  KX_Value phases(KX_StrSetValue(kReactionPhases), static_cast<unsigned>(tag), static_cast<unsigned>(level), 0);
  PHASES.Assign(&phases);
  return status;
}
bool KX_OVKRXNMODEL::Describe(kvt::SubmodelRefs& refs) {
  // The equations below read only PHASES and RATEPHASE, nothing from a property package.
  refs.usesPackage = false;
  return true;
}
void KX_OVKRXNMODEL::MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) {
  // The bare variable as the expression makes the rate zero. With the four default phases and two
  // components, up to eight equations result; pairs without an element are skipped.
  for (KX_StringSetIter h(PHASES.v()); h.Next();)
    for (const std::string& c : names)
      if (auto* rate = dynamic_cast<KX_VarParam*>(RATEPHASE.Find(h.v(), c.c_str())))
        eqs.Eq(std::string("RATEPHASE(") + h.v() + "," + c + ")", Sym(*rate));
}
