#include "models/reactors/tubrex_coolant.h"

#include <algorithm>
#include <string>

#include "frame/size_arithmetic.h"
#include "models/reactors/tubrex_cells.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

KX_FRAME_DEFINE(KX_TUBREX_COOLANT, Model, "TUBREX_COOLANT")

// Statements 1 to 8: the defaults of the linked globals.
void KX_TUBREX_COOLANT::Assignments(Assigner& a) {
  // The property array that CVALIDPHASES names gets the nodes 0 to NPTS, the
  // others a range that ends below 0 (for NPTS 0 all four hold node 0). A
  // negative NPTS counts as 0: it would give the other three arrays nodes.
  a.IndexSets([&] {
    auto nodes = [&](const char* phase) {
      const int c = Is(CVALIDPHASES, phase) ? 1 : 0;
      return KX_IntSetValue(0, (2 * c - 1) * std::max(NPTS.v(), 0));
    };
    a.IndexSet(9, KX_PVAP_SET1, nodes("Vapor-Only"));
    a.IndexSet(10, KX_PLIQ_SET1, nodes("Liquid-Only"));
    a.IndexSet(11, KX_PFLASH2_SET1, nodes("Vapor-Liquid"));
    a.IndexSet(12, KX_PFLASH3_SET1, nodes("Vapor-Liquid-Liquid"));
  });
  // NPTS + 1, computed exactly: beyond the integer range (NPTS the largest
  // int) NEND cannot hold it, and the statement is left out (reported).
  int nend = 0;
  if (WithinIntegers(static_cast<long long>(NPTS.v()) + 1, nend, *this, "NEND, NPTS + 1")) a(13, NEND, nend);
  a(14, NPOINTS, KX_IntSetValue(1, NPTS.v()));
  a(15, NRANGE, KX_IntSetValue(0, NPTS.v()));
  a(16, TEMPDIFFMODEL, "Point");
  a(17, PT_DROP.SPEC(), KX_FIXED);
  a(18, U.SPEC(), KX_FIXED);
}

void KX_TUBREX_COOLANT::Equations(EqnSink& s) {
  using Args = KX_DynamicProcExtensions;
  // Without a cell DX = L / NPTS and P_DROPR = PT_DROP / NPTS divide by zero
  // and P(1) lies outside NRANGE: nothing is sent.
  if (!tubrex::HasCells(s, NPTS, 1)) return;
  const int n = s.val(NPTS);
  const int nend = s.val(NEND);
  const KX_SetValue& cells = s.val(NPOINTS);
  const bool counter = s.Is(CTYPE, "Counter-Cool");
  const bool co = !counter && s.Is(CTYPE, "Co-Cool");

  s.Eq(1, "KX_Eqn1", Ex(DX) - Ex(L) / Ex(NPTS));
  // The coolant temperature along the reactor axis.
  // The ranges over NPTS are walked as sets: a count past what a set may
  // have gives no element (the host reports it), not billions of steps.
  if (counter) {
    for (KX_IntegerSetIter i(0, n - 1); i.Next();) s.Eq(2, "KX_Eqn2", Ex((*T_PROF)(i.v())) - Ex((*T)(n - i.v())));
    s.Eq(2, "KX_Eqn3", Ex((*T_PROF)(n)) - Ex(IN_C.T));
  } else if (co) {
    s.Eq(2, "KX_Eqn4", Ex((*T_PROF)(0)) - Ex(IN_C.T));
    for (KX_IntegerSetIter i(cells); i.Next();) s.Eq(2, "KX_Eqn5", Ex((*T_PROF)(i.v())) - Ex((*T)(i.v())));
  }
  // The inlet node, flow and composition.
  s.Eq(3, "KX_Eqn6", Ex((*T)(0)) - Ex(IN_C.T));
  s.Eq(4, "KX_Eqn7", Ex((*P)(0)) - Ex(IN_C.P));
  s.Eq(5, "KX_Eqn8", Ex(IN_C.F) - Ex(OUT_C.F));
  for (KX_StringSetIter c(tubrex::Intersection(tubrex::NamesOf(s, IN_C), tubrex::NamesOf(s, OUT_C))); c.Next();)
    s.Eq(6, "KX_Eqn9", Ex(IN_C.Z(c.v())) - Ex(OUT_C.Z(c.v())));

  // Energy balance: the coolant cell i gains the duty of the process cell it
  // faces, H_DIFF = Q / F (GJ/kmol).
  auto divide = [&](const char* label, int cell) {
    Procedure<KXProc_PDIVIDE>(s, CallSite(label), [&](Args& a) {
      a.Argument((*Q)(cell));
      a.Argument(IN_C.F);
      a.Argument((*H_DIFF)(cell));
    });
  };
  // The cell NEND - i facing cell i (cell i itself co-currently) and the
  // node before a cell, computed exactly whatever NEND and NPOINTS the user
  // set: one beyond the integer range is no cell or node there can be, and
  // each statement that reads it is left out (reported); the others of the
  // cell are sent.
  auto facingCell = [&](int i, int& facing) {
    if (!counter) {
      facing = i;
      return true;
    }
    return WithinIntegers(static_cast<long long>(nend) - i, facing, *this, "the cell facing a process cell, NEND - i",
                          std::to_string(nend) + " - " + std::to_string(i));
  };
  auto nodeBefore = [&](int i, int& before) {
    return Neighbour(i, -1, before, *this, "the node before a cell of NPOINTS");
  };
  if (counter || co)
    for (KX_IntegerSetIter it(cells); it.Next();) {
      const int i = it.v();
      int facing = 0, before = 0;
      // Both statements read the facing cell's duty; the balance the node
      // before too.
      if (!facingCell(i, facing)) continue;
      if (nodeBefore(i, before))
        s.Eq(7, counter ? "KX_Eqn10" : "KX_Eqn12", (Ex((*H)(before)) - Ex((*H)(i))) + Ex((*H_DIFF)(facing)));
      divide(counter ? "KX_Eqn11" : "KX_Eqn13", facing);
    }

  // Temperature difference of each process cell to the coolant facing it.
  if (counter || co)
    for (KX_IntegerSetIter it(cells); it.Next();) {
      const int i = it.v();
      int out = 0;
      if (!facingCell(i, out)) continue;
      if (s.Is(TEMPDIFFMODEL, "LMTD")) {
        // The log mean reads the nodes before the cell and before the
        // coolant cell facing it too.
        int before = 0;
        if (!nodeBefore(i, before)) continue;
        int in = before;
        if (counter && !Neighbour(out, -1, in, *this, "the node before the cell facing a process cell")) continue;
        Procedure<KXProc_PLMTD>(s, CallSite(counter ? "KX_Eqn14" : "KX_Eqn16"), [&](Args& a) {
          a.Argument((*T)(in));
          a.Argument((*T_CELL)(before));
          a.Argument((*T)(out));
          a.Argument((*T_CELL)(i));
          a.Argument(counter ? "Countercurrent" : "Cocurrent");
          a.Argument((*LMTD)(i));
        });
      } else if (s.Is(TEMPDIFFMODEL, "Point")) {
        s.Eq(8, counter ? "KX_Eqn15" : "KX_Eqn17", Ex((*LMTD)(i)) + (Ex((*T)(out)) - Ex((*T_CELL)(i))));
      }
    }
  // Duty of each process cell (GJ/h).
  for (KX_IntegerSetIter i(cells); i.Next();)
    s.Eq(9, "KX_Eqn18",
         Ex((*Q)(i.v())) - (Ex(*UCF6) * Ex(U)) * ((Ex(NTUBE) * Ex(*PI)) * ((Ex(DIAM) * Ex(DX)) * Ex((*LMTD)(i.v())))));

  PropertyBinding(s);

  // Pressure down the cells, each drop an equal share of PT_DROP held above
  // the pressure floor by the ramp.
  auto ramp = [&](const char* label, int i) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument((*P_DROPR)(i));
      a.Argument((*P)(i));
      a.Argument(*P_MIN);
      a.Argument((*P_DROP)(i));
    });
  };
  s.Eq(11, "KX_Eqn39", (Ex(IN_C.P) - Ex((*P)(1))) - Ex((*P_DROP)(1)));
  s.Eq(12, "KX_Eqn40", Ex((*P_DROPR)(1)) - Ex(PT_DROP) / Ex(NPTS));
  ramp("KX_Eqn41", 1);
  for (KX_IntegerSetIter it(2, n); it.Next();) {
    const int i = it.v();
    s.Eq(14, "KX_Eqn42", (Ex((*P)(i - 1)) - Ex((*P)(i))) - Ex((*P_DROP)(i)));
    s.Eq(14, "KX_Eqn43", Ex((*P_DROPR)(i)) - Ex(PT_DROP) / Ex(NPTS));
    ramp("KX_Eqn44", i);
  }
  // The outlet: the last node's state and molar volume 1 / RHO.
  s.Eq(15, "KX_Eqn45", Ex((*P)(n)) - Ex(OUT_C.P));
  s.Eq(16, "KX_Eqn46", Ex((*T)(n)) - Ex(OUT_C.T));
  s.Eq(17, "KX_Eqn47", Ex((*H)(n)) - Ex(OUT_C.H));
  s.Eq(18, "KX_Eqn48", Ex(1.0) - Ex(OUT_C.V) * Ex(RHO));
}

// Every node's T, P, inlet composition and enthalpy bound to the element of
// the property array CVALIDPHASES selects; RHO from the last node's.
void KX_TUBREX_COOLANT::PropertyBinding(EqnSink& s) {
  const KX_SetValue& nodes = s.val(NRANGE);
  const KX_SetValue& in = tubrex::NamesOf(s, IN_C);
  const int n = s.val(NPTS);
  const int g = 10;
  // The four bindings of one node: temperature, pressure, composition and
  // enthalpy, under the phase's four labels.
  using Labels = const char* const[4];
  auto bind = [&](auto& e, auto& z, KX_VarParam& h, Labels& label, int i) {
    s.Eq(g, label[0], Ex(e.T) - Ex((*T)(i)));
    s.Eq(g, label[1], Ex(e.P) - Ex((*P)(i)));
    for (KX_StringSetIter c(tubrex::Intersection(tubrex::NamesOf(s, e), in)); c.Next();)
      s.Eq(g, label[2], Ex(z(c.v())) - Ex(IN_C.Z(c.v())));
    s.Eq(g, label[3], Ex(h) - Ex((*H)(i)));
  };
  static Labels vapor = {"KX_Eqn19", "KX_Eqn20", "KX_Eqn21", "KX_Eqn22"};
  static Labels liquid = {"KX_Eqn24", "KX_Eqn25", "KX_Eqn26", "KX_Eqn27"};
  static Labels flash2 = {"KX_Eqn29", "KX_Eqn30", "KX_Eqn31", "KX_Eqn32"};
  static Labels flash3 = {"KX_Eqn34", "KX_Eqn35", "KX_Eqn36", "KX_Eqn37"};
  if (s.Is(CVALIDPHASES, "Vapor-Only")) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      KX_PROPS_VAPOR& e = (*PVAP)(i.v());
      bind(e, e.Z, e.H, vapor, i.v());
    }
    s.Eq(g, "KX_Eqn23", Ex(RHO) - Ex((*PVAP)(n).RHO));
  } else if (s.Is(CVALIDPHASES, "Liquid-Only")) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      KX_PROPS_LIQUID& e = (*PLIQ)(i.v());
      bind(e, e.Z, e.H, liquid, i.v());
    }
    s.Eq(g, "KX_Eqn28", Ex(RHO) - Ex((*PLIQ)(n).RHO));
  } else if (s.Is(CVALIDPHASES, "Vapor-Liquid")) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      KX_PROPS_FLASH2& e = (*PFLASH2)(i.v());
      bind(e, e.Z, e.H, flash2, i.v());
    }
    KX_PROPS_FLASH2& e = (*PFLASH2)(n);
    s.Eq(g, "KX_Eqn33", Ex(1.0) - Ex(RHO) * (Ex(e.VF) / Ex(e.RHOV) + Ex(e.LF) / Ex(e.RHOL)));
  } else if (s.Is(CVALIDPHASES, "Vapor-Liquid-Liquid")) {
    for (KX_IntegerSetIter i(nodes); i.Next();) {
      KX_PROPS_FLASH3& e = (*PFLASH3)(i.v());
      bind(e, e.Z, e.H, flash3, i.v());
    }
    KX_PROPS_FLASH3& e = (*PFLASH3)(n);
    s.Eq(g, "KX_Eqn38",
         Ex(1.0) - Ex(RHO) * ((Ex(e.VF) / Ex(e.RHOV) + Ex(e.LF1) / Ex(e.RHOL1)) + Ex(e.LF2) / Ex(e.RHOL2)));
  }
}
