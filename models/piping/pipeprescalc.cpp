#include "models/piping/pipeprescalc.h"

#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/pipe_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPEPRESCALC, Model, "PIPEPRESCALC")

// Statements 1 to 6: the defaults of the linked globals.
void KX_PIPEPRESCALC::Assignments(Assigner& a) {
  a(7, BLOCKVERSION, "13.2");
  // The particle bed (new routine only): none by default.
  a.Fixed(8, VOIDAGE, 1.0);
  a(10, DIA_PART.SPEC(), KX_FIXED);
  a.Fixed(11, SPHERICITY, 1.0);
  a(13, REYNO.LOWER(), 0.0);
  a(14, VEL.LOWER(), 0.0);
  a(15, VEL_GAS.LOWER(), 0.0);
}

void KX_PIPEPRESCALC::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  KX_VALIDFWPHASETYPE& phases = *VALIDPHASES;
  // Mixture viscosity and gas velocity by the phases present.
  if (s.Is(phases, "Vapor-Only")) {
    s.Eq(1, "KX_Eqn1", VISMX - VISG);
    s.Eq(1, "KX_Eqn2", VEL_GAS - VEL);
  } else if (s.Is(phases, {"Liquid-Only", "Liquid-FreeWater"})) {
    s.Eq(1, "KX_Eqn3", VISMX - VISL);
  } else if (s.Is(phases, {"Vapor-Liquid", "Vapor-Liquid-Liquid", "Vapor-Liquid-FreeWater"})) {
    s.Eq(1, "KX_Eqn4", VISMX - (LFVOL * VISL + (1.0 - LFVOL) * VISG));
    s.Eq(1, "KX_Eqn5", VEL_GAS - (1.0 - LFVOL) * VEL);
  }
  // Phase mass densities, kg/m3.
  s.Eq(2, "KX_Eqn6", RHOML - RHOL * MWL);
  s.Eq(3, "KX_Eqn7", RHOMV - RHOV * MWV);
  // The segment's holdup, frictional and acceleration drops by the named
  // correlations; from block version 20 on with the particle bed.
  const bool particleBed = IntegratesWithParticleBed(s.val(BLOCKVERSION));
  auto segment = [&](Args& a) {
    a.Argument(*DIAM);
    a.Argument(*DX);
    a.Argument(*EFF);
    a.Argument(*ANGLE);
    a.Argument(*RELRUF);
    if (particleBed) {
      a.Argument(VOIDAGE);
      a.Argument(DIA_PART);
      a.Argument(SPHERICITY);
    }
    a.Argument(VEL);
    a.Argument(P_OUT);
    a.Argument(LFVOL);
    a.Argument(RHOML);
    a.Argument(RHOMV);
    a.Argument(SIGMA1);
    a.Argument(VISL);
    a.Argument(VISG);
    a.Argument(*HLDTYP);
    a.Argument(*FRICTYP);
    a.Argument(ML_FAC);
    a.Argument(DP_FRIC_C);
    a.Argument(DP_ACC);
  };
  if (particleBed)
    Procedure<KXProc_PPIPINT3>(s, CallSite("KX_Eqn9"), segment);
  else
    Procedure<KXProc_PPIPINT>(s, CallSite("KX_Eqn8"), segment);
  // The frictional drop held between the flowsheet's limits.
  Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn10"), [&](Args& a) {
    a.Argument(DP_FRIC_C);
    a.Argument(*DPMIN);
    a.Argument(*DPMAX);
    a.Argument(DP_FR);
  });
  // Mixture density by holdup; Lockhart-Martinelli's holdup never below
  // the liquid volume fraction.
  if (s.Is(*HLDTYP, "Lockhart-Martinelli"))
    s.If(
        6, "KX_If6", Lt(ML_FAC, LFVOL), [&] { s.Eq(6, "KX_Eqn11", RHOM - (LFVOL * RHOML + (Ex(1) - LFVOL) * RHOMV)); },
        [&] { s.Eq(6, "KX_Eqn12", RHOM - (ML_FAC * RHOML + (Ex(1) - ML_FAC) * RHOMV)); });
  else
    s.Eq(6, "KX_Eqn13", RHOM - (ML_FAC * RHOML + (Ex(1) - ML_FAC) * RHOMV));
  // Elevation drop g DX rho sin(angle), bar; none with "Slack".
  if (s.Is(*HLDTYP, "Slack"))
    s.Eq(7, "KX_Eqn14", +Ex(DP_ELV));
  else
    s.Eq(7, "KX_Eqn15", DP_ELV - ((*DX * *UEC1) * (RHOM * Sin(*ANGLE))) / *UCF3);
}
