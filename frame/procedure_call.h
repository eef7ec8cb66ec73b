// A procedure call stated once in a type's equation section. While the
// section announces, a counting object on the stack receives the arguments
// once and reports the call's equations and pattern entries to the owner that
// counts them; while it sends, an object allocated from the runtime receives
// the arguments twice (each pass closed by LastArgument), creates the
// equations on the model and is handed to the runtime, which keeps it.
//
//   kx::Procedure<KXProc_PDIVIDE>(s, {3, 147090880, "KX_Eqn83", 0, KXProc_PDIVIDE::kModeValue},
//                                 [&](KX_DynamicProcExtensions& a) {
//                                   a.Argument(LF1);  // inputs, then outputs, in position order
//                                   a.Argument(LF);
//                                   a.Argument(BETA);
//                                 });
#pragma once
#include <functional>

#include "frame/equations.h"

namespace kx {

// The call statement: its group number within the class, its number, its
// label, its flag, and the mode value the procedure object is built with.
struct ProcedureSite {
  int group;
  int equationId;
  const char* label;
  int equationFlag;
  int modeValue;
};

// Gives one pass of the call's arguments, in position order.
using ProcedureArguments = std::function<void(KX_DynamicProcExtensions&)>;

// The two halves, for any procedure class.
void AnnounceProcedureCall(EqnSink& sink, const ProcedureSite& site, KX_DynamicProcExtensions& counting,
                           const ProcedureArguments& arguments);
void SendProcedureCall(EqnSink& sink, const ProcedureSite& site, KX_ProcedureType* procedure,
                       KX_DynamicProcExtensions* registration, const ProcedureArguments& arguments);

// A call of procedure class P; `extra` are further constructor arguments (the
// component list of a class that takes one).
template <class P, class... Extra>
void Procedure(EqnSink& sink, const ProcedureSite& site, const ProcedureArguments& arguments, Extra... extra) {
  if (!sink.Sending()) {
    P counting(true, site.modeValue, extra...);
    AnnounceProcedureCall(sink, site, counting, arguments);
  } else {
    // Null when storage is not available: then nothing is constructed.
    P* object = new P(false, site.modeValue, extra...);
    SendProcedureCall(sink, site, object, object, arguments);
  }
}

}  // namespace kx
