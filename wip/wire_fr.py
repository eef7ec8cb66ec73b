import sys
root=sys.argv[1]
def edit(p, old, new, count=1):
    p=root+'/'+p
    s=open(p).read()
    assert old in s, (p, old[:60])
    s=s.replace(old,new,count)
    open(p,'w').write(s)
edit('models/polymers/pvc.h','#include "members/links.h"\n','#include "members/links.h"\n#include "models/polymers/pvc_freeradical.h"\n')
edit('models/polymers/pvc.h','''// The phase kinetics FR_M and FR_P (arrays of KX_PVC_FREERADICAL) stand
// here once that type is part of the library.
#define KX_PVC_PHASE_KINETICS_MEMBERS(x)
''','''// The phase kinetics of the monomer phase and of the polymer phase, each
// one element; their elements' external MWS maps onto the reactor.
#define KX_PVC_PHASE_KINETICS_MEMBERS(x) \\
  x(IndexedArray, KX_ARRAY_I<KX_PVC_FREERADICAL>, FR_M) \\
  x(Externals, FR_M, "MWS\\0") \\
  x(IndexedArray, KX_ARRAY_I<KX_PVC_FREERADICAL>, FR_P) \\
  x(Externals, FR_P, "MWS\\0")
''')
edit('models/polymers/pvc_common.h','''// Statements 231 to 380 and 381 to 486.''','''// The phase kinetics: index sets 25 and 26, statements 169 to 230, 233 and
// 431 to 434; equations 4 to 63, 64 and 79, and the dynamic run's rates
// and distributions from the phases.
void PhaseKineticsIndexSets(KX_PVC& m, Assigner& a);
void PhaseKineticsAssignments(KX_PVC& m, Assigner& a);
void PhaseEfficienciesFree(KX_PVC& m, Assigner& a);
void PhaseDecompositionData(KX_PVC& m, Assigner& a);
void PhaseKineticsInputs(KX_PVC& m, EqnSink& s);
void PhaseKineticsLinks(KX_PVC& m, EqnSink& s);
void PhaseInitiatorData(KX_PVC& m, EqnSink& s, int group);
void PhaseRates(KX_PVC& m, EqnSink& s);

// Statements 231 to 380 and 381 to 486.''')
edit('models/polymers/pvc.cpp','    // 25, 26: the sets of the phase kinetics FR_M and FR_P.\n','    pvc::PhaseKineticsIndexSets(*this, a);  // 25, 26\n')
edit('models/polymers/pvc.cpp','''  // 169-230 (the monomer phase's kinetic parameters following the polymer
  // phase's) belong to the phase kinetics FR_M and FR_P.
''','''  // 169-230: the monomer phase's kinetic parameters follow the polymer
  // phase's.
  pvc::PhaseKineticsAssignments(*this, a);
''')
edit('models/polymers/pvc_tables.cpp','''  // 233 (the polymer phase's initiator efficiencies freed) belongs to the
  // phase kinetics FR_P.
''','''  PhaseEfficienciesFree(m, a);  // 233
''')
edit('models/polymers/pvc_specifications.cpp','''  // 431-434 (the polymer phase's decomposition data, fixed for a custom
  // initiator, free for a database one) belong to the phase kinetics FR_P.
''','''  PhaseDecompositionData(m, a);  // 431-434
''')
edit('models/polymers/pvc_equations.cpp','''  // 4 to 64 (the phase kinetics' inputs and the links of the monomer
  // phase's kinetic parameters to the polymer phase's) belong to the phase
  // kinetics FR_M and FR_P.
''','''  // 4 to 64: the phase kinetics' inputs, the links of the monomer phase's
  // kinetic parameters to the polymer phase's, the initiators' efficiency.
  pvc::PhaseKineticsInputs(*this, s);
  pvc::PhaseKineticsLinks(*this, s);
  pvc::PhaseInitiatorData(*this, s, 64);
''')
edit('models/polymers/pvc_equations.cpp','''  // 79: the database initiators' decomposition data (phase kinetics).
''','''  // 79: the database initiators' decomposition data.
  pvc::PhaseInitiatorData(*this, s, 79);
''')
edit('models/polymers/pvc_operation.cpp','''  // Otherwise the phase kinetics FR_M and FR_P give the rates and the
  // instantaneous distributions ("KX_Eqn265" to "KX_Eqn278").
''','''  else {
    pvc::PhaseRates(*this, s);
  }
''')
