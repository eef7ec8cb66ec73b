#include "type_catalog.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstdio>
#include <map>

#include "exported_types.h"
#include "kvt_driver.h"
#include "kvtexp.h"

namespace inspect {

const std::vector<std::string>& Families() {
  static const std::vector<std::string> families = {"columns",  "exchangers", "machines", "particles", "piping",
                                                    "polymers", "reactors",   "relief",   "domains"};
  return families;
}

const std::vector<CatalogEntry>& TypeCatalog() {
  static const std::vector<CatalogEntry> catalog = {
      // columns
      {"CONDENSER", "columns", "Condenser of the Strandel column (or a stage's external condenser)"},
      {"CONDENSERVOS", "columns", "Condenser of the VOS column, with efficiencies and subcooling"},
      {"DECANTERZOR", "columns", "Decanter of the Strandel column: two liquids, return streams and a draw"},
      {"FURNACE", "columns", "Feed furnace of the VOS column: feeds mixed, heated and flashed"},
      {"MATERIALSTREAMZOR", "columns", "Material stream block: passes its inlet to its outlet and sums it up"},
      {"PACK_FLOOD", "columns", "Packed-stage flooding and pressure drop (Eckert or Kister-Gill)"},
      {"POWERLAW", "columns", "Power-law kinetics of a column stage's reactions"},
      {"PUMPAROUND", "columns", "Pumparound of the Strandel column: a draw heated or cooled and flashed"},
      {"REBOILERVOS", "columns", "Reboiler of the VOS column, its bottom stage, with five heating options"},
      {"REFLUXDRUM", "columns", "Reflux drum of the VOS column: reflux, distillate and water draw"},
      {"STAGE", "columns", "One dynamic equilibrium or efficiency stage of the Strandel column"},
      {"STAGEVOS", "columns", "One dynamic stage of the VOS column, with efficiencies and a free-water draw"},
      {"STRIPPER", "columns", "Side stripper of the VOS column: VOS stages with an optional reboiler"},
      {"THERMOSYPHON", "columns", "Thermosyphon reboiler of the Strandel column"},
      {"TRAY_FLOOD", "columns", "Sieve-tray flooding factor (Fair or Kister-Haas)"},
      {"USERREACTION", "columns", "Interface of a user-written reaction-rate routine"},
      // exchangers
      {"CALVANEDYNVOL", "exchangers", "Dynamic holdup of one side of a heat exchanger"},
      {"CALVANESIDE", "exchangers", "One fluid side of a two-stream exchanger, or one zone of a multi-stream one"},
      {"PLENVANESTREAM", "exchangers", "One stream of a multi-stream exchanger: a chain of side zones"},
      // machines
      {"COMPRINTEGRATION", "machines", "Piecewise integration of a compressor's polytropic head"},
      {"COMPRPERFCURVE", "machines", "Performance curves of a compressor"},
      {"PUMPPERFCURVE", "machines", "Performance curves of a pump"},
      {"TORSELLCOOLER", "machines", "Intercooler between two stages of a multistage compressor"},
      // particles
      {"CRYSTALLIZER", "particles", "The solids a crystalliser holds, by component and size interval"},
      {"CRYSTPARAMCFG", "particles", "Crystallisation configuration: components, reactions, kinetic parameters"},
      {"GROWTH", "particles", "Growth and dissolution rates of the crystals"},
      {"NUCLEATION", "particles", "Birth rates of new crystals"},
      {"PBE_MODEL", "particles", "Discretised population balance of the crystalliser"},
      {"PSDGLOBAL", "particles", "Particle-size distribution: size intervals and the grid of sizes"},
      {"SOLUBILITY", "particles", "Saturation concentrations and saturation ratios"},
      // piping
      {"BBH", "piping", "Liquid holdup of gas-liquid pipe flow (Beggs-Brill)"},
      {"PIPEFITTINGS", "piping", "Equivalent length of a pipe's fittings"},
      {"PIPEPRESCALC", "piping", "Pressure-drop element: friction, elevation and acceleration"},
      {"PIPE_CDP", "piping", "Lumped pipe segment between two ports"},
      {"PIPE_CDP2", "piping", "Lumped pipe submodel with reverse flow and polymer"},
      {"PIPE_CDP3", "piping", "Lumped pipe submodel with electrolytes, reverse flow and polymer"},
      {"PIPE_INT", "piping", "Distributed pipe of NPTS elements"},
      {"PIPE_INT2", "piping", "Distributed pipe submodel with a momentum balance"},
      {"TEEMIXER", "piping", "Tee mixer: straight-line and leg feeds mixed"},
      {"TEESPLITTER", "piping", "Tee splitter: a feed divided into straight-line and leg products"},
      {"VALTYPE", "piping", "Valve characteristic: flow coefficient at an opening, FL and XT"},
      // polymers
      {"FREERADICAL", "polymers", "Free-radical kinetics of a plug-flow polymer reactor's liquid"},
      {"FREERADICAL2", "polymers", "Free-radical kinetics over the numbered gel-effect scheme"},
      {"FRGLOBAL", "polymers", "Free-radical kinetic scheme (a global structure)"},
      {"FRGLOBAL2", "polymers", "Free-radical kinetic scheme with numbered gel-effect correlations"},
      {"FRMECH", "polymers", "Free-radical mechanism by the method of moments"},
      {"FRMECH2", "polymers", "Free-radical mechanism over the numbered gel-effect scheme"},
      {"POLPLUG", "polymers", "Polymer kinetics of a plug-flow reactor"},
      {"POLPLUGPDE", "polymers", "Polymer kinetics of a plug-flow reactor, no liquid volume"},
      {"PVC", "polymers", "Suspension PVC batch reactor: four phases, jacket and baffles"},
      {"PVC_FREERADICAL", "polymers", "Free-radical kinetics of one phase of the PVC reactor"},
      {"PVC_FRMECH", "polymers", "Free-radical mechanism of one phase of the PVC reactor"},
      {"ZIEGLERNATTA4", "polymers", "Multi-site Ziegler-Natta polymerisation kinetics"},
      {"ZNGLOBAL", "polymers", "Ziegler-Natta kinetic scheme (a global structure)"},
      // reactors
      {"CUSTOMREACTION", "reactors", "Reaction-rate submodel without a rate law of its own"},
      {"INLETMIXER", "reactors", "Inlet mixer of flowsheets that may run with reverse flow"},
      {"INLETMIXERFWD", "reactors", "Forward inlet mixer: feeds mixed into one inlet"},
      {"KX_VFC_TUBREX_COOLANT1", "reactors", "A coolant component flow FC(k, c) over TUBREX_COOLANT1's length"},
      {"KX_VFH_TUBREX_COOLANT1", "reactors", "A coolant enthalpy flow FH(k) over TUBREX_COOLANT1's length"},
      {"KX_VH_TUBREX_COOLANT1", "reactors", "The coolant molar enthalpy H over TUBREX_COOLANT1's length"},
      {"KX_VP_TUBREX_COOLANT1", "reactors", "The coolant pressure P over TUBREX_COOLANT1's length"},
      {"KX_VSECTION", "reactors", "One section of TUBREX_COOLANT1's length domain"},
      {"KX_VXLEN_TUBREX_COOLANT1", "reactors", "The length domain XLEN of TUBREX_COOLANT1"},
      {"LHHW", "reactors", "Langmuir-Hinshelwood-Hougen-Watson kinetics"},
      {"REACTORBASE", "reactors", "Fluid vessel reactor: stirred tank or vessel, vapour and liquids"},
      {"REACTORBASE2", "reactors", "Dynamic vessel reactor with solids and electrolytes"},
      {"TUBREX_COOLANT", "reactors", "Cell-based coolant of a Tubrex plug-flow reactor"},
      {"TUBREX_COOLANT1", "reactors", "Coolant of a Tubrex reactor on a discretised length"},
      {"TUBREX_TCOOL", "reactors", "Given coolant temperature in the cells of a Tubrex reactor"},
      {"TUBREX_TCOOL1", "reactors", "Given coolant temperature at the profile points of a Tubrex reactor"},
      {"TUBREX_USERREACTION", "reactors", "User kinetics of a Tubrex reactor at the current position"},
      // relief
      {"FIRECALCS", "relief", "Fire-case relief load of a vessel (API-521, API-2000, NFPA-30)"},
      {"PSV_BASE", "relief", "Relief valve: inlet, stagnation and outlet states, and the flow method"},
      {"PSV_DIENER", "relief", "Flashing two-phase flux by Diener's method"},
      {"PSV_HEMD", "relief", "Homogeneous-equilibrium flux by the two-point omega method"},
      {"PSV_HEMS", "relief", "Homogeneous-equilibrium flux by integration over a fitted volume"},
      {"PSV_HFF", "relief", "Henry-Fauske frozen two-phase flux"},
      {"PSV_SIMPLE", "relief", "Incompressible liquid flux through an orifice"},
      {"PSV_SPECVOLC", "relief", "Specific-volume fit of a relieving fluid along its isentrope"},
      {"PSV_SUBCOOLED", "relief", "Subcooled-liquid flux (Leung-Grolmes omega method)"},
      {"PSV_SW", "relief", "Schmidt-Westphal flux for vapour, liquid or two phases"},
      {"PSV_VAP", "relief", "Ideal-gas nozzle flux of a vapour"},
      // domains
      {"DISTRIBUTION1DREV", "domains", "One variable distributed over a one-dimensional domain"},
      {"DOMAINREV", "domains", "One-dimensional domain: sections, discretisation and node layout"},
      {"LENGTHDOMAINREV", "domains", "A domain under the name of a length domain"},
  };
  return catalog;
}

const CatalogEntry* FindInCatalog(const std::string& name) {
  for (const auto& e : TypeCatalog())
    if (strcasecmp(e.name, name.c_str()) == 0) return &e;
  return nullptr;
}

}  // namespace inspect

namespace inspect {
namespace {

// The kind the type's identity text gives the host ("Model STAGE\tV10"
// gives Model); "?" when the factory gives no object.
std::string KindOf(void* library, const std::string& type) {
  using Factory = KX_Type* (*)();
  auto factory = reinterpret_cast<Factory>(dlsym(library, (type + "Factory").c_str()));
  KX_Type* object = factory ? factory() : nullptr;
  if (!object) return "?";
  const std::string identity = object->KX_DefaultDESCRIPTION() ? object->KX_DefaultDESCRIPTION() : "";
  object->Release();
  return identity.substr(0, identity.find_first_of(" \t"));
}

std::string Line(const std::string& name, const std::string& kind, const std::string& summary) {
  char buf[512];
  if (summary.empty())
    std::snprintf(buf, sizeof buf, "  %-25s %s\n", name.c_str(), kind.c_str());
  else
    std::snprintf(buf, sizeof buf, "  %-25s %-10s %s\n", name.c_str(), kind.c_str(), summary.c_str());
  return buf;
}

}  // namespace

std::string TypeList(const std::vector<std::pair<std::string, void*>>& libraries) {
  kvt::ResetSession();
  struct Listed {
    std::string kind;
    const CatalogEntry* entry;
  };
  std::map<std::string, Listed> known;                                                           // by name
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> others;  // library: name, kind
  for (const auto& [path, handle] : libraries) {
    std::vector<std::pair<std::string, std::string>> unknown;
    for (const auto& type : ExportedTypes(path)) {
      if (const CatalogEntry* entry = FindInCatalog(type))
        known[entry->name] = Listed{KindOf(handle, type), entry};
      else
        unknown.emplace_back(type, KindOf(handle, type));
    }
    if (!unknown.empty()) others.emplace_back(path, unknown);
  }
  std::string out;
  std::size_t families = 0;
  for (const auto& family : Families()) {
    std::string lines;
    std::size_t count = 0;
    for (const auto& e : TypeCatalog()) {
      auto it = known.find(e.name);
      if (e.family != family || it == known.end()) continue;
      lines += Line(e.name, it->second.kind, e.summary);
      ++count;
    }
    if (count == 0) continue;
    ++families;
    out += "\n" + family + " (" + std::to_string(count) + ")\n" + lines;
  }
  if (!known.empty())
    out = std::to_string(known.size()) + " types in " + std::to_string(families) +
          " families (inspect TYPE drives one, inspect --case FILE:NAME solves a reference case)\n" + out;
  for (const auto& [path, types] : others) {
    out += (out.empty() ? "" : "\n") + std::string("types of ") + path + " (" + std::to_string(types.size()) + ")\n";
    for (const auto& [name, kind] : types) out += Line(name, kind, "");
  }
  return out;
}

}  // namespace inspect
