#include "kvt_flowsheet.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "kvt_cast.h"
#include "kvt_diag.h"
#include "kvt_driver.h"
#include "kvt_settings.h"
#include "ostrel.h"
#include "ostrel_ports.h"

namespace kvt {

Flowsheet::Flowsheet() : KX_GENERICMODEL(true, nullptr) {}

Flowsheet::~Flowsheet() {
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) delete *it;
}

void Flowsheet::Hold(const std::string& name, KX_Type* block) {
  if (!block) {
    Diagnose("flowsheet: no block given for " + name);
    return;
  }
  m_blocks.push_back(block);
  block->AddProperty(this, name.c_str(), nullptr, KX_DirNone, false);
}

bool Flowsheet::NameLess::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool Flowsheet::Connect(const std::string& stream, const std::string& from, const std::string& to) {
  Stream s{stream, from, to};
  if (m_streamNamed.count(stream)) {
    Diagnose("flowsheet: stream " + stream + " is joined already");
    return false;
  }
  for (auto [path, end] : {std::pair<const std::string*, KX_PortType**>{&from, &s.first}, {&to, &s.second}}) {
    *end = dynamic_cast<KX_PortType*>(FindByPath(*this, *path));
    if (!*end) {
      Diagnose("flowsheet: stream " + stream + ": " + *path + " is no port of a block");
      return false;
    }
    auto other = m_streamAt.find(*end);
    if (other != m_streamAt.end()) {
      Diagnose("flowsheet: stream " + stream + ": port " + *path + " is joined by stream " +
               m_streams[other->second].name + " already");
      return false;
    }
  }
  s.first->MarkConnected();
  s.second->MarkConnected();
  const std::size_t at = m_streams.size();
  m_streamNamed.emplace(stream, at);
  m_streamAt.emplace(s.first, at);
  m_streamAt.emplace(s.second, at);
  m_streams.push_back(s);
  return true;
}

int Flowsheet::SetUpEquations() {
  int count = KX_GENERICMODEL::SetUpEquations();
  if (count < 0) return count;
  m_group = m_stLastGroup + 1;
  for (Stream& s : m_streams) Connection(_kvtexpEmptyContainer, *s.first, *s.second, m_group, count);
  return SetLocalEqnCount(count);
}

int Flowsheet::JacPattern(int*& first, int*& second, KX_EquationType**) {
  ResetExpressions();
  int count = 0;
  for (Stream& s : m_streams)
    Connection(_kvtexpEmptyContainer, *s.first, *s.second, m_group)
        ->AddEquations(this, first, second, count, s.name.c_str());
  return count;
}

namespace {
bool Fixed(const KX_Variable& v) { return v.Spec() == KX_FIXED; }

// The index of an array element's name, without its quotes: Z("A") gives A.
std::string ElementIndex(const std::string& name) {
  const std::size_t open = name.rfind('('), close = name.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  std::string index = name.substr(open + 1, close - open - 1);
  index.erase(std::remove(index.begin(), index.end(), '"'), index.end());
  return index;
}
}  // namespace

int Flowsheet::StartFromFeeds() {
  std::vector<KX_Type*> all;
  CollectObjects(*this, all);
  double flow = 0.0, heat = 0.0, pressure = HUGE_VAL;
  std::map<std::string, double, NameLess> component;
  int feeds = 0;
  for (KX_Type* o : all) {
    auto* port = TypeCast<KX_MaterialStreamPort>(o);
    if (!port || port->F.NumericValue() <= 0.0) continue;
    if (m_streamAt.count(port) || !Fixed(port->F) || !Fixed(port->T) || !Fixed(port->P)) continue;
    std::vector<KX_Type*> fractions;
    port->Z.ContainedObjects(fractions);
    bool composition = !fractions.empty();
    for (KX_Type* z : fractions) {
      auto* v = TypeCast<KX_Variable>(z);
      composition = composition && v && Fixed(*v);
    }
    if (!composition) continue;
    ++feeds;
    const double f = port->F.NumericValue();
    flow += f;
    heat += f * port->T.NumericValue();
    pressure = std::min(pressure, port->P.NumericValue());
    for (KX_Type* z : fractions) component[ElementIndex(z->Name())] += f * TypeCast<KX_Variable>(z)->NumericValue();
  }
  if (feeds == 0) return 0;
  for (KX_Type* o : all) {
    // Every object of the flowsheet is cast here, each by its class's
    // remembered answer.
    auto* v = TypeCast<KX_Variable>(o);
    if (!v || Fixed(*v)) continue;
    if (TypeCast<KX_FLOW_MOL>(v) || TypeCast<KX_FLOW_MOL_REV>(v)) {
      v->SetNumericValue(flow);
    } else if (TypeCast<KX_TEMPERATURE>(v)) {
      v->SetNumericValue(heat / flow);
    } else if (TypeCast<KX_PRESSURE>(v)) {
      v->SetNumericValue(pressure);
    } else if (TypeCast<KX_MOLEFRACTION>(v)) {
      auto it = component.find(ElementIndex(v->Name()));
      if (it != component.end()) v->SetNumericValue(it->second / flow);
    }
  }
  return feeds;
}

}  // namespace kvt
