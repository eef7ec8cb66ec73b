// The VOS stage's numeric functions: each returns, from the current values,
// one run (sum or minimum) that the stage's equations send. The functions of
// one run share its evaluation, RunSum, which walks the run's set and adds
// its terms; names of ONSVAP and of the liquid feeds onto the stage are
// walked only where they are connections of FON, as in the equations.
#include <limits>

#include "models/columns/column_common.h"
#include "models/columns/stagevos.h"
#include "models/stages/column_equations.h"

using namespace kx;
using namespace kx::columns;


double KX_STAGEVOS::RunSum(int run, const char* i) {
  const KX_SetValue& fon = FON.ConnectionSet().v();
  const KX_SetValue& aboves = ABOVES.v();
  const KX_SetValue& ons = ONS.v();
  const KX_SetValue onsvap = Intersection(ONSVAP.v(), fon);
  auto liquidFeeds = [&] {
    KX_StrSetValue e(ONS_TOT.v());
    e -= ons;
    e -= ONSVAP.v();
    return Intersection(e, fon);
  };
  auto relief = [&](const char* e) -> KX_MATERIALPORTR& { return RELIEF.CONNECTION(e); };
  auto feed = [&](const char* e) -> KX_MATERIALPORT& { return FON.CONNECTION(e); };
  auto flow = [&](const char* e) { return feed(e).F.v(); };
  const double eps = (*EPS).v();
  switch (run) {
    case 1:  // M
      return SumOverNames(static_cast<KX_STRINGSET&>(*ComponentList).v(), [&](const char* e) { return (*MC)(e).v(); });
    case 2:  // relief of component i
      return SumOverNames(RELIEF.ConnectionSet().v(), [&](const char* e) { return relief(e).F.v() * relief(e).Z(i).v(); });
    case 3:  // feeds onto the stage, component i
      return SumOverNames(fon, [&](const char* e) { return flow(e) * feed(e).Z(i).v(); });
    case 4:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v() * (*X_AB)(i, e).v(); });
    case 5:
      return SumOverNames(RELIEF.ConnectionSet().v(), [&](const char* e) { return relief(e).F.v(); });
    case 6:
      return SumOverNames(fon, [&](const char* e) { return flow(e) * feed(e).H.v(); });
    case 7:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v() * (*HL_AB)(e).v(); });
    case 8:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v(); });
    case 9:
      return SumOverNames(onsvap, flow);
    case 10:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v(); });
    case 11:
      return SumOverNames(aboves, [&](const char* e) { return (*FL_AB)(e).v(); });
    case 12:
      return SumOverNames(liquidFeeds(), flow);
    case 13:
      return SumOverNames(VAPDRAW.ConnectionSet().v(), [&](const char* e) { return VAPDRAW.CONNECTION(e).F.v(); });
    case 14:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v(); });
    case 15:
      return SumOverNames(LIQDRAW.ConnectionSet().v(), [&](const char* e) { return LIQDRAW.CONNECTION(e).F.v(); });
    case 16:
      return SumOverNames(LIQDRAW.ConnectionSet().v(), [&](const char* e) { return (*FL_OVER)(e).v(); });
    case 17:
    case 18: {
      double sum = 0.0;
      for (KX_IntegerSetIter e(HYPASS.v()); e.Next();)
        sum = (run == 17 ? (*VLP)(e.v()).v() : (*QL_OUTM)(e.v()).v()) + sum;
      return sum;
    }
    case 19:
      return SumOverNames(onsvap, [&](const char* e) { return flow(e) * feed(e).H.v(); });
    case 20:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v() * (*HV_ON)(e).v(); });
    case 21:
      return SumOverNames(ons, [&](const char* e) { return (*FV_ON)(e).v() * (*Y_ON)(i, e).v(); });
    case 22:
      return SumOverNames(onsvap, [&](const char* e) { return flow(e) * feed(e).Z(i).v(); });
    case 23:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v() * (*Y_AB)(i, e).v(); });
    case 24:
      return SumOverNames(aboves, [&](const char* e) { return ((*FV_AB)(e).v() + eps) * (*Y_AB)(i, e).v(); });
    case 25:
      return SumOverNames(aboves, [&](const char* e) { return (*FV_AB)(e).v() * (*HV_AB)(e).v(); });
    case 26:
      return SumOverNames(aboves, [&](const char* e) { return ((*FV_AB)(e).v() + eps) * (*HV_AB)(e).v(); });
    case 27:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v() * (*HL_ON)(e).v(); });
    case 28:
      return SumOverNames(liquidFeeds(), [&](const char* e) { return flow(e) * feed(e).H.v(); });
    case 29:
      return SumOverNames(liquidFeeds(), [&](const char* e) { return flow(e) * feed(e).Z(i).v(); });
    case 30:
      return SumOverNames(ons, [&](const char* e) { return (*FL_ON)(e).v() * (*X_ON)(i, e).v(); });
    case 31:
      return SumOverNames(IN_HS.ConnectionSet().v(), [&](const char* e) { return IN_HS.CONNECTION(e).Q.v(); });
  }
  return 0.0;
}

// The minimum over HYPASS of HT_BACKUPM(j) / HT (n = -1), or whether the
// term of the element at position n equals x (n >= 0).
double KX_STAGEVOS::Min154064072(KX_IntegerSetIter&, int n, double x) {
  const bool selector = n != -1;
  double smallest = std::numeric_limits<double>::max();
  for (KX_IntegerSetIter j(HYPASS.v()); j.Next();) {
    const double t = (*HT_BACKUPM)(j.v()).v() / HT.v();
    if (selector) {
      if (n == 0) return t == x ? 1.0 : 0.0;
      --n;
    } else {
      smallest = Min(smallest, t);
    }
  }
  return smallest;
}

double KX_STAGEVOS::Sigma153970256() { return RunSum(1, nullptr); }
double KX_STAGEVOS::Sigma153257736(KX_StringSetIter& i) { return RunSum(2, i.v()); }
double KX_STAGEVOS::Sigma153265696(KX_StringSetIter& i) { return RunSum(2, i.v()); }
double KX_STAGEVOS::Sigma153275176(KX_StringSetIter& i) { return RunSum(2, i.v()); }
double KX_STAGEVOS::Sigma153260776(KX_StringSetIter& i) { return RunSum(3, i.v()); }
double KX_STAGEVOS::Sigma153270496(KX_StringSetIter& i) { return RunSum(3, i.v()); }
double KX_STAGEVOS::Sigma154025032(KX_StringSetIter& i) { return RunSum(3, i.v()); }
double KX_STAGEVOS::Sigma153261656(KX_StringSetIter& i) { return RunSum(4, i.v()); }
double KX_STAGEVOS::Sigma153270456(KX_StringSetIter& i) { return RunSum(4, i.v()); }
double KX_STAGEVOS::Sigma154052232(KX_StringSetIter& i) { return RunSum(4, i.v()); }
double KX_STAGEVOS::Sigma153262176() { return RunSum(5, nullptr); }
double KX_STAGEVOS::Sigma153271456() { return RunSum(5, nullptr); }
double KX_STAGEVOS::Sigma154026232() { return RunSum(5, nullptr); }
double KX_STAGEVOS::Sigma153264376() { return RunSum(6, nullptr); }
double KX_STAGEVOS::Sigma153273376() { return RunSum(6, nullptr); }
double KX_STAGEVOS::Sigma154028832() { return RunSum(6, nullptr); }
double KX_STAGEVOS::Sigma153264216() { return RunSum(7, nullptr); }
double KX_STAGEVOS::Sigma153275336() { return RunSum(7, nullptr); }
double KX_STAGEVOS::Sigma154049392() { return RunSum(7, nullptr); }
double KX_STAGEVOS::Sigma153978256() { return RunSum(8, nullptr); }
double KX_STAGEVOS::Sigma154176880() { return RunSum(8, nullptr); }
double KX_STAGEVOS::Sigma153978512() { return RunSum(9, nullptr); }
double KX_STAGEVOS::Sigma154177040() { return RunSum(9, nullptr); }
double KX_STAGEVOS::Sigma153978576() { return RunSum(10, nullptr); }
double KX_STAGEVOS::Sigma153978960() { return RunSum(11, nullptr); }
double KX_STAGEVOS::Sigma153979504() { return RunSum(12, nullptr); }
double KX_STAGEVOS::Sigma153983440() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma153990640() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma153991440() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154040112() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154042712() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154045832() { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154035472(KX_StringSetIter&) { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154038992(KX_StringSetIter&) { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma154044592(KX_StringSetIter&) { return RunSum(13, nullptr); }
double KX_STAGEVOS::Sigma153985008() { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma153988144() { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma153990928() { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma154041552() { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma153985616(KX_StringSetIter&) { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma154038152(KX_StringSetIter&) { return RunSum(14, nullptr); }
double KX_STAGEVOS::Sigma153997648() { return RunSum(15, nullptr); }
double KX_STAGEVOS::Sigma153998832() { return RunSum(15, nullptr); }
double KX_STAGEVOS::Sigma153997744() { return RunSum(16, nullptr); }
double KX_STAGEVOS::Sigma153999536() { return RunSum(16, nullptr); }
double KX_STAGEVOS::Sigma154010992() { return RunSum(17, nullptr); }
double KX_STAGEVOS::Sigma154012720() { return RunSum(18, nullptr); }
double KX_STAGEVOS::Sigma154031272() { return RunSum(19, nullptr); }
double KX_STAGEVOS::Sigma154069712() { return RunSum(19, nullptr); }
double KX_STAGEVOS::Sigma154031872() { return RunSum(20, nullptr); }
double KX_STAGEVOS::Sigma154069992() { return RunSum(20, nullptr); }
double KX_STAGEVOS::Sigma154033632(KX_StringSetIter& i) { return RunSum(21, i.v()); }
double KX_STAGEVOS::Sigma154067232(KX_StringSetIter& i) { return RunSum(21, i.v()); }
double KX_STAGEVOS::Sigma154034912(KX_StringSetIter& i) { return RunSum(22, i.v()); }
double KX_STAGEVOS::Sigma154068592(KX_StringSetIter& i) { return RunSum(22, i.v()); }
double KX_STAGEVOS::Sigma154037392(KX_StringSetIter& i) { return RunSum(23, i.v()); }
double KX_STAGEVOS::Sigma154038832(KX_StringSetIter& i) { return RunSum(23, i.v()); }
double KX_STAGEVOS::Sigma154045152(KX_StringSetIter& i) { return RunSum(23, i.v()); }
double KX_STAGEVOS::Sigma154038592(KX_StringSetIter& i) { return RunSum(24, i.v()); }
double KX_STAGEVOS::Sigma154040392() { return RunSum(25, nullptr); }
double KX_STAGEVOS::Sigma154042832() { return RunSum(25, nullptr); }
double KX_STAGEVOS::Sigma154046792() { return RunSum(25, nullptr); }
double KX_STAGEVOS::Sigma154042552() { return RunSum(26, nullptr); }
double KX_STAGEVOS::Sigma154048272() { return RunSum(27, nullptr); }
double KX_STAGEVOS::Sigma154049472() { return RunSum(28, nullptr); }
double KX_STAGEVOS::Sigma154052272(KX_StringSetIter& i) { return RunSum(29, i.v()); }
double KX_STAGEVOS::Sigma154052512(KX_StringSetIter& i) { return RunSum(30, i.v()); }
double KX_STAGEVOS::Sigma154179728() { return RunSum(31, nullptr); }
double KX_STAGEVOS::Sigma154180080() { return RunSum(31, nullptr); }
double KX_STAGEVOS::Sigma154180944() { return RunSum(31, nullptr); }
double KX_STAGEVOS::Sigma154182224() { return RunSum(31, nullptr); }
