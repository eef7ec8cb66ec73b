// Operator codes of expression trees and the one table that describes them:
// arity, printed form, numeric value and partial derivatives. The tree
// checker, the evaluator, the printer and the Newton solver all read this
// table, so a code cannot mean one thing in one place and another elsewhere.
#pragma once

enum EOp {
  OpEndList = 0,
  OpPlus = 1,
  OpAnd = 5,
  OpOr = 6,
  OpEq = 8,
  OpGt = 9,    // a > b   (strict)
  OpLt = 10,   // a < b   (strict): holds exactly when OpGe fails
  OpGe = 11,   // a >= b
  OpLe = 12,   // a <= b: holds exactly when OpGt fails
  OpNe = 13,
  OpNeg = 15,
  OpAdd = 19,
  OpSub = 20,
  OpMul = 21,
  OpDiv = 22,
  OpPow = 24,
  OpSin = 26,
  OpCos = 27,
  OpTanh = 34,
  OpSqrt = 35,
  OpExp = 36,
  OpLn = 37,
  OpLog10 = 38,
  OpAbs = 39,
  OpSqr = 40,
  OpSigma = 44,
  OpProduct = 45,
  OpMaxList = 46,
  OpMinList = 47,
  OpTime = 55,
  OpDelay = 57,
  OpMax = 98,
  OpMin = 99,
};

namespace kvt {

enum class OpKind { EndList, Prefix, Infix, Function, Run, Nullary };

struct OpInfo {
  EOp code;
  const char* name;    // enumerator name, "OpSub"
  const char* symbol;  // infix symbol or function name used by the printer
  int arity;           // operands; -1 for a run closed by OpEndList
  OpKind kind;
  int precedence;      // for the infix printer; higher binds tighter
  bool logical;        // only meaningful in conditions
  // Value from the operand values (for a run: all operands, n of them).
  double (*value)(const double* a, int n);
  // Partial derivative with respect to operand i.
  double (*derivative)(const double* a, int n, int i);
};

// The entry for a code, or null for a code that is not an operator.
const OpInfo* FindOp(int code);

}  // namespace kvt
