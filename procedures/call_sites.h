// The procedure call sites of the model types (all but the user-routine
// calls, whose rows and choices are in reaction_call_sites.h): for each, the
// model type, the procedure class, the statement's label, its group (added
// to the model's group base), its call-site number, its flag and the mode
// value it builds the object with. Each site is stated here once; a model's
// call names its row by the model's class, the procedure class and the label:
//
//   kx::Procedure<KXProc_PLIMIT>(s, CallSite("DP_Limited"), [&](KX_DynamicProcExtensions& a) {
//     a.Argument(P_DROP);  // inputs, then outputs, in position order
//     ...
//   });
//
// (CallSite is the class frame's: it names the class stating the call.)
// Where a model has not been given the number of a site, the row says so and
// any number passes the checks.
#pragma once
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/procedure_call.h"

namespace kx {

// The call-site number of a row whose number the model chooses itself.
constexpr int kNoCallSiteNumber = -1;

struct ProcedureCallSite {
  const char* model;      // "KX_STAGEVOS"
  const char* procedure;  // "KXProc_PCHAIRX"
  const char* label;      // "KX_Eqn306"
  int group;              // added to the model's group base
  int equationId;         // kNoCallSiteNumber when not given
  int equationFlag;
  int modeValue;
  bool perElement;  // in a loop: one call per element, with the same label, group and number

  bool Numbered() const { return equationId != kNoCallSiteNumber; }
  ProcedureSite Site() const { return {group, equationId, label, equationFlag, modeValue}; }
};

// Every row, grouped by procedure class, each model's rows in the order the
// model states its calls.
const std::vector<ProcedureCallSite>& ProcedureCallSites();

// The row of a model type's call of a procedure class under a label (each
// compared exactly), or null.
const ProcedureCallSite* FindProcedureCallSite(const char* model, const char* procedure, const char* label);
// The first row of a model type's statement (type and label compared
// exactly), or null.
const ProcedureCallSite* FindProcedureCallSite(const char* model, const char* label);

// The row of a call as a model states it; when there is none, a fault
// reported while the sink announces, and null.
const ProcedureCallSite* RowOfCall(EqnSink& sink, const CallSiteName& site, const char* procedure);

// A call of procedure class P at the call site that `site` names: the row
// gives its group, number, flag and mode value; `extra` are further
// constructor arguments (the component list of a class that takes one). A
// call without a row is not made.
template <class P, class... Extra>
void Procedure(EqnSink& sink, const CallSiteName& site, const ProcedureArguments& arguments, Extra... extra) {
  if (const ProcedureCallSite* row = RowOfCall(sink, site, P::kClassName))
    Procedure<P>(sink, row->Site(), arguments, extra...);
}

// Checks a call as a model states it against its row: "" when they agree,
// else what differs.
std::string CheckProcedureCall(const char* model, const char* procedure, const ProcedureSite& site);

// Checks a call the runtime recorded (AddProcCall) for an object of that
// model type whose group base is `groupBase`.
std::string CheckRecordedProcedureCall(const char* model, const kvt::ProcedureCallRecord& record, int groupBase);

}  // namespace kx
