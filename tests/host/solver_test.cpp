// The host's Newton solver on small types written on the frame: square
// systems solved to hand-computed values, equation-level IFs re-evaluated as
// the values move, procedure equations with and without derivatives of their
// own, bounds, and the reports of systems that cannot be solved.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "frame/frame.h"
#include "kvt_alloc.h"
#include "kvt_equation_budget.h"
#include "kvt_solver.h"
#include "members/arrays.h"
#include "test_support.h"

using namespace kx;
using testing_support::HostTest;

namespace {

// Three unknowns X, Y, Z and a system of three equations (or of the wrong
// number) chosen by CASE.
class KX_SOLVECASES : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVECASES, KX_GENERICMODEL)
 public:
  KX_STRINGPARAMETER CASE{true};
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_NOTYPE Z{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVECASES, Model, "SOLVECASES")

void KX_SOLVECASES::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(CASE, "CASE");
  r(X, "X");
  r(Y, "Y");
  r(Z, "Z");
}
void KX_SOLVECASES::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_SOLVECASES::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_SOLVECASES::Equations(EqnSink& s) {
  const std::string c = s.val(CASE);
  auto is = [&](const char* name) { return RQValue::CompareCI(c.c_str(), name) == 0; };
  if (is("linear")) {
    s.Eq(1, "KX_Eqn1", X + Y + Z - 6.0);
    s.Eq(2, "KX_Eqn2", 2.0 * Y + 5.0 * Z + 4.0);
    s.Eq(3, "KX_Eqn3", 2.0 * X + 5.0 * Y - Z - 27.0);
  } else if (is("switch")) {
    s.Eq(1, "KX_Eqn1", X - 3.0);
    s.If(
        2, "KX_If1", Gt(X, 2.0), [&] { s.Eq(2, "KX_Eqn2", Y - 2.0 * X); }, [&] { s.Eq(2, "KX_Eqn3", Y + X); });
    s.Eq(3, "KX_Eqn4", Z - X * Y);
  } else if (is("flipflop")) {
    // No solution: each branch's root selects the other branch.
    s.If(
        1, "KX_If1", Gt(X, 0.0), [&] { s.Eq(1, "KX_Eqn1", X + 1.0); }, [&] { s.Eq(1, "KX_Eqn2", X - 1.0); });
    s.Eq(2, "KX_Eqn3", Y - 1.0);
    s.Eq(3, "KX_Eqn4", Z - 1.0);
  } else if (is("scaled")) {
    // Residuals of very different sizes: each must still be met relatively.
    s.Eq(1, "KX_Eqn1", 1e8 * (X * X - 4.0));
    s.Eq(2, "KX_Eqn2", 1e-8 * (Y * Y - 9.0));
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("over")) {
    s.Eq(1, "KX_Eqn1", X - 1.0);
    s.Eq(2, "KX_Eqn2", Y - 2.0);
    s.Eq(3, "KX_Eqn3", Z - 3.0);
    s.Eq(4, "KX_Eqn4", X + Y - 3.0);
  } else if (is("under")) {
    s.Eq(1, "KX_Eqn1", X + Y + Z - 6.0);
  } else if (is("dependent")) {
    s.Eq(1, "KX_Eqn1", X + Y - 3.0);
    s.Eq(2, "KX_Eqn2", 2.0 * X + 2.0 * Y - 6.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("structural")) {
    // Two equations in X alone: Y and Z share the third.
    s.Eq(1, "KX_Eqn1", X - 1.0);
    s.Eq(2, "KX_Eqn2", X * X - 1.0);
    s.Eq(3, "KX_Eqn3", Y + Z - 1.0);
  } else if (is("surplus")) {
    // X and Y twice over (X = 1, Y = 2 meets all three); Z in none.
    s.Eq(1, "KX_Eqn1", X + Y - 3.0);
    s.Eq(2, "KX_Eqn2", X - Y + 1.0);
    s.Eq(3, "KX_Eqn3", X - 1.0);
  } else if (is("unused")) {
    s.Eq(1, "KX_Eqn1", X - 4.0);
  } else if (is("ordered") || is("coupled")) {
    // Triangular ("ordered"), or with X tied back to Z ("coupled").
    s.Eq(1, "KX_Eqn1", is("ordered") ? X - 2.0 : X - 2.0 - 0.0 * Z);
    s.Eq(2, "KX_Eqn2", Y - 1.0 / X);
    s.Eq(3, "KX_Eqn3", Z - Ln(Y));
  } else if (is("beyond")) {
    // Below 2 the branch's root Y = 5 lies beyond the bound Y <= 4.
    s.Eq(1, "KX_Eqn1", X - 1.0);
    s.If(
        2, "KX_If1", Gt(Y, 2.0), [&] { s.Eq(2, "KX_Eqn2", Y - 3.0); }, [&] { s.Eq(2, "KX_Eqn3", Y - 5.0); });
    s.Eq(3, "KX_Eqn4", Z - 1.0);
  } else if (is("chosen")) {
    // The IF comes before the equation of its condition's variable X, and
    // has a root only in the branch that X's solved value chooses.
    s.If(
        1, "KX_If1", Gt(X, 2.0), [&] { s.Eq(1, "KX_Eqn1", Z * Z - 4.0); }, [&] { s.Eq(1, "KX_Eqn2", Z * Z + 4.0); });
    s.Eq(2, "KX_Eqn3", Y - 1.0);
    s.Eq(3, "KX_Eqn4", X - 3.0);
  } else if (is("branchonly")) {
    // Y is mentioned by the THEN branch alone and Z by the ELSE branch
    // alone: the branch that X's solved value chooses uses an unknown that
    // no equation in force at the start mentions (Y's root 2 lies above
    // the bound Y >= 0.5 the test gives, its root -2 below it).
    s.Eq(1, "KX_Eqn1", X - 3.0);
    s.If(
        2, "KX_If1", Gt(X, 2.0), [&] { s.Eq(2, "KX_Eqn2", Y * Y - 4.0); }, [&] { s.Eq(2, "KX_Eqn3", Z - 1.0); });
  } else if (is("chosencycle")) {
    // The condition's variable Y follows from the X the branch determines.
    s.If(
        1, "KX_If1", Gt(Y, 2.0), [&] { s.Eq(1, "KX_Eqn1", X - 3.0); }, [&] { s.Eq(1, "KX_Eqn2", X - 4.0); });
    s.Eq(2, "KX_Eqn3", Y - X);
    s.Eq(3, "KX_Eqn4", Z - 1.0);
  } else if (is("singularstart")) {
    s.Eq(1, "KX_Eqn1", X * Y - 2.0);
    s.Eq(2, "KX_Eqn2", X + 2.0 * Y - 5.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("rivals")) {
    // Two equations in X alone, ready from the start, and one in Y and Z.
    s.Eq(1, "KX_Eqn1", X - 1.0);
    s.Eq(2, "KX_Eqn2", X - 2.0);
    s.Eq(3, "KX_Eqn3", Y + Z - 3.0);
  } else if (is("noroot")) {
    s.Eq(1, "KX_Eqn1", Exp(X));  // exp(X) = 0 has no solution: X runs off to minus infinity
    s.Eq(2, "KX_Eqn2", Y - 1.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("flat")) {
    // X^2 + Y^2 = -1 and -2 in one block: no root, and a Jacobian of rank
    // one at every point, so that no step has a Newton direction.
    s.Eq(1, "KX_Eqn1", X * X + Y * Y + 1.0);
    s.Eq(2, "KX_Eqn2", X * X + Y * Y + 2.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("runaway")) {
    // exp(X) = 0 in a block of two: X runs off to minus infinity.
    s.Eq(1, "KX_Eqn1", Exp(X) + 0.0 * Y);
    s.Eq(2, "KX_Eqn2", Y - X);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("steep")) {
    // sqrt(X) + Y = 3 and X = 4Y in one block, from X = 0, where the
    // square root's derivative is infinite: a one-sided difference stands
    // in for it. The root: Y = 1 (2 sqrt(Y) = 3 - Y), X = 4.
    s.Eq(1, "KX_Eqn1", Sqrt(X) + Y - 3.0);
    s.Eq(2, "KX_Eqn2", X - 4.0 * Y);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("presence")) {
    // A phase's fraction X >= 0 and its factor Y complementary, as a flash
    // states them (a + b - sqrt(a^2 + b^2 + e^2) = 0 with e = 1e-7: a b = e^2 / 2),
    // tied by Y = 7 X + Z. With Z = 0 both would be zero without the
    // smoothing (a liquid at its bubble point); the root is of the order e.
    s.Eq(1, "KX_Eqn1", X + Y - Sqrt(X * X + Y * Y + 1e-14));
    s.Eq(2, "KX_Eqn2", Y - 7.0 * X - Z);
  } else if (is("heldpresence") || is("heldpresencecoupled") || is("presentpresence")) {
    // The same condition with the fraction X solved before it, at 0 (a
    // phase fraction held at 0) or at 0.5 ("presentpresence"): at 0 it has
    // no root in Y, its residual -e^2 / (2 Y) met against the size of X's
    // term at any Y of the start's order. "heldpresencecoupled" ties Y to
    // Z = 2 Y + 1 in one block (Z's term in the condition is 0).
    s.Eq(1, "KX_Eqn1", is("presentpresence") ? X - 0.5 : 1.0 * X);
    s.Eq(2, "KX_Eqn2", X + Y - Sqrt(X * X + Y * Y + 1e-14) + (is("heldpresencecoupled") ? 0.0 * Z : 0.0 * X));
    s.Eq(3, "KX_Eqn3", is("heldpresencecoupled") ? Z - 2.0 * Y - 1.0 : Z - 1.0);
  } else if (is("identity") || is("identitycoupled")) {
    // Y's row is 0 = 0 whatever Y is (a factor 0, as a sum over an empty
    // list gives): every term and every partial zero. "identitycoupled"
    // ties it to Z = 2 Y + 1 in one block.
    s.Eq(1, "KX_Eqn1", X - 2.0);
    s.Eq(2, "KX_Eqn2", is("identitycoupled") ? 0.0 * Y + 0.0 * Z : 0.0 * Y);
    s.Eq(3, "KX_Eqn3", is("identitycoupled") ? Z - 2.0 * Y - 1.0 : Z - 1.0);
  } else if (is("zeroproduct")) {
    // X Y = 0 met at X = 0 with Y = 3: every term of the row is zero, but
    // its partial in X is not, and it pins X.
    s.Eq(1, "KX_Eqn1", X * Y);
    s.Eq(2, "KX_Eqn2", Y - 3.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("zeroproductwide")) {
    // The same with a term 1e9 Z of Z = 0 solved before: the row's scale is
    // Z's partial, X's term far below it, and every term zero at the point:
    // X's term, not zero, still pins X.
    s.Eq(1, "KX_Eqn1", X * Y + 1e9 * Z);
    s.Eq(2, "KX_Eqn2", Y - 3.0);
    s.Eq(3, "KX_Eqn3", 1.0 * Z);
  } else if (is("faint")) {
    // X = 1 from both rows, Y's terms in them 1e-12 of theirs: Y is not
    // determined at the tolerance (Y = 0 is the root).
    s.Eq(1, "KX_Eqn1", X + 1e-12 * Y - 1.0);
    s.Eq(2, "KX_Eqn2", X * X - 1.0 + 2e-12 * Y);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("exactfaint")) {
    // X = 2^-30 and Y = 1 (the test's start) meet both rows exactly. Against
    // its scale (X's term, its partial 1 times its SCALE 1) Y's term 2^-20
    // is too small to pin it; against the size of the row's terms (about
    // 2^-19) it pins it.
    s.Eq(1, "KX_Eqn1", X + 0x1p-20 * Y - (0x1p-30 + 0x1p-20));
    s.Eq(2, "KX_Eqn2", X - 0x1p-20 * Y - (0x1p-30 - 0x1p-20));
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("logstep") || is("logstart")) {
    // ln(X) = -3 from X = 1: the Newton step goes to X = -2, where the
    // logarithm cannot be evaluated, and the search backs off to X = 1/4.
    // From X = -1 ("logstart") it cannot be evaluated at the start.
    s.Eq(1, "KX_Eqn1", Ln(X) + 3.0);
    s.Eq(2, "KX_Eqn2", Y - 1.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("inner")) {
    // An IF inside the branch not in force: X's step moves its condition
    // but not the equations in force, and X's block goes on from there.
    s.Eq(1, "KX_Eqn1", X - 3.0);
    s.If(
        2, "KX_If1", Gt(Y, 5.0),
        [&] {
          s.If(
              3, "KX_If2", Gt(X, 2.0), [&] { s.Eq(2, "KX_Eqn2", Z - 1.0); }, [&] { s.Eq(2, "KX_Eqn3", Z - 2.0); });
        },
        [&] { s.Eq(2, "KX_Eqn4", Z - 4.0); });
    s.Eq(3, "KX_Eqn5", Y - 1.0);
  } else if (is("uphill")) {
    // X + Y = 0 and X = -2 in one block, X held at its bound 0 by the test:
    // the Newton step's X goes below it, and what is left of the step
    // raises the first residual from its start at every fraction of it.
    s.Eq(1, "KX_Eqn1", X + Y);
    s.Eq(2, "KX_Eqn2", X + 2.0 + 0.0 * Y);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("crawl")) {
    // X^50 = 0 in a block of two from X = 1: each Newton step takes X to
    // 0.98 X, so that the residual against its row's scale (X / 50) falls
    // by 2 % a step and the merit with the scales of each point by 4 %.
    s.Eq(1, "KX_Eqn1", Pow(X, 50.0) + 0.0 * Y);
    s.Eq(2, "KX_Eqn2", Y - X);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("rooted")) {
    // sqrt(X) = 0 from X = 1e-12 held in [0, 1e-12] (the test's bounds):
    // the Newton step to -1e-12 is held at 0, the root itself, where the
    // derivative is infinite and a difference inside the bounds cannot be
    // had (X + h is above the upper bound, X - h below zero).
    s.Eq(1, "KX_Eqn1", Sqrt(X));
    s.Eq(2, "KX_Eqn2", Y - 1.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  } else if (is("bounded")) {
    s.Eq(1, "KX_Eqn1", X + 5.0);  // X = -5, outside a bound X >= 0
    s.Eq(2, "KX_Eqn2", Y - 1.0);
    s.Eq(3, "KX_Eqn3", Z - 1.0);
  }
}

// A first-order reaction A -> B in a continuous stirred tank: the rate
// constant follows Arrhenius's law and the outlet concentration the tank's
// mole balance.
class KX_SOLVECSTR : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVECSTR, KX_GENERICMODEL)
 public:
  KX_NOTYPE K{true};           // rate constant, 1/min
  KX_NOTYPE T{true};           // temperature, K
  KX_NOTYPE C{true};           // outlet concentration of A, kmol/m3
  KX_REALPARAMETER K0{true};   // pre-exponential factor, 1/min
  KX_REALPARAMETER EA{true};   // activation energy, J/mol
  KX_REALPARAMETER TAU{true};  // residence time, min
  KX_REALPARAMETER C0{true};   // inlet concentration of A, kmol/m3
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVECSTR, Model, "SOLVECSTR")

void KX_SOLVECSTR::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(K, "K");
  r(T, "T");
  r(C, "C");
  r(K0, "K0");
  r(EA, "EA");
  r(TAU, "TAU");
  r(C0, "C0");
}
void KX_SOLVECSTR::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_SOLVECSTR::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, K0, 4.0e6);
  a(2, EA, 60000.0);
  a(3, TAU, 10.0);
  a(4, C0, 2.0);
  a(5, T, 350.0);
  return status;
}
void KX_SOLVECSTR::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", K - K0 * Exp(-EA / (8.314 * T)));  // Arrhenius, R = 8.314 J/(mol K)
  s.Eq(2, "KX_Eqn2", C * (1.0 + TAU * K) - C0);         // C0 = C + tau k C
}

// A submodel with one equation of its own, and a model that holds it and
// ties its variable to one of its own.
class KX_SOLVEINNER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVEINNER, KX_GENERICMODEL)
 public:
  KX_NOTYPE A{true};
  KX_NOTYPE B{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVEINNER, Model, "SOLVEINNER")

void KX_SOLVEINNER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(A, "A");
  r(B, "B");
}
void KX_SOLVEINNER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_SOLVEINNER::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_SOLVEINNER::Equations(EqnSink& s) { s.Eq(1, "KX_Eqn1", B - A * A); }

class KX_SOLVEOUTER : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVEOUTER, KX_GENERICMODEL)
 public:
  KX_NOTYPE X{true};
  KX_SOLVEINNER INNER{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVEOUTER, Model, "SOLVEOUTER")

void KX_SOLVEOUTER::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(X, "X");
  r(INNER, "INNER");
}
void KX_SOLVEOUTER::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_SOLVEOUTER::ExecuteAssignments0(int level, int tag, long) {
  return KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
}
void KX_SOLVEOUTER::Equations(EqnSink& s) {
  s.Eq(1, "KX_Eqn1", X - 2.0);
  s.Eq(2, "KX_Eqn2", INNER.A - X);
}

// A procedure equation ln(X) - 1 = 0 standing for an outside routine: it
// records every X it is evaluated at, and gives its derivative only when
// asked to.
class LogEquation : public KX_EquationType {
 public:
  LogEquation(KX_VarParam& x, bool analytic) : m_x(x), m_analytic(analytic) {}
  bool EquationResidual(double& residual) override {
    const double x = m_x.NumericValue();
    lowest = std::min(lowest, x);
    ++residualCalls;
    if (x <= 0.0) return false;
    residual = std::log(x) - 1.0;
    return true;
  }
  std::string Describe() const override { return "ln(" + m_x.FullName() + ") - 1"; }
  void EquationVariables(std::vector<KX_VarParam*>& out) const override { out.assign(1, &m_x); }
  bool EquationDerivatives(std::vector<double>& out) override {
    if (!m_analytic) return KX_EquationType::EquationDerivatives(out);
    ++derivativeCalls;
    out.assign(1, 1.0 / m_x.NumericValue());
    return true;
  }
  double lowest = HUGE_VAL;
  int residualCalls = 0;
  int derivativeCalls = 0;

 private:
  KX_VarParam& m_x;
  bool m_analytic;
};

// The same equation standing for a routine whose storage runs out after
// its first evaluation.
class ExhaustingEquation : public LogEquation {
 public:
  using LogEquation::LogEquation;
  bool EquationResidual(double& residual) override {
    if (residualCalls > 0) throw std::bad_alloc();
    return LogEquation::EquationResidual(residual);
  }
};

// ln(X) = Y through a procedure equation that reads both variables from
// their objects (its derivatives by differences).
class CoupledLogEquation : public KX_EquationType {
 public:
  CoupledLogEquation(KX_VarParam& x, KX_VarParam& y) : m_x(x), m_y(y) {}
  bool EquationResidual(double& residual) override {
    const double x = m_x.NumericValue();
    if (x <= 0.0) return false;
    residual = std::log(x) - m_y.NumericValue();
    return true;
  }
  std::string Describe() const override { return "ln(" + m_x.FullName() + ") - " + m_y.FullName(); }
  void EquationVariables(std::vector<KX_VarParam*>& out) const override { out = {&m_x, &m_y}; }

 protected:
  KX_VarParam& m_x;
  KX_VarParam& m_y;
};

// ln(X) = Y with its own derivatives, 1/X and -1. With `turning` it lists
// its variables the other way round at each call (Y, X after X, Y), its
// derivatives in the order of the list it gave last: the variables a
// solver found in one list are not those of the next.
class ListedLogEquation : public CoupledLogEquation {
 public:
  ListedLogEquation(KX_VarParam& x, KX_VarParam& y, bool turning) : CoupledLogEquation(x, y), m_turning(turning) {}
  void EquationVariables(std::vector<KX_VarParam*>& out) const override {
    m_yFirst = m_turning && !m_yFirst;
    out = m_yFirst ? std::vector<KX_VarParam*>{&m_y, &m_x} : std::vector<KX_VarParam*>{&m_x, &m_y};
  }
  bool EquationDerivatives(std::vector<double>& out) override {
    const double dx = 1.0 / m_x.NumericValue();
    out = m_yFirst ? std::vector<double>{-1.0, dx} : std::vector<double>{dx, -1.0};
    return true;
  }

 private:
  bool m_turning;
  mutable bool m_yFirst = false;
};

// ln(X) = 1 through the procedure equation, and Y = 2 X as a tree; with
// COUPLED, ln(X) = Y through a procedure equation and X + Y = 3 as a tree,
// one block of two equations (with LISTED, the equation's own derivatives,
// and with TURNING as well its list turned at each call).
class KX_SOLVEPROC : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVEPROC, KX_GENERICMODEL)
 public:
  KX_FalseLOGICALPARAMETER ANALYTIC{true};
  KX_FalseLOGICALPARAMETER EXHAUST{true};  // the routine's storage runs out
  KX_FalseLOGICALPARAMETER COUPLED{true};
  KX_FalseLOGICALPARAMETER LISTED{true};
  KX_FalseLOGICALPARAMETER TURNING{true};
  KX_NOTYPE X{true};
  KX_NOTYPE Y{true};
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVEPROC, Model, "SOLVEPROC")

void KX_SOLVEPROC::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(ANALYTIC, "ANALYTIC");
  r(EXHAUST, "EXHAUST");
  r(COUPLED, "COUPLED");
  r(LISTED, "LISTED");
  r(TURNING, "TURNING");
  r(X, "X");
  r(Y, "Y");
}
void KX_SOLVEPROC::SetDims() { KX_GENERICMODEL::SetDims(); }
long KX_SOLVEPROC::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, X, 10.0);
  return status;
}
void KX_SOLVEPROC::Equations(EqnSink& s) {
  const bool coupled = s.val(COUPLED);
  if (s.Sending()) {
    KX_EquationType* e = coupled && s.val(LISTED) ? new ListedLogEquation(X, Y, s.val(TURNING))
                         : coupled                ? static_cast<KX_EquationType*>(new CoupledLogEquation(X, Y))
                         : s.val(EXHAUST)         ? new ExhaustingEquation(X, s.val(ANALYTIC))
                                                  : new LogEquation(X, s.val(ANALYTIC));
    s.Model().AddEquation(e, s.RunningCount(), s.Group(1), "KX_Proc1");
  } else {
    s.ProcedureOwner().AnnounceProcedure(s.Group(1), 1, 0);
    ++s.RunningCount();
  }
  if (coupled)
    s.Eq(2, "KX_Eqn1", X + Y - 3.0);
  else
    s.Eq(2, "KX_Eqn1", Y - 2.0 * X);
}

// A generated flowsheet-sized system: on an NSIDE x NSIDE grid, each cell's
// equation 4.5 U + 0.1 U^3 - (sum of the neighbours' U) = b, the right-hand
// side made from the exact solution U* = 1 + 0.5 sin(k) of cell k, so that
// the solution is known. All NSIDE^2 equations form one block: its Jacobian
// has the five-point pattern, whose LU factors fill in. With SINGULAR the
// first two cells take U(1) and U(2) only through their mean wherever they
// appear, and the second cell's equation is the first's twice over: the
// Jacobian's rank is one short, the equation that depends on the others is
// one of the first two and the variable left undetermined is U(1) or U(2)
// (the rest solve to U*, with U*(2) = U*(1)).
class KX_SOLVEGRID : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVEGRID, KX_GENERICMODEL)
 public:
  KX_INTEGERPARAMETER NSIDE{true};
  KX_FalseLOGICALPARAMETER SINGULAR{true};
  KX_INTEGERSET CELLS;
  KX_ARRAY_I<KX_NOTYPE> U;
  static double Exact(int k) { return 1.0 + 0.5 * std::sin(k); }
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVEGRID, Model, "SOLVEGRID")

void KX_SOLVEGRID::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(NSIDE, "NSIDE");
  r(SINGULAR, "SINGULAR");
  r(CELLS, "CELLS");
  r(U, "U");
}
void KX_SOLVEGRID::SetDims() {
  (*U).SetDim(*CELLS);
  KX_GENERICMODEL::SetDims();
}
long KX_SOLVEGRID::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, NSIDE, 3);
  a(2, CELLS, KX_IntSetValue(1, NSIDE.v() * NSIDE.v()));
  return status;
}
void KX_SOLVEGRID::Equations(EqnSink& s) {
  const int n = s.val(NSIDE);
  const bool singular = s.val(SINGULAR);
  // Cell m's unknown and its exact value, as the equations take them.
  auto u = [&](int m) { return singular && m <= 2 ? 0.5 * (Ex((*U)(1)) + (*U)(2)) : Ex((*U)(m)); };
  auto exact = [&](int m) { return Exact(singular && m == 2 ? 1 : m); };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int k = i * n + j + 1;
      const int cell = singular && k == 2 ? 1 : k;
      std::vector<int> next;
      const int ci = (cell - 1) / n, cj = (cell - 1) % n;
      if (ci > 0) next.push_back(cell - n);
      if (ci + 1 < n) next.push_back(cell + n);
      if (cj > 0) next.push_back(cell - 1);
      if (cj + 1 < n) next.push_back(cell + 1);
      double b = 4.5 * exact(cell) + 0.1 * std::pow(exact(cell), 3);
      Ex e = 4.5 * u(cell) + 0.1 * Pow(u(cell), 3);
      for (int m : next) {
        e = e - u(m);
        b -= exact(m);
      }
      s.Eq(1, "KX_Eqn1", cell == k ? e - b : 2.0 * (e - b));
    }
}

// Equations and a condition over every unknown of a large set, in each of
// the ways they take them. U(k) = k for k >= 2 (assigned so at the start, so
// that these blocks are met without a step) and a procedure equation with
// its own derivatives, 2 U(1) + sum U(k) = C, that lists U(1) twice, with
// the partials 2 and 1 (its partial in U(1) is their sum, 3; a partial of 2
// or 1 would take the line search more than one step): U(1) = (C - S) / 3
// with S = 2 + ... + N. V(k) = V(k-1) + 1 for k >= 2 and V(1) + V(N) = N + 3,
// one block, from V(k) = k: V(k) = k + 1, in one step. An IF whose condition
// reads every V(k), with X = sum V(k) in its THEN branch: X = N (N + 3) / 2.
class WideEquation : public KX_EquationType {
 public:
  WideEquation(KX_ARRAY_I<KX_NOTYPE>& u, int n, double c) : m_u(u), m_n(n), m_c(c) {}
  bool EquationResidual(double& residual) override {
    residual = 2.0 * m_u(1).NumericValue() - m_c;
    for (int k = 1; k <= m_n; ++k) residual += m_u(k).NumericValue();
    return true;
  }
  std::string Describe() const override { return "2 U(1) + sum U - C"; }
  void EquationVariables(std::vector<KX_VarParam*>& out) const override {
    out.assign(1, &m_u(1));
    for (int k = 1; k <= m_n; ++k) out.push_back(&m_u(k));
  }
  bool EquationDerivatives(std::vector<double>& out) override {
    out.assign(static_cast<std::size_t>(m_n) + 1, 1.0);
    out[0] = 2.0;
    return true;
  }

 private:
  KX_ARRAY_I<KX_NOTYPE>& m_u;
  int m_n;
  double m_c;
};

class KX_SOLVEWIDE : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVEWIDE, KX_GENERICMODEL)
 public:
  KX_INTEGERPARAMETER N{true};
  KX_INTEGERSET POINTS;
  KX_ARRAY_I<KX_NOTYPE> U;
  KX_ARRAY_I<KX_NOTYPE> V;
  KX_NOTYPE X{true};
  static constexpr double kC = 1.0e9;
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVEWIDE, Model, "SOLVEWIDE")

void KX_SOLVEWIDE::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(N, "N");
  r(POINTS, "POINTS");
  r(U, "U");
  r(V, "V");
  r(X, "X");
}
void KX_SOLVEWIDE::SetDims() {
  (*U).SetDim(*POINTS);
  (*V).SetDim(*POINTS);
  KX_GENERICMODEL::SetDims();
}
long KX_SOLVEWIDE::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, N, 3);
  a(2, POINTS, KX_IntSetValue(1, N.v()));
  for (KX_IntegerSetIter k(POINTS.v()); k.Next();)
    if (k.v() >= 2) a(3, (*U)(k.v()), static_cast<double>(k.v()));
  for (KX_IntegerSetIter k(POINTS.v()); k.Next();) a(4, (*V)(k.v()), static_cast<double>(k.v()));
  return status;
}
void KX_SOLVEWIDE::Equations(EqnSink& s) {
  const int n = s.val(N);
  for (int k = 2; k <= n; ++k) s.Eq(1, "KX_Eqn1", Ex((*U)(k)) - static_cast<double>(k));
  if (s.Sending())
    s.Model().AddEquation(new WideEquation(*U, n, kC), s.RunningCount(), s.Group(2), "KX_Proc1");
  else {
    s.ProcedureOwner().AnnounceProcedure(s.Group(2), 1, 0);
    ++s.RunningCount();
  }
  for (int k = 2; k <= n; ++k) s.Eq(4, "KX_Eqn4", Ex((*V)(k)) - (*V)(k - 1) - 1.0);
  s.Eq(5, "KX_Eqn5", Ex((*V)(1)) + (*V)(n) - (n + 3.0));
  const Ex sum = Sum<KX_IntegerSetIter>(POINTS.v(), [&](KX_IntegerSetIter& k) { return Ex((*V)(k.v())); });
  s.If(
      3, "KX_If1", Gt(sum, -1.0e300), [&] { s.Eq(3, "KX_Eqn2", X - sum); }, [&] { s.Eq(3, "KX_Eqn3", X); });
}

using Settings = std::vector<std::pair<std::string, std::string>>;

// Drives one object of a test type and solves it.
// A ring of N cells, one block: each cell's equation
// exp(U(k)) + 0.01 (U(k) - U(k-1)) = c(k) (U(0) standing for U(N)), with
// c(k) made from the exact solution U*(k) = 0.5 sin(k). Every cell starts
// at U* but four in the middle and the last, which start LOW below it:
// there the Newton step, e^-U times the residual, is far too long, and the
// trial points of the trust region raise those cells' residuals by factors
// while the rest stay near zero. The last cell's equation is a procedure
// equation (a routine with its own derivatives) that reads its two unknowns
// from their objects and counts its calls.
class RingEquation : public KX_EquationType {
 public:
  RingEquation(KX_VarParam& u, KX_VarParam& before, double c) : m_u(u), m_before(before), m_c(c) {}
  bool EquationResidual(double& residual) override {
    ++residualCalls;
    residual = std::exp(m_u.NumericValue()) + 0.01 * (m_u.NumericValue() - m_before.NumericValue()) - m_c;
    return std::isfinite(residual);
  }
  std::string Describe() const override { return "ring cell " + m_u.FullName(); }
  void EquationVariables(std::vector<KX_VarParam*>& out) const override { out = {&m_u, &m_before}; }
  bool EquationDerivatives(std::vector<double>& out) override {
    out = {std::exp(m_u.NumericValue()) + 0.01, -0.01};
    return true;
  }
  int residualCalls = 0;

 private:
  KX_VarParam& m_u;
  KX_VarParam& m_before;
  double m_c;
};

class KX_SOLVERING : public KX_GENERICMODEL {
  KX_FRAME_EXPLICIT(KX_SOLVERING, KX_GENERICMODEL)
 public:
  KX_INTEGERPARAMETER N{true};
  KX_REALPARAMETER LOW{true};
  KX_INTEGERSET CELLS;
  KX_ARRAY_I<KX_NOTYPE> U;
  static double Exact(int k) { return 0.5 * std::sin(k); }
  double Right(int k) const {
    const int before = k == 1 ? N.v() : k - 1;
    return std::exp(Exact(k)) + 0.01 * (Exact(k) - Exact(before));
  }
  bool Low(int k) const { return (k > N.v() / 2 && k <= N.v() / 2 + 4) || k == N.v(); }
  KX_FRAME_FIELDS
};

KX_FRAME_DEFINE_EXPLICIT(KX_SOLVERING, Model, "SOLVERING")

void KX_SOLVERING::Construct() {
  KX_GENERICMODEL::Construct();
  Registrar r(*this, m_kx.container);
  r(N, "N");
  r(LOW, "LOW");
  r(CELLS, "CELLS");
  r(U, "U");
}
void KX_SOLVERING::SetDims() {
  (*U).SetDim(*CELLS);
  KX_GENERICMODEL::SetDims();
}
long KX_SOLVERING::ExecuteAssignments0(int level, int tag, long status) {
  status = KX_GENERICMODEL::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  a(1, N, 8);
  a(1, LOW, 3.0);
  a(2, CELLS, KX_IntSetValue(1, N.v()));
  for (KX_IntegerSetIter k(CELLS.v()); k.Next();) a(3, (*U)(k.v()), Exact(k.v()) - (Low(k.v()) ? LOW.v() : 0.0));
  return status;
}
void KX_SOLVERING::Equations(EqnSink& s) {
  const int n = s.val(N);
  for (int k = 1; k < n; ++k) {
    const int before = k == 1 ? n : k - 1;
    s.Eq(1, "KX_Eqn1", Exp((*U)(k)) + 0.01 * (Ex((*U)(k)) - (*U)(before)) - Right(k));
  }
  if (s.Sending())
    s.Model().AddEquation(new RingEquation((*U)(n), (*U)(n - 1), Right(n)), s.RunningCount(), s.Group(2), "KX_Proc1");
  else {
    s.ProcedureOwner().AnnounceProcedure(s.Group(2), 1, 0);
    ++s.RunningCount();
  }
}

template <class T>
struct Solved {
  std::unique_ptr<T> object{new T(true, nullptr)};
  kvt::DriveReport drive;
  kvt::SolveResult result;

  explicit Solved(const Settings& settings, const kvt::SolveOptions& options = kvt::SolveOptions()) {
    kvt::DriveOptions d;
    d.settings = settings;
    drive = kvt::Drive(*object, "B1", d);
    result = kvt::Solve(drive, options);
  }
  double Value(const std::string& name) const {
    for (const auto& v : result.variables)
      if (v.name == name) return v.value;
    ADD_FAILURE() << "no variable " << name << " in the result";
    return NAN;
  }
};

std::string Describe(const kvt::SolveResult& r) {
  return std::string(kvt::SolveStatusName(r.status)) + ": " + r.message;
}

class SolverTest : public HostTest {};

struct CaseRow {
  const char* name;
  std::vector<std::pair<std::string, std::string>> settings;
  kvt::SolveStatus status;
  std::vector<std::string> inMessage;
  std::vector<std::pair<const char*, double>> values;  // expected, to 1e-9 relative
};

TEST_F(SolverTest, SmallSystemsAreSolvedOrReportedWithWhatIsWrong) {
  using S = kvt::SolveStatus;
  const std::vector<CaseRow> cases = {
      // X + Y + Z = 6, 2Y + 5Z = -4, 2X + 5Y - Z = 27: by substitution X = 5, Y = 3, Z = -2
      // (5 + 3 - 2 = 6; 6 - 10 = -4; 10 + 15 + 2 = 27).
      {"linear", {}, S::Converged, {"converged in 1 iteration"}, {{"B1.X", 5.0}, {"B1.Y", 3.0}, {"B1.Z", -2.0}}},
      // X = 3 selects the THEN branch Y = 2X = 6 (the start X = 1 selects ELSE); Z = X Y = 18.
      {"switch", {}, S::Converged, {"converged", "2 passes"}, {{"B1.X", 3.0}, {"B1.Y", 6.0}, {"B1.Z", 18.0}}},
      // From Y = 1 the ELSE branch's Y = 5 is out of reach (Y <= 4), but at the bound Y > 2 selects the
      // THEN branch: a new pass solves Y = 3.
      {"beyond", {{"Y.UPPER", "4"}}, S::Converged, {"converged", "2 passes"}, {{"B1.Y", 3.0}}},
      // The branch Z^2 + 4 = 0 that the start X = 1 chooses has no root; X = 3 is solved before it and
      // chooses Z^2 - 4 = 0, whose root from Z = 1 is 2.
      {"chosen", {}, S::Converged, {"converged", "2 passes"}, {{"B1.X", 3.0}, {"B1.Y", 1.0}, {"B1.Z", 2.0}}},
      // Y = X after the branch that Y chooses: from Y = 1 the ELSE branch gives X = Y = 4, which
      // chooses the THEN branch X = 3, and Y = 3 keeps it.
      {"chosencycle", {}, S::Converged, {"converged", "2 passes"}, {{"B1.X", 3.0}, {"B1.Y", 3.0}, {"B1.Z", 1.0}}},
      // 1e8 (X^2 - 4) = 0 and 1e-8 (Y^2 - 9) = 0 from X = Y = 1: the positive roots 2 and 3.
      {"scaled", {}, S::Converged, {"converged"}, {{"B1.X", 2.0}, {"B1.Y", 3.0}, {"B1.Z", 1.0}}},
      // Y and Z appear in no equation: they keep their values and are named.
      {"unused",
       {{"Y", "7"}},
       S::Converged,
       {"converged in 1 iteration", "free variables no equation in force mentions, left at their values: B1.Y, B1.Z"},
       {{"B1.X", 4.0}, {"B1.Y", 7.0}, {"B1.Z", 1.0}}},
      // X = 0 at the start: Y - 1/X cannot be evaluated until X = 2 is solved first; then Y = 1/2
      // and Z = ln(1/2), one block at a time.
      {"ordered", {{"X", "0"}}, S::Converged, {"converged"}, {{"B1.X", 2.0}, {"B1.Y", 0.5}, {"B1.Z", -std::log(2.0)}}},
      // The same equations tied into one block (X's equation mentions Z): the start cannot be evaluated.
      {"coupled",
       {{"X", "0"}},
       S::EvaluationFailed,
       {"the residual of B1.KX_Eqn2 (equation 1) cannot be evaluated at the starting point"},
       {}},
      // X Y = 2, X + 2Y = 5 (roots (1, 2) and (4, 1/2)) from (2, 1), where the Jacobian [[Y, X], [1, 2]]
      // is singular: a damped step leaves the line 2Y = X, and Newton's steps reach (4, 1/2), where
      // the Jacobian is not singular (determinant 1/2 * 2 - 4 = -3).
      {"singularstart", {{"X", "2"}}, S::Converged, {"converged"}, {{"B1.X", 4.0}, {"B1.Y", 0.5}, {"B1.Z", 1.0}}},
      {"steep", {{"X", "0"}}, S::Converged, {"converged"}, {{"B1.X", 4.0}, {"B1.Y", 1.0}, {"B1.Z", 1.0}}},
      // A step that lands on the root exactly, where its derivative cannot be had: not met there.
      {"rooted",
       {{"X", "1e-12"}, {"X.LOWER", "0"}, {"X.UPPER", "1e-12"}},
       S::EvaluationFailed,
       {"the derivatives of B1.KX_Eqn1 (equation 0) cannot be evaluated"},
       {}},
      {"over",
       {},
       S::NotSquare,
       {"4 equations in force for 3 free variables they use",
        "equations left without a free variable of their own: B1.KX_Eqn4 (equation 3)"},
       {{"B1.X", 1.0}}},
      {"under",
       {},
       S::NotSquare,
       {"1 equation in force for 3 free variables", "free variables no equation determines: B1.Y, B1.Z"},
       {}},
      // Fixing Z leaves the linear system with one equation too many.
      {"linear",
       {{"Z.SPEC", "Fixed"}},
       S::NotSquare,
       {"3 equations in force for 2 free variables", "B1.KX_Eqn3 (equation 2)"},
       {{"B1.Z", 1.0}}},
      // X + Y = 3 twice over: met (the damped steps reach a point on the line), but X and Y are not
      // determined there.
      {"dependent",
       {},
       S::Singular,
       {"singular Jacobian at the solution found (rank 1 of 2 in a block of 2 equations)",
        "equations that depend on the others: B1.KX_Eqn2 (equation 1)", "free variables left undetermined: B1.Y"},
       {{"B1.Z", 1.0}}},
      // A phase fraction held at 0 (X, solved before): its presence condition is met at the start's
      // factor Y, or at twice it after a Newton step from one of 1e-3 or 1e-6, against the size of X's
      // term; Y's own term is within 1e-12 of that, and the point does not pin Y.
      {"heldpresence",
       {{"Y", "0.1"}},
       S::Singular,
       {"singular Jacobian at the solution found (rank 0 of 1)",
        "equations that depend on the others: B1.KX_Eqn2 (equation 1)", "free variables left undetermined: B1.Y",
        "equations met whatever the block's unknowns are (their terms in them zero, or too small beside the "
        "size the tolerance judges them by): B1.KX_Eqn2 (equation 1)"},
       {{"B1.X", 0.0}}},
      {"heldpresence", {{"Y", "1e-3"}}, S::Singular, {"rank 0 of 1", "judges them by): B1.KX_Eqn2 (equation 1)"}, {}},
      {"heldpresence", {{"Y", "1e-6"}}, S::Singular, {"rank 0 of 1", "judges them by): B1.KX_Eqn2 (equation 1)"}, {}},
      {"heldpresencecoupled",
       {{"Y", "0.1"}},
       S::Singular,
       {"rank 1 of 2 in a block of 2 equations", "equations that depend on the others: B1.KX_Eqn2 (equation 1)",
        "judges them by): B1.KX_Eqn2 (equation 1)"},
       {}},
      // The fraction at 0.5 (a phase present) pins its factor: Y = e^2 / (2 X) = 1e-14.
      {"presentpresence", {{"Y", "0.1"}}, S::Converged, {"converged"}, {{"B1.X", 0.5}, {"B1.Y", 1e-14}}},
      // A row 0 = 0 determines none of its unknowns: met at the start's Y, it is reported, Y named.
      {"identity",
       {{"Y", "5"}},
       S::Singular,
       {"singular Jacobian at the solution found (rank 0 of 1)", "free variables left undetermined: B1.Y",
        "equations met whatever the block's unknowns are (their terms in them zero, or too small beside the "
        "size the tolerance judges them by): B1.KX_Eqn2 (equation 1)"},
       {{"B1.X", 2.0}}},
      {"identitycoupled",
       {{"Y", "5"}, {"Z", "11"}},
       S::Singular,
       {"rank 1 of 2 in a block of 2 equations", "judges them by): B1.KX_Eqn2 (equation 1)"},
       {}},
      {"zeroproduct", {{"X", "0"}}, S::Converged, {"converged"}, {{"B1.X", 0.0}, {"B1.Y", 3.0}, {"B1.Z", 1.0}}},
      {"zeroproductwide", {{"X", "2"}}, S::Converged, {"converged"}, {{"B1.X", 0.0}, {"B1.Y", 3.0}, {"B1.Z", 0.0}}},
      // Every row pinned by X's term, none by Y's: Y is left undetermined.
      {"faint",
       {{"X", "2"}, {"Y", "5"}},
       S::Singular,
       {"rank 1 of 2 in a block of 2 equations", "free variables left undetermined: B1.Y"},
       {}},
      {"exactfaint",
       {{"X", "9.3132257461547852e-10"}, {"Y", "1"}},
       S::Converged,
       {"converged"},
       {{"B1.X", 0x1p-30}, {"B1.Y", 1.0}}},
      {"structural",
       {},
       S::Singular,
       {"structurally singular: 3 equations in force for 3 free variables", "B1.KX_Eqn2 (equation 1)",
        "free variables no equation determines: B1.Z"},
       {}},
      {"flipflop", {}, S::NotConverged, {"no convergence in 50 passes: the equations in force changed in each"}, {}},
      {"noroot", {}, S::NotConverged, {"no convergence in 50 iterations", "largest at B1.KX_Eqn1 (equation 0)"}, {}},
      {"logstep", {{"X", "1"}}, S::Converged, {"converged"}, {{"B1.X", std::exp(-3.0)}, {"B1.Y", 1.0}}},
      {"logstart",
       {{"X", "-1"}},
       S::EvaluationFailed,
       {"the residual of B1.KX_Eqn1 (equation 0) cannot be evaluated at"},
       {}},
      {"inner", {{"X", "1"}}, S::Converged, {"converged"}, {{"B1.X", 3.0}, {"B1.Y", 1.0}, {"B1.Z", 4.0}}},
      // X + 5 = 0 has its root outside X >= 0: X stops at the bound, and the report says so.
      {"bounded",
       {{"X.LOWER", "0"}},
       S::NotConverged,
       {"no step reduces the residual", "held at bounds: B1.X at LOWER 0"},
       {{"B1.X", 0.0}, {"B1.Y", 1.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = c.settings;
    settings.emplace_back("CASE", c.name);
    Solved<KX_SOLVECASES> s(settings);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    EXPECT_EQ(s.result.status, c.status) << Describe(s.result);
    for (const auto& m : c.inMessage)
      EXPECT_NE(kvt::SolveMessage(s.result).find(m), std::string::npos) << Describe(s.result);
    for (const auto& v : c.values) EXPECT_NEAR(s.Value(v.first), v.second, 1e-9 * std::max(1.0, std::fabs(v.second)));
    if (s.result.Converged()) {
      EXPECT_LE(s.result.scaledResidualNorm, kvt::SolveOptions().tolerance);
    }
    // Counting and matching come before any step.
    if (c.status == S::NotSquare || s.result.message.find("structurally") != std::string::npos) {
      EXPECT_EQ(s.result.iterations, 0);
    }
    kvt::ResetSession();
    // The blocks of one equation solved as blocks of any size take the same
    // steps: their own path is the same arithmetic in the same order, which
    // gives the same bits where each operation rounds to a double (not on
    // the x87 unit, whose wider registers round where the compiler spills
    // them, differently in the two paths).
    kvt::SolveOptions general;
    general.oneEquationPath = false;
    Solved<KX_SOLVECASES> g(settings, general);
    EXPECT_EQ(g.result.status, s.result.status) << Describe(g.result) << " against " << Describe(s.result);
    EXPECT_EQ(g.result.iterations, s.result.iterations);
    EXPECT_EQ(g.result.coupledIterations, s.result.coupledIterations);
    ASSERT_EQ(g.result.variables.size(), s.result.variables.size());
    const bool doubles = FLT_EVAL_METHOD == 0;
    if (doubles) {
      EXPECT_EQ(Describe(g.result), Describe(s.result));
      EXPECT_EQ(g.result.residualNorm, s.result.residualNorm);
      EXPECT_EQ(g.result.scaledResidualNorm, s.result.scaledResidualNorm);
    }
    for (std::size_t k = 0; k < s.result.variables.size(); ++k) {
      const double a = g.result.variables[k].value, b = s.result.variables[k].value;
      if (doubles) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(double)), 0)
            << s.result.variables[k].name << ": " << a << " against " << b;
      } else if (!(std::isnan(a) && std::isnan(b))) {
        EXPECT_NEAR(a, b, 1e-12 * std::max(1.0, std::fabs(b))) << s.result.variables[k].name;
      }
    }
    kvt::ResetSession();
  }
}

// Where equations and variables do not pair up, the report names the whole
// over-determined part (every equation that could be the surplus, not just
// the one a matching happened to leave over) and the whole under-determined
// part, each with the variables it holds.
TEST_F(SolverTest, EquationsAndVariablesThatDoNotPairUpAreNamedByPart) {
  struct Expected {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    kvt::StructuralPart over, under;
    const char* inMessage;
  };
  const std::vector<Expected> cases = {
      // Two equations in X alone (either is the surplus); Y and Z share the third.
      {"structural",
       {},
       {{"B1.KX_Eqn1 (equation 0)", "B1.KX_Eqn2 (equation 1)"}, {"B1.X"}},
       {{"B1.KX_Eqn3 (equation 2)"}, {"B1.Y", "B1.Z"}},
       "over-determined: 2 equations (B1.KX_Eqn1 (equation 0), B1.KX_Eqn2 (equation 1)) in 1 free variable (B1.X); "
       "under-determined: 1 equation (B1.KX_Eqn3 (equation 2)) in 2 free variables (B1.Y, B1.Z)"},
      // Three equations in X and Y: each of them is in the surplus part, the unused Z in neither.
      {"surplus",
       {},
       {{"B1.KX_Eqn1 (equation 0)", "B1.KX_Eqn2 (equation 1)", "B1.KX_Eqn3 (equation 2)"}, {"B1.X", "B1.Y"}},
       {},
       "over-determined: 3 equations"},
      // Fixing Z in the linear system: its three equations over X and Y.
      {"linear",
       {{"Z.SPEC", "Fixed"}},
       {{"B1.KX_Eqn1 (equation 0)", "B1.KX_Eqn2 (equation 1)", "B1.KX_Eqn3 (equation 2)"}, {"B1.X", "B1.Y"}},
       {},
       "over-determined"},
      // One equation in three variables: all three under-determined.
      {"under", {}, {}, {{"B1.KX_Eqn1 (equation 0)"}, {"B1.X", "B1.Y", "B1.Z"}}, "under-determined: 1 equation"},
      // A system that pairs up has neither part, singular or not.
      {"dependent", {}, {}, {}, nullptr},
      {"linear", {}, {}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = c.settings;
    settings.emplace_back("CASE", c.name);
    Solved<KX_SOLVECASES> s(settings);
    EXPECT_EQ(s.result.overDetermined.equations, c.over.equations) << Describe(s.result);
    EXPECT_EQ(s.result.overDetermined.variables, c.over.variables);
    EXPECT_EQ(s.result.underDetermined.equations, c.under.equations);
    EXPECT_EQ(s.result.underDetermined.variables, c.under.variables);
    if (c.inMessage)
      EXPECT_NE(s.result.message.find(c.inMessage), std::string::npos) << Describe(s.result);
    else
      EXPECT_EQ(s.result.message.find("-determined:"), std::string::npos) << Describe(s.result);
    kvt::ResetSession();
  }
}

TEST_F(SolverTest, FreeVariablesNoEquationMentionsAreLeftAndNamed) {
  Solved<KX_SOLVECASES> s(Settings{{"CASE", "unused"}, {"Z", "-3"}});
  ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
  EXPECT_EQ(s.result.equations, 1);
  EXPECT_EQ(s.result.freeVariables, 1);  // X alone is solved for
  EXPECT_EQ(s.result.unused, (std::vector<std::string_view>{"B1.Y", "B1.Z"}));
  ASSERT_EQ(s.result.variables.size(), 3u);
  for (const auto& v : s.result.variables) {
    EXPECT_TRUE(v.free) << v.name;
    EXPECT_EQ(v.unused, v.name != "B1.X") << v.name;
  }
  EXPECT_EQ(s.object->Z.v(), -3.0);
  // Free, though no equation mentions it: no specification to continue in.
  const kvt::SolveResult continued = kvt::SolveByContinuation(s.drive, s.object->Z, 1.0);
  EXPECT_FALSE(continued.Converged());
  EXPECT_NE(continued.message.find("no continuation in B1.Z: it is free, not specified"), std::string::npos)
      << continued.message;
  EXPECT_EQ(s.object->Z.v(), -3.0);

  // Which variables are used follows the branches in force: in "switch" every
  // variable is used by the equations of either branch.
  kvt::ResetSession();
  Solved<KX_SOLVECASES> sw(Settings{{"CASE", "switch"}});
  ASSERT_TRUE(sw.result.Converged()) << Describe(sw.result);
  EXPECT_TRUE(sw.result.unused.empty());
}

TEST_F(SolverTest, BlocksAreSolvedInTheOrderOfTheirDependencies) {
  // "ordered": X = 2, then Y = 1/X, then Z: three blocks of one equation.
  Solved<KX_SOLVECASES> ordered(Settings{{"CASE", "ordered"}});
  ASSERT_TRUE(ordered.result.Converged()) << Describe(ordered.result);
  EXPECT_EQ(ordered.result.blocks, 3);
  EXPECT_EQ(ordered.result.largestBlock, 1);
  // "linear" couples all three.
  kvt::ResetSession();
  Solved<KX_SOLVECASES> linear(Settings{{"CASE", "linear"}});
  ASSERT_TRUE(linear.result.Converged()) << Describe(linear.result);
  EXPECT_EQ(linear.result.blocks, 1);
  EXPECT_EQ(linear.result.largestBlock, 3);
}

TEST_F(SolverTest, ReportsWhatItCountedAndLeavesAnUnsolvableSystemUntouched) {
  Solved<KX_SOLVECASES> over(Settings{{"CASE", "over"}, {"X", "7"}});
  EXPECT_EQ(over.result.equations, 4);
  EXPECT_EQ(over.result.freeVariables, 3);
  EXPECT_EQ(over.result.iterations, 0);
  EXPECT_EQ(over.result.residualNorm, 6.0);  // X - 1 at X = 7; the others are -1, -2 and 5
  EXPECT_EQ(over.object->X.v(), 7.0);        // nothing was moved

  kvt::ResetSession();
  Solved<KX_SOLVECASES> linear(Settings{{"CASE", "under"}, {"Z.SPEC", "Fixed"}});
  // One equation X + Y + Z = 6 for X and Y: Z is held, and every variable is listed with whether it is free.
  ASSERT_EQ(linear.result.variables.size(), 3u);
  EXPECT_EQ(linear.result.variables[0].name, "B1.X");
  EXPECT_TRUE(linear.result.variables[0].free);
  EXPECT_EQ(linear.result.variables[2].name, "B1.Z");
  EXPECT_FALSE(linear.result.variables[2].free);
  EXPECT_EQ(linear.result.status, kvt::SolveStatus::NotSquare) << Describe(linear.result);
  EXPECT_NE(linear.result.message.find("1 equation in force for 2 free variables"), std::string::npos);
}

TEST_F(SolverTest, NewtonOnALinearSystemTakesOneStep) {
  Solved<KX_SOLVECASES> s(Settings{{"CASE", "linear"}, {"X", "-40"}, {"Y", "1e3"}, {"Z", "0.001"}});
  ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
  EXPECT_EQ(s.result.iterations, 1);
  EXPECT_EQ(s.result.equations, 3);
  EXPECT_EQ(s.result.freeVariables, 3);
  EXPECT_NEAR(s.object->X.v(), 5.0, 1e-12);
  EXPECT_NEAR(s.object->Y.v(), 3.0, 1e-12);
  EXPECT_NEAR(s.object->Z.v(), -2.0, 1e-12);
  EXPECT_LE(s.result.residualNorm, 1e-12);
}

// The largest residual a solved system reports is the largest of its
// equations in force evaluated afresh at the values it ends on: whatever
// steps each block took last (a closing Newton step kept or refused, a
// block solved again after its IF switched in another pass), what is
// reported is the point reached, to the last digit.
TEST_F(SolverTest, TheReportedResidualIsThatOfThePointReached) {
  auto largest = [](KX_ModelType& m) {
    double r = 0.0;
    for (const kvt::Residual& e : m.EvaluateResiduals()) {
      EXPECT_TRUE(e.ok) << e.label;
      r = std::max(r, std::fabs(e.value));
    }
    return r;
  };
  struct Case {
    const char* what;
    Settings settings;
    int passes;  // at least
  };
  const Case cases[] = {
      {"a coupled nonlinear block", {{"CASE", "coupled"}, {"X", "7"}, {"Y", "0.3"}, {"Z", "5"}}, 1},
      {"residuals of very different sizes", {{"CASE", "scaled"}, {"X", "3"}, {"Y", "1"}}, 1},
      {"an IF that switches once its variable is solved", {{"CASE", "switch"}, {"X", "0"}}, 2},
      {"an IF placed after its condition's block", {{"CASE", "chosen"}, {"X", "0"}, {"Z", "1"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Solved<KX_SOLVECASES> s(c.settings);
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_GE(s.result.passes, c.passes);
    EXPECT_GT(s.result.iterations, 0);
    EXPECT_EQ(s.result.residualNorm, largest(*s.object));
    EXPECT_LE(s.result.scaledResidualNorm, kvt::SolveOptions().tolerance);
    kvt::ResetSession();
  }
  // A coupled block of two, Arrhenius's rate and the tank's balance, whose
  // last steps are Newton's from far off.
  Solved<KX_SOLVECSTR> tank(Settings{{"C.SPEC", "Fixed"}, {"C", "0.2"}});
  ASSERT_TRUE(tank.result.Converged()) << Describe(tank.result);
  EXPECT_EQ(tank.result.residualNorm, largest(*tank.object));
}

TEST_F(SolverTest, ArrheniusRateInAStirredTank) {
  // k0 = 4e6 1/min, Ea = 60 kJ/mol, tau = 10 min, C0 = 2 kmol/m3; R = 8.314 J/(mol K).
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    double k, t, c;
  };
  const std::vector<Row> rows = {
      // T held at 350 K: k = k0 exp(-Ea/(R T)) = 4e6 exp(-20.619265) = 4.438404e-3 1/min (Arrhenius's law),
      // C = C0 / (1 + tau k) = 2 / 1.04438404 = 1.9150044 kmol/m3 (first-order CSTR mole balance,
      // Fogler, Elements of Chemical Reaction Engineering, ch. 5: X = tau k / (1 + tau k)).
      {"outlet at a given temperature", {{"T.SPEC", "Fixed"}}, 4.43840435e-3, 350.0, 1.91500436},
      // C held at 0.2 kmol/m3 (90 % conversion): tau k = X / (1 - X) = 9, k = 0.9 1/min;
      // T = Ea / (R ln(k0 / k)) = 60000 / (8.314 * 15.3071654) = 471.46174 K. From T = 350 K, k = 1.
      {"temperature for a given conversion", {{"C.SPEC", "Fixed"}, {"C", "0.2"}}, 0.9, 471.46174, 0.2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Solved<KX_SOLVECSTR> s(row.settings);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_GT(s.result.iterations, 1);  // a nonlinear system: more than one step
    EXPECT_NEAR(s.object->K.v(), row.k, 1e-7 * row.k);
    EXPECT_NEAR(s.object->T.v(), row.t, 1e-7 * row.t);
    EXPECT_NEAR(s.object->C.v(), row.c, 1e-7 * row.c);
    kvt::ResetSession();
  }
}

// Continuation in a specification: the stirred tank's outlet held at
// 0.002 kmol/m3 (99.9 % conversion) needs T = 680.97672 K (k = 99.9 1/min,
// T = Ea / (R ln(k0 / k))), far from the start of 350 K. With four steps a
// solve allowed, the solve from the start stops short; in stages from the
// outlet of the start (1.9150044 kmol/m3) it gets there.
TEST_F(SolverTest, ContinuationMovesASpecificationFromAnEasierValue) {
  struct Case {
    const char* what;
    const char* continued;  // the variable continued in
    double target, easier;
    bool converged;
    const char* message;  // part of the result's message
    double c, t;          // C and T at the end (NAN: not checked)
  };
  const Case cases[] = {
      {"in stages to the specification", "C", 0.002, 1.9150044, true, "by continuation in B1.C from 1.915 to 0.002 in ",
       0.002, 680.97672},
      // Above C0 the rate constant would be negative: no temperature gives it.
      {"beyond what has a solution", "C", 2.5, 1.9150044, false,
       "no convergence by continuation in B1.C from 1.915 to 2.5: solved at ", 2.5, NAN},
      {"an easier value with no solution", "C", 0.2, 2.5, false, "the easier value does not solve by continuation", 0.2,
       NAN},
      {"a free variable", "T", 0.2, 350.0, false, "no continuation in B1.T: it is free, not specified", 0.2, 350.0},
  };
  kvt::SolveOptions options;
  options.maxIterations = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KX_SOLVECSTR m(true, nullptr);
    kvt::DriveOptions d;
    d.settings = {{"C.SPEC", "Fixed"}, {"C", std::to_string(c.target)}};
    const kvt::DriveReport drive = kvt::Drive(m, "B1", d);
    if (c.converged) {
      // The premise: from the start, four steps are not enough.
      EXPECT_FALSE(kvt::Solve(drive, options).Converged());
      m.T.SetNumericValue(350.0);
      m.K.SetNumericValue(1.0);
    }
    KX_VarParam& continued = std::string(c.continued) == "C" ? static_cast<KX_VarParam&>(m.C) : m.T;
    const kvt::SolveResult r = kvt::SolveByContinuation(drive, continued, c.easier, options);
    EXPECT_EQ(r.Converged(), c.converged) << Describe(r);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // The specification keeps its own value; the rest is the last solution.
    EXPECT_EQ(m.C.v(), c.c);
    if (!std::isnan(c.t)) {
      EXPECT_NEAR(m.T.v(), c.t, 1e-7 * c.t);
    }
    if (c.converged) {
      EXPECT_NEAR(m.K.v(), 99.9, 1e-7 * 99.9);
      EXPECT_GT(r.iterations, 4);
    } else if (std::string(c.what) == "beyond what has a solution") {
      // Left at the solution for an outlet between the easier value and C0:
      // a rate constant that Arrhenius's law gives at the temperature left.
      EXPECT_GT(m.K.v(), 0.0);
      EXPECT_LT(m.K.v(), 4.43840435e-3);
      EXPECT_NEAR(m.K.v(), 4e6 * std::exp(-60000.0 / (8.314 * m.T.v())),
                  2e-9);  // the solver's tolerance, K at its scale of 1
    }
    kvt::ResetSession();
  }
}

TEST_F(SolverTest, ContinuationRefusesAVariableOfAnotherTreeSolvedJustBefore) {
  // The other tree's C was a variable of the solve before, in the same
  // place among its variables as this tree's C: what that solve left in it
  // does not make it one of this problem's.
  KX_SOLVECSTR other(true, nullptr), m(true, nullptr);
  kvt::DriveOptions d;
  d.settings = {{"C.SPEC", "Fixed"}, {"C", "0.002"}};
  const kvt::DriveReport otherDrive = kvt::Drive(other, "B2", d);
  const kvt::DriveReport drive = kvt::Drive(m, "B1", d);
  EXPECT_EQ(kvt::Solve(otherDrive).freeVariables, 2);
  const kvt::SolveResult r = kvt::SolveByContinuation(drive, other.C, 1.9150044);
  EXPECT_FALSE(r.Converged());
  EXPECT_NE(r.message.find("no continuation in B2.C: not a variable of the problem"), std::string::npos) << r.message;
  EXPECT_EQ(other.C.v(), 0.002);
  EXPECT_EQ(m.T.v(), 350.0);
}

TEST_F(SolverTest, EquationLevelIfIsReEvaluatedAsTheValuesMove) {
  KX_SOLVECASES m(true, nullptr);
  kvt::DriveOptions d;
  d.settings = {{"CASE", "switch"}};
  auto drive = kvt::Drive(m, "B1", d);
  auto labels = [&] {
    std::string s;
    for (const auto* e : m.ActiveEquations()) s += e->label + " ";
    return s;
  };
  ASSERT_EQ(labels(), "KX_Eqn1 KX_Eqn3 KX_Eqn4 ");  // X = 1 at the start: the ELSE branch Y = -X
  auto result = kvt::Solve(drive);
  ASSERT_TRUE(result.Converged()) << Describe(result);
  EXPECT_EQ(labels(), "KX_Eqn1 KX_Eqn2 KX_Eqn4 ");
  EXPECT_NEAR(m.Y.v(), 6.0, 1e-12);  // the ELSE branch would have left Y = -3
  EXPECT_NEAR(m.Z.v(), 18.0, 1e-12);
}

// An unknown that only an equation out of force at the start mentions has
// its bounds once a switch of the IF brings that equation in: from Y = -1
// held inside Y >= 0.5 its root is 2 (without the bound, -2).
TEST_F(SolverTest, AnUnknownOnlyABranchOutOfForceMentionsKeepsItsBounds) {
  KX_SOLVECASES m(true, nullptr);
  kvt::DriveOptions d;
  d.settings = {{"CASE", "branchonly"}, {"X", "1"}, {"Y", "-1"}, {"Y.LOWER", "0.5"}, {"Z", "7"}};
  auto drive = kvt::Drive(m, "B1", d);
  auto labels = [&] {
    std::string s;
    for (const auto* e : m.ActiveEquations()) s += e->label + " ";
    return s;
  };
  ASSERT_EQ(labels(), "KX_Eqn1 KX_Eqn3 ");  // X = 1 at the start: the ELSE branch Z = 1
  const kvt::SolveResult result = kvt::Solve(drive);
  ASSERT_TRUE(result.Converged()) << Describe(result);
  EXPECT_EQ(labels(), "KX_Eqn1 KX_Eqn2 ");
  EXPECT_NEAR(m.X.v(), 3.0, 1e-12);
  EXPECT_NEAR(m.Y.v(), 2.0, 1e-9);
}

// A start from values given: each equation whose other variables are known
// finds its last one, the last made ready first; what is given stays, a
// cycle with nothing given yields nothing, an equation whose variables all
// became known while it waited is passed over, and a variable whose
// equation has no root (within its bounds) keeps its value.
TEST_F(SolverTest, AStartFollowsTheEquationsFromTheValuesGiven) {
  struct StartCase {
    const char* what;
    Settings settings;
    bool giveZ;
    int found;
    double x, y, z;
  };
  const double unset = 7.0;  // every value before the start
  const StartCase cases[] = {
      // X = 2, then Y = 1/X, then Z = ln Y.
      {"a chain from nothing given", {{"CASE", "ordered"}}, false, 3, 2.0, 0.5, std::log(0.5)},
      // X depends on Z (with a zero factor): nothing is ready until Z is known.
      {"a cycle, nothing given", {{"CASE", "coupled"}}, false, 0, unset, unset, unset},
      // Z given: Y = exp(Z), then X = 1/Y; X - 2 = 0, left with nothing to
      // find, is the solve's to meet.
      {"the cycle cut by Z given", {{"CASE", "coupled"}}, true, 2, std::exp(-unset), std::exp(unset), unset},
      // exp(X) = 0 has no root; Y and Z still follow.
      {"no root", {{"CASE", "noroot"}}, false, 2, unset, 1.0, 1.0},
      // X = -5 lies outside X >= 0.
      {"root beyond a bound", {{"CASE", "bounded"}, {"X.LOWER", "0"}}, false, 2, unset, 1.0, 1.0},
      // X - 2 = 0, made ready after X - 1 = 0, finds X; X - 1 = 0 is then
      // passed over, and Y + Z = 3 has two unknowns throughout.
      {"two equations ready for one variable", {{"CASE", "rivals"}}, false, 1, 2.0, unset, unset},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    KX_SOLVECASES m(true, nullptr);
    kvt::DriveOptions d;
    d.settings = c.settings;
    for (const char* v : {"X", "Y", "Z"}) d.settings.emplace_back(v, "7");
    const kvt::DriveReport drive = kvt::Drive(m, "B1", d);
    std::vector<const KX_VarParam*> given;
    if (c.giveZ) given.push_back(&m.Z);
    EXPECT_EQ(kvt::StartFromGiven(drive, given), c.found);
    // Found to the solver's tolerance on the residual (a start, not a solution).
    EXPECT_NEAR(m.X.v(), c.x, 1e-7 * std::max(1.0, std::fabs(c.x)));
    EXPECT_NEAR(m.Y.v(), c.y, 1e-7 * std::max(1.0, std::fabs(c.y)));
    EXPECT_NEAR(m.Z.v(), c.z, 1e-7 * std::max(1.0, std::fabs(c.z)));
    kvt::ResetSession();
  }
}

// The start and the solve on one collection of the system are the start
// StartFromGiven makes and the solve Solve makes from the values the
// variables hold after it: a value written between the two is the solve's
// start, and the solve counts its own steps, not the start's. An equation
// the start met and nothing moved since is met as it was; one that reads a
// value written since is solved again. A coupled block whose equations the
// start met in part is met at its start, or solved from there, as it is
// without the start's record.
TEST_F(SolverTest, ASolveAfterTheStartIsTheSolveFromTheValuesThen) {
  struct Case {
    const char* what;
    const char* system;
    bool giveZ;
    KX_NOTYPE KX_SOLVECASES::*written;  // the variable written between the start and the solve, or none
    int found;
    const char* z = "7";  // Z's value before the start
  };
  const Case cases[] = {
      {"the cycle cut by Z given, X written", "coupled", true, &KX_SOLVECASES::X, 2},
      // The start meets Y's and Z's equations of the cycle's block and
      // leaves X's unmet; the block is solved from there.
      {"the cycle cut by Z given, nothing written", "coupled", true, nullptr, 2},
      // Z = ln(1/2): the start's X = 1 / exp(Z) meets X's equation too, and
      // the block is met where the start left it.
      {"the cycle cut by Z given at its root", "coupled", true, nullptr, 2, "-0.69314718055994529"},
      {"a chain, nothing written", "ordered", false, nullptr, 3},
      // Y's and Z's equations read Y, met at the start at Y = 1/2.
      {"a chain, Y written", "ordered", false, &KX_SOLVECASES::Y, 3},
  };
  struct Run {
    int found = 0;
    kvt::SolveResult result;
    double x = 0.0, y = 0.0, z = 0.0;
    // A second start and solve from values moved after the first solve:
    // on one collection, after the first solve gave back its storage.
    int foundAgain = 0;
    kvt::SolveResult again;
    double xAgain = 0.0, yAgain = 0.0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = [&](bool shared) {
      KX_SOLVECASES m(true, nullptr);
      kvt::DriveOptions d;
      d.settings = {{"CASE", c.system}, {"X", "7"}, {"Y", "7"}, {"Z", c.z}};
      const kvt::DriveReport drive = kvt::Drive(m, "B1", d);
      Run r;
      std::vector<const KX_VarParam*> given;
      if (c.giveZ) given.push_back(&m.Z);
      auto write = [&] {
        if (c.written) (m.*c.written).SetNumericValue(1.5);
      };
      auto moveAway = [&] {
        m.X.SetNumericValue(7.0);
        m.Y.SetNumericValue(7.0);
        if (!c.giveZ) m.Z.SetNumericValue(7.0);
      };
      if (shared) {
        kvt::SolveAfterStart solve(drive);
        r.found = solve.StartFromGiven(given);
        write();
        r.result = solve.Solve();
        r.x = m.X.v(), r.y = m.Y.v(), r.z = m.Z.v();
        moveAway();
        r.foundAgain = solve.StartFromGiven(given);
        r.again = solve.Solve();
      } else {
        r.found = kvt::StartFromGiven(drive, given);
        write();
        r.result = kvt::Solve(drive);
        r.x = m.X.v(), r.y = m.Y.v(), r.z = m.Z.v();
        moveAway();
        r.foundAgain = kvt::StartFromGiven(drive, given);
        r.again = kvt::Solve(drive);
      }
      r.xAgain = m.X.v(), r.yAgain = m.Y.v();
      kvt::ResetSession();
      return r;
    };
    const Run apart = run(false), together = run(true);
    ASSERT_TRUE(apart.result.Converged()) << Describe(apart.result);
    ASSERT_TRUE(together.result.Converged()) << Describe(together.result);
    EXPECT_EQ(together.found, c.found);
    EXPECT_EQ(together.found, apart.found);
    EXPECT_EQ(together.result.iterations, apart.result.iterations);
    EXPECT_EQ(together.result.coupledIterations, apart.result.coupledIterations);
    EXPECT_EQ(together.result.message, apart.result.message);
    EXPECT_EQ(together.result.residualNorm, apart.result.residualNorm);
    EXPECT_EQ(together.result.scaledResidualNorm, apart.result.scaledResidualNorm);
    EXPECT_EQ(together.x, apart.x);
    EXPECT_EQ(together.y, apart.y);
    EXPECT_EQ(together.z, apart.z);
    EXPECT_NEAR(together.x, 2.0, 1e-12);
    EXPECT_NEAR(together.y, 0.5, 1e-9);
    // The start and solve after a solve on the same collection are those of
    // a system collected afresh, the variables named as before.
    ASSERT_TRUE(together.again.Converged()) << Describe(together.again);
    EXPECT_EQ(together.foundAgain, apart.foundAgain);
    EXPECT_EQ(together.again.iterations, apart.again.iterations);
    EXPECT_EQ(together.again.message, apart.again.message);
    EXPECT_EQ(together.xAgain, apart.xAgain);
    EXPECT_EQ(together.yAgain, apart.yAgain);
    EXPECT_NEAR(together.xAgain, 2.0, 1e-12);
    ASSERT_EQ(together.again.variables.size(), apart.again.variables.size());
    for (std::size_t k = 0; k < apart.again.variables.size(); ++k) {
      EXPECT_EQ(together.again.variables[k].name, apart.again.variables[k].name);
      EXPECT_EQ(together.again.variables[k].value, apart.again.variables[k].value);
    }
  }
}

TEST_F(SolverTest, EveryModelOfTheTreeTakesPart) {
  // X = 2 (outer), INNER.A = X (outer), INNER.B = INNER.A^2 (inner): A = 2, B = 4.
  Solved<KX_SOLVEOUTER> s(Settings{});
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
  EXPECT_EQ(s.result.equations, 3);
  EXPECT_EQ(s.result.freeVariables, 3);
  EXPECT_NEAR(s.Value("B1.INNER.A"), 2.0, 1e-12);
  EXPECT_NEAR(s.Value("B1.INNER.B"), 4.0, 1e-12);

  // Fixing the inner B leaves the tree with one equation too many, named in the inner model.
  kvt::ResetSession();
  Solved<KX_SOLVEOUTER> fixed(Settings{{"INNER.B.SPEC", "Fixed"}});
  EXPECT_EQ(fixed.result.status, kvt::SolveStatus::NotSquare) << Describe(fixed.result);
  EXPECT_NE(fixed.result.message.find("B1.INNER.KX_Eqn1"), std::string::npos) << fixed.result.message;
}

TEST_F(SolverTest, ProcedureEquationsWithAndWithoutDerivativesOfTheirOwn) {
  // ln X = 1: X = e = 2.718281828459045; Y = 2 X = 5.43656365691809.
  std::vector<int> iterations;
  for (const char* analytic : {"false", "true"}) {
    SCOPED_TRACE(analytic);
    Solved<KX_SOLVEPROC> s(Settings{{"ANALYTIC", analytic}, {"X.LOWER", "0.01"}});
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_NEAR(s.object->X.v(), 2.718281828459045, 1e-10);
    EXPECT_NEAR(s.object->Y.v(), 5.43656365691809, 1e-10);
    ASSERT_EQ(s.object->SentEquations().size(), 2u);
    auto* eq = dynamic_cast<LogEquation*>(s.object->SentEquations()[0].procedure);
    ASSERT_NE(eq, nullptr);
    if (std::string(analytic) == "true") {
      EXPECT_GT(eq->derivativeCalls, 0);
    } else {
      EXPECT_EQ(eq->derivativeCalls, 0);
    }
    iterations.push_back(s.result.iterations);
    kvt::ResetSession();
  }
  // Differences as good as the derivative itself keep Newton's quadratic convergence: the same steps.
  ASSERT_EQ(iterations.size(), 2u);
  EXPECT_EQ(iterations[0], iterations[1]);
  EXPECT_LE(iterations[1], 8);
}

// A coupled block's trial points reach its procedure equation's variables,
// which the routine reads from their objects, and its solution reaches
// every variable's object when the block ends, solved or not.
TEST_F(SolverTest, ACoupledBlockWithAProcedureEquationMovesTheObjectsItReads) {
  // ln X = 3 - X: X = 2.2079400315693, Y = 0.7920599684307.
  {
    Solved<KX_SOLVEPROC> s(Settings{{"COUPLED", "true"}, {"X.LOWER", "0.01"}});
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_EQ(s.result.largestBlock, 2);
    EXPECT_GT(s.result.coupledIterations, 0);
    EXPECT_NEAR(s.object->X.v(), 2.2079400315693, 1e-9);
    EXPECT_NEAR(s.object->Y.v(), 0.7920599684307, 1e-9);
    EXPECT_EQ(s.Value("B1.X"), s.object->X.v());
    EXPECT_EQ(s.Value("B1.Y"), s.object->Y.v());
  }
  kvt::ResetSession();
  // Stopped after one step: the objects hold the point that step reached,
  // whose residuals are those the result reports.
  kvt::SolveOptions once;
  once.maxIterations = 1;
  Solved<KX_SOLVEPROC> s(Settings{{"COUPLED", "true"}, {"X.LOWER", "0.01"}}, once);
  ASSERT_FALSE(s.result.Converged());
  EXPECT_NE(s.object->X.v(), 10.0);
  double largest = 0.0;
  for (const kvt::Residual& e : s.object->EvaluateResiduals()) {
    ASSERT_TRUE(e.ok) << e.label;
    largest = std::max(largest, std::fabs(e.value));
  }
  EXPECT_EQ(s.result.residualNorm, largest) << Describe(s.result);
}

// A procedure equation's derivatives go to the variables of the list it
// gives with them, also where that list is not the one the solver found
// before: with the list turned at every call the block takes the same
// steps to the same point as with one list throughout (taken to the places
// of the list before, the derivatives would go to each other's variable).
TEST_F(SolverTest, AProcedureEquationsDerivativesFollowTheListItGivesWithThem) {
  std::vector<kvt::SolveResult> results;
  std::vector<std::pair<double, double>> points;
  for (const char* turning : {"false", "true"}) {
    SCOPED_TRACE(turning);
    Solved<KX_SOLVEPROC> s(
        Settings{{"COUPLED", "true"}, {"LISTED", "true"}, {"TURNING", turning}, {"X.LOWER", "0.01"}});
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_EQ(s.result.largestBlock, 2);
    EXPECT_NEAR(s.object->X.v(), 2.2079400315693, 1e-9);
    EXPECT_NEAR(s.object->Y.v(), 0.7920599684307, 1e-9);
    results.push_back(s.result);
    points.emplace_back(s.object->X.v(), s.object->Y.v());
    kvt::ResetSession();
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_GT(results[0].coupledIterations, 2);
  EXPECT_EQ(results[1].coupledIterations, results[0].coupledIterations);
  EXPECT_EQ(results[1].iterations, results[0].iterations);
  EXPECT_EQ(points[1], points[0]);
}

TEST_F(SolverTest, BoundsHoldEveryPointTheSolverTries) {
  // From X = 10 the full Newton step on ln X = 1 lands at 10 - 10 (ln 10 - 1) = -3.03: with X >= 0.01 no
  // residual is ever asked for below the bound, and the root e is still reached.
  Solved<KX_SOLVEPROC> bounded(Settings{{"X.LOWER", "0.01"}});
  auto* eq = dynamic_cast<LogEquation*>(bounded.object->SentEquations()[0].procedure);
  ASSERT_NE(eq, nullptr);
  ASSERT_TRUE(bounded.result.Converged()) << Describe(bounded.result);
  EXPECT_GE(eq->lowest, 0.01);
  EXPECT_NEAR(bounded.object->X.v(), 2.718281828459045, 1e-10);

  // Without the bound the same start tries X < 0 (refused by the routine, then backed off).
  kvt::ResetSession();
  Solved<KX_SOLVEPROC> unbounded(Settings{});
  auto* eq2 = dynamic_cast<LogEquation*>(unbounded.object->SentEquations()[0].procedure);
  ASSERT_NE(eq2, nullptr);
  ASSERT_TRUE(unbounded.result.Converged()) << Describe(unbounded.result);
  EXPECT_LT(eq2->lowest, 0.0);

  // A start outside the bounds is brought inside them first.
  kvt::ResetSession();
  Solved<KX_SOLVECASES> start(Settings{{"CASE", "linear"}, {"X.LOWER", "4"}, {"X.UPPER", "6"}, {"X", "100"}});
  ASSERT_TRUE(start.result.Converged()) << Describe(start.result);
  EXPECT_NEAR(start.object->X.v(), 5.0, 1e-12);

  kvt::ResetSession();
  Solved<KX_SOLVECASES> contradict(Settings{{"CASE", "linear"}, {"Y.LOWER", "4"}, {"Y.UPPER", "2"}});
  EXPECT_EQ(contradict.result.status, kvt::SolveStatus::NotConverged);
  EXPECT_NE(contradict.result.message.find("bounds of B1.Y contradict each other"), std::string::npos)
      << contradict.result.message;
}

// The smoothed complementarity of a phase's fraction X and its factor Y
// bends within e = 1e-7 of its root where both are zero unsmoothed: the
// curvature is of the order 1 / e, so Newton's error goes as C err^2 with C
// of the order 1 / e, and from a start far off it first lands near (0, 0)
// and then needs some five steps (relative error 0.53, 0.15, 0.011, 4e-5,
// 7e-10) before it meets the tolerance. Those are Newton's own steps: the
// solver's partials of the square root, its row scales and its test
// against the size of the terms may add at most the one polishing step to
// them. A wrong or missing partial makes the convergence linear and takes
// more. The steps Newton needs are counted here by the same iteration,
// with the derivatives written out, from the same start.
TEST_F(SolverTest, ASmoothedComplementarityAtItsDegenerateRootTakesNewtonsSteps) {
  constexpr double e = 1e-7;
  struct Case {
    const char* what;
    double x, y, z;  // the start, and Z (fixed)
  };
  const Case cases[] = {
      {"both zero unsmoothed, from the factor of a phase absent", 0.0, 0.1, 0.0},
      {"both zero unsmoothed, from the phase present", 0.5, 0.0, 0.0},
      {"the factor 1e-3 unsmoothed", 0.0, 0.1, 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The root: Y = 7 X + Z and 2 X Y = e^2, 14 X^2 + 2 Z X - e^2 = 0.
    const double xRoot = e * e / (c.z + std::sqrt(c.z * c.z + 14.0 * e * e));
    const double yRoot = 7.0 * xRoot + c.z;
    const double within = 1e-9 * (xRoot + yRoot);
    int newton = 0;
    for (double x = c.x, y = c.y; std::fabs(x - xRoot) > within || std::fabs(y - yRoot) > within; ++newton) {
      ASSERT_LT(newton, 50) << "Newton's iteration itself does not converge";
      const double r = std::sqrt(x * x + y * y + e * e);
      const double f1 = x + y - r, f2 = y - 7.0 * x - c.z;
      const double a = 1.0 - x / r, b = 1.0 - y / r;  // row 1; row 2 is (-7, 1)
      const double det = a + 7.0 * b;
      x -= (f1 - b * f2) / det;
      y -= (7.0 * f1 + a * f2) / det;
    }
    Solved<KX_SOLVECASES> s(Settings{{"CASE", "presence"},
                                     {"X", std::to_string(c.x)},
                                     {"X.LOWER", "0"},
                                     {"Y", std::to_string(c.y)},
                                     {"Z", std::to_string(c.z)},
                                     {"Z.SPEC", "Fixed"}});
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    EXPECT_NEAR(s.object->X.v(), xRoot, within);
    EXPECT_NEAR(s.object->Y.v(), yRoot, within);
    EXPECT_LE(s.result.coupledIterations, newton + 1) << "Newton from the same start takes " << newton;
    kvt::ResetSession();
  }
}

TEST_F(SolverTest, IterationLimitIsKept) {
  kvt::SolveOptions o;
  o.maxIterations = 7;
  Solved<KX_SOLVECASES> s(Settings{{"CASE", "noroot"}}, o);
  EXPECT_EQ(s.result.status, kvt::SolveStatus::NotConverged);
  EXPECT_EQ(s.result.iterations, 7);
  // exp(X) = 0 steps X down by exactly 1 each time: 1 - 7 = -6.
  EXPECT_NEAR(s.object->X.v(), -6.0, 1e-12);
  EXPECT_NE(s.result.message.find("no convergence in 7 iterations"), std::string::npos) << s.result.message;
}

// A coupled block that cannot be solved ends with its reason after few of
// the steps it is allowed. exp(X) = 0 has no root: each Newton step lowers X
// by 1 (Y follows it), and the residual scaled by the size of its terms,
// 1 / max(|X|, 1), keeps falling, so the trust region takes every step it is
// allowed; the line searches, from the start again, are not tried after it
// (they took as many steps each), and the homotopy from where it stopped
// takes at most as many steps again. With a SCALE of 1e12 on X the residual is
// met against the row's scale, e^X 1e12, from the start, but never against
// the size of its terms, of the order of e^X: the rule for a block met by
// its row scales alone reads them at the unit floor, where no SCALE moves
// them, and the attempts end by the window's rule as they would at any
// SCALE (20 steps that did not halve the residual against its terms, 82
// steps in all). X^2 + Y^2 = -1 and
// -2 have no root and a Jacobian of rank one everywhere: no step has a
// Newton direction, each is a damped step, and the trust region stalls
// after 10 of them, which did not lower its largest scaled residual at
// all (it took 20, until they had not halved it); the line search's
// attempt then ends after 4 (it took 18 before, running off to a scaled
// residual of 1e8).
TEST_F(SolverTest, ACoupledBlockThatCannotBeSolvedEndsWithItsReasonInFewSteps) {
  struct Case {
    const char* name;
    Settings settings;
    int maxIterations;
    const char* message;  // the message begins so
    int coupledSteps;
    int trialsPerStep;  // at most, on average
  };
  const std::vector<Case> cases = {
      {"runaway", {}, 30, "no convergence in 30 iterations on a block of 2 equations (scaled residual ", 60, 2},
      {"runaway",
       {{"X.SCALE", "1e12"}},
       50,
       "no progress on a block of 2 equations: 20 steps did not halve its largest scaled residual (lowest ",
       82,
       2},
      {"flat",
       {{"X", "1"}, {"Y", "2"}},
       50,
       "no progress on a block of 2 equations: in 4 of its last 8 steps no Newton step nor any fraction of one "
       "lowered the residuals (scaled residual ",
       14,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Settings settings = c.settings;
    settings.emplace_back("CASE", c.name);
    kvt::SolveOptions options;
    options.maxIterations = c.maxIterations;
    Solved<KX_SOLVECASES> s(settings, options);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    EXPECT_EQ(s.result.status, kvt::SolveStatus::NotConverged) << Describe(s.result);
    EXPECT_EQ(s.result.message.rfind(c.message, 0), 0u) << s.result.message;
    EXPECT_EQ(s.result.coupledIterations, c.coupledSteps) << s.result.message;
    EXPECT_LE(s.result.coupledTrials, c.trialsPerStep * s.result.coupledIterations) << s.result.message;
    // The objects hold the point the block stopped at.
    double largest = 0.0;
    for (const kvt::Residual& e : s.object->EvaluateResiduals()) largest = std::max(largest, std::fabs(e.value));
    EXPECT_EQ(s.result.residualNorm, largest) << s.result.message;
    kvt::ResetSession();
  }
}

// A line search along a Newton direction that does not lower the merit as
// it leaves the point tries its least fraction after its first four and
// ends there: X + Y = 0 and X = -2 from X = Y = 0, with X >= 0, where every
// fraction of the step raises the first residual. The block stands at its
// start, with the refusal's reason; every attempt together tries 24 points
// (54 when its line search tried every fraction down to the least).
TEST_F(SolverTest, ALineSearchUphillEndsAfterItsLeastFraction) {
  Solved<KX_SOLVECASES> s(Settings{{"CASE", "uphill"}, {"X", "0"}, {"Y", "0"}, {"X.LOWER", "0"}});
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(s.result.status, kvt::SolveStatus::NotConverged) << Describe(s.result);
  EXPECT_EQ(s.result.message.rfind("no step reduces the residual at the starting point", 0), 0u) << s.result.message;
  EXPECT_NE(s.result.message.find("held at bounds: B1.X at LOWER 0"), std::string::npos) << s.result.message;
  EXPECT_EQ(s.result.coupledIterations, 0) << s.result.message;
  EXPECT_LE(s.result.coupledTrials, 24) << s.result.message;
  EXPECT_EQ(s.object->X.v(), 0.0);
  EXPECT_EQ(s.object->Y.v(), 0.0);
}

// A coupled block whose trust region takes every step it is allowed while
// still on its way is solved again from where it stopped, by a homotopy in
// its residuals, within as many steps again. sqrt(X) + Y = 3, X = 4Y from
// X = 0 takes 11 coupled steps with the steps it is allowed; allowed 5 (or
// 4, which fails), the trust region stops on its way.
TEST_F(SolverTest, ABlockStoppedOnItsWayAtTheStepLimitIsSolvedFromWhereItStopped) {
  for (int allowed : {4, 5}) {
    SCOPED_TRACE(allowed);
    kvt::SolveOptions options;
    options.maxIterations = allowed;
    Solved<KX_SOLVECASES> s(Settings{{"CASE", "steep"}, {"X", "0"}}, options);
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    EXPECT_LE(s.result.coupledIterations, 2 * allowed) << Describe(s.result);
    if (allowed == 5) {
      ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
      EXPECT_NEAR(s.object->X.v(), 4.0, 1e-9);
      EXPECT_NEAR(s.object->Y.v(), 1.0, 1e-9);
    } else {
      // Not met: the block stands where its trust region stopped, and the
      // report is of that point.
      EXPECT_EQ(s.result.status, kvt::SolveStatus::NotConverged);
      EXPECT_EQ(s.result.message.rfind("no convergence in 4 iterations on a block of 2 equations", 0), 0u)
          << s.result.message;
      EXPECT_NE(s.result.message.find("a homotopy from that point reached t = "), std::string::npos)
          << s.result.message;
      double largest = 0.0;
      for (const kvt::Residual& e : s.object->EvaluateResiduals()) largest = std::max(largest, std::fabs(e.value));
      EXPECT_EQ(s.result.residualNorm, largest) << s.result.message;
    }
    kvt::ResetSession();
  }
}

// A block whose line search comes to its step limit with its largest
// scaled residual falling by 2 % a step (X^50 = 0, its merit with the scales
// of each point falling by 4 % a step, so that it does not stall) was not on
// its way: it ends there, after the trust region's 10 steps and its own
// 30, without the homotopy (which took 30 steps more and reached t = 0.5
// of 1). The block stands where the line search stopped, X = 0.98^30.
TEST_F(SolverTest, ABlockCrawlingToItsStepLimitIsNotSolvedAgainByAHomotopy) {
  kvt::SolveOptions options;
  options.maxIterations = 30;
  Solved<KX_SOLVECASES> s(Settings{{"CASE", "crawl"}, {"X", "1"}, {"Y", "1"}}, options);
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(s.result.status, kvt::SolveStatus::NotConverged) << Describe(s.result);
  EXPECT_EQ(s.result.message.rfind("no convergence in 30 iterations on a block of 2 equations", 0), 0u)
      << s.result.message;
  EXPECT_EQ(s.result.message.find("homotopy"), std::string::npos) << s.result.message;
  EXPECT_EQ(s.result.coupledIterations, 40) << s.result.message;
  EXPECT_NEAR(s.object->X.v(), std::pow(0.98, 30), 1e-9);
}

// A trial point is refused as soon as the residuals summed so far pass
// what its merit may be, and a routine is not called at a point refused
// before its row: the ring's trust region refuses points whose four low
// cells' residuals rose by factors (a block of 2048 rows, whose groups of
// rows largest at the last point refused are tried first, and one of 64,
// summed in the rows' order alone), and its routine, on the last row, is
// called at fewer points than were tried. The routine reads its unknowns
// (one of them a low cell's) from their objects, which every point tried
// writes for it: the ring solves to U* from either start.
TEST_F(SolverTest, ATrialPointIsRefusedOnTheRowsThatPassItsBound) {
  for (int n : {64, 2048}) {
    for (const char* low : {"3", "6"}) {
      SCOPED_TRACE(std::to_string(n) + " cells, " + low + " below");
      Solved<KX_SOLVERING> s(Settings{{"N", std::to_string(n)}, {"LOW", low}});
      ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
      ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
      EXPECT_EQ(s.result.largestBlock, n);
      double worst = 0.0;
      for (int k = 1; k <= n; ++k) worst = std::max(worst, std::fabs((*s.object->U)(k).v() - KX_SOLVERING::Exact(k)));
      EXPECT_LT(worst, 1e-9);
      auto* ring = dynamic_cast<RingEquation*>(s.object->SentEquations().back().procedure);
      ASSERT_NE(ring, nullptr);
      EXPECT_GT(s.result.coupledTrials, s.result.coupledIterations) << "no trial point was refused";
      EXPECT_LT(ring->residualCalls, s.result.coupledTrials) << s.result.message;
      kvt::ResetSession();
    }
  }
}

TEST_F(SolverTest, AFlowsheetOfThousandsOfEquationsSolvesInFewSteps) {
  // 60 x 60 cells: 3600 equations in one block, solved by the sparse
  // factorisation (a dense one would take 3600^3 / 3 = 1.6e10 operations a
  // step) in a handful of steps.
  Solved<KX_SOLVEGRID> s(Settings{{"NSIDE", "60"}});
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
  EXPECT_EQ(s.result.equations, 3600);
  EXPECT_EQ(s.result.blocks, 1);
  EXPECT_EQ(s.result.largestBlock, 3600);
  EXPECT_LE(s.result.iterations, 8);
  double worst = 0.0;
  for (int k = 1; k <= 3600; ++k) worst = std::max(worst, std::fabs((*s.object->U)(k).v() - KX_SOLVEGRID::Exact(k)));
  EXPECT_LT(worst, 1e-9);
}

// Each equation, procedure and condition over all N unknowns lists each
// unknown once, a procedure's partials in a variable it lists twice are
// summed, and a step re-evaluates a condition once however many of the
// block's unknowns it reads: the unknowns an equation lists are compared
// along its list only while it is short, and the condition is evaluated a
// few times a step, not once for each unknown it reads (searched along the
// whole lists and evaluated once per unknown of the block it reads, the
// solve took 169 s at N = 20,000 in the sanitizer build, against 0.57 s).
TEST_F(SolverTest, EquationsOverEveryUnknownOfALargeSetAreListedAndTheirConditionEvaluatedInBoundedWork) {
  for (int n : {3, 20000}) {
    SCOPED_TRACE(n);
    const unsigned long compared = kvt::UnknownsComparedAlongLists();
    const unsigned long evaluated = kvt::ConditionsEvaluated();
    Solved<KX_SOLVEWIDE> s(Settings{{"N", std::to_string(n)}});
    ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
    ASSERT_TRUE(s.result.Converged()) << Describe(s.result);
    const double rest = 0.5 * n * (n + 1.0) - 1.0;
    EXPECT_EQ(s.result.equations, 2 * n + 1);
    EXPECT_DOUBLE_EQ((*s.object->U)(1).v(), (KX_SOLVEWIDE::kC - rest) / 3.0);
    EXPECT_DOUBLE_EQ((*s.object->U)(n).v(), n);
    EXPECT_NEAR((*s.object->V)(1).v(), 2.0, 1e-9);
    EXPECT_NEAR((*s.object->V)(n).v(), n + 1.0, 1e-9 * n);
    EXPECT_NEAR(s.object->X.v(), 0.5 * n * (n + 3.0), 1e-9 * n * n);
    EXPECT_EQ(s.result.iterations, 3);
    // Comparisons along the short lists alone: about N in all, where a
    // search along the whole of each long list makes N^2 / 2 for it; and the
    // condition evaluated twice in the solve, not once for each of its N
    // unknowns in a step.
    EXPECT_LE(kvt::UnknownsComparedAlongLists() - compared, 200ul + 2ul * n);
    EXPECT_LE(kvt::ConditionsEvaluated() - evaluated, 10ul);
    kvt::ResetSession();
  }
}

// A singular block of thousands of equations is reported with its rank
// and the equation and variable it leaves over: the rank of a block too
// large for a dense factorisation comes from one sparse LU (with a sparse QR
// of the matrix and one of its transpose this took 93 s, where the regular
// grid solves in 0.23 s; now 1.2 s, in the native sanitizer build).
TEST_F(SolverTest, ALargeSingularBlockNamesItsDependentEquation) {
  {
    Solved<KX_SOLVEGRID> r(Settings{{"NSIDE", "45"}});
    ASSERT_TRUE(r.result.Converged()) << Describe(r.result);
  }
  Solved<KX_SOLVEGRID> s(Settings{{"NSIDE", "45"}, {"SINGULAR", "true"}});
  ASSERT_TRUE(kvt::Diagnostics().empty()) << AllDiagnostics();
  EXPECT_EQ(s.result.status, kvt::SolveStatus::Singular) << Describe(s.result);
  EXPECT_EQ(s.result.largestBlock, 2025);
  const std::string& m = s.result.message;
  EXPECT_EQ(m.rfind("singular Jacobian at the solution found (rank 2024 of 2025 in a block of 2025 equations): ", 0),
            0u)
      << m;
  const bool first = m.find("equations that depend on the others: B1.KX_Eqn1 (equation 0);") != std::string::npos;
  const bool second = m.find("equations that depend on the others: B1.KX_Eqn1 (equation 1);") != std::string::npos;
  EXPECT_TRUE(first || second) << m;
  const std::string named = "free variables left undetermined: ";
  const std::size_t at = m.find(named);
  ASSERT_NE(at, std::string::npos) << m;
  const std::string undetermined = m.substr(at + named.size());
  EXPECT_TRUE(undetermined == "B1.U(1)" || undetermined == "B1.U(2)") << m;
  // The point reached is a solution: every cell past the first two at its
  // exact value, and the first two at the mean of theirs.
  EXPECT_NEAR((*s.object->U)(1).v() + (*s.object->U)(2).v(), 2.0 * KX_SOLVEGRID::Exact(1), 1e-8);
  double worst = 0.0;
  for (int k = 3; k <= 2025; ++k) worst = std::max(worst, std::fabs((*s.object->U)(k).v() - KX_SOLVEGRID::Exact(k)));
  EXPECT_LT(worst, 1e-8);
}

// The solve claims its storage toward the host's memory budget before it
// makes it: a system whose tapes and matrices would pass the budget is
// refused, its variables untouched, and the claim is given back when the
// solve ends.
TEST_F(SolverTest, ASolvePastTheMemoryBudgetIsRefusedBeforeItsStorageIsMade) {
  struct Budget {
    ~Budget() { kvt::SetMemoryBudget(0); }
  } restore;
  // The same system driven and not solved, first: what its drive claims (its
  // elements count toward the budget too), and the values an unsolved drive
  // leaves.
  const long long before = kvt::MemoryClaimed();
  KX_SOLVEGRID driven(true, nullptr);
  kvt::DriveOptions d;
  d.settings = {{"NSIDE", "20"}};
  kvt::Drive(driven, "B2", d);
  const long long drive = kvt::MemoryClaimed() - before;
  // Of that, its objects stay with it; its assignment records go as the
  // next drive begins.
  kvt::ClearAssignments();
  const long long objects = kvt::MemoryClaimed() - before;
  EXPECT_LT(objects, drive);
  // Room for a second drive of it, the count of its equations' storage
  // that the drive makes before it builds them, and 20 kB more: the solve of
  // its 400 equations asks some hundred kilobytes more than that count.
  kvt::SetMemoryBudget(kvt::MemoryClaimed() + drive + 1920 * kvt::kBytesPerNonzero + 400 * kvt::kBytesPerEquation +
                       20000);
  {
    Solved<KX_SOLVEGRID> refused(Settings{{"NSIDE", "20"}});
    EXPECT_EQ(refused.result.status, kvt::SolveStatus::OutOfMemory) << Describe(refused.result);
    EXPECT_STREQ(kvt::SolveStatusName(refused.result.status), "out of memory");
    for (const char* part :
         {"the solve of 400 equations with 1920 nonzeros", "bytes asked", "more than the memory budget of "})
      EXPECT_NE(refused.result.message.find(part), std::string::npos) << part << " in " << refused.result.message;
    EXPECT_EQ(refused.result.iterations, 0);
    for (int k = 1; k <= 400; ++k) ASSERT_EQ((*refused.object->U)(k).v(), (*driven.U)(k).v()) << k;
    // The refused solve gave back what it claimed: only the two drives' storage is held.
    EXPECT_EQ(kvt::MemoryClaimed(), before + objects + drive);
  }
  // Within the default budget the same system solves, and gives its claim back.
  kvt::SetMemoryBudget(0);
  {
    Solved<KX_SOLVEGRID> solved(Settings{{"NSIDE", "20"}});
    EXPECT_TRUE(solved.result.Converged()) << Describe(solved.result);
    EXPECT_EQ(kvt::MemoryClaimed(), before + objects + drive);
  }
  // The first drive's objects, the last one's records.
  EXPECT_EQ(kvt::MemoryClaimed(), before + drive);
}

// Storage that the system fails to give during a solve ends it with that
// said, not an abort.
TEST_F(SolverTest, StorageThatRunsOutInTheSolveEndsItWithItsReason) {
  Solved<KX_SOLVEPROC> s(Settings{{"EXHAUST", "true"}});
  EXPECT_EQ(s.result.status, kvt::SolveStatus::OutOfMemory) << Describe(s.result);
  EXPECT_EQ(s.result.message.rfind("the storage ran out during the solve (the host's storage had claimed ", 0), 0u)
      << s.result.message;
  Solved<KX_SOLVEPROC> fine(Settings{});
  EXPECT_TRUE(fine.result.Converged()) << Describe(fine.result);
}

// The inspector's --solve, as a user runs it (the inspector runs on the native build).
TEST_F(SolverTest, InspectorPrintsSolvedValues) {
  if (sizeof(void*) != 8) GTEST_SKIP() << "the inspector reads 64-bit libraries; it runs on the native build";
  const testing_support::InspectorRun run =
      testing_support::RunInspector("--set F.SPEC=Free --set P.SPEC=Fixed --set P=60 --solve --json FIXMIXER");
  const std::string& out = run.out;
  ASSERT_EQ(run.status, 0) << out;
  auto value = [&](const std::string& name) { return testing_support::SolvedValue(out, name); };
  // FIXMIXER with P = 60 held and K = 2: T = P K = 120, R = T = 120, DUTY = T F = 120 (T > 100),
  // Q = (1 + 2 + 3) K = 12, PRODS = K^3 + max(1, 2, 3) - min(T, T, T) = 8 + 3 - 120 = -109.
  EXPECT_NEAR(value("B1.T"), 120.0, 1e-9) << out;
  EXPECT_NEAR(value("B1.R"), 120.0, 1e-9);
  EXPECT_NEAR(value("B1.DUTY"), 120.0, 1e-9);
  EXPECT_NEAR(value("B1.Q"), 12.0, 1e-9);
  EXPECT_NEAR(value("B1.PRODS"), -109.0, 1e-9);
  EXPECT_EQ(value("B1.P"), 60.0);
  EXPECT_NE(out.find("\"solve\": {\"status\": \"converged\""), std::string::npos) << out;
}

}  // namespace
