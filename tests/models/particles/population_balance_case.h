// The population balance's test case, shared by the tests that drive it:
// its component lists, its configuration structures and the holder of the
// members its external members name.
#pragma once
#include "models/particles/crystparamcfg.h"
#include "models/particles/pbe_model.h"
#include "models/particles/psdglobal.h"
#include "test_support.h"

namespace testing_support {

// Components A, B, W (liquid) and AB (solid), and named in the flowsheet the
// configuration structures CP1 (A + 2 B -> AB) and PSD1 (a grid of three
// sizes), which it returns.
inline KX_PSDGLOBAL* DefinePopulationBalanceCase() {
  kvt::DefineComponentList(kvt::kDefaultComponentList, {"A", "AB", "B", "W"});
  kvt::DefineComponentList("Liquid", {"A", "B", "W"});
  kvt::DefineComponentList("Solid", {"AB"});
  NameStructure(new KX_CRYSTPARAMCFG(true, nullptr), "CP1",
                {{"NRXN", "1"}, {"STOIC(1,A)", "-1"}, {"STOIC(1,B)", "-2"}, {"STOIC(1,AB)", "1"}});
  return static_cast<KX_PSDGLOBAL*>(NameStructure(new KX_PSDGLOBAL(true, nullptr), "PSD1", {{"NSIZE", "3"}}));
}

// Drives a population balance held as "B1" by the holder "H", which gives
// it the members its external members name, with CP1 and PSD1.
inline kvt::DriveReport DrivePopulationBalance(Holder& h, KX_PBE_MODEL& m, KX_PSDGLOBAL& psd) {
  h.AddArray<KX_CONC_MOLE>("CSATURATION");
  h.AddArray<KX_FLOW_MASS_REV>("DMLDT");
  h.Add<KX_ARRAY_SI<KX_FLOW_MASS_REV>>("DMSDT").SetDim(static_cast<KX_STRINGSET&>(h.model.ComponentList), psd.PSDSET);
  h.AddArray<KX_DENS_MASS>("MT");
  h.AddArray<KX_MOLWEIGHT>("MWS");
  h.Add<KX_ARRAY_I<KX_VOLUME>>("PARTICLEVOLUME").SetDim(psd.PSDSET);
  h.Add<KX_DENS_MOL>("RHOL");
  h.AddArray<KX_REALVARIABLE>("SATURATION");
  h.AddArray<KX_FRACTION>("SOLIDVOLFRACTION");
  h.Add<KX_TEMPERATURE>("T");
  h.Add<KX_VOLUME>("VL");
  h.Hold(m);
  kvt::DriveOptions o;
  o.settings = {{"B1.CRYSTPARAM", "CP1"}, {"B1.PSDDATA", "PSD1"}};
  return kvt::Drive(h.model, "H", o);
}

}  // namespace testing_support
