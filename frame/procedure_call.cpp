#include "frame/procedure_call.h"

#include "frame/held_reference.h"
#include "frame/report.h"

namespace kx {

void AnnounceProcedureCall(EqnSink& sink, const ProcedureSite& site, KX_DynamicProcExtensions& counting,
                           const ProcedureArguments& arguments) {
  arguments(counting);
  KX_ModelType& owner = sink.ProcedureOwner();
  const int group = sink.Group(site.group);
  int entries = 0;
  const EqnSink::ProcedureTarget& target = sink.ProcedureTargetOf(owner);
  if (KX_StructureTypeEx* structure = target.structure) {
    entries = counting.NZAndEqnContribution(structure, group, sink.RunningCount());
  } else if (KX_ModelTypeEx* model = target.model) {
    entries = counting.NZAndEqnContribution(model, group, sink.RunningCount());
  } else {
    kx::ReportFault(owner.FullName() + ": procedure call " + (site.label ? site.label : "") +
                    " in an object that is neither a model nor a structure");
    return;
  }
  sink.Model().m_lNonZeros += entries;
}

void SendProcedureCall(EqnSink& sink, const ProcedureSite& site, KX_ProcedureType* procedure,
                       KX_DynamicProcExtensions* registration, const ProcedureArguments& arguments) {
  KX_ModelType& model = sink.Model();
  // The reference the object was made with, given up on every way out: the
  // runtime holds the object through its equations and the call, and an
  // exception from the runtime leaves nothing behind.
  HeldReference<KX_ProcedureType> held(procedure);
  if (!procedure || !registration) {
    kx::ReportFault(model.FullName() + ": no storage for the procedure object of " + (site.label ? site.label : ""));
    return;
  }
  for (int pass = 0; pass < 2; ++pass) {
    arguments(*registration);
    registration->LastArgument();
  }
  const int group = sink.Group(site.group);
  const EqnSink::ProcedureTarget& target = sink.ProcedureTargetOf(model);
  if (KX_StructureTypeEx* structure = target.structure) {
    registration->CreateEquationsAndSetGroup(group, site.equationId, sink.FirstCursor(), sink.SecondCursor(),
                                             sink.RunningCount(), structure, site.label, site.equationFlag);
  } else if (KX_ModelTypeEx* m = target.model) {
    registration->CreateEquationsAndSetGroup(group, site.equationId, sink.FirstCursor(), sink.SecondCursor(),
                                             sink.RunningCount(), m, site.label, site.equationFlag);
  } else {
    kx::ReportFault(model.FullName() + ": procedure call " + (site.label ? site.label : "") +
                    " in an object that is neither a model nor a structure");
  }
}

}  // namespace kx
