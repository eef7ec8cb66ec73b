// Reaction and chemistry types of the base library: the electrolyte
// chemistry and reaction-configuration structures that models reach by name,
// and the reaction-configuration and reaction submodels they hold.
#pragma once
#include "ostrel_props.h"

// The electrolyte chemistry a flash or a block names. The ideal package has
// no electrolyte reactions: the structure is the named instance the
// references reach, and the electrolyte flashes generate nothing.
class KX_CHEMISTRY : public KX_GENERICSTRUCTURE {
  KX_OSTREL_CLASS(KX_CHEMISTRY, KX_GENERICSTRUCTURE)
  KX_INTEGERSET SOLSET;  // the solids (salts): none in the ideal package
};

// A side reaction's configuration: the phases in which it has rates
// ("Vapor", "Liquid", "Liquid1", "Liquid2").
class KX_OVKRXNCFG : public KX_GENERICSTRUCTURE {
  KX_OSTREL_CLASS(KX_OVKRXNCFG, KX_GENERICSTRUCTURE)
  KX_STRINGSET PHASESET{true};
};

// The configuration data a reactor hands the reaction model: the component
// molecular weights (from the package), the catalyst fraction and the solid
// density.
class KX_OVKRXNCFGMODEL : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_OVKRXNCFGMODEL, KX_PropertySubmodel)
  KX_STRINGPARAMETER RXNCFG{true};  // the configuration instance's name
  KX_OstrelArray<KX_MOLWEIGHT> MWCOMP;
  KX_CAT_FRACTION CATFRAC{true};
  KX_DENS_MASS_SOL RHOSOLID{true};

 protected:
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
  bool Describe(kvt::SubmodelRefs& refs) override;
};

// A side reaction's rates in each phase from the state the reactor hands it
// (temperature, pressure, phase compositions, densities and volume
// fractions). The configuration it names defines no reactions in the ideal
// package, so every rate is zero.
class KX_OVKRXNMODEL : public KX_PropertySubmodel {
  KX_OSTREL_CLASS(KX_OVKRXNMODEL, KX_PropertySubmodel)
  KX_STRINGPARAMETER RXNCFG{true};  // the configuration instance's name
  KX_INTEGERPARAMETER INDEX{true};  // the side reaction's number in its reactor
  KX_STRINGSET PHASES{true};        // phase names of the arrays below
  KX_TEMPERATURE T_RXN{true};
  KX_PRESSURE P_RXN{true};
  KX_OstrelArray<KX_MOLEFRACTION, KX_BASE_SS> XPHASE;  // by phase, component
  KX_OstrelArray<KX_DENS_MOL> RHOPHASE;                // by phase
  KX_OstrelArray<KX_FRACTION> VFPHASE;                 // by phase
  KX_OstrelArray<KX_REACTION, KX_BASE_SS> RATEPHASE;   // by phase, component

 protected:
  void MoreEquations(kvt::PlatformEquations& eqs, const std::vector<std::string>& names) override;
  bool Describe(kvt::SubmodelRefs& refs) override;
};
