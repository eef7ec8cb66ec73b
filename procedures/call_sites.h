// The call sites of the equipment and hydraulics procedures in the model
// types that call them: for each, the model type, the procedure class, the
// statement's label, its group (added to the model's group base), its
// call-site number, its flag and the mode value it builds the object with.
// A model's call is checked against its row; where a model has not been
// given the number of a site, the row says so and any number passes.
#pragma once
#include <string>
#include <vector>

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
};

// Every row, grouped by procedure class, each model's rows in the order the
// model states its calls.
const std::vector<ProcedureCallSite>& ProcedureCallSites();

// The row of a model type's statement (type and label compared exactly), or null.
const ProcedureCallSite* FindProcedureCallSite(const char* model, const char* label);

// Checks a call as a model states it against its row: "" when they agree,
// else what differs.
std::string CheckProcedureCall(const char* model, const char* procedure, const ProcedureSite& site);

// Checks a call the runtime recorded (AddProcCall) for an object of that
// model type whose group base is `groupBase`.
std::string CheckRecordedProcedureCall(const char* model, const kvt::ProcedureCallRecord& record, int groupBase);

}  // namespace kx
