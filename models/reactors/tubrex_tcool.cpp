#include "models/reactors/tubrex_tcool.h"

#include "frame/size_arithmetic.h"
#include "models/reactors/tubrex_cells.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TUBREX_TCOOL, Model, "TUBREX_TCOOL")

// Statements 1 and 2: the defaults of PI and UCF6.
void KX_TUBREX_TCOOL::Assignments(Assigner& a) {
  a(3, NPOINTS, KX_IntSetValue(1, NPTS.v()));
  a(4, U.SPEC(), KX_FIXED);
  a(5, T_COOL.SPEC(), KX_FIXED);
}

void KX_TUBREX_TCOOL::Equations(EqnSink& s) {
  // Without a cell DX = L / NPTS divides by zero and Q(1) lies outside
  // NPOINTS: the model sends nothing.
  if (!tubrex::HasCells(s, NPTS, 1)) return;
  s.Eq(1, "KX_Eqn1", Ex(DX) - Ex(L) / Ex(NPTS));
  // Duty of cell i from the mean of the process temperatures at its ends.
  auto duty = [&](int i, KX_TEMPERATURE& upstream) {
    return Ex((*Q)(i)) -
           (Ex(*UCF6) * Ex(U)) *
               ((Ex(NTUBE) * Ex(*PI)) * ((Ex(DIAM) * Ex(DX)) * (0.5 * (Ex((*T_CELL)(i)) + Ex(upstream)) - Ex(T_COOL))));
  };
  s.Eq(2, "KX_Eqn2", duty(1, T_CELL0));
  KX_SetValue later(s.val(NPOINTS));
  later -= 1;
  // A cell of a user's NPOINTS whose node before lies outside the integer
  // range sends nothing (reported).
  for (KX_IntegerSetIter i(later); i.Next();) {
    int before = 0;
    if (!Neighbour(i.v(), -1, before, *this, "the node before a cell of NPOINTS")) continue;
    s.Eq(3, "KX_Eqn3", duty(i.v(), (*T_CELL)(before)));
  }
}
