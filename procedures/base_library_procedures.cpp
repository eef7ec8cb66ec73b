#include "procedures/base_library_procedures.h"

#include <cstring>

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position (2 integer, 4 real, 5 text), dimension counts per
// position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PLIMIT, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_splimit", "Ostrel", (4, 4, 4, 4),
                    (0, 0, 0, 0), (true, true, true))
KX_PROCEDURE_DEFINE(KXProc_PCOPY1, 1, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spcopy1", "Ostrel", (4, 4), (0, 0), (true))
KX_PROCEDURE_DEFINE(KXProc_PSOLMODE, 0, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spsolmode", "Ostrel", (4), (0), ())
KX_PROCEDURE_DEFINE(KXProc_PPHASEFAC, 2, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_spphasefac", "Ostrel", (4, 4, 4),
                    (0, 0, 0), (true, true))
KX_PROCEDURE_DEFINE(KXProc_PLMTD, 5, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_splmtd", "Ostrel", (4, 4, 4, 4, 5, 4),
                    (0, 0, 0, 0, 0, 0), (true, true, true, true, false))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PMOLWEIGHTS, 0, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spmolweights", "Ostrel", (4),
                              (1), ())
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PMOLWEIGHTS_SEG, 0, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spmolweightsseg",
                              "Ostrel", (4), (1), ())
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PMOLWEIGHT, 1, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spmolweight", "Ostrel", (4, 4),
                              (1, 0), (false))

// Properties of a composition over the list's components: (T, P, mole
// fractions) give one value. The last table says which inputs the engine may
// write back after a call.
#define KX_COMPOSITION_PROPERTY(Class, Routine, Variable)                                                             \
  KX_PROCEDURE_DEFINE_WITH_LIST(Class, 3, 1, 1, KX_ProcedureType_F, 2, Routine, "Ostrel", (4, 4, 4, 4), (0, 0, 1, 0), \
                                Variable)
KX_COMPOSITION_PROPERTY(KXProc_PDENS_MOL_LIQ, "RQ55IF_spdmliq", (true, true, true))
KX_COMPOSITION_PROPERTY(KXProc_PDENS_MOL_VAP, "RQ55IF_spdmvap", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PDENS_MOL_SOL, "RQ55IF_spdmsol", (true, true, true))
KX_COMPOSITION_PROPERTY(KXProc_PDENS_MASS_LIQ, "RQ55IF_spdmassliq", (true, true, true))
KX_COMPOSITION_PROPERTY(KXProc_PENTH_MOL_LIQ, "RQ55IF_sphmliq", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PCP_MOL_VAP, "RQ55IF_spcpmv", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PCV_MOL_VAP, "RQ55IF_spcvmv", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PCP_MOL_LIQ, "RQ55IF_spcpml", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PVISC_LIQ, "RQ55IF_spviscliq", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PVISC_VAP, "RQ55IF_spviscvap", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PCOND_LIQ, "RQ55IF_spkliq", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PSURF_TENS, "RQ55IF_spsurft", (false, false, false))
KX_COMPOSITION_PROPERTY(KXProc_PKRXN_ELEC, "RQ55IF_spkrxelec", (true, true, false))
KX_COMPOSITION_PROPERTY(KXProc_PDENS_MOL_CISOL, "RQ55IF_spdenscis", (true, true, true))
KX_COMPOSITION_PROPERTY(KXProc_PENTH_MOL_CISOL, "RQ55IF_spenthcis", (true, true, true))
#undef KX_COMPOSITION_PROPERTY

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PSURF_TENSY, 4, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spsurfty", "Ostrel",
                              (4, 4, 4, 4, 4), (0, 0, 1, 1, 0), (false, false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PACT_COEFF_LIQ, 3, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spactliq", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 1), (true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PVAP_PRESSURES, 1, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spvappres", "Ostrel",
                              (4, 4), (0, 1), (false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PFLASH3TV, 4, 8, 4, KX_ProcedureType_F, 2, "RQ55IF_spflash3tv", "Ostrel",
                              (4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4), (0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0),
                              (false, false, false, false))

#define KX_POLYMER_LIQUID_PROPERTY(Class, Routine)                                                               \
  KX_PROCEDURE_DEFINE_WITH_LIST(Class, 6, 1, 2, KX_ProcedureType_F, 2, Routine, "Ostrel", (4, 4, 4, 4, 4, 4, 4), \
                                (0, 0, 1, 0, 1, 0, 0), (false, false, false, false, false, false))
KX_POLYMER_LIQUID_PROPERTY(KXProc_PCP_MOL_LIQP, "RQ55IF_spcpmlp")
KX_POLYMER_LIQUID_PROPERTY(KXProc_PDENS_MOL_LIQP, "RQ55IF_spdmliqp")
KX_POLYMER_LIQUID_PROPERTY(KXProc_PVISC_MOL_LIQP, "RQ55IF_spviscliqp")
#undef KX_POLYMER_LIQUID_PROPERTY

#define KX_NCSOLID_PROPERTY(Class, Routine)                                                                         \
  KX_PROCEDURE_DEFINE_WITH_LIST(Class, 7, 1, 9, KX_ProcedureType_F, 4, Routine, "Ostrel", (4, 4, 4, 4, 4, 4, 4, 4), \
                                (0, 0, 1, 2, 2, 2, 2, 0), (true, true, true, true, true, true, true))
KX_NCSOLID_PROPERTY(KXProc_PDENS_MASS_NCSOLID, "RQ55IF_spdensncs")
KX_NCSOLID_PROPERTY(KXProc_PENTH_MASS_NCSOLID, "RQ55IF_spenthncs")
#undef KX_NCSOLID_PROPERTY

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PREACTIONP_MOL, 6, 3, 9, KX_ProcedureType_F, 2, "RQ55IF_spreacp", "Ostrel",
                              (4, 4, 4, 4, 4, 5, 4, 4, 4), (0, 0, 1, 1, 2, 1, 1, 1, 2),
                              (false, false, false, false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PREACTIONPZN_MOL, 8, 5, 19, KX_ProcedureType_F, 2, "RQ55IF_spreacpzn", "Ostrel",
                              (4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4), (0, 0, 1, 2, 3, 1, 2, 1, 1, 2, 3, 1, 2),
                              (false, false, false, false, false, false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PREACTIONPIO_MOL, 7, 4, 17, KX_ProcedureType_F, 2, "RQ55IF_spreacpio", "Ostrel",
                              (4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4), (0, 0, 1, 2, 3, 2, 1, 1, 2, 3, 2),
                              (false, false, false, false, false, false, false))

namespace kx {

const std::vector<ProcedureClassInfo>& BaseLibraryProcedureClasses() {
  static const std::vector<ProcedureClassInfo> classes = {
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PLIMIT),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCOPY1),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PSOLMODE),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PPHASEFAC),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PLMTD),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMOLWEIGHTS),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMOLWEIGHTS_SEG),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMOLWEIGHT),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_SOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MASS_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PENTH_MOL_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCV_MOL_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PVISC_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PVISC_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCOND_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PSURF_TENS),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PSURF_TENSY),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PACT_COEFF_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PVAP_PRESSURES),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PKRXN_ELEC),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PFLASH3TV),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_LIQP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_LIQP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PVISC_MOL_LIQP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MASS_NCSOLID),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PENTH_MASS_NCSOLID),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_CISOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PENTH_MOL_CISOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PREACTIONP_MOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PREACTIONPZN_MOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PREACTIONPIO_MOL),
  };
  return classes;
}

const ProcedureClassInfo* FindBaseLibraryProcedureClass(const char* name) {
  if (!name) return nullptr;
  for (const ProcedureClassInfo& c : BaseLibraryProcedureClasses())
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

}  // namespace kx
