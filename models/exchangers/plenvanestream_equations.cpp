// The equations of the multi-stream exchanger stream: the inlet re-flash
// links (groups 1 to 106), the stream ends (107 to 123), the zone chain,
// pressure-drop shares and duties (124 to 128), the pressure drop (129) and
// the polymer pass-through (130). Flows in kmol/h, pressures in bar, duties
// in GJ/h.
#include <cstdlib>

#include "frame/size_arithmetic.h"
#include "models/exchangers/exchanger_laws.h"
#include "models/exchangers/plenvanestream.h"
#include "procedures/base_library_procedures.h"
#include "procedures/call_sites.h"
#include "procedures/utility_procedures.h"

using namespace kx;

namespace {
using Args = KX_DynamicProcExtensions;
using Composition = KX_ARRAY_S<KX_MOLEFRACTION>;

// lhs(c) - rhs(c) for each name of the set, under one label.
void Compositions(EqnSink& s, int g, const char* label, const KX_SetValue& set, Composition& lhs, Composition& rhs) {
  for (KX_StringSetIter c(set); c.Next();) s.Eq(g, label, Ex((*lhs)(c.v())) - Ex((*rhs)(c.v())));
}
}  // namespace

void KX_PLENVANESTREAM::Equations(EqnSink& s) {
  const Reading read{s.Sending()};
  KX_STRINGSET& names = *ComponentList;
  int k = 1;
  for (const FlashCase& c : ReflashCases()) {
    LinkEquations(s, names, c, CaseActive(c, read), k);
    k += static_cast<int>(c.links.size());
  }
  StreamEnds(s, read);
  ZoneChain(s, read);
  PressureDrop(s, read);
  PolymerPassThrough(s, read);
}

// Groups 107 to 123: the inlet values the re-flash reads, and the stream's
// inlet and outlets tied to the first and the last zone (the stream's
// member first).
void KX_PLENVANESTREAM::StreamEnds(EqnSink& s, const Reading& read) {
  KX_STRINGSET& names = *ComponentList;
  const KX_SetValue& all = read(names);
  if (ReverseFlow(read)) {
    // The sign of the inlet flow says which end the inlet values are at.
    s.If(
        107, "KX_If4", Ge(Ex(IN_F_F), Ex(0)),
        [&] {
          s.Eq(107, "KX_Eqn107", Ex(IN_F_P) - Ex(P_IN));
          Compositions(s, 107, "KX_Eqn108", all, IN_F_Z, Z_IN);
          s.Eq(107, "KX_Eqn109", Ex(IN_F_H) - Ex(H_IN));
        },
        [&] {
          s.Eq(107, "KX_Eqn110", Ex(OUT_P_P) - Ex(P_IN));
          Compositions(s, 107, "KX_Eqn111", all, OUT_P_ZREV, Z_IN);
          s.Eq(107, "KX_Eqn112", Ex(OUT_P_HREV) - Ex(H_IN));
        });
  } else {
    s.Eq(107, "KX_Eqn113", Ex(IN_F_P) - Ex(P_IN));
    Compositions(s, 107, "KX_Eqn114", all, IN_F_Z, Z_IN);
    s.Eq(107, "KX_Eqn115", Ex(IN_F_H) - Ex(H_IN));
  }
  KX_CALVANESIDE& first = (*ZONE)(read(N0));
  const KX_StrSetValue withFirst = SharedNames(names, ComponentNames(first), read);
  s.Eq(108, "KX_Eqn116", Ex(IN_F_F) - Ex(first.IN_F_F));
  s.Eq(109, "KX_Eqn117", Ex(IN_F_T) - Ex(first.IN_F_T));
  s.Eq(110, "KX_Eqn118", Ex(IN_F_P) - Ex(first.IN_F_P));
  s.Eq(111, "KX_Eqn119", Ex(IN_F_H) - Ex(first.IN_F_H));
  Compositions(s, 112, "KX_Eqn120", withFirst, IN_F_Z, first.IN_F_Z);
  s.Eq(113, "KX_Eqn121", Ex(IN_F_AV) - Ex(first.IN_F_AV));
  if (ReverseFlow(read)) {
    s.Eq(114, "KX_Eqn122", Ex(IN_F_TREV) - Ex(first.IN_F_TREV));
    s.Eq(114, "KX_Eqn123", Ex(IN_F_HREV) - Ex(first.IN_F_HREV));
    Compositions(s, 114, "KX_Eqn124", withFirst, IN_F_ZREV, first.IN_F_ZREV);
    s.Eq(114, "KX_Eqn125", Ex(IN_F_AVREV) - Ex(first.IN_F_AVREV));
  }
  KX_CALVANESIDE& last = (*ZONE)(read(NZ));
  const KX_StrSetValue withLast = SharedNames(names, ComponentNames(last), read);
  s.Eq(115, "KX_Eqn126", Ex(OUT_P_F) - Ex(last.OUT_P_F));
  s.Eq(116, "KX_Eqn127", Ex(OUT_P_T) - Ex(last.OUT_P_T));
  s.Eq(117, "KX_Eqn128", Ex(OUT_P_P) - Ex(last.OUT_P_P));
  s.Eq(118, "KX_Eqn129", Ex(OUT_P_H) - Ex(last.OUT_P_H));
  Compositions(s, 119, "KX_Eqn130", withLast, OUT_P_Z, last.OUT_P_Z);
  s.Eq(120, "KX_Eqn131", Ex(OUT_P_AV) - Ex(last.OUT_P_AV));
  s.Eq(121, "KX_Eqn132", Ex(OUT_P_V) - Ex(last.OUT_P_V));
  if (ReverseFlow(read)) {
    s.Eq(122, "KX_Eqn133", Ex(OUT_P_TREV) - Ex(last.OUT_P_TREV));
    s.Eq(122, "KX_Eqn134", Ex(OUT_P_HREV) - Ex(last.OUT_P_HREV));
    Compositions(s, 122, "KX_Eqn135", withLast, OUT_P_ZREV, last.OUT_P_ZREV);
    s.Eq(122, "KX_Eqn136", Ex(OUT_P_AVREV) - Ex(last.OUT_P_AVREV));
  }
  if (read(DECANT)) {
    s.Eq(123, "KX_Eqn137", Ex(OUT_WD_F) - Ex(last.OUT_WD_F));
    s.Eq(123, "KX_Eqn138", Ex(OUT_WD_T) - Ex(last.OUT_WD_T));
    s.Eq(123, "KX_Eqn139", Ex(OUT_WD_P) - Ex(last.OUT_WD_P));
    s.Eq(123, "KX_Eqn140", Ex(OUT_WD_H) - Ex(last.OUT_WD_H));
    Compositions(s, 123, "KX_Eqn141", withLast, OUT_WD_Z, last.OUT_WD_Z);
    s.Eq(123, "KX_Eqn142", Ex(OUT_WD_AV) - Ex(last.OUT_WD_AV));
    s.Eq(123, "KX_Eqn143", Ex(OUT_WD_V) - Ex(last.OUT_WD_V));
  }
}

// Groups 124 to 128: each zone's product feeds the next zone in flow order;
// every zone but the last takes its share of the stream's pressure drop;
// the zone duties add up to the stream's.
void KX_PLENVANESTREAM::ZoneChain(EqnSink& s, const Reading& read) {
  for (KX_IntegerSetIter i(read(INDEX)); i.Next();) {
    const bool withFlow = read(N0) <= read(NZ);
    int before;
    if (!Neighbour(i.v(), -1, before, *this, "the zone before a zone of INDEX")) continue;
    KX_CALVANESIDE& up = (*ZONE)(withFlow ? before : i.v());
    KX_CALVANESIDE& down = (*ZONE)(withFlow ? i.v() : before);
    const int first = withFlow ? 144 : 154;
    const std::string l[] = {EqnLabel(first),     EqnLabel(first + 1), EqnLabel(first + 2), EqnLabel(first + 3),
                             EqnLabel(first + 4), EqnLabel(first + 5), EqnLabel(first + 6), EqnLabel(first + 7),
                             EqnLabel(first + 8), EqnLabel(first + 9)};
    const KX_StrSetValue shared = SharedNames(ComponentNames(up), ComponentNames(down), read);
    s.Eq(124, l[0].c_str(), Ex(up.OUT_P_F) - Ex(down.IN_F_F));
    s.Eq(124, l[1].c_str(), Ex(up.OUT_P_T) - Ex(down.IN_F_T));
    s.Eq(124, l[2].c_str(), Ex(up.OUT_P_P) - Ex(down.IN_F_P));
    s.Eq(124, l[3].c_str(), Ex(up.OUT_P_H) - Ex(down.IN_F_H));
    Compositions(s, 124, l[4].c_str(), shared, up.OUT_P_Z, down.IN_F_Z);
    s.Eq(124, l[5].c_str(), Ex(up.OUT_P_AV) - Ex(down.IN_F_AV));
    if (ReverseFlow(read)) {
      s.Eq(124, l[6].c_str(), Ex(up.OUT_P_TREV) - Ex(down.IN_F_TREV));
      s.Eq(124, l[7].c_str(), Ex(up.OUT_P_HREV) - Ex(down.IN_F_HREV));
      Compositions(s, 124, l[8].c_str(), shared, up.OUT_P_ZREV, down.IN_F_ZREV);
      s.Eq(124, l[9].c_str(), Ex(up.OUT_P_AVREV) - Ex(down.IN_F_AVREV));
    }
  }
  for (KX_IntegerSetIter i(read(ZONES)); i.Next();) {
    KX_CALVANESIDE& zone = (*ZONE)(i.v());
    if (s.Is(PRESOPT, "Fixed")) {
      if (i.v() != read(NZ)) s.Eq(125, "KX_Eqn164", Ex(PDROPR) * Ex((*DP_RATIO)(i.v())) - Ex(zone.PDROPR));
    } else if (i.v() != read(NZ)) {
      s.Eq(125, "KX_Eqn165", Ex(PDROP) * Ex((*DP_RATIO)(i.v())) - Ex(zone.PDROP));
    }
  }
  for (KX_IntegerSetIter i(read(ZONES)); i.Next();) s.Eq(126, "KX_Eqn166", Ex((*Q)(i.v())) - Ex((*ZONE)(i.v()).Q));
  s.Eq(127, "KX_Eqn167", Ex(QTOTAL) - ZoneDuties(read));
  s.Eq(128, "KX_Eqn168", Ex(OUT_P_P) + (Ex(PDROP) - Ex(IN_F_P)));
}

// Group 129: the stream's pressure drop, specified or calculated from the
// flow by the quadratic law (see exchanger_laws.h).
void KX_PLENVANESTREAM::PressureDrop(EqnSink& s, const Reading& read) {
  const bool reverse = ReverseFlow(read);
  auto ramp = [&](const char* label, KX_VarParam& requested) {
    Procedure<KXProc_PMINRAMP>(s, CallSite(label), [&](Args& a) {
      a.Argument(requested);
      a.Argument(OUT_P_P);
      a.Argument(*P_MIN);
      a.Argument(PDROP);
    });
  };
  if (s.Is(PRESOPT, "Fixed")) {
    if (reverse)
      s.Eq(129, "KX_Eqn169", Ex(PDROP) - Ex(PDROPR));
    else
      ramp("KX_Eqn170", PDROPR);
    return;
  }
  if (!s.Is(PRESOPT, "Calculated")) return;
  // The outlet flow: in reverse flow the sign of the pressure drop says
  // which end F leaves by; a decanted outlet leaves the free water out.
  if (reverse) {
    s.If(
        129, "KX_If19", Ge(Ex(PDROPC), Ex(0)), [&] { s.Eq(129, "KX_Eqn171", Ex(OUT_P_F) - Ex(F) * Ex(IN_F_AV)); },
        [&] { s.Eq(129, "KX_Eqn172", Ex(IN_F_F) - Ex(F) * Ex(OUT_P_AVREV)); });
  } else if (read(DECANT)) {
    KX_CALVANESIDE& last = (*ZONE)(read(NZ));
    if (s.Is(VALIDPHASES, "Liquid-FreeWater"))
      s.Eq(129, "KX_Eqn173", Ex(OUT_P_F) - Ex(F) * Ex(last.LF1) * Ex(IN_F_AV));
    else if (s.Is(VALIDPHASES, "Vapor-Liquid-FreeWater"))
      s.Eq(129, "KX_Eqn174", Ex(OUT_P_F) - Ex(F) * (Ex(last.VF) + Ex(last.LF1)) * Ex(IN_F_AV));
  } else {
    s.Eq(129, "KX_Eqn175", Ex(OUT_P_F) - Ex(F) * Ex(IN_F_AV));
  }
  // The clipped pressure drop.
  if (read(PDRIVEN)) {
    if (read(*GLOBALRFLOW))
      s.Eq(129, "KX_Eqn176", Ex(PDROPC) - Ex(PDROP));
    else
      Procedure<KXProc_PLIMIT>(s, CallSite("KX_Eqn177"), [&](Args& a) {
        a.Argument(PDROP);
        a.Argument(*DPMIN);
        a.Argument(*DPMAX);
        a.Argument(PDROPC);
      });
  } else {
    ramp("KX_Eqn178", PDROPC);
  }
  // The flow law.
  if (Not(ReverseFlow(read)) && TextIs("No", read(*FEEDFLASH)) && std::atoi(read(BLOCKVERSION)) >= 20) {
    Procedure<KXProc_PMOLWEIGHT>(
        s, CallSite("KX_Eqn179"),
        [&](Args& a) {
          KX_STRINGSET& names = *ComponentList;
          a.Argument();
          a.SetDimensionSize(SetSize(read(names)));
          for (KX_StringSetIter c(read(names)); c.Next();) a.Element((*Z_IN)(c.v()));
          a.Argument(MW_IN);
        },
        &ComponentList);
    s.Eq(129, "KX_Eqn180", VolumeLaw(PDROPC, C0, MW_IN, F, *EPS, IN_F_V));
  } else if (s.Is(VALIDPHASES, "Solid-Only")) {
    s.Eq(129, "KX_Eqn181", QuadraticLaw(PDROPC, C0, MW_IN, F, RHO_IN, *EPS));
  } else if (s.Is(VALIDPHASES, "Vapor-Only")) {
    s.Eq(129, "KX_Eqn182", QuadraticLaw(PDROPC, C0, MWV_IN, F, RHOV_IN, *EPS));
  } else if (s.Is(VALIDPHASES, {"Liquid-Only", "Liquid-FreeWater"})) {
    s.Eq(129, "KX_Eqn183", QuadraticLaw(PDROPC, C0, MWL_IN, F, RHOL_IN, *EPS));
  } else {
    s.Eq(129, "KX_Eqn184", TwoPhaseLaw(PDROPC, C0, F, *EPS, MWL_IN, LF_IN, MWV_IN, VF_IN, RHOL_IN, RHOV_IN));
  }
  // The inlet liquid split of two liquids, while the feed is re-flashed.
  if (ReflashAdmitted(read) &&
      (read(VALIDPHASES) <= KX_StrSetValue("Liquid-FreeWater\"Vapor-Liquid-FreeWater\"Vapor-Liquid-Liquid\""))) {
    s.Eq(129, "KX_Eqn185", LiquidDensityRule(RHOL_IN, BETA_IN, RHOL1_IN, RHOL2_IN));
    s.Eq(129, "KX_Eqn186", LiquidWeightRule(MWL_IN, BETA_IN, MWL1_IN, MWL2_IN));
    if (s.Is(VALIDPHASES, "Liquid-FreeWater")) {
      s.Eq(129, "KX_Eqn187", Ex(BETA_IN) - Ex(LF1_IN));
    } else {
      s.Eq(129, "KX_Eqn188", Ex(LF_IN) - (Ex(LF1_IN) + Ex(LF2_IN)));
      Procedure<KXProc_PDIVIDE>(s, CallSite("KX_Eqn189"), [&](Args& a) {
        a.Argument(LF1_IN);
        a.Argument(LF_IN);
        a.Argument(BETA_IN);
      });
    }
  }
}

// Group 130: the polymer attributes passed to the re-flash submodel of the
// case that holds and to every zone. The liquid and vapour-liquid cases with
// true components have no such submodel: skipped.
void KX_PLENVANESTREAM::PolymerPassThrough(EqnSink& s, const Reading& read) {
  if (!read(POLYMERPROP)) return;
  const PolymerRefs own{nullptr, &ZMOMC, &SEGMENTS, &SFLOWC, &SMOMC};
  const FlashCases cases = ReflashCases();
  const int polymerCases[] = {1, 2, 4, 5, 7, 8};  // of the re-flash cases
  int k = 190;
  for (int n : polymerCases) {
    const FlashCase& c = cases[static_cast<std::size_t>(n)];
    if (s.Is(VALIDPHASES, c.phases) && s.Is(PRESOPT, "Calculated") && ReflashAdmitted(read)) {
      if (KX_Type* element = CaseElement(c, read)) PolymerLinks(s, 130, k, PolymerOf(*element), own);
      break;
    }
    k += 3;
  }
  for (KX_IntegerSetIter i(read(ZONES)); i.Next();) {
    KX_CALVANESIDE& zone = (*ZONE)(i.v());
    PolymerLinks(s, 130, 208, {nullptr, &zone.ZMOMC, &zone.SEGMENTS, &zone.SFLOWC, &zone.SMOMC}, own);
  }
}

// The zones' duties, the run the numeric function evaluates (read: v while
// announcing, fv while sending).
Ex KX_PLENVANESTREAM::ZoneDuties(const Reading& read) {
  return Sum<KX_IntegerSetIter>(read(ZONES), [&](KX_IntegerSetIter& i) { return Ex((*Q)(i.v())); });
}
