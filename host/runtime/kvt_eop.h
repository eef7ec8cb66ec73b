// The host's table of the operator codes of expression trees (the codes and
// their meaning are stated once, in eop_list.h): arity, printed name and form.
// The tree checker, the evaluator, the printer and the Newton solver read
// this table and the list's value and partial derivatives, so a code cannot
// mean one thing in one place and another elsewhere.
#pragma once
#include "eop_list.h"

namespace kvt {

enum class OpKind { EndList, Prefix, Infix, Function, Run, Nullary };

struct OpInfo {
  EOp code;
  const char* name;    // enumerator name, "OpSub"
  const char* symbol;  // infix symbol or function name used by the printer
  int arity;           // operands; -1 for a run closed by OpEndList
  OpKind kind;
  int precedence;  // for the infix printer; higher binds tighter
  bool logical;    // only meaningful in conditions
};

// The entry for a code, or null for a code that is not an operator.
const OpInfo* FindOp(int code);

}  // namespace kvt
