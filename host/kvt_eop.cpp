#include "kvt_eop.h"

#include <cfloat>
#include <cmath>

namespace kvt {
namespace {

double Zero(const double*, int) { return 0.0; }
double DZero(const double*, int, int) { return 0.0; }
double One(const double*, int, int) { return 1.0; }

double VPlus(const double* a, int) { return a[0]; }
double VNeg(const double* a, int) { return -a[0]; }
double DNeg(const double*, int, int) { return -1.0; }
double VAnd(const double* a, int) { return (a[0] != 0.0 && a[1] != 0.0) ? 1.0 : 0.0; }
double VOr(const double* a, int) { return (a[0] != 0.0 || a[1] != 0.0) ? 1.0 : 0.0; }
double VEq(const double* a, int) { return a[0] == a[1] ? 1.0 : 0.0; }
double VNe(const double* a, int) { return a[0] != a[1] ? 1.0 : 0.0; }
double VGt(const double* a, int) { return a[0] > a[1] ? 1.0 : 0.0; }
double VLt(const double* a, int) { return a[0] < a[1] ? 1.0 : 0.0; }
double VGe(const double* a, int) { return a[0] >= a[1] ? 1.0 : 0.0; }
double VLe(const double* a, int) { return a[0] <= a[1] ? 1.0 : 0.0; }
double VAdd(const double* a, int) { return a[0] + a[1]; }
double VSub(const double* a, int) { return a[0] - a[1]; }
double DSub(const double*, int, int i) { return i == 0 ? 1.0 : -1.0; }
double VMul(const double* a, int) { return a[0] * a[1]; }
double DMul(const double* a, int, int i) { return i == 0 ? a[1] : a[0]; }
double VDiv(const double* a, int) { return a[0] / a[1]; }
double DDiv(const double* a, int, int i) { return i == 0 ? 1.0 / a[1] : -a[0] / (a[1] * a[1]); }
double VPow(const double* a, int) { return std::pow(a[0], a[1]); }
double DPow(const double* a, int, int i) {
  if (i == 0) return a[1] == 0.0 ? 0.0 : a[1] * std::pow(a[0], a[1] - 1.0);
  return a[0] > 0.0 ? std::pow(a[0], a[1]) * std::log(a[0]) : 0.0;
}
double VSin(const double* a, int) { return std::sin(a[0]); }
double DSin(const double* a, int, int) { return std::cos(a[0]); }
double VCos(const double* a, int) { return std::cos(a[0]); }
double DCos(const double* a, int, int) { return -std::sin(a[0]); }
double VTanh(const double* a, int) { return std::tanh(a[0]); }
double DTanh(const double* a, int, int) {
  double t = std::tanh(a[0]);
  return 1.0 - t * t;
}
double VSqrt(const double* a, int) { return std::sqrt(a[0]); }
double DSqrt(const double* a, int, int) { return 0.5 / std::sqrt(a[0]); }
double VExp(const double* a, int) { return std::exp(a[0]); }
double DExp(const double* a, int, int) { return std::exp(a[0]); }
double VLn(const double* a, int) { return std::log(a[0]); }
double DLn(const double* a, int, int) { return 1.0 / a[0]; }
double VLog10(const double* a, int) { return std::log10(a[0]); }
double DLog10(const double* a, int, int) { return 1.0 / (a[0] * std::log(10.0)); }
double VAbs(const double* a, int) { return std::fabs(a[0]); }
double DAbs(const double* a, int, int) { return a[0] < 0.0 ? -1.0 : 1.0; }
double VSqr(const double* a, int) { return a[0] * a[0]; }
double DSqr(const double* a, int, int) { return 2.0 * a[0]; }
// Runs fold in operand order.
double VSigma(const double* a, int n) {
  double acc = 0.0;
  for (int i = 0; i < n; ++i) acc = a[i] + acc;
  return acc;
}
double VProduct(const double* a, int n) {
  double acc = 1.0;
  for (int i = 0; i < n; ++i) acc = a[i] * acc;
  return acc;
}
double DProduct(const double* a, int n, int i) {
  double acc = 1.0;
  for (int k = 0; k < n; ++k)
    if (k != i) acc *= a[k];
  return acc;
}
double VMaxList(const double* a, int n) {
  double acc = -DBL_MAX;
  for (int i = 0; i < n; ++i) acc = a[i] > acc ? a[i] : acc;
  return acc;
}
double VMinList(const double* a, int n) {
  double acc = DBL_MAX;
  for (int i = 0; i < n; ++i) acc = a[i] < acc ? a[i] : acc;
  return acc;
}
int ArgMax(const double* a, int n) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (a[i] > a[best]) best = i;
  return best;
}
int ArgMin(const double* a, int n) {
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (a[i] < a[best]) best = i;
  return best;
}
double DMaxList(const double* a, int n, int i) { return ArgMax(a, n) == i ? 1.0 : 0.0; }
double DMinList(const double* a, int n, int i) { return ArgMin(a, n) == i ? 1.0 : 0.0; }
double VMax(const double* a, int) { return a[0] >= a[1] ? a[0] : a[1]; }
double DMax(const double* a, int, int i) { return (a[0] >= a[1]) == (i == 0) ? 1.0 : 0.0; }
double VMin(const double* a, int) { return a[0] <= a[1] ? a[0] : a[1]; }
double DMin(const double* a, int, int i) { return (a[0] <= a[1]) == (i == 0) ? 1.0 : 0.0; }
// The stand-in host keeps no history: a delayed value is the current value
// (a steady state), and the derivative follows the first operand.
double VDelay(const double* a, int) { return a[0]; }
double DDelay(const double*, int, int i) { return i == 0 ? 1.0 : 0.0; }

const OpInfo kOps[] = {
    {OpEndList, "OpEndList", ")", 0, OpKind::EndList, 0, false, Zero, DZero},
    {OpPlus, "OpPlus", "+", 1, OpKind::Prefix, 7, false, VPlus, One},
    {OpAnd, "OpAnd", "and", 2, OpKind::Infix, 1, true, VAnd, DZero},
    {OpOr, "OpOr", "or", 2, OpKind::Infix, 0, true, VOr, DZero},
    {OpEq, "OpEq", "==", 2, OpKind::Infix, 2, true, VEq, DZero},
    {OpGt, "OpGt", ">", 2, OpKind::Infix, 2, true, VGt, DZero},
    {OpLt, "OpLt", "<", 2, OpKind::Infix, 2, true, VLt, DZero},
    {OpGe, "OpGe", ">=", 2, OpKind::Infix, 2, true, VGe, DZero},
    {OpLe, "OpLe", "<=", 2, OpKind::Infix, 2, true, VLe, DZero},
    {OpNe, "OpNe", "!=", 2, OpKind::Infix, 2, true, VNe, DZero},
    {OpNeg, "OpNeg", "-", 1, OpKind::Prefix, 7, false, VNeg, DNeg},
    {OpAdd, "OpAdd", "+", 2, OpKind::Infix, 4, false, VAdd, One},
    {OpSub, "OpSub", "-", 2, OpKind::Infix, 4, false, VSub, DSub},
    {OpMul, "OpMul", "*", 2, OpKind::Infix, 5, false, VMul, DMul},
    {OpDiv, "OpDiv", "/", 2, OpKind::Infix, 5, false, VDiv, DDiv},
    {OpPow, "OpPow", "^", 2, OpKind::Infix, 6, false, VPow, DPow},
    {OpSin, "OpSin", "sin", 1, OpKind::Function, 9, false, VSin, DSin},
    {OpCos, "OpCos", "cos", 1, OpKind::Function, 9, false, VCos, DCos},
    {OpTanh, "OpTanh", "tanh", 1, OpKind::Function, 9, false, VTanh, DTanh},
    {OpSqrt, "OpSqrt", "sqrt", 1, OpKind::Function, 9, false, VSqrt, DSqrt},
    {OpExp, "OpExp", "exp", 1, OpKind::Function, 9, false, VExp, DExp},
    {OpLn, "OpLn", "ln", 1, OpKind::Function, 9, false, VLn, DLn},
    {OpLog10, "OpLog10", "log10", 1, OpKind::Function, 9, false, VLog10, DLog10},
    {OpAbs, "OpAbs", "abs", 1, OpKind::Function, 9, false, VAbs, DAbs},
    {OpSqr, "OpSqr", "sqr", 1, OpKind::Function, 9, false, VSqr, DSqr},
    {OpSigma, "OpSigma", "sigma", -1, OpKind::Run, 9, false, VSigma, One},
    {OpProduct, "OpProduct", "product", -1, OpKind::Run, 9, false, VProduct, DProduct},
    {OpMaxList, "OpMaxList", "maxlist", -1, OpKind::Run, 9, false, VMaxList, DMaxList},
    {OpMinList, "OpMinList", "minlist", -1, OpKind::Run, 9, false, VMinList, DMinList},
    {OpTime, "OpTime", "time", 0, OpKind::Nullary, 9, false, Zero, DZero},
    {OpDelay, "OpDelay", "delay", 2, OpKind::Function, 9, false, VDelay, DDelay},
    {OpMax, "OpMax", "max", 2, OpKind::Function, 9, false, VMax, DMax},
    {OpMin, "OpMin", "min", 2, OpKind::Function, 9, false, VMin, DMin},
};

}  // namespace

const OpInfo* FindOp(int code) {
  for (const auto& op : kOps)
    if (op.code == code) return &op;
  return nullptr;
}

}  // namespace kvt
