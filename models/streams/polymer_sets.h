// The polymer and catalyst sets that the models carrying polymer through
// (the tees, the relief valve) state alike: the sets read from the
// component list's options, the attributes selected from the flowsheet's
// attribute lists, the scales of the scaled moments, the sample points of
// the molecular-weight distribution and the sets handed to the ports. A
// model M names the members as these functions do (POLYMER, CATALYST,
// SEGMENTS, NSITES, SITES, POLYATTSEL, CATATTSEL, ATTS, SEGATTS, SITEATTS,
// SITESEGATTS, CATATTS, CATSITEATTS, POLSCALESET, POLSCALES, RSET, RARRAY and
// the linked globals); each function takes its first statement number.
#pragma once
#include <cmath>
#include <functional>

#include "frame/frame.h"
#include "members/arrays.h"
#include "members/kx_global.h"
#include "models/streams/stream_links.h"

namespace kx::polymer {

// Statements first to first + 19: the polymer and catalyst sets from the
// component list's options, the selected attributes, and each scaled
// moment's scale where it is selected.
template <class M>
void Sets(Assigner& a, M& m, int first) {
  KX_ComponentListOptionArray& options = *m.ComponentList;
  a(first, m.POLYMER, options("POLYMER").v());
  a(first + 1, m.CATALYST, options("CATALYST").v());
  a(first + 2, m.SEGMENTS, options("SEGMENTS").v());
  a(first + 3, m.NSITES, IntegerValue(options("SITES").v()));
  a(first + 4, m.SITES, KX_IntSetValue(1, static_cast<int>(m.NSITES.v())));
  a(first + 5, m.POLYATTSEL, options("POLY-ATT").v());
  a(first + 6, m.CATATTSEL, options("CATA-ATT").v());
  a(first + 7, m.ATTS, Intersection(m.POLYATTSEL.v(), (*m.ATTSET).v()));
  a(first + 8, m.SEGATTS, Intersection(m.POLYATTSEL.v(), (*m.SEGATTSET).v()));
  a(first + 9, m.SITEATTS, Intersection(m.POLYATTSEL.v(), (*m.SITEATTSET).v()));
  a(first + 10, m.SITESEGATTS, Intersection(m.POLYATTSEL.v(), (*m.SITESEGATTSET).v()));
  a(first + 11, m.CATATTS, Intersection(m.CATATTSEL.v(), (*m.CATATTSET).v()));
  a(first + 12, m.CATSITEATTS, Intersection(m.CATATTSEL.v(), (*m.CATSITEATTSET).v()));
  a(first + 13, m.POLSCALESET,
    Intersection(KX_StrSetValue("SFLOW\"SMOM\"SSFLOW\"SSMOM\"SZMOM\"ZMOM\""), m.POLYATTSEL.v()));
  // A name formed by an S before another scaled name takes that name's scale.
  const struct {
    const char* name;
    KX_Global<KX_REALPARAMETER>& scale;
  } scales[] = {{"ZMOM", m.ZMOM_SCALE},  {"SFLOW", m.SFLOW_SCALE},  {"SMOM", m.SMOM_SCALE},
                {"SZMOM", m.ZMOM_SCALE}, {"SSFLOW", m.SFLOW_SCALE}, {"SSMOM", m.SMOM_SCALE}};
  int statement = first + 14;
  for (const auto& scale : scales) {
    if (scale.name <= m.POLSCALESET.v()) a(statement, (*m.POLSCALES)(scale.name), (*scale.scale).v());
    ++statement;
  }
}

// Statements first to first + 2: RSET emptied, the n sample points of the
// distribution growing geometrically from near 1 to UPPER, and RSET the set
// of their distinct values (distinct gives it).
template <class M>
void SamplePoints(Assigner& a, M& m, int first, int n, const std::function<KX_SetValue&()>& distinct) {
  a(first, m.RSET, KX_SetValue(static_cast<unsigned short>(8)));
  const double upper = static_cast<double>((*m.UPPER).v());
  for (int i = 1; i <= n; ++i)
    a(first + 1, (*m.RARRAY)(i), IntegerPart(std::pow(10.0, static_cast<double>(i) * std::log10(upper) / n)));
  a(first + 2, m.RSET, distinct());
}

// The distinct values of RARRAY(1) ... RARRAY(n), in the one result object.
template <class M>
KX_SetValue& DistinctPoints(M& m, KX_SetValue& result, int n) {
  UnionAcc acc(result);
  for (int k = 1; k <= n; ++k) acc.Add(KX_SetValue(static_cast<int>((*m.RARRAY)(k).v())));
  return acc.Result();
}

// A port's polymer sets are the model's: segments, distribution points,
// sites, the four polymer attribute sets and, where asked, the two catalyst
// attribute sets, from statement first on.
template <class M, class Port>
void PortSets(Assigner& a, M& m, int first, Port& port, bool withCatalyst) {
  a(first, port.SEGMENTS, m.SEGMENTS.v());
  a(first + 1, port.RSET, m.RSET.v());
  a(first + 2, port.SITES, m.SITES.v());
  a(first + 3, port.ATTS, m.ATTS.v());
  a(first + 4, port.SEGATTS, m.SEGATTS.v());
  a(first + 5, port.SITEATTS, m.SITEATTS.v());
  a(first + 6, port.SITESEGATTS, m.SITESEGATTS.v());
  if (withCatalyst) {
    a(first + 7, port.CATATTS, m.CATATTS.v());
    a(first + 8, port.CATSITEATTS, m.CATSITEATTS.v());
  }
}
// A feed's catalyst sets: sites, catalyst attributes, catalyst site attributes.
template <class M, class Port>
void FeedCatalystSets(Assigner& a, M& m, int first, Port& port) {
  a(first, port.SITES, m.SITES.v());
  a(first + 1, port.CATATTS, m.CATATTS.v());
  a(first + 2, port.CATSITEATTS, m.CATSITEATTS.v());
}
// A product's catalyst sets: catalyst attributes, sites, catalyst site attributes.
template <class M, class Port>
void ProductCatalystSets(Assigner& a, M& m, int first, Port& port) {
  a(first, port.CATATTS, m.CATATTS.v());
  a(first + 1, port.SITES, m.SITES.v());
  a(first + 2, port.CATSITEATTS, m.CATSITEATTS.v());
}

}  // namespace kx::polymer
