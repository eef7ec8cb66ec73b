#include "procedures/base_library_procedures.h"

#include "procedures/procedure_template_impl.h"

// Class, NIN, NOUT, NDIMS, runtime base, compatibility level, routine, library,
// type codes per position, dimension counts per position, variable inputs.

KX_PROCEDURE_DEFINE(KXProc_PLIMIT, 3, 1, 0, KX_ProcedureType_F, 1, "RQ55IF_splimit", "Ostrel",
                    (4, 4, 4, 4), (0, 0, 0, 0), (true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PMOLWEIGHTS, 0, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spmolweights", "Ostrel",
                              (4), (1), ())
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PDENS_MASS_NCSOLID, 7, 1, 9, KX_ProcedureType_F, 4, "RQ55IF_spdensncs", "Ostrel",
                              (4, 4, 4, 4, 4, 4, 4, 4), (0, 0, 1, 2, 2, 2, 2, 0),
                              (true, true, true, true, true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PDENS_MOL_CISOL, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spdenscis", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (true, true, true))

KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PDENS_MASS_LIQ, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spdmassliq", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (true, true, true))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PCP_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spcpmv", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PCV_MOL_VAP, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spcvmv", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PCP_MOL_LIQ, 3, 1, 1, KX_ProcedureType_F, 2, "RQ55IF_spcpml", "Ostrel",
                              (4, 4, 4, 4), (0, 0, 1, 0), (false, false, false))
KX_PROCEDURE_DEFINE_WITH_LIST(KXProc_PCP_MOL_LIQP, 6, 1, 2, KX_ProcedureType_F, 2, "RQ55IF_spcpmlp", "Ostrel",
                              (4, 4, 4, 4, 4, 4, 4), (0, 0, 1, 0, 1, 0, 0), (false, false, false, false, false, false))

namespace kx {

const std::vector<ProcedureClassInfo>& BaseLibraryProcedureClasses() {
  static const std::vector<ProcedureClassInfo> classes = {
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PLIMIT),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PMOLWEIGHTS),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MASS_NCSOLID),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MOL_CISOL),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PDENS_MASS_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCV_MOL_VAP),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_LIQ),
      KX_DESCRIBE_PROCEDURE_CLASS(KXProc_PCP_MOL_LIQP),
  };
  return classes;
}

}  // namespace kx
