// Statements 1 to 193 of the relief valve: the links of its inlet static,
// stagnation, outlet and purge property submodels to its own state, each
// "KX_Eqn" followed by its statement number, and the solution-mode call.
#include <functional>
#include <string>

#include "models/relief/psv_base.h"
#include "models/streams/stream_links.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"

using namespace kx;

namespace {

// Makes the statement number serve as the equation's label as well: Label(12) gives "KX_Eqn12".
// The string is returned by value, so a c_str() taken from it in a call stays valid only until the
// end of that full expression.
std::string Label(int g) { return "KX_Eqn" + std::to_string(g); }

// The statements of one property submodel array, run for its element 1
// when it exists: each a link of the element's member to the valve's.
template <class E>
class ElementLinks {
 public:
  // Keeps references to the sink, valve and array, so all three must outlive the object;
  // PropertyLinks builds one per submodel array in a short block of its own. The existence flag is
  // taken once and holds for each statement issued through the object.
  ElementLinks(EqnSink& s, KX_PSV_BASE& valve, KX_ARRAY_I<E>& array, bool exists)
      : m_s(s), m_valve(valve), m_array(array), m_exists(exists) {}

  // Statement g: the element's member less the valve's.
  void operator()(int g, KX_VarParam& (*member)(E&), KX_VarParam& own) {
    // The member is read inside the loop, so an absent element is never indexed. The residual is
    // member minus own, zero at the solution: l(1, role::T, this->T) issues PVAPIN(1).T - T in
    // group 1 under "KX_Eqn1".
    for (KX_IntegerSetIter i(OneIf(m_exists)); i.Next();) m_s.Eq(g, Label(g).c_str(), Ex(member(m_array(i.v()))) - own);
  }
  // Statement g: per component the element shares with `names`.
  template <class Own>
  void PerComponent(int g, KX_OstrelArray<KX_MOLEFRACTION>& (*member)(E&), Own own, const KX_SetValue& names) {
    // The same guard as for the scalar links: with no element the loop body does not run, so
    // neither the element's fraction array nor its component names are touched.
    for (KX_IntegerSetIter i(OneIf(m_exists)); i.Next();) {
      // The element is held by reference, as both its name set and its fraction array are read
      // below and the equations must refer to the model's own variables.
      E& e = m_array(i.v());
      KX_OstrelArray<KX_MOLEFRACTION>& x = member(e);
      ComponentLinks(
          m_s, g, Label(g).c_str(), NamesOf(m_s, e), names, [&](const char* c) -> KX_VarParam& { return x(c); }, own);
    }
  }
  // The usual form, which takes the valve's own component names. The longer form exists for links
  // whose right side is indexed by another set, such as the feed port's in statements 63 and 89.
  template <class Own>
  void PerComponent(int g, KX_OstrelArray<KX_MOLEFRACTION>& (*member)(E&), Own own) {
    PerComponent(g, member, own, NamesOf(m_s, m_valve));
  }

 private:
  // Not owned; the same holds for the valve and the array below.
  EqnSink& m_s;
  KX_PSV_BASE& m_valve;
  KX_ARRAY_I<E>& m_array;
  // A copy of the case test's result. It must agree with how the array was sized, since element 1
  // is indexed whenever it is true.
  bool m_exists;
};

}  // namespace

// Accessors of the property submodels' members by role.
namespace {
namespace role {
// Each use defines one overload, so role::H is a family of functions that differ only in the
// submodel type. ElementLinks<E> takes a plain function pointer on E&, which picks the overload,
// and a role that the type does not have fails to compile. The role name need not be the member's:
// H on the vapour submodel reads HV.
#define KX_ROLE(Type, Name, member) \
  KX_VarParam& Name(Type& e) { return e.member; }
// Takes the macro to apply as its second argument, so KX_ROLES(KX_PROPS_VAP_ENTR, KX_ROLE) expands
// to the two accessors T and P for that type.
#define KX_ROLES(Type, x) x(Type, T, T) x(Type, P, P)
// The single-phase submodels store phase-named members, HV or HL and so on, and the roles below
// give both the same names. That lets statements 47 to 53 and 54 to 60 read alike for vapour and
// liquid.
KX_ROLES(KX_PROPS_VAP_ENTR, KX_ROLE)
KX_ROLES(KX_PROPS_LIQ_ENTR, KX_ROLE)
KX_ROLES(KX_PROPS_FLASH2_ENTR, KX_ROLE)
KX_ROLES(KX_PROPS_FLASH3_ENTR, KX_ROLE)
KX_ROLE(KX_PROPS_VAP_ENTR, H, HV)
KX_ROLE(KX_PROPS_VAP_ENTR, RHO, RHOV)
KX_ROLE(KX_PROPS_VAP_ENTR, MW, MWV)
KX_ROLE(KX_PROPS_VAP_ENTR, S, SV)
KX_ROLE(KX_PROPS_LIQ_ENTR, H, HL)
KX_ROLE(KX_PROPS_LIQ_ENTR, RHO, RHOL)
KX_ROLE(KX_PROPS_LIQ_ENTR, MW, MWL)
KX_ROLE(KX_PROPS_LIQ_ENTR, S, SL)
#define KX_FLASH2_ROLES(Type, x)                                                                            \
  x(Type, VF, VF) x(Type, LF, LF) x(Type, H, H) x(Type, HL, HL) x(Type, HV, HV) x(Type, RHOL, RHOL)         \
      x(Type, RHOV, RHOV) x(Type, MWL, MWL) x(Type, MWV, MWV) x(Type, S, S) x(Type, SL, SL) x(Type, SV, SV) \
          x(Type, VFACTOR, VFACTOR) x(Type, LFACTOR, LFACTOR)
KX_FLASH2_ROLES(KX_PROPS_FLASH2_ENTR, KX_ROLE)
// The electrolyte flash has the two-phase flash's members: the same roles,
// and the flash result's enthalpy.
KX_FLASH2_ROLES(KX_PROPS_EFLASH, KX_ROLE)
KX_ROLE(KX_PROPS_EFLASH, HOUT, HT)
KX_ROLE(KX_PROPS_FLASH3_ENTR, VF, VF)
KX_ROLE(KX_PROPS_FLASH3_ENTR, LF1, LF1)
KX_ROLE(KX_PROPS_FLASH3_ENTR, LF2, LF2)
KX_ROLE(KX_PROPS_FLASH3_ENTR, H, H)
KX_ROLE(KX_PROPS_FLASH3_ENTR, HL1, HL1)
KX_ROLE(KX_PROPS_FLASH3_ENTR, HL2, HL2)
KX_ROLE(KX_PROPS_FLASH3_ENTR, HV, HV)
KX_ROLE(KX_PROPS_FLASH3_ENTR, RHOL1, RHOL1)
KX_ROLE(KX_PROPS_FLASH3_ENTR, RHOL2, RHOL2)
KX_ROLE(KX_PROPS_FLASH3_ENTR, RHOV, RHOV)
KX_ROLE(KX_PROPS_FLASH3_ENTR, MWL1, MWL1)
KX_ROLE(KX_PROPS_FLASH3_ENTR, MWL2, MWL2)
KX_ROLE(KX_PROPS_FLASH3_ENTR, MWV, MWV)
KX_ROLE(KX_PROPS_FLASH3_ENTR, S, S)
KX_ROLE(KX_PROPS_FLASH3_ENTR, SL1, SL1)
KX_ROLE(KX_PROPS_FLASH3_ENTR, SL2, SL2)
KX_ROLE(KX_PROPS_FLASH3_ENTR, SV, SV)
KX_ROLE(KX_PROPS_FLASH3_ENTR, VFACTOR, VFACTOR)
KX_ROLE(KX_PROPS_FLASH3_ENTR, L1FACTOR, L1FACTOR)
KX_ROLE(KX_PROPS_FLASH3_ENTR, L2FACTOR, L2FACTOR)
#undef KX_ROLE

#define KX_FRACTIONS(Type, Name, member) \
  KX_OstrelArray<KX_MOLEFRACTION>& Name(Type& e) { return e.member; }
KX_FRACTIONS(KX_PROPS_VAP_ENTR, Z, Y)
KX_FRACTIONS(KX_PROPS_LIQ_ENTR, Z, X)
KX_FRACTIONS(KX_PROPS_FLASH2_ENTR, Z, Z)
KX_FRACTIONS(KX_PROPS_FLASH2_ENTR, X, X)
KX_FRACTIONS(KX_PROPS_FLASH2_ENTR, Y, Y)
KX_FRACTIONS(KX_PROPS_EFLASH, Z, Z)
KX_FRACTIONS(KX_PROPS_EFLASH, X, X)
KX_FRACTIONS(KX_PROPS_EFLASH, Y, Y)
KX_FRACTIONS(KX_PROPS_EFLASH, ZOUT, ZT)
KX_FRACTIONS(KX_PROPS_FLASH3_ENTR, Z, Z)
KX_FRACTIONS(KX_PROPS_FLASH3_ENTR, X1, X1)
KX_FRACTIONS(KX_PROPS_FLASH3_ENTR, X2, X2)
KX_FRACTIONS(KX_PROPS_FLASH3_ENTR, Y, Y)
#undef KX_FRACTIONS

// The electrolyte flash's temperature and pressure.
KX_VarParam& ET(KX_PROPS_EFLASH& e) { return e.T; }
// This type gets no T or P role, so its blocks must use ET and EP; role::T in an
// ElementLinks<KX_PROPS_EFLASH> does not compile.
KX_VarParam& EP(KX_PROPS_EFLASH& e) { return e.P; }

}  // namespace role
}  // namespace

// Goes through the property submodels block by block, each guarded by its own case test, so a
// block whose submodel is absent adds no equations. Several blocks tie to the same valve
// variables, which lets the rest of the model read one set of names whichever submodel is present.
// The statement numbers are both group and label, so a new link must not reuse or shift one.
void KX_PSV_BASE::PropertyLinks(EqnSink& s) {
  // One case object is used for all the blocks, so the inlet, stagnation and outlet tests are
  // answered from the same selection.
  const PsvCase k = Case(s);
  // Turns one of the valve's component arrays into an accessor by component name. The inner lambda
  // refers to the member itself, not to the parameter, so it stays valid after the outer one
  // returns, for as long as the valve exists.
  auto valve = [](auto& array) { return [&array](const char* c) -> KX_VarParam& { return (*array)(c); }; };
  // The port's fractions are indexed directly, without the dereference that the valve's own arrays
  // need.
  auto feed = [this](const char* c) -> KX_VarParam& { return IN_F.Z(c); };

  // 1-46: the inlet static state, with a static inlet pressure.
  {
    // Entropy is tied to S_IN here and again in the stagnation blocks. Where both states are
    // present they therefore share one entropy, which is what makes the step between static and
    // stagnation conditions isentropic.
    ElementLinks<KX_PROPS_VAP_ENTR> l(s, *this, PVAPIN, k.PVAPIN());
    l(1, role::T, this->T);
    l(2, role::P, this->P);
    l.PerComponent(3, role::Z, valve(Z));
    l(4, role::H, this->H);
    l(5, role::S, S_IN);
  }
  {
    // Adds the static density RHOS, which the vapour block above does not link.
    ElementLinks<KX_PROPS_LIQ_ENTR> l(s, *this, PLIQIN, k.PLIQIN());
    l(6, role::T, this->T);
    l(7, role::P, this->P);
    l.PerComponent(8, role::Z, valve(Z));
    l(9, role::H, this->H);
    l(10, role::RHO, RHOS);
    l(11, role::S, S_IN);
  }
  // The electrolyte flash: its feed's composition and enthalpy, its liquid
  // density, its mixture entropy.
  {
    // Ties to the same valve variables as the molecular liquid block, RHOS included, so later use
    // of the static liquid state does not depend on which of the two submodels supplied it.
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PELIQIN, k.PELIQIN());
    l(12, role::ET, this->T);
    l(13, role::EP, this->P);
    l.PerComponent(14, role::Z, valve(Z));
    l(15, role::H, this->H);
    l(16, role::RHOL, RHOS);
    l(17, role::S, S_IN);
  }
  {
    // From two phases on, fractions and densities are kept per phase, in VFS, LFS, RHOVS and
    // RHOLS, and the single RHOS is not linked.
    ElementLinks<KX_PROPS_FLASH2_ENTR> l(s, *this, PFLASH2IN, k.PFLASH2IN());
    l(18, role::T, this->T);
    l(19, role::P, this->P);
    l.PerComponent(20, role::Z, valve(Z));
    l(21, role::H, this->H);
    l(22, role::VF, VFS);
    l(23, role::LF, LFS);
    l(24, role::RHOV, RHOVS);
    l(25, role::RHOL, RHOLS);
    l(26, role::S, S_IN);
  }
  {
    // Repeats statements 18 to 26 for the electrolyte flash, with the same valve variables on the
    // right. Both submodels present at once would tie each of those variables twice.
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PEFLASH2IN, k.PEFLASH2IN());
    l(27, role::ET, this->T);
    l(28, role::EP, this->P);
    l.PerComponent(29, role::Z, valve(Z));
    l(30, role::H, this->H);
    l(31, role::VF, VFS);
    l(32, role::LF, LFS);
    l(33, role::RHOV, RHOVS);
    l(34, role::RHOL, RHOLS);
    l(35, role::S, S_IN);
  }
  {
    // Each liquid has its own fraction and density here; no total liquid fraction is linked for
    // the static state.
    ElementLinks<KX_PROPS_FLASH3_ENTR> l(s, *this, PFLASH3IN, k.PFLASH3IN());
    l(36, role::T, this->T);
    l(37, role::P, this->P);
    l.PerComponent(38, role::Z, valve(Z));
    l(39, role::H, this->H);
    l(40, role::VF, VFS);
    l(41, role::LF1, LF1S);
    l(42, role::LF2, LF2S);
    l(43, role::RHOV, RHOVS);
    l(44, role::RHOL1, RHOL1S);
    l(45, role::RHOL2, RHOL2S);
    l(46, role::S, S_IN);
  }

  // 47-131: the stagnation state and the inlet phases.
  {
    // The stagnation state is held in T0, P0 and H0, apart from the static T, P and H above.
    // Density and molar weight go to RHO and MW, which the flow method links read later.
    ElementLinks<KX_PROPS_VAP_ENTR> l(s, *this, PVAP, k.PVAP());
    l(47, role::T, T0);
    l(48, role::P, P0);
    l.PerComponent(49, role::Z, valve(Z));
    l(50, role::H, H0);
    l(51, role::RHO, this->RHO);
    l(52, role::MW, this->MW);
    l(53, role::S, S_IN);
  }
  {
    ElementLinks<KX_PROPS_LIQ_ENTR> l(s, *this, PLIQ, k.PLIQ());
    l(54, role::T, T0);
    l(55, role::P, P0);
    l.PerComponent(56, role::Z, valve(Z));
    l(57, role::H, H0);
    l(58, role::RHO, this->RHO);
    l(59, role::MW, this->MW);
    l(60, role::S, S_IN);
  }
  // On true components the flash is fed the feed port's composition.
  {
    // As this case is a pure liquid, the liquid phase's density, molar weight and entropy are what
    // RHO, MW and S_IN are tied to.
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PELIQ, k.PELIQ());
    l(61, role::ET, T0);
    l(62, role::EP, P0);
    // The names come from the port, to match the accessor. With the default, the valve's names
    // would be used to index the port's fractions.
    l.PerComponent(63, role::Z, feed, NamesOf(s, IN_F));
    l(64, role::H, H0);
    l(65, role::RHOL, this->RHO);
    l(66, role::MWL, this->MW);
    l(67, role::SL, S_IN);
  }
  {
    // Besides the mixture's enthalpy and entropy this links each phase's composition, fraction,
    // density, molar weight, enthalpy and entropy, because the flow methods choose among them.
    ElementLinks<KX_PROPS_FLASH2_ENTR> l(s, *this, PFLASH2, k.PFLASH2());
    l(68, role::T, T0);
    l(69, role::P, P0);
    l.PerComponent(70, role::Z, valve(Z));
    l.PerComponent(71, role::X, valve(X));
    l.PerComponent(72, role::Y, valve(Y));
    l(73, role::VF, this->VF);
    l(74, role::LF, this->LF);
    l(75, role::H, H0);
    l(76, role::RHOV, this->RHOV);
    l(77, role::RHOL, this->RHOL);
    l(78, role::MWV, this->MWV);
    l(79, role::MWL, this->MWL);
    l(80, role::HV, this->HV);
    l(81, role::HL, this->HL);
    l(82, role::S, S_IN);
    l(83, role::SL, SL_IN);
    l(84, role::SV, SV_IN);
    l(85, role::VFACTOR, this->VFACTOR);
    l(86, role::LFACTOR, this->LFACTOR);
  }
  {
    // The counterpart of statements 68 to 86 and tied to the same variables, save that the feed
    // composition is the port's. The phase compositions X and Y are still the valve's own.
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PEFLASH2, k.PEFLASH2());
    l(87, role::ET, T0);
    l(88, role::EP, P0);
    l.PerComponent(89, role::Z, feed, NamesOf(s, IN_F));
    l.PerComponent(90, role::X, valve(X));
    l.PerComponent(91, role::Y, valve(Y));
    l(92, role::VF, this->VF);
    l(93, role::LF, this->LF);
    l(94, role::H, H0);
    l(95, role::RHOV, this->RHOV);
    l(96, role::RHOL, this->RHOL);
    l(97, role::MWV, this->MWV);
    l(98, role::MWL, this->MWL);
    l(99, role::HV, this->HV);
    l(100, role::HL, this->HL);
    l(101, role::S, S_IN);
    l(102, role::SL, SL_IN);
    l(103, role::SV, SV_IN);
    l(104, role::VFACTOR, this->VFACTOR);
    l(105, role::LFACTOR, this->LFACTOR);
  }
  {
    // The liquid side is doubled: composition, fraction, density, molar weight, enthalpy, entropy
    // and factor are linked once for each liquid.
    ElementLinks<KX_PROPS_FLASH3_ENTR> l(s, *this, PFLASH3, k.PFLASH3());
    l(106, role::T, T0);
    l(107, role::P, P0);
    l.PerComponent(108, role::Z, valve(Z));
    l.PerComponent(109, role::X1, valve(X1));
    l.PerComponent(110, role::X2, valve(X2));
    l.PerComponent(111, role::Y, valve(Y));
    l(112, role::VF, this->VF);
    l(113, role::LF1, this->LF1);
    l(114, role::LF2, this->LF2);
    l(115, role::H, H0);
    l(116, role::RHOV, this->RHOV);
    l(117, role::RHOL1, this->RHOL1);
    l(118, role::RHOL2, this->RHOL2);
    l(119, role::MWV, this->MWV);
    l(120, role::MWL1, this->MWL1);
    l(121, role::MWL2, this->MWL2);
    l(122, role::HV, this->HV);
    l(123, role::HL1, this->HL1);
    l(124, role::HL2, this->HL2);
    l(125, role::S, S_IN);
    l(126, role::SL1, SL1_IN);
    l(127, role::SL2, SL2_IN);
    l(128, role::SV, SV_IN);
    l(129, role::VFACTOR, this->VFACTOR);
    l(130, role::L1FACTOR, this->L1FACTOR);
    l(131, role::L2FACTOR, this->L2FACTOR);
  }

  // 132-187: the outlet state.
  {
    // The outlet blocks reuse the stagnation tests: PVAPO is linked exactly when PVAP is, and
    // likewise for the other pairs. A change to one of those tests therefore acts on both states.
    ElementLinks<KX_PROPS_VAP_ENTR> l(s, *this, PVAPO, k.PVAP());
    l(132, role::T, T_OUT);
    l(133, role::P, P_OUT);
    l.PerComponent(134, role::Z, valve(Z_OUT));
    l(135, role::S, S_OUT);
    l(136, role::H, H_OUT);
    l(137, role::RHO, RHO_O);
  }
  {
    // S_OUT is a variable of its own and not S_IN, so these links alone do not force the outlet to
    // the inlet's entropy.
    ElementLinks<KX_PROPS_LIQ_ENTR> l(s, *this, PLIQO, k.PLIQ());
    l(138, role::T, T_OUT);
    l(139, role::P, P_OUT);
    l.PerComponent(140, role::Z, valve(Z_OUT));
    l(141, role::S, S_OUT);
    l(142, role::H, H_OUT);
    l(143, role::RHO, RHO_O);
  }
  // The electrolyte liquid outlet is the flash's liquid; the vapour-liquid
  // one the flash result. Both give their generation terms.
  auto generation = [&](int g, KX_ARRAY_I<KX_PROPS_EFLASH>& array, bool exists) {
    // Not an ElementLinks call, so it repeats the existence guard itself and needs the same flag
    // as the block around it. Each component that the element and the valve share ties e.GEN to
    // the valve's GEN.
    for (KX_IntegerSetIter i(OneIf(exists)); i.Next();) {
      KX_PROPS_EFLASH& e = array(i.v());
      ComponentLinks(
          s, g, Label(g).c_str(), NamesOf(s, e), NamesOf(s, *this),
          [&](const char* c) -> KX_VarParam& { return e.GEN(c); }, valve(GEN));
    }
  };
  {
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PELIQO, k.PELIQ());
    l(144, role::ET, T_OUT);
    l(145, role::EP, P_OUT);
    // The outlet composition is read from X and, below, entropy, enthalpy and density from the
    // liquid members, whereas statements 164 to 166 read ZT, S and HT.
    l.PerComponent(146, role::X, valve(Z_OUT));
    l(147, role::SL, S_OUT);
    l(148, role::HL, H_OUT);
    l(149, role::RHOL, RHO_O);
    generation(150, PELIQO, k.PELIQ());
  }
  {
    // The outlet phase results go to variables of their own, VFO to MWLO, so that inlet and outlet
    // phases can differ. Phase compositions are not linked here, only the total Z_OUT.
    ElementLinks<KX_PROPS_FLASH2_ENTR> l(s, *this, PFLASH2O, k.PFLASH2());
    l(151, role::T, T_OUT);
    l(152, role::P, P_OUT);
    l.PerComponent(153, role::Z, valve(Z_OUT));
    l(154, role::S, S_OUT);
    l(155, role::H, H_OUT);
    l(156, role::VF, VFO);
    l(157, role::LF, LFO);
    l(158, role::RHOV, RHOVO);
    l(159, role::RHOL, RHOLO);
    l(160, role::MWV, MWVO);
    l(161, role::MWL, MWLO);
  }
  {
    ElementLinks<KX_PROPS_EFLASH> l(s, *this, PEFLASH2O, k.PEFLASH2());
    l(162, role::ET, T_OUT);
    l(163, role::EP, P_OUT);
    // ZOUT reads ZT and HOUT reads HT, the flash result, so the outlet state is not tied to the
    // composition and enthalpy fed to the flash.
    l.PerComponent(164, role::ZOUT, valve(Z_OUT));
    l(165, role::S, S_OUT);
    l(166, role::HOUT, H_OUT);
    l(167, role::VF, VFO);
    l(168, role::LF, LFO);
    l(169, role::RHOV, RHOVO);
    l(170, role::RHOL, RHOLO);
    l(171, role::MWV, MWVO);
    l(172, role::MWL, MWLO);
    generation(173, PEFLASH2O, k.PEFLASH2());
  }
  {
    // Both liquids are kept apart at the outlet as well. The Diener links later merge them into
    // one liquid fraction, density and molar weight.
    ElementLinks<KX_PROPS_FLASH3_ENTR> l(s, *this, PFLASH3O, k.PFLASH3());
    l(174, role::T, T_OUT);
    l(175, role::P, P_OUT);
    l.PerComponent(176, role::Z, valve(Z_OUT));
    l(177, role::S, S_OUT);
    l(178, role::H, H_OUT);
    l(179, role::VF, VFO);
    l(180, role::LF1, LF1O);
    l(181, role::LF2, LF2O);
    l(182, role::RHOV, RHOVO);
    l(183, role::RHOL1, RHOL1O);
    l(184, role::RHOL2, RHOL2O);
    l(185, role::MWV, MWVO);
    l(186, role::MWL1, MWL1O);
    l(187, role::MWL2, MWL2O);
  }

  // 188-192: the nitrogen purge stream.
  {
    // Depends on its own test alone, so it can be present with any of the phase cases above.
    ElementLinks<KX_PROPS_VAP_ENTR> l(s, *this, PPURGE, k.PPURGE());
    l(188, role::T, T_PURGE);
    l(189, role::P, P_PURGE);
    l.PerComponent(190, role::Z, valve(Z_PURGE));
    l(191, role::S, S_PURGE);
    l(192, role::H, H_PURGE);
  }

  // 193: the solution mode.
  Procedure<KXProc_PSOLMODE>(s, CallSite("KX_Eqn193"), [&](KX_DynamicProcExtensions& a) { a.Argument(SOLMODE); });
}
