// Property submodels of the base library. Each states, as its equations,
// the ideal property package (kvt_thermo.h) over its component list:
// - a flash splits its feed Z at T and P into phases in Raoult's-law
//   equilibrium, each present phase with a nonnegative fraction; a phase
//   that is absent keeps the composition it would form with (its phase
//   factor above 0), so the same equations hold across phase changes:
//     Z(i) = sum_j L_j x_j(i)                      component balances
//     x_j(i) K_j(i) (1 - f_j)                      equilibrium with the
//       = x_r(i) K_r(i) (1 - f_r)                  component's first phase r
//                                                  (K = 1 for the vapour,
//                                                  Psat/P for a liquid)
//     sum_i x_j(i) = 1                             each phase
//     L_j >= 0, f_j >= 0, L_j f_j = 0              present (f = 0) or absent
//                                                  (one smooth equation)
//   So the factors carry the saturation pressure as the relief methods
//   read it, P_sat (1 - f_L) = P (1 - f_V): a subcooled pure liquid has
//   f_V = 1 - P_sat / P, a superheated pure vapour f_L = 1 - P / P_sat
//   (the bubble and dew pressures for a mixture).
//   A phase the valid phases exclude has L_j = 0 instead. Where the flash
//   has a second liquid, that liquid is free water: it holds water only and
//   the first liquid holds no water.
// - each phase's molar enthalpy (GJ/kmol), entropy (kJ/kmol/K), molar
//   density (kmol/m3), molecular weight and mass density follow from its
//   composition, T and P; H and S are the phase-fraction weighted sums.
// - the single-phase submodels (VAPOR, LIQUID, SOLID and their entropy
//   forms) take their composition as input and give its properties; the
//   liquid-liquid submodels split their liquid X into the free-water liquid
//   and the rest.
// - the _EXT forms state the same equations on the temperature, pressure,
//   compositions, phase fractions and phase enthalpies of the object that
//   holds them (external members bound by name), and hold the densities and
//   molecular weights themselves.
// A component the package has no data for is reported, and the submodel
// then sends no equations.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../package/kvt_thermo.h"
#include "kvt_cast.h"
#include "kvt_links.h"
#include "kvt_symbolic.h"
#include "ostrel_ports.h"

// An external member of a base-library submodel: the member of the same
// name (or the one the container's externals map names) of the object that
// holds the submodel, expected to be of class T.
template <class T>
class KX_OstrelExternal : public KX_ExternalBase {
 public:
  KX_OstrelExternal() : KX_ExternalBase(nullptr) {}
  KX_OstrelExternal(const KX_OstrelExternal& other) : KX_ExternalBase(other) {}
  KX_OstrelExternal& operator=(const KX_OstrelExternal& other) {
    KX_ExternalBase::operator=(other);
    return *this;
  }
  // The bound object, or null when it cannot be had (reported by the
  // binding) or is of another class. A submodel describes itself on every
  // statement and estimate: the class is told by the cast remembered for
  // the object's class.
  T* Get() { return kvt::TypeCast<T>(ExternalLink()); }
  const char* ExternalTypeName() override { return T::KX_ContainerId(); }
};

namespace kvt {
// One phase of a property submodel, as its equations see it.
struct PhaseRefs {
  enum Kind { Vapour, Liquid, FreeWater, Solid } kind = Liquid;
  std::string tag;  // in labels: "V", "L", "L1", "L2", "S"
  KX_VarParam* fraction = nullptr;
  KX_BASE_S* x = nullptr;  // composition
  KX_VarParam* factor = nullptr;
  bool allowed = true;  // false: the valid phases exclude it
  KX_VarParam* enthalpy = nullptr;
  KX_VarParam* entropy = nullptr;
  KX_VarParam* density = nullptr;
  KX_VarParam* molarWeight = nullptr;
  KX_VarParam* massDensity = nullptr;
};

struct SubmodelRefs {
  KX_VarParam* temperature = nullptr;  // C
  KX_VarParam* pressure = nullptr;     // bar
  KX_BASE_S* feed = nullptr;           // Z of a split; null when the one phase's composition is given
  std::vector<PhaseRefs> phases;
  KX_VarParam* enthalpy = nullptr;  // H of the split
  KX_VarParam* entropy = nullptr;   // S of the split
  bool usesPackage = true;          // false: no component data needed
  // A split on its holder's state whose holder fixes the split itself (it
  // keeps component holdups, or has no feed composition): the holder's
  // holdups fix the amounts, and in place of the component balances the
  // phase fractions add to one and the phases' mole fractions have one sum
  // (the Rachford-Rice condition). That sum is the holder's to make one: a
  // holder whose holdups add up (M = sum MC, MC = MV y + ML x, M = MV + ML)
  // makes it one, and a flash that made each sum one as well would state one
  // equation twice.
  bool holderBalances = false;
};

bool operator==(const PhaseRefs& a, const PhaseRefs& b);
bool operator==(const SubmodelRefs& a, const SubmodelRefs& b);

// The factor at which a phase present at `fraction` (above 0) meets its
// presence condition exactly. The condition is smoothed (its product of
// fraction and factor comes to a small constant instead of 0), so a present
// phase's factor is small and positive, not 0: at 0 the condition has no
// root in the fraction. Nor has it a root in the factor where the fraction
// is held at 0 (a liquid at its bubble point, a vapour at its dew point with
// the liquid's fraction at 0): its residual, -1e-14 / (2 factor), is met
// against the fraction's term at any factor of the start's order, and the
// solver, whose every point must pin the unknowns it solves for, refuses
// it, naming the condition (PRESENCE(V), PRESENCE(L)): singular, the
// factor undetermined, where the fraction was solved before it, and with
// no progress where the two are solved together.
// Held at 1e-6 the factor is 5e-9, and the point within 1e-5 K of the
// bubble (dew) point.
double PresentPhaseFactor(double fraction);
}  // namespace kvt

// What every property submodel shares: its equations from the phases it
// describes (Describe), one statement for SetUpEquations and JacPattern.
// The phase equations stated for SetUpEquations are kept for the
// JacPattern that follows and sent from there while what they were stated
// from stands (the phases and members Describe gives, the component names,
// every element looked up); otherwise they are stated again. A submodel
// alike to one whose statement still lives (the same phases, the same
// members present under the same names, the same component names: the
// stages of a column) takes that statement's trees on its own members
// rather than building them again.
class KX_PropertySubmodel : public KX_GENERICMODEL {
  KX_OSTREL_CLASS(KX_PropertySubmodel, KX_GENERICMODEL)
  int SetUpEquations() override;
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override;

 protected:
  // The submodel's phases and members; false when a member it needs cannot
  // be had (an external member that is not bound).
  virtual bool Describe(kvt::SubmodelRefs&) { return false; }
  // Equations beyond the phase equations (generation terms and the like),
  // stated anew for SetUpEquations and for JacPattern.
  virtual void MoreEquations(kvt::PlatformEquations&, const std::vector<std::string>&) {}
  KX_STRINGSET& Names() { return ComponentList; }

 private:
  struct Statement;
  // The component list's names and their rows of the package's table (the
  // names the table lacks apart), selected again only when the names change:
  // when the list's stamp is no longer the one they were selected at.
  struct Selection {
    unsigned long stamp = 0;  // no set has stamp 0
    std::vector<std::string> names;
    kvt::thermo::ComponentList rows;
    std::vector<std::string> missing;
  };
  const Selection& Selected();
  // The phase equations from the submodel as it stands.
  std::unique_ptr<Statement> State();
  // Whether a statement would come out the same now.
  bool Stands(const Statement& stated);
  void Send(const Statement& stated, kvt::PlatformEquations& eqs);
  // Starting values of a split's compositions from its temperature and
  // pressure as they stand: the vapour rich, a liquid poor in the volatile
  // components, free water pure (equal compositions would leave the phase
  // fractions undetermined at the start). The _EXT forms give them to their
  // holder's compositions, one level below the holder's own assignments.
  void EstimateCompositions(int level, int tag);
  int m_groupBase = 0;
  // Stated by SetUpEquations, used (once) by the JacPattern after it.
  std::unique_ptr<Statement> m_stated;
  Selection m_selection;
};

// The polymer attributes a property submodel carries for the model that
// holds it, under the names holders address them by: the polymer switch
// (POLYMERPROP, POLYMER_SWITCH, POLYMERS), the segment names (SEGMENTS,
// SEGMENT_SET), the two moments (ZMOM and ZMOMC, SMOM and SMOMC) and the
// segment flows (SFLOW and SFLOWC). A holder gives one of the two segment
// sets; both flows run over the names it gave (SEGMENT_SET where that holds
// names, else SEGMENTS). The ideal package states no property on them; while
// any of the switches is "yes" the submodel's own equations make each second
// name the first's value (ZMOMC = ZMOM, SFLOWC(s) = SFLOW(s), SMOMC = SMOM),
// so that a holder that ties either name solves alike.
struct KX_PolymerAttributes {
  KX_YESNO POLYMERPROP{true};
  KX_STRINGSET SEGMENTS{true};
  KX_ZMOM_MASS ZMOM{true};
  KX_OstrelArray<KX_SEG_MASS> SFLOW;
  KX_SMOM_MASS SMOM{true};
  KX_YESNO POLYMER_SWITCH{true};
  KX_STRINGSET SEGMENT_SET{true};
  KX_ZMOM_MASS ZMOMC{true};
  KX_OstrelArray<KX_SEG_MASS> SFLOWC;
  KX_SMOM_MASS SMOMC{true};
  KX_YESNO POLYMERS{true};
  void Register(kvt::OwnerRegistrar& r);
  void SetDims();
  // The segment names the holder gave.
  KX_STRINGSET& Segments();
  // Whether the holder switched the polymer attributes on.
  bool Carried();
  void Tie(kvt::PlatformEquations& eqs);
};

// ---------------------------------------------------------------- single phases

// A single phase is reached under two sets of names: its mixture names Z,
// H, RHO and MW, and its phase's names (Y, HV, RHOV for the vapour; X, HL,
// RHOL for the liquid; X, HS, RHOS for the solid). The package states the
// phase's properties on the phase's names; the submodel's own equations
// make each mixture name the same value (Z(c) = Y(c), H = HV, RHO = RHOV,
// MW = MWV),
// so a holder that ties either name solves alike.
class KX_PROPS_VAPOR : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_VAPOR, KX_PropertySubmodel)
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z;  // input, as Y
  KX_ENTH_MOL_VAP H{true};
  KX_DENS_MOL_VAP RHO{true};
  KX_MOLWEIGHT MW{true};
  KX_OstrelArray<KX_MOLEFRACTION> Y;  // input
  KX_ENTH_MOL_VAP HV{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_MOLWEIGHT MWV{true};
  KX_DENS_MASS_VAP RHOMV{true};
  KX_PolymerAttributes POLY;

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

class KX_PROPS_VAP_ENTR : public KX_PROPS_VAPOR {
  KX_OSTREL_CLASS(KX_PROPS_VAP_ENTR, KX_PROPS_VAPOR)
  KX_ENTR_MOL_VAP SV{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

class KX_PROPS_LIQUID : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_LIQUID, KX_PropertySubmodel)
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z;  // input, as X
  KX_ENTH_MOL_LIQ H{true};
  KX_DENS_MOL_LIQ RHO{true};
  KX_MOLWEIGHT MW{true};
  KX_OstrelArray<KX_MOLEFRACTION> X;  // input
  KX_ENTH_MOL_LIQ HL{true};
  KX_DENS_MOL_LIQ RHOL{true};
  KX_MOLWEIGHT MWL{true};
  KX_DENS_MASS_LIQ RHOML{true};
  KX_PolymerAttributes POLY;

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

class KX_PROPS_LIQ_ENTR : public KX_PROPS_LIQUID {
  KX_OSTREL_CLASS(KX_PROPS_LIQ_ENTR, KX_PROPS_LIQUID)
  KX_ENTR_MOL_LIQ SL{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

// A solid of the given composition; without data on fusion the package
// gives it the liquid's enthalpy and density.
class KX_PROPS_SOLID : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_SOLID, KX_PropertySubmodel)
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z;  // input, as X
  KX_ENTH_MOL_SOL H{true};
  KX_DENS_MOL_SOL RHO{true};
  KX_MOLWEIGHT MW{true};
  KX_OstrelArray<KX_MOLEFRACTION> X;  // input
  KX_ENTH_MOL_SOL HS{true};
  KX_DENS_MOL_SOL RHOS{true};
  KX_MOLWEIGHT MWS{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// ---------------------------------------------------------------- liquid-liquid

// Liquid X split into liquid 1 (all but water) and liquid 2 (free water).
// The liquid X is also reached as the mixture Z (the same value, tied by the
// submodel's own equations).
class KX_PROPS_LLE : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_LLE, KX_PropertySubmodel)
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> X;  // input
  KX_OstrelArray<KX_MOLEFRACTION> X1;
  KX_OstrelArray<KX_MOLEFRACTION> X2;
  KX_FRACTION LF1{true};
  KX_FRACTION LF2{true};
  KX_ENTH_MOL_LIQ HL1{true};
  KX_ENTH_MOL_LIQ HL2{true};
  KX_DENS_MOL_LIQ RHOL1{true};
  KX_DENS_MOL_LIQ RHOL2{true};
  KX_MOLWEIGHT MWL1{true};
  KX_MOLWEIGHT MWL2{true};
  KX_DENS_MASS_LIQ RHOML1{true};
  KX_DENS_MASS_LIQ RHOML2{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z;  // input, as X

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// The liquid-liquid split with its mixture enthalpy and polymer attributes.
class KX_PROPS_LWE : public KX_PROPS_LLE {
  KX_OSTREL_CLASS(KX_PROPS_LWE, KX_PROPS_LLE)
  KX_ENTH_MOL H{true};
  KX_PolymerAttributes POLY;

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// ---------------------------------------------------------------- flashes

// The members of a vapour-liquid flash, with the types of its liquid and
// vapour fractions, liquid enthalpy and liquid density: the two-phase flash
// gives them their phases' types, the electrolyte flash gives the
// fractions no type and the liquid the types of a mixture (its liquid may
// carry the chemistry's ions).
template <class LiquidFraction, class VapourFraction, class LiquidEnthalpy, class LiquidDensity>
struct KX_Flash2Members {
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> X;
  KX_OstrelArray<KX_MOLEFRACTION> Y;
  KX_OstrelArray<KX_MOLEFRACTION> Z;
  LiquidFraction LF{true};
  VapourFraction VF{true};
  // The vapour fraction of the flash unbounded (below 0 subcooled, above 1
  // superheated); the ideal package gives it the bounded vapour fraction.
  KX_VAPFRACTION_WIDE VFWIDE{true};
  KX_ENTH_MOL H{true};
  LiquidEnthalpy HL{true};
  KX_ENTH_MOL_VAP HV{true};
  LiquidDensity RHOL{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_MOLWEIGHT MWL{true};
  KX_MOLWEIGHT MWV{true};
  KX_DENS_MASS_LIQ RHOML{true};
  // The composition of the vapour entering a stage, for efficiencies; the
  // ideal package's equilibrium does not use it (fixed unless bound).
  KX_OstrelArray<KX_MOLEFRACTION> YIN;
  KX_EFFICTYPE EFFTYPE{true};
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR LFACTOR{true};
  KX_PolymerAttributes POLY;

  void Register(kvt::OwnerRegistrar& r);
  void SetDims(KX_STRINGSET& components);
  void Assign(int level, int tag, KX_STRINGSET& components);
  void Describe(kvt::SubmodelRefs& refs);
  void MoreEquations(kvt::PlatformEquations& eqs);
};

// The entropies of a vapour-liquid flash and the phases it may form.
struct KX_Flash2Entropies {
  KX_ENTR_MOL S{true};
  KX_ENTR_MOL_LIQ SL{true};
  KX_ENTR_MOL_VAP SV{true};
  KX_VALIDPHASETYPE VALIDPHASES{true};
  KX_STRINGPARAMETER CHEMID{true};
  KX_YESNO RIVIDUVIV{true};

  void Register(kvt::OwnerRegistrar& r);
  void Describe(kvt::SubmodelRefs& refs);
};

// Vapour-liquid flash.
class KX_PROPS_FLASH2 : public KX_PropertySubmodel,
                        public KX_Flash2Members<KX_LIQFRACTION, KX_VAPFRACTION, KX_ENTH_MOL_LIQ, KX_DENS_MOL_LIQ> {
  KX_OSTREL_CLASS(KX_PROPS_FLASH2, KX_PropertySubmodel)

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// The flash with entropies and the phases it may form.
class KX_PROPS_FLASH2_ENTR : public KX_PROPS_FLASH2, public KX_Flash2Entropies {
  KX_OSTREL_CLASS(KX_PROPS_FLASH2_ENTR, KX_PROPS_FLASH2)

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

// The electrolyte flash: the members of the flash with entropies (its
// fractions untyped, its liquid's enthalpy and density those of a
// mixture); without an electrolyte chemistry in the ideal package its
// generation terms are zero and its true-component feed is the apparent
// one.
class KX_PROPS_EFLASH : public KX_PropertySubmodel,
                        public KX_Flash2Members<KX_NOTYPE, KX_NOTYPE, KX_ENTH_MOL, KX_DENS_MOL>,
                        public KX_Flash2Entropies {
  KX_OSTREL_CLASS(KX_PROPS_EFLASH, KX_PropertySubmodel)
  KX_OstrelArray<KX_MOLEFRACTION> ZT;
  KX_OstrelArray<KX_NOTYPE> GEN;
  KX_OstrelArray<KX_NOTYPE> RATE;  // GEN by a second name, tied to it
  KX_ENTH_MOL HT{true};            // of the true-component mixture
  KX_YESNO TRUEPROPS{true};        // properties from the true components
  KX_YESNO SALTSOLIDS{true};       // salts of the chemistry may form solids
  // The molar enthalpy of each solid (salt) of the chemistry, over its
  // SOLSET.
  KX_OstrelArray<KX_ENTH_MOL_SOL, KX_BASE_I> HSOL;
  // The solids of the chemistry structure instance that CHEMID names; an
  // empty set when the flowsheet has no such instance.
  KX_INTEGERSET& SolidSet();

 private:
  KX_INTEGERSET m_noSolids;

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// Vapour, liquid and free water.
class KX_PROPS_FLASH2W : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_FLASH2W, KX_PropertySubmodel)
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_OstrelArray<KX_MOLEFRACTION> X1;
  KX_OstrelArray<KX_MOLEFRACTION> X2;
  KX_OstrelArray<KX_MOLEFRACTION> Y;
  KX_OstrelArray<KX_MOLEFRACTION> Z;
  KX_LIQFRACTION LF1{true};
  KX_LIQFRACTION LF2{true};
  KX_VAPFRACTION VF{true};
  KX_VAPFRACTION_WIDE VFWIDE{true};  // as the two-phase flash's
  KX_ENTH_MOL H{true};
  KX_ENTH_MOL_LIQ HL1{true};
  KX_ENTH_MOL_LIQ HL2{true};
  KX_ENTH_MOL_VAP HV{true};
  KX_DENS_MOL_LIQ RHOL1{true};
  KX_DENS_MOL_LIQ RHOL2{true};
  KX_DENS_MOL_VAP RHOV{true};
  KX_MOLWEIGHT MWL1{true};
  KX_MOLWEIGHT MWL2{true};
  KX_MOLWEIGHT MWV{true};
  KX_DENS_MASS_LIQ RHOML1{true};
  KX_DENS_MASS_LIQ RHOML2{true};
  KX_OstrelArray<KX_MOLEFRACTION> YIN;
  KX_EFFICTYPE EFFTYPE{true};
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR L1FACTOR{true};
  KX_PHASEFACTOR L2FACTOR{true};
  KX_PolymerAttributes POLY;

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

// Vapour and two liquids: in the ideal package the second liquid is free
// water, as in KX_PROPS_FLASH2W.
class KX_PROPS_FLASH3 : public KX_PROPS_FLASH2W {
  KX_OSTREL_CLASS(KX_PROPS_FLASH3, KX_PROPS_FLASH2W)
  // How the two liquids are told apart, and the key components of the
  // second liquid; the ideal package needs neither (its second liquid is
  // free water) and keeps them for the holder.
  KX_LIQIDMETHODPARAM LIQIDMETHOD{true};
  KX_STRINGSET KEYCOMPS{true};
};

class KX_PROPS_FLASH3_ENTR : public KX_PROPS_FLASH3 {
  KX_OSTREL_CLASS(KX_PROPS_FLASH3_ENTR, KX_PROPS_FLASH3)
  KX_ENTR_MOL S{true};
  KX_ENTR_MOL_LIQ SL1{true};
  KX_ENTR_MOL_LIQ SL2{true};
  KX_ENTR_MOL_VAP SV{true};
  KX_VALIDPHASETYPE VALIDPHASES{true};
  KX_STRINGPARAMETER CHEMID{true};
  KX_YESNO RIVIDUVIV{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

// The four-phase flash: the ideal package forms no more phases than the
// three of KX_PROPS_FLASH3.
class KX_PROPS_FLASH4 : public KX_PROPS_FLASH3 {
  KX_OSTREL_CLASS(KX_PROPS_FLASH4, KX_PROPS_FLASH3)
};

// ---------------------------------------------------------------- flashes on their holder's state

// The flashes on their holder's state also give the holder's vapour molar
// density RHOV and molecular weight MWV where the holder has them. Their
// feed composition Z is their own: a holder that keeps no component
// holdups MC ties it to its own mixture (Z(c) - the holder's composition),
// and a holder that keeps them fixes the split through its holdups, so the
// flash's Z then takes part in no equation.
class KX_PROPS_FLASH2_EXT : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_FLASH2_EXT, KX_PropertySubmodel)
  KX_OstrelExternal<KX_REALVARIABLE> HL, HV, LF, MWV, P, RHOV, T, VF;
  KX_OstrelExternal<KX_BASE_S> MC, X, Y;
  KX_OstrelArray<KX_MOLEFRACTION> Z;
  KX_DENS_MOL_LIQ RHOL{true};
  KX_MOLWEIGHT MWL{true};
  KX_DENS_MASS_LIQ RHOML{true};
  KX_OstrelArray<KX_MOLEFRACTION> YIN;
  KX_EFFICTYPE EFFTYPE{true};
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR LFACTOR{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

// The electrolyte flash on its holder's state, with its own overall molar
// enthalpy and (zero) generation terms.
class KX_PROPS_EFLASH_EXT : public KX_PROPS_FLASH2_EXT {
  KX_OSTREL_CLASS(KX_PROPS_EFLASH_EXT, KX_PROPS_FLASH2_EXT)
  KX_ENTH_MOL H{true};
  KX_OstrelArray<KX_FLOW_MOL_> GEN;
  KX_VALIDPHASETYPE VALIDPHASES{true};
  KX_STRINGPARAMETER CHEMID{true};
  KX_YESNO RIVIDUVIV{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
};

class KX_PROPS_FLASH2W_EXT : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_PROPS_FLASH2W_EXT, KX_PropertySubmodel)
  KX_OstrelExternal<KX_REALVARIABLE> T, P, LF1, LF2, VF, HL1, HL2, HV, MWV, RHOV;
  KX_OstrelExternal<KX_BASE_S> X1, X2, Y, MC;
  KX_OstrelArray<KX_MOLEFRACTION> Z;
  KX_DENS_MOL_LIQ RHOL1{true};
  KX_DENS_MOL_LIQ RHOL2{true};
  KX_MOLWEIGHT MWL1{true};
  KX_MOLWEIGHT MWL2{true};
  KX_DENS_MASS_LIQ RHOML1{true};
  KX_DENS_MASS_LIQ RHOML2{true};
  KX_OstrelArray<KX_MOLEFRACTION> YIN;
  KX_EFFICTYPE EFFTYPE{true};
  KX_PHASEFACTOR VFACTOR{true};
  KX_PHASEFACTOR L1FACTOR{true};
  KX_PHASEFACTOR L2FACTOR{true};

 protected:
  bool Describe(kvt::SubmodelRefs& refs) override;
};

class KX_PROPS_FLASH3_EXT : public KX_PROPS_FLASH2W_EXT {
  KX_OSTREL_CLASS(KX_PROPS_FLASH3_EXT, KX_PROPS_FLASH2W_EXT)
};
