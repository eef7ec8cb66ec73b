/*
 * Keeps a fixed table of the places where model types call procedures, looks rows up in it and
 * checks calls against it. A row is known by model, label and procedure class together. Lookup by
 * all three is a binary search in a sorted index of pointers, built from the table on first use;
 * lookup by model and label alone scans the table in its own order. RowOfCall accepts only an
 * exact row, while the two checks fall back on another row of the same statement and return the
 * disagreements as one text, empty when there are none. Row pointers refer to the static table.
 */
#include "procedures/call_sites.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "frame/report.h"
#include "procedures/equipment_procedures.h"

namespace kx {

namespace {

constexpr int kNone = kNoCallSiteNumber;
// Value of the last column for a statement that stands inside a loop: the one row then answers for
// several calls that share its label. In KX_PIPE_INT, KX_Eqn214 is a single call of KXProc_PPIPCBR
// and carries kOnce, while KX_Eqn216 calls the same class with kLoop. The lookups and checks below
// do not read this column, so a change to it alters none of their results.
constexpr bool kLoop = true;  // one call per element of a loop
// The opposite value, for a statement that is not repeated over a loop. The name keeps this column
// apart from the numeric flag two columns to its left, which is also 0 or 1 but says something
// else: KX_Eqn168 of KX_PIPE_INT2 has flag 1 and kOnce.
constexpr bool kOnce = false;

}  // namespace

// Built once, on the first call, and constant from then on. Model and label alone do not identify
// a row: InletLiqMolarHeatCap of KX_PSV_SW stands under KXProc_PCP_MOL_LIQ in group 4 and under
// KXProc_PCP_MOL_LIQP in group 27. The mode value goes with the class (20 for KXProc_PLMTD, 100
// for KXProc_PFLASH3TV, as in their declarations), while the flag goes with the statement:
// KXProc_PLIMIT in KX_STAGE has 1 at KX_Eqn251 and 0 at KX_Eqn253. Row order matters where a label
// has two rows, because the lookup without a class returns the earlier one.
const std::vector<ProcedureCallSite>& ProcedureCallSites() {
  // model, procedure class, label, group, call-site number, flag, mode value, per element
  static const std::vector<ProcedureCallSite> sites = {
      // ---- phase characteristics of draws
      {"KX_STAGEVOS", "KXProc_PCHAIRX", "KX_Eqn306", 109, 153899768, 0, 5, kLoop},
      {"KX_STAGEVOS", "KXProc_PCHAIRX", "KX_Eqn323", 111, 153901496, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PCHAIRX", "KX_Eqn403", 122, 152281336, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PCHAIRX", "KX_Eqn411", 122, 152281464, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PCHAIRX", "KX_Eqn416", 123, 152283000, 0, 5, kLoop},
      {"KX_REFLUXDRUM", "KXProc_PCHAIRX", "KX_Eqn65", 29, 152337016, 0, 5, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PCHAIRX", "KX_Eqn70", 30, 152338360, 0, 5, kOnce},
      {"KX_REBOILERVOS", "KXProc_PCHAIRX", "KX_Eqn147", 61, 151239984, 0, 5, kOnce},
      {"KX_REBOILERVOS", "KXProc_PCHAIRX", "KX_Eqn181", 65, 152318712, 0, 5, kLoop},
      {"KX_REBOILERVOS", "KXProc_PCHAIRX", "KX_Eqn196", 67, 152318456, 0, 5, kLoop},
      {"KX_REACTORBASE2", "KXProc_PCHAIRX", "KX_Eqn271", 179, 147157696, 0, 5, kOnce},
      {"KX_REACTORBASE2", "KXProc_PCHAIRX", "KX_Eqn273", 179, 147158912, 0, 5, kOnce},
      {"KX_REACTORBASE2", "KXProc_PCHAIRX", "KX_Eqn275", 179, 147159104, 0, 5, kOnce},
      {"KX_REACTORBASE2", "KXProc_PCHAIRX", "KX_Eqn277", 179, 147157312, 0, 5, kOnce},
      {"KX_REACTORBASE2", "KXProc_PCHAIRX", "KX_Eqn278", 179, 147157952, 0, 5, kOnce},
      {"KX_REACTORBASE", "KXProc_PCHAIRX", "KX_Eqn58", 2, 146309408, 0, 5, kOnce},
      {"KX_REACTORBASE", "KXProc_PCHAIRX", "KX_Eqn60", 2, 146309472, 0, 5, kOnce},
      {"KX_REACTORBASE", "KXProc_PCHAIRX", "KX_Eqn62", 2, 146309536, 0, 5, kOnce},
      {"KX_REACTORBASE", "KXProc_PCHAIRX", "KX_Eqn63", 2, 146311520, 0, 5, kOnce},

      {"KX_STAGEVOS", "KXProc_PL12CHAIRX", "KX_Eqn307", 109, 153899896, 0, 5, kLoop},
      {"KX_STAGEVOS", "KXProc_PL12CHAIRX", "KX_Eqn317", 110, 153900920, 0, 5, kOnce},
      {"KX_STAGE", "KXProc_PL12CHAIRX", "KX_Eqn386", 122, 152280312, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PL12CHAIRX", "KX_Eqn387", 122, 152280568, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PL12CHAIRX", "KX_Eqn422", 124, 152281656, 0, 5, kLoop},
      {"KX_STAGE", "KXProc_PL12CHAIRX", "KX_Eqn437", 125, 152285368, 0, 5, kLoop},
      {"KX_REFLUXDRUM", "KXProc_PL12CHAIRX", "KX_Eqn68", 29, 152337208, 0, 5, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PL12CHAIRX", "KX_Eqn71", 30, 152338040, 0, 5, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PL12CHAIRX", "KX_Eqn72", 31, 152337912, 0, 5, kOnce},
      {"KX_REBOILERVOS", "KXProc_PL12CHAIRX", "KX_Eqn151", 61, 151239152, 0, 5, kOnce},
      {"KX_REBOILERVOS", "KXProc_PL12CHAIRX", "KX_Eqn182", 65, 152318776, 0, 5, kLoop},
      {"KX_REBOILERVOS", "KXProc_PL12CHAIRX", "KX_Eqn190", 66, 152319736, 0, 5, kOnce},
      {"KX_DECANTERZOR", "KXProc_PL12CHAIRX", "KX_Eqn55", 43, 144571992, 0, 5, kLoop},
      {"KX_DECANTERZOR", "KXProc_PL12CHAIRX", "KX_Eqn61", 44, 144573784, 0, 5, kLoop},

      // ---- the exchanger side and the multi-stream exchanger stream
      {"KX_CALVANEDYNVOL", "KXProc_PMINRAMP", "KX_Eqn104", 94, 256593992, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PMINRAMP", "KX_Eqn106", 94, 256592200, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PMINRAMP", "KX_Eqn107", 94, 256593480, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PLIMIT", "KX_Eqn174", 100, 256598728, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PLIMIT", "KX_Eqn175", 100, 256598856, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PLIMIT", "KX_Eqn177", 100, 256599304, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PLIMIT", "KX_Eqn178", 100, 256599496, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PLIMIT", "KX_Eqn179", 100, 256601544, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PMOLWEIGHTS", "KX_Eqn195", 105, 256604872, 0, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PDENS_MASS_NCSOLID", "KX_Eqn241", 108, 256616200, 1, 0, kOnce},
      {"KX_CALVANEDYNVOL", "KXProc_PDENS_MOL_CISOL", "KX_Eqn265", 108, 256620680, 1, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMINRAMP", "KX_Eqn238", 183, 256656648, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMINRAMP", "KX_Eqn240", 183, 256657224, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMINRAMP", "KX_Eqn241", 183, 256657672, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMINRAMP", "KX_Eqn245", 186, 256658312, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PLIMIT", "KX_Eqn248", 186, 256658056, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMINRAMP", "KX_Eqn249", 186, 256659144, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PMOLWEIGHT", "KX_Eqn250", 186, 256658440, 0, 0, kOnce},
      {"KX_CALVANESIDE", "KXProc_PDIVIDE", "KX_Eqn277", 187, 256660616, 0, 20, kOnce},
      {"KX_CALVANESIDE", "KXProc_PDIVIDE", "KX_Eqn282", 187, 256663624, 0, 20, kOnce},
      {"KX_PLENVANESTREAM", "KXProc_PMINRAMP", "KX_Eqn170", 129, 144485528, 0, 0, kOnce},
      {"KX_PLENVANESTREAM", "KXProc_PLIMIT", "KX_Eqn177", 129, 144487256, 0, 0, kOnce},
      {"KX_PLENVANESTREAM", "KXProc_PMINRAMP", "KX_Eqn178", 129, 144486552, 0, 0, kOnce},
      {"KX_PLENVANESTREAM", "KXProc_PMOLWEIGHT", "KX_Eqn179", 129, 144487320, 0, 0, kOnce},
      {"KX_PLENVANESTREAM", "KXProc_PDIVIDE", "KX_Eqn189", 129, 144488408, 0, 20, kOnce},

      // ---- vessel level, volume and wetted area
      {"KX_STAGEVOS", "KXProc_PLEVVES", "KX_Eqn256", 96, 153894584, 0, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PLEVVES", "KX_Eqn257", 96, 153894200, 0, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PLEVVES", "KX_Eqn258", 96, 153894136, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PLEVVES", "KX_Eqn247", 101, 152263096, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PLEVVES", "KX_Eqn248", 101, 152263416, 0, 0, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PLEVVES", "KX_Eqn64", 29, 152338488, 0, 0, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PLEVVES", "KX_Eqn66", 29, 152337464, 0, 0, kOnce},
      {"KX_REFLUXDRUM", "KXProc_PLEVVES", "KX_Eqn67", 29, 152337080, 0, 0, kOnce},
      {"KX_REBOILERVOS", "KXProc_PLEVVES", "KX_Eqn146", 61, 151239920, 0, 0, kOnce},
      {"KX_REBOILERVOS", "KXProc_PLEVVES", "KX_Eqn148", 61, 151239280, 0, 0, kOnce},
      {"KX_REBOILERVOS", "KXProc_PLEVVES", "KX_Eqn149", 61, 151238768, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PLEVVES", "KX_Eqn316", 185, 147162304, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PLEVVES", "KX_Eqn318", 185, 147163584, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PLEVVES", "KX_Eqn319", 185, 147165120, 0, 0, kOnce},
      {"KX_REACTORBASE", "KXProc_PLEVVES", "KX_Eqn98", 8, 146314400, 0, 0, kOnce},
      {"KX_REACTORBASE", "KXProc_PLEVVES", "KX_Eqn99", 8, 146315616, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PLEVVES", "KX_Eqn89", 76, 291992616, 0, 0, kOnce},
      {"KX_DECANTERZOR", "KXProc_PLEVVES", "KX_Eqn68", 46, 144572696, 0, 0, kOnce},
      {"KX_DECANTERZOR", "KXProc_PLEVVES", "KX_Eqn69", 47, 144573912, 0, 0, kOnce},

      {"KX_STAGE", "KXProc_PVTVOL", "KX_Eqn95", 58, 152252472, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PVTVOL", "KX_Eqn315", 185, 147162560, 0, 0, kOnce},
      {"KX_REACTORBASE", "KXProc_PVTVOL", "KX_Eqn97", 8, 146313696, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PVTVOL", "KX_Eqn81", 75, 291993576, 0, 0, kOnce},
      {"KX_DECANTERZOR", "KXProc_PVTVOL", "KX_Eqn67", 45, 144573848, 0, 0, kOnce},

      // The fire-case load: one site per branch of its fire-level logic.
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn2", 1, 153777912, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn5", 1, 153779896, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn8", 1, 153780024, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn11", 1, 153778616, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn15", 1, 153779576, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn17", 1, 153778936, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn22", 1, 153780216, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn28", 1, 153781688, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn30", 1, 153782136, 0, 0, kOnce},
      {"KX_FIRECALCS", "KXProc_PWETAREAVES", "KX_Eqn35", 1, 153782328, 0, 0, kOnce},

      // ---- stage hydraulics
      {"KX_STAGE", "KXProc_PHYDRA", "KX_Eqn259", 103, 152267000, 0, 10, kOnce},
      {"KX_STAGEVOS", "KXProc_PHYDRAP", "KX_Eqn267", 98, 153896760, 0, 10, kOnce},

      // ---- pump curves: "Vol-flow", "Mass-flow", "Vol-flow/N", "Flow-Coef"
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn8", 3, 145496496, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn13", 3, 145496432, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn18", 3, 145497072, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn23", 3, 145496624, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn28", 3, 145498096, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn33", 3, 145500208, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn38", 3, 145500336, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn43", 3, 145499824, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn45", 3, 145500016, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn47", 3, 145502000, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn52", 3, 145501552, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn57", 3, 145501424, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn62", 3, 145503280, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn67", 3, 145503344, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn72", 3, 145502960, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn77", 3, 145505840, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn82", 3, 145505392, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn84", 3, 145506416, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn86", 3, 145505200, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn91", 3, 145507056, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn96", 3, 145506992, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn98", 3, 145507120, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn100", 3, 145508592, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn105", 3, 145509488, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn110", 3, 145510512, 0, 500, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PPUMPCURVE", "KX_Eqn112", 3, 145510704, 0, 500, kOnce},

      // The limits of the pump curves' flows and results (base library).
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn9", 3, 145495728, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn11", 3, 145496240, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn14", 3, 145495216, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn16", 3, 145497200, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn19", 3, 145497776, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn21", 3, 145496560, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn24", 3, 145496816, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn26", 3, 145497520, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn29", 3, 145497968, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn31", 3, 145497648, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn34", 3, 145499184, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn36", 3, 145499568, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn39", 3, 145500272, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn41", 3, 145499056, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn44", 3, 145499504, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn46", 3, 145500144, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn48", 3, 145502256, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn50", 3, 145501168, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn53", 3, 145502448, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn55", 3, 145502512, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn58", 3, 145502576, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn60", 3, 145500720, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn63", 3, 145504112, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn65", 3, 145503792, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn68", 3, 145504496, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn70", 3, 145504624, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn73", 3, 145503088, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn75", 3, 145503664, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn78", 3, 145506480, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn80", 3, 145505904, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn83", 3, 145505264, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn85", 3, 145506736, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn87", 3, 145506160, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn89", 3, 145504880, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn92", 3, 145507888, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn94", 3, 145507632, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn97", 3, 145508784, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn99", 3, 145507312, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn101", 3, 145508528, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn103", 3, 145508720, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn106", 3, 145509552, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn108", 3, 145510384, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn111", 3, 145510640, 0, 0, kOnce},
      {"KX_PUMPPERFCURVE", "KXProc_PLIMIT", "KX_Eqn113", 3, 145510128, 0, 0, kOnce},

      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn19", 4, 256669576, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn21", 4, 256668808, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn23", 4, 256668232, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn25", 4, 256669448, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn36", 4, 256673160, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn38", 4, 256672712, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn40", 4, 256674056, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn42", 4, 256674376, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn46", 4, 256675400, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn48", 4, 256675336, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn50", 4, 256674248, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn52", 4, 256677128, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn56", 4, 256677704, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn58", 4, 256677832, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn60", 4, 256679304, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PLIMIT", "KX_Eqn62", 4, 256678664, 0, 0, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn9", 4, 255096144, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn10", 4, 255096784, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn11", 4, 255094992, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn12", 4, 255096912, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn13", 4, 255096528, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn14", 4, 255096400, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn15", 4, 247093824, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn16", 4, 252775288, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn17", 4, 256667976, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn18", 4, 256668616, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn20", 4, 256668680, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn22", 4, 256668296, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn24", 4, 256669256, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn26", 4, 256671240, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn27", 4, 256671368, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn28", 4, 256672008, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn29", 4, 256670856, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn30", 4, 256671624, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn31", 4, 256670024, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn32", 4, 256670280, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn33", 4, 256673800, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn34", 4, 256673864, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn35", 4, 256672456, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn37", 4, 256673928, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn39", 4, 256673992, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn41", 4, 256673416, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn43", 4, 256675144, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn44", 4, 256674760, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn45", 4, 256675016, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn47", 4, 256674184, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn49", 4, 256675720, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn51", 4, 256676424, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn53", 4, 256676488, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn54", 4, 256676744, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn55", 4, 256677384, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn57", 4, 256676680, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn59", 4, 256679240, 0, 50, kOnce},
      {"KX_COMPRPERFCURVE", "KXProc_PPCURVE", "KX_Eqn61", 4, 256679752, 0, 50, kOnce},

      // ---- fluid vessel reactor: solution mode of the plug-flow volume,
      // specified duty, log-mean temperature difference, limited pressure
      // drop
      {"KX_REACTORBASE", "KXProc_PSOLMODE", "KX_Eqn38", 1, 146308192, 0, 0, kOnce},
      {"KX_REACTORBASE", "KXProc_PQSPEC", "KX_Eqn78", 4, 146312672, 0, 5, kOnce},
      {"KX_REACTORBASE", "KXProc_PLMTD", "KX_Eqn84", 4, 146314080, 0, 20, kOnce},
      {"KX_REACTORBASE", "KXProc_PMINRAMP", "KX_Eqn95", 7, 146313504, 0, 0, kOnce},

      // ---- vessel reactor with solids and electrolytes: the liquid split,
      // the solution mode, the specified duty, the log-mean temperature
      // difference, the limited pressure drop, the NC solids' enthalpy and
      // density, the CI solids' enthalpy, density and molar weights (one
      // call per CI feed)
      {"KX_REACTORBASE2", "KXProc_PDIVIDE", "KX_Eqn192", 176, 144566680, 0, 20, kOnce},
      {"KX_REACTORBASE2", "KXProc_PSOLMODE", "KX_Eqn250", 178, 147155712, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PQSPEC", "KX_Eqn296", 181, 147160448, 0, 5, kOnce},
      {"KX_REACTORBASE2", "KXProc_PLMTD", "KX_Eqn302", 181, 147163136, 0, 20, kOnce},
      {"KX_REACTORBASE2", "KXProc_PMINRAMP", "KX_Eqn313", 184, 147161600, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PENTH_MASS_NCSOLID", "KX_Eqn361", 191, 147172288, 1, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PDENS_MASS_NCSOLID", "KX_Eqn362", 191, 147172416, 1, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PENTH_MOL_CISOL", "KX_Eqn414", 191, 147179328, 1, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PDENS_MOL_CISOL", "KX_Eqn415", 191, 147178368, 1, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PMOLWEIGHT", "KX_Eqn416", 191, 147179520, 0, 0, kOnce},
      {"KX_REACTORBASE2", "KXProc_PMOLWEIGHT", "KX_Eqn418", 191, 147178624, 0, 0, kLoop},
      {"KX_REACTORBASE2", "KXProc_PMOLWEIGHTS", "KX_Eqn419", 191, 147178688, 0, 0, kOnce},

      // ---- compressor intercooler: the outlets' flow fractions, the duty per
      // mole, the granted pressure drop, the liquid split, the specified duty
      {"KX_TORSELLCOOLER", "KXProc_PMINRAMP", "KX_Eqn81", 58, 144502808, 0, 0, kOnce},
      {"KX_TORSELLCOOLER", "KXProc_PMINRAMP", "KX_Eqn82", 58, 144504216, 0, 0, kOnce},
      {"KX_TORSELLCOOLER", "KXProc_PDIVIDE", "KX_Eqn97", 59, 144505752, 0, 20, kOnce},
      {"KX_TORSELLCOOLER", "KXProc_PMINRAMP", "KX_Eqn99", 61, 144505496, 0, 0, kOnce},
      {"KX_TORSELLCOOLER", "KXProc_PDIVIDE", "KX_Eqn112", 62, 144505112, 0, 20, kOnce},
      {"KX_TORSELLCOOLER", "KXProc_PQSPEC", "KX_Eqn113", 63, 144505368, 0, 5, kOnce},

      // ---- decanter: specified duty, limited pressure drop
      {"KX_DECANTERZOR", "KXProc_PQSPEC", "KX_Eqn70", 48, 144571928, 0, 5, kOnce},
      {"KX_DECANTERZOR", "KXProc_PMINRAMP", "KX_Eqn71", 49, 144573016, 0, 0, kOnce},

      // ---- relief valve
      {"KX_PSV_HEMS", "KXProc_PSIMPSON_INTEGRATION", "simp_int_call", 30, 145548976, 0, 0, kOnce},
      {"KX_PSV_DIENER", "KXProc_PDIENER_INTEGRATION", "Critical_Flux_calc", 46, 145562352, 0, 0, kOnce},
      {"KX_PSV_DIENER", "KXProc_PDIENER_INTEGRATION", "Flux_calc", 47, 145563632, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISCCORR", "KX_Eqn252", 197, 146260128, 1, 0, kOnce},

      // ---- pipes
      {"KX_PIPEPRESCALC", "KXProc_PPIPINT", "KX_Eqn8", 4, 153823480, 0, 0, kOnce},
      {"KX_PIPEPRESCALC", "KXProc_PPIPINT3", "KX_Eqn9", 4, 153821624, 0, 0, kOnce},

      {"KX_PIPE_INT", "KXProc_PPIPCBR", "KX_Eqn214", 81, 156162232, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PPIPCBR", "KX_Eqn216", 82, 156161720, 0, 0, kLoop},
      {"KX_PIPE_CDP3", "KXProc_PPIPCBR", "KX_Eqn338", 211, 155331488, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PPIPCBR", "KX_Eqn339", 212, 155330912, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PPIPCBR", "KX_Eqn294", 174, 155276832, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PPIPCBR", "KX_Eqn295", 175, 155277280, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PPIPCBR", "KX_Eqn165", 113, 153847928, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PPIPCBR", "KX_Eqn166", 114, 153846648, 0, 0, kOnce},

      // The pressure-drop element's limited frictional drop; the lumped
      // pipe's liquid shares, enthalpy change, heat duty, viscosities,
      // surface tensions and granted pressure drop.
      {"KX_PIPEPRESCALC", "KXProc_PLIMIT", "KX_Eqn10", 5, 153822712, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PDIVIDE", "KX_Eqn125", 101, 153843192, 0, 20, kOnce},
      {"KX_PIPE_CDP", "KXProc_PDIVIDE", "KX_Eqn126", 101, 153842296, 0, 20, kOnce},
      {"KX_PIPE_CDP", "KXProc_PDIVIDE", "KX_Eqn128", 103, 153843064, 0, 20, kOnce},
      {"KX_PIPE_INT", "KXProc_PDIVIDE", "KX_Eqn119", 61, 156152824, 0, 20, kOnce},
      {"KX_PIPE_INT", "KXProc_PDIVIDE", "KX_Eqn124", 64, 156152632, 0, 20, kOnce},
      {"KX_PIPE_INT", "KXProc_PDIVIDE", "KX_Eqn184", 71, 156157112, 0, 20, kLoop},
      {"KX_PIPE_CDP", "KXProc_PQSPEC", "KX_Eqn129", 104, 153843640, 0, 5, kOnce},
      {"KX_PIPE_INT", "KXProc_PQSPEC", "KX_Eqn125", 64, 156153272, 0, 5, kOnce},
      {"KX_PIPE_INT", "KXProc_PQSPEC", "KX_Eqn135", 70, 156153080, 0, 5, kLoop},
      {"KX_PIPE_CDP", "KXProc_PVISC_VAP", "KX_Eqn145", 109, 153846008, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_VAP", "KX_Eqn146", 109, 153844024, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_LIQ", "KX_Eqn151", 109, 153844344, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_LIQ", "KX_Eqn152", 109, 153845688, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_LIQ", "KX_Eqn155", 109, 153845112, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_VAP", "KX_Eqn156", 109, 153846072, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_LIQ", "KX_Eqn157", 109, 153846904, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PVISC_VAP", "KX_Eqn158", 109, 153846840, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PVISC_VAP", "KX_Eqn196", 77, 156159416, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PVISC_VAP", "KX_Eqn198", 77, 156159928, 0, 0, kLoop},
      {"KX_PIPE_INT", "KXProc_PVISC_LIQ", "KX_Eqn200", 77, 156159736, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PVISC_LIQ", "KX_Eqn202", 77, 156158392, 0, 0, kLoop},
      {"KX_PIPE_INT", "KXProc_PVISC_LIQ", "KX_Eqn204", 77, 156159800, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PVISC_VAP", "KX_Eqn205", 77, 156158456, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PVISC_LIQ", "KX_Eqn207", 77, 156158712, 0, 0, kLoop},
      {"KX_PIPE_INT", "KXProc_PVISC_VAP", "KX_Eqn208", 77, 156159096, 0, 0, kLoop},
      {"KX_PIPE_CDP", "KXProc_PSURF_TENS", "KX_Eqn159", 110, 153847800, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PSURF_TENS", "KX_Eqn160", 110, 153846264, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PSURF_TENS", "KX_Eqn161", 110, 153847288, 0, 0, kOnce},
      {"KX_PIPE_CDP", "KXProc_PSURF_TENS", "KX_Eqn162", 110, 153846200, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PSURF_TENS", "KX_Eqn209", 78, 156158968, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PSURF_TENS", "KX_Eqn210", 78, 156159160, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PSURF_TENS", "KX_Eqn211", 79, 156162040, 0, 0, kLoop},
      {"KX_PIPE_INT", "KXProc_PSURF_TENS", "KX_Eqn212", 79, 156160568, 0, 0, kLoop},
      {"KX_PIPE_CDP", "KXProc_PMINRAMP", "KX_Eqn209", 145, 153850872, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PMINRAMP", "KX_Eqn121", 63, 156153528, 0, 0, kOnce},
      {"KX_PIPE_INT", "KXProc_PMINRAMP", "KX_Eqn122", 63, 156153336, 0, 0, kLoop},
      {"KX_PIPE_CDP2", "KXProc_PSOLMODE", "KX_Eqn189", 159, 155267104, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDIVIDE", "KX_Eqn253", 164, 155274400, 0, 20, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDIVIDE", "KX_Eqn254", 164, 155273824, 0, 20, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDIVIDE", "KX_Eqn257", 166, 155274656, 0, 20, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PQSPEC", "KX_Eqn258", 167, 155272928, 0, 5, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_LIQ", "KX_Eqn280", 170, 155276384, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_LIQ", "KX_Eqn281", 170, 155276704, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_VAP", "KX_Eqn284", 170, 155275360, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_VAP", "KX_Eqn285", 170, 155277920, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_LIQ", "KX_Eqn286", 170, 155278560, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_LIQ", "KX_Eqn287", 170, 155277984, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_VAP", "KX_Eqn274", 170, 155274848, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_VAP", "KX_Eqn275", 170, 155276064, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn290", 171, 155278816, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn291", 171, 155278240, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn288", 171, 155278112, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn289", 171, 155278496, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PMOLWEIGHTS", "KX_Eqn357", 209, 155286560, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn391", 209, 155288864, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn392", 209, 155288608, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn393", 209, 155288096, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn394", 209, 155288352, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn400", 209, 155287520, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn401", 209, 155288800, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn375", 209, 155285408, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn376", 209, 155286944, 0, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn377", 209, 155285024, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn378", 209, 155285536, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PSURF_TENS", "KX_Eqn384", 209, 155289056, 1, 0, kOnce},
      {"KX_PIPE_CDP2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn385", 209, 155288736, 1, 0, kOnce},
      {"KX_TEEMIXER", "KXProc_PMINRAMP", "P_dropC_eq", 95, 291134304, 0, 0, kOnce},
      {"KX_TEESPLITTER", "KXProc_PMINRAMP", "Pdropramp", 102, 291034720, 0, 0, kOnce},

      // Homogeneous (or single-phase) momentum, then the separated form with
      // its copy of the friction coefficient (a base-library procedure).
      {"KX_PIPE_INT2", "KXProc_PPIPMOM", "KX_Eqn121", 25, 155369568, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PPIPMOM", "KX_Eqn122", 25, 155369760, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PCOPY1", "KX_Eqn123", 25, 155371936, 1, 0, kLoop},

      {"KX_PIPE_INT", "KXProc_PPSONIC", "KX_Eqn278", 99, 156166328, 0, 10, kLoop},
      {"KX_PIPE_INT2", "KXProc_PPSONICH", "KX_Eqn160", 29, 155374624, 1, 10, kOnce},
      {"KX_PIPE_INT2", "KXProc_PPSONICH", "KX_Eqn161", 29, 155373600, 1, 10, kOnce},
      {"KX_PIPE_INT2", "KXProc_PPSONICH", "KX_Eqn168", 29, 155374240, 1, 10, kOnce},
      {"KX_PIPE_INT2", "KXProc_PPSONICHP", "KX_Eqn380", 46, 156129528, 1, 10, kOnce},

      // ---- the distributed pipe with momentum balance: the inlet and
      // outlet flow limits, each node's duty, the nodes' transport
      // properties and liquid 1 share, and the polymer properties
      {"KX_PIPE_INT2", "KXProc_PLIMIT", "KX_Eqn23", 9, 155359008, 0, 0, kOnce},
      {"KX_PIPE_INT2", "KXProc_PQSPEC", "KX_Eqn94", 19, 155368288, 0, 5, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_VAP", "KX_Eqn277", 33, 155385056, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_LIQ", "KX_Eqn286", 33, 155383520, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_LIQ", "KX_Eqn300", 33, 155385824, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_LIQ", "KX_Eqn309", 33, 155386144, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_VAP", "KX_Eqn312", 33, 155387232, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PDIVIDE", "KX_Eqn324", 33, 155389152, 0, 20, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_VAP", "KX_Eqn328", 33, 155387552, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_LIQ", "KX_Eqn331", 33, 155388960, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_LIQ", "KX_Eqn333", 33, 155389344, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PSURF_TENS", "KX_Eqn337", 34, 155388448, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PSURF_TENS", "KX_Eqn338", 34, 152362872, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PLIMIT", "KX_Eqn347", 36, 156124664, 0, 0, kOnce},
      {"KX_PIPE_INT2", "KXProc_PMOLWEIGHTS", "KX_Eqn364", 46, 156125688, 0, 0, kOnce},
      {"KX_PIPE_INT2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn398", 46, 156131960, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PSURF_TENS", "KX_Eqn399", 46, 156132856, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn400", 46, 156132024, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn406", 46, 156133560, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PVISC_MOL_LIQP", "KX_Eqn408", 46, 156133368, 0, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PSURF_TENS", "KX_Eqn410", 46, 156132216, 1, 0, kLoop},
      {"KX_PIPE_INT2", "KXProc_PDENS_MOL_LIQP", "KX_Eqn411", 46, 156131640, 1, 0, kLoop},

      // ---- properties of the base library
      // Packed-stage water density; power-law activity coefficients, one
      // call per reaction on a gamma basis.
      {"KX_PACK_FLOOD", "KXProc_PDENS_MASS_LIQ", "KX_Eqn5", 5, 151205744, 0, 0, kOnce},
      {"KX_POWERLAW", "KXProc_PACT_COEFF_LIQ", "KX_Eqn7", 2, 255178768, 0, 0, kLoop},

      // The relief flow methods: the limited pressure drop, the vapour heat
      // capacities and the liquid heat capacities of one or two liquids,
      // with or without polymer (the same labels under the two classes).
      {"KX_PSV_SIMPLE", "KXProc_PLIMIT", "DP_Limited", 1, 145550256, 0, 0, kOnce},
      {"KX_PSV_VAP", "KXProc_PCP_MOL_VAP", "VapHeatCapConP", 1, 146349856, 0, 0, kOnce},
      {"KX_PSV_VAP", "KXProc_PCV_MOL_VAP", "VapHeatCapConV", 2, 146348384, 0, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap", 1, 146353248, 1, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap1", 1, 146352480, 1, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap2", 1, 146352544, 1, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap", 13, 146354976, 1, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap1", 13, 146355168, 1, 0, kOnce},
      {"KX_PSV_SUBCOOLED", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap2", 13, 146356000, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_VAP", "VapHeatCapConP", 1, 145586608, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCV_MOL_VAP", "VapHeatCapConV", 2, 145584752, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap", 4, 145586224, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap1", 4, 145584816, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap2", 4, 145586288, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap", 27, 146347808, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap1", 27, 146346016, 1, 0, kOnce},
      {"KX_PSV_SW", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap2", 27, 146346272, 1, 0, kOnce},
      // The frozen-flow and DIERS methods: the throat liquid's first-liquid
      // share, the vapour heat capacities and the liquid heat capacities.
      {"KX_PSV_HFF", "KXProc_PDIVIDE", "KX_Eqn44", 42, 145574576, 0, 20, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_VAP", "VapHeatCapConP", 43, 145576048, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCV_MOL_VAP", "VapHeatCapConV", 44, 145575216, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap", 46, 145575280, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap1", 46, 145577456, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQ", "InletLiqMolarHeatCap2", 46, 145577200, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap", 66, 145580336, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap1", 66, 145579696, 1, 0, kOnce},
      {"KX_PSV_HFF", "KXProc_PCP_MOL_LIQP", "InletLiqMolarHeatCap2", 66, 145579952, 1, 0, kOnce},
      {"KX_PSV_HEMD", "KXProc_PDIVIDE", "KX_Eqn37", 36, 145537968, 0, 20, kOnce},
      {"KX_PSV_DIENER", "KXProc_PDIVIDE", "KX_Eqn37", 35, 145560368, 0, 20, kOnce},
      {"KX_PSV_SPECVOLC", "KXProc_PDIVIDE", "KX_Eqn29", 28, 145519408, 0, 20, kOnce},
      {"KX_PSV_SPECVOLC", "KXProc_PDIVIDE", "KX_Eqn59", 56, 145523440, 0, 20, kOnce},
      {"KX_PSV_SPECVOLC", "KXProc_PDIVIDE", "KX_Eqn89", 84, 145526512, 0, 20, kOnce},
      {"KX_PSV_SPECVOLC", "KXProc_PCOPY1", "sim_alpha_eqn", 100, 145528240, 1, 0, kOnce},
      {"KX_PSV_SPECVOLC", "KXProc_PCOPY1", "sim_beta_eqn", 101, 145528688, 1, 0, kOnce},
      // The relief valve: solution mode, inlet molar weight, liquid split,
      // viscosities, the purge's pressure and traces, the vapour heat
      // capacities, the limited pressure drop, the outlet liquid split of
      // the Diener link and the polymer's liquid viscosity.
      {"KX_PSV_BASE", "KXProc_PSOLMODE", "KX_Eqn193", 193, 146254880, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PMOLWEIGHT", "Molecular_weight_in", 195, 146258976, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PDIVIDE", "KX_Eqn228", 195, 146258848, 0, 20, kOnce},
      {"KX_PSV_BASE", "KXProc_PMOLWEIGHT", "KX_Eqn230", 195, 146258272, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_VAP", "KX_Eqn240", 197, 146258528, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PCOPY1", "KX_Eqn241", 197, 146259808, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_LIQ", "KX_Eqn243", 197, 146261664, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_LIQ", "KX_Eqn247", 197, 146261472, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_VAP", "KX_Eqn249", 197, 146261216, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PCOPY1", "KX_Eqn250", 197, 146260064, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PCOPY1", "KX_Eqn254", 198, 146261088, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PCOPY1", "KX_Eqn264", 198, 146263776, 1, 0, kLoop},
      {"KX_PSV_BASE", "KXProc_PCP_MOL_VAP", "VapHeatCapConP", 204, 146264352, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PCV_MOL_VAP", "VapHeatCapConV", 204, 146264288, 1, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PLIMIT", "KX_Eqn319", 206, 146267104, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PDIVIDE", "KX_Eqn463", 207, 146278880, 0, 20, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_MOL_LIQP", "KX_Eqn549", 209, 146292832, 0, 0, kOnce},
      {"KX_PSV_BASE", "KXProc_PVISC_MOL_LIQP", "KX_Eqn550", 209, 146294496, 0, 0, kOnce},

      // ---- the Tubrex cell-based coolant: each cell's enthalpy change from
      // its duty, its log-mean temperature difference, and the pressure
      // drop of the first and of every later cell.
      {"KX_TUBREX_COOLANT", "KXProc_PDIVIDE", "KX_Eqn11", 7, 147197888, 0, 20, kLoop},
      {"KX_TUBREX_COOLANT", "KXProc_PDIVIDE", "KX_Eqn13", 7, 147197184, 0, 20, kLoop},
      {"KX_TUBREX_COOLANT", "KXProc_PLMTD", "KX_Eqn14", 8, 147197760, 0, 20, kLoop},
      {"KX_TUBREX_COOLANT", "KXProc_PLMTD", "KX_Eqn16", 8, 147196288, 0, 20, kLoop},
      {"KX_TUBREX_COOLANT", "KXProc_PMINRAMP", "KX_Eqn41", 13, 147198592, 0, 0, kOnce},
      {"KX_TUBREX_COOLANT", "KXProc_PMINRAMP", "KX_Eqn44", 14, 147198656, 0, 0, kLoop},

      // ---- the Tubrex coolant on a length domain: the solution mode, the
      // inlet's molecular weight for the user routine, the heat-flux ramp
      // and each segment's log-mean temperature difference.
      {"KX_TUBREX_COOLANT1", "KXProc_PSOLMODE", "KX_Eqn5", 2, 147088832, 0, 0, kOnce},
      {"KX_TUBREX_COOLANT1", "KXProc_PMOLWEIGHT", "KX_Eqn33", 5, 147090560, 0, 0, kOnce},
      {"KX_TUBREX_COOLANT1", "KXProc_PRAMP", "KX_Eqn24", 5, 147090880, 0, 0, kOnce},
      {"KX_TUBREX_COOLANT1", "KXProc_PLMTD", "KX_Eqn26", 5, 147091264, 0, 20, kLoop},

      // ---- crystallisation: the solubility by table, function or
      // chemistry, one call per crystallisation reaction, and the activity
      // coefficients; the pure-component densities of the crystalliser, one
      // call per liquid and per solid component.
      {"KX_SOLUBILITY", "KXProc_INTERPOLATE", "KX_Eqn1", 1, 160057016, 0, 3, kLoop},
      {"KX_SOLUBILITY", "KXProc_INTERPOLATE", "KX_Eqn4", 1, 160057272, 0, 3, kLoop},
      {"KX_SOLUBILITY", "KXProc_PKRXN_ELEC", "KX_Eqn14", 1, 160057720, 0, 0, kLoop},
      {"KX_SOLUBILITY", "KXProc_PACT_COEFF_LIQ", "KX_Eqn20", 3, 160058808, 0, 0, kOnce},
      {"KX_CRYSTALLIZER", "KXProc_PDENS_MOL_LIQ", "KX_Eqn3", 1, 160063992, 0, 0, kLoop},
      {"KX_CRYSTALLIZER", "KXProc_PDENS_MOL_SOL", "KX_Eqn6", 2, 160064632, 0, 0, kLoop},

      // ---- plug-flow polymer kinetics: the reaction procedure of the
      // model's sites, or the mixture's molecular weight for the
      // free-radical submodel
      {"KX_POLPLUG", "KXProc_PREACTIONP_MOL", "KX_Eqn2", 2, 149410040, 0, 0, kOnce},
      {"KX_POLPLUG", "KXProc_PREACTIONPZN_MOL", "KX_Eqn3", 2, 149410808, 0, 0, kOnce},
      {"KX_POLPLUG", "KXProc_PREACTIONPIO_MOL", "KX_Eqn4", 2, 149409976, 0, 0, kOnce},
      {"KX_POLPLUG", "KXProc_PMOLWEIGHT", "KX_Eqn5", 2, 149409400, 0, 0, kOnce},
      {"KX_POLPLUGPDE", "KXProc_PREACTIONP_MOL", "KX_Eqn2", 2, 149414520, 0, 0, kOnce},
      {"KX_POLPLUGPDE", "KXProc_PREACTIONPZN_MOL", "KX_Eqn3", 2, 149413496, 0, 0, kOnce},
      {"KX_POLPLUGPDE", "KXProc_PREACTIONPIO_MOL", "KX_Eqn4", 2, 149414776, 0, 0, kOnce},
      {"KX_POLPLUGPDE", "KXProc_PMOLWEIGHT", "KX_Eqn5", 2, 149414456, 0, 0, kOnce},

      // ---- the suspension PVC reactor: densities, molecular weights and
      // vapour pressures; the initialisation flash and its phase
      // properties; the liquid 1 share and the vent's limited pressure
      // drop; the cooling water's enthalpies; the slurry and jacket water
      // properties of the heat-transfer model; the phases' reaction rates.
      {"KX_PVC", "KXProc_PDENS_MOL_LIQP", "KX_Eqn5", 2, 292097128, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDENS_MOL_LIQ", "KX_Eqn6", 2, 292097384, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDENS_MOL_LIQP", "KX_Eqn8", 2, 291965352, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PMOLWEIGHTS", "Mwc_pr", 66, 291991208, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PMOLWEIGHTS_SEG", "Mwsg_pr", 67, 291991592, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PVAP_PRESSURES", "KX_Eqn90", 77, 291992872, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PFLASH3TV", "KX_Eqn117", 84, 291997672, 0, 100, kOnce},
      {"KX_PVC", "KXProc_PMOLWEIGHT", "KX_Eqn123", 84, 291998568, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PMOLWEIGHT", "KX_Eqn124", 84, 291998120, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PMOLWEIGHT", "KX_Eqn125", 84, 291998632, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDENS_MOL_LIQ", "initrhol2", 84, 293099064, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDENS_MOL_VAP", "initRhov", 84, 293099256, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDIVIDE", "Beta_pr", 84, 293102392, 0, 20, kOnce},
      {"KX_PVC", "KXProc_PLIMIT", "KX_Eqn192", 84, 293103736, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PENTH_MOL_LIQ", "KX_Eqn207", 84, 293105912, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PENTH_MOL_LIQ", "KX_Eqn208", 84, 293103928, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PVISC_LIQ", "KX_Eqn223", 84, 293107640, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PCP_MOL_LIQP", "KX_Eqn227", 84, 293106040, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PCOND_LIQ", "KX_Eqn230", 84, 293107384, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PVISC_LIQ", "KX_Eqn231", 84, 293106488, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PCOND_LIQ", "KX_Eqn232", 84, 293106616, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PDENS_MASS_LIQ", "KX_Eqn235", 84, 293109432, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PCP_MOL_LIQ", "KX_Eqn236", 84, 293108088, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PLIMIT", "KX_Eqn243", 84, 293108792, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PENTH_MOL_LIQ", "KX_Eqn250", 84, 293108280, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PREACTIONP_MOL", "KX_Eqn258", 84, 293110328, 0, 0, kOnce},
      {"KX_PVC", "KXProc_PREACTIONP_MOL", "KX_Eqn259", 84, 293111864, 0, 0, kOnce},

      // ---- the Strandel column stage: molecular weights, phase factor,
      // limits, transport properties, duty, log-mean temperature difference
      // and the feed liquid split (its draws, vessel, hydraulics and user
      // kinetics stand with their families above and in
      // reaction_call_sites.cpp)
      {"KX_STAGE", "KXProc_PMOLWEIGHTS", "KX_Eqn142", 61, 152255800, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PPHASEFAC", "KX_Eqn153", 65, 152255416, 0, 20, kOnce},
      {"KX_STAGE", "KXProc_PLIMIT", "KX_Eqn251", 102, 152264952, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PLIMIT", "KX_Eqn253", 103, 152263736, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PVISC_LIQ", "KX_Eqn258", 103, 152266936, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PVISC_LIQ", "KX_Eqn260", 103, 152265016, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PVISC_VAP", "KX_Eqn261", 103, 152265208, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PVISC_VAP", "KX_Eqn262", 103, 152266040, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PSURF_TENSY", "KX_Eqn263", 103, 152265400, 1, 0, kOnce},
      {"KX_STAGE", "KXProc_PMOLWEIGHTS", "KX_Eqn290", 117, 152268216, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PQSPEC", "KX_Eqn346", 118, 152274040, 0, 5, kOnce},
      {"KX_STAGE", "KXProc_PMINRAMPA", "KX_Eqn347", 118, 152274104, 0, 0, kOnce},
      {"KX_STAGE", "KXProc_PQSPEC", "KX_Eqn348", 118, 152277112, 0, 5, kOnce},
      {"KX_STAGE", "KXProc_PLMTD", "KX_Eqn356", 118, 152275512, 0, 20, kOnce},
      {"KX_STAGE", "KXProc_PDIVIDE", "KX_Eqn497", 136, 152288568, 0, 20, kLoop},
      {"KX_STAGE", "KXProc_PDIVIDE", "KX_Eqn508", 136, 152287992, 0, 20, kLoop},
      // ---- the flashed heaters of the Strandel column
      {"KX_CONDENSER", "KXProc_PQSPEC", "KX_Eqn74", 65, 144524760, 0, 5, kOnce},
      {"KX_CONDENSER", "KXProc_PLMTD", "KX_Eqn82", 65, 144522776, 0, 20, kOnce},
      {"KX_CONDENSER", "KXProc_PDIVIDE", "KX_Eqn95", 67, 144525656, 0, 20, kOnce},
      {"KX_PUMPAROUND", "KXProc_PDIVIDE", "KX_Eqn108", 82, 144586264, 0, 20, kOnce},
      {"KX_PUMPAROUND", "KXProc_PDIVIDE", "KX_Eqn133", 82, 145590384, 0, 20, kOnce},
      {"KX_PUMPAROUND", "KXProc_PQSPEC", "KX_Eqn151", 90, 145589808, 0, 5, kOnce},
      {"KX_PUMPAROUND", "KXProc_PDIVIDE", "KX_Eqn152", 91, 145589040, 0, 20, kOnce},
      {"KX_PUMPAROUND", "KXProc_PMINRAMP", "KX_Eqn153", 92, 145589168, 0, 0, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PDIVIDE", "KX_Eqn83", 65, 145605552, 0, 20, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PQSPEC", "KX_Eqn100", 71, 145608624, 0, 5, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PMINRAMPA", "KX_Eqn101", 71, 145608048, 0, 0, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PLMTD", "KX_Eqn109", 71, 145608496, 0, 20, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PDIVIDE", "KX_Eqn122", 73, 145609904, 0, 20, kOnce},
      {"KX_THERMOSYPHON", "KXProc_PMINRAMP", "KX_Eqn123", 74, 145609264, 0, 0, kOnce},
      // ---- the VOS condenser and the feed furnace: the limited pressure
      // drop, the specified duty, the log-mean temperature difference
      {"KX_CONDENSERVOS", "KXProc_PLIMIT", "KX_Eqn131", 75, 144554584, 0, 0, kOnce},
      {"KX_CONDENSERVOS", "KXProc_PQSPEC", "KX_Eqn160", 84, 144557336, 0, 5, kOnce},
      {"KX_CONDENSERVOS", "KXProc_PQSPEC", "KX_Eqn161", 84, 144556632, 0, 5, kOnce},
      {"KX_CONDENSERVOS", "KXProc_PLMTD", "KX_Eqn170", 84, 144557720, 0, 20, kOnce},
      {"KX_CONDENSERVOS", "KXProc_PLMTD", "KX_Eqn171", 84, 144558744, 0, 20, kOnce},
      {"KX_FURNACE", "KXProc_PQSPEC", "KX_Eqn34", 26, 256702024, 0, 5, kOnce},
      {"KX_FURNACE", "KXProc_PLIMIT", "KX_Eqn38", 27, 256703496, 0, 0, kOnce},

      // ---- the VOS column stage: molecular weights, phase factor, limits,
      // transport properties, duty, log-mean temperature difference and the
      // feed liquid split (its draws, vessel and hydraulics stand with their
      // families above)
      {"KX_STAGEVOS", "KXProc_PMOLWEIGHTS", "KX_Eqn66", 26, 153877816, 0, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PPHASEFAC", "KX_Eqn167", 61, 153888056, 0, 20, kOnce},
      {"KX_STAGEVOS", "KXProc_PLIMIT", "KX_Eqn254", 96, 153893560, 1, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PSURF_TENSY", "KX_Eqn260", 97, 153893368, 1, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PLIMIT", "KX_Eqn262", 98, 153897016, 0, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PVISC_LIQ", "KX_Eqn266", 98, 153896504, 1, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PVISC_LIQ", "KX_Eqn268", 98, 153896440, 1, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PVISC_VAP", "KX_Eqn269", 98, 153895224, 1, 0, kOnce},
      {"KX_STAGEVOS", "KXProc_PQSPEC", "KX_Eqn287", 107, 153899256, 0, 5, kOnce},
      {"KX_STAGEVOS", "KXProc_PLMTD", "KX_Eqn297", 107, 153898232, 0, 20, kOnce},
      {"KX_STAGEVOS", "KXProc_PDIVIDE", "KX_Eqn358", 123, 153903416, 0, 20, kLoop},
      // ---- the VOS column reboiler: duty, log-mean temperature difference
      // and the liquid split of the streams from above
      {"KX_REBOILERVOS", "KXProc_PQSPEC", "KX_Eqn155", 63, 146320480, 0, 5, kOnce},
      {"KX_REBOILERVOS", "KXProc_PLMTD", "KX_Eqn164", 63, 152317368, 0, 20, kOnce},
      {"KX_REBOILERVOS", "KXProc_PDIVIDE", "KX_Eqn228", 78, 152323320, 0, 20, kLoop},
      // ---- the material stream block: its components' molar weights
      {"KX_MATERIALSTREAMZOR", "KXProc_PMOLWEIGHTS", "KX_Eqn1", 1, 158914168, 1, 0, kOnce},

      // The lumped pipe with electrolytes: the plug-flow solution mode, its
      // liquid shares, enthalpy change and specified duty.
      {"KX_PIPE_CDP3", "KXProc_PSOLMODE", "KX_Eqn231", 196, 155320544, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDIVIDE", "KX_Eqn295", 201, 155324320, 0, 20, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDIVIDE", "KX_Eqn296", 201, 155327072, 0, 20, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDIVIDE", "KX_Eqn301", 203, 155327648, 0, 20, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PQSPEC", "KX_Eqn302", 204, 155326752, 0, 5, kOnce},
      // Its viscosities, surface tensions and polymer statements.
      {"KX_PIPE_CDP3", "KXProc_PVISC_VAP", "KX_Eqn318", 207, 155328800, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_VAP", "KX_Eqn319", 207, 155329120, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_LIQ", "KX_Eqn324", 207, 155328864, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_LIQ", "KX_Eqn325", 207, 155329184, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_VAP", "KX_Eqn328", 207, 155329312, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_VAP", "KX_Eqn329", 207, 155328096, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_LIQ", "KX_Eqn330", 207, 155329632, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_LIQ", "KX_Eqn331", 207, 155328288, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn332", 208, 155330528, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn333", 208, 155330272, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn334", 208, 155330400, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn335", 208, 155332064, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PMOLWEIGHTS", "KX_Eqn401", 246, 155337824, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_MOL_LIQP", "KX_Eqn419", 246, 155338336, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_MOL_LIQP", "KX_Eqn420", 246, 155338976, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn421", 246, 155339744, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDENS_MOL_LIQP", "KX_Eqn422", 246, 155339808, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn428", 246, 155339168, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDENS_MOL_LIQP", "KX_Eqn429", 246, 155340256, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_MOL_LIQP", "KX_Eqn435", 246, 155341536, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PVISC_MOL_LIQP", "KX_Eqn436", 246, 155340640, 0, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn437", 246, 155341344, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDENS_MOL_LIQP", "KX_Eqn438", 246, 155341728, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PSURF_TENS", "KX_Eqn444", 246, 155341792, 1, 0, kOnce},
      {"KX_PIPE_CDP3", "KXProc_PDENS_MOL_LIQP", "KX_Eqn445", 246, 155340384, 1, 0, kOnce},
  };
  // Returned by reference, so callers see the same rows at the same addresses. The name index and
  // the lookups hand out pointers into this vector, and these hold only because no row is added or
  // removed after it is built. A row in a caller's own copy of the vector would have another
  // address.
  return sites;
}

namespace {

// The rows ordered by model, label and procedure class, for lookups by name.
using RowKey = std::tuple<const char*, const char*, const char*>;  // model, label, procedure

// Three-way comparison of two keys by their text, with the sign convention of strcmp: negative,
// zero or positive. The tuple's own operator< cannot serve, because on const char* members it
// compares addresses, not names. None of the six pointers may be null. The order is by character
// and not by number: KX_Eqn10 comes before KX_Eqn9, since '1' is less than '9'.
int CompareKeys(const RowKey& a, const RowKey& b) {
  // A nonzero result decides at once, so labels are compared only between rows of one model.
  // KX_STAGE sorts before KX_STAGEVOS because it is a prefix of the longer name, and the rows of
  // the two models do not mix.
  if (int c = std::strcmp(std::get<0>(a), std::get<0>(b))) return c;
  // The label is compared before the class so that the classes of one statement lie side by side
  // in the index. RecordedRowOrSay walks along such a run and stops at the first row of another
  // statement; with the class compared first it would stop too early and miss rows.
  if (int c = std::strcmp(std::get<1>(a), std::get<1>(b))) return c;
  // Reached only for rows of the same statement. KXProc_PCP_MOL_LIQ is a prefix of
  // KXProc_PCP_MOL_LIQP and so comes first, which puts the heat capacity row without polymer ahead
  // of the one with polymer under a shared label.
  return std::strcmp(std::get<2>(a), std::get<2>(b));
}

// One pointer per table row, in the order of CompareKeys. FirstRow halves its way through this
// order, so the sort here and the search there must go on using the same comparison; changing one
// alone would make existing rows impossible to find. Sorting pointers leaves the table itself in
// its order by subject, which the lookup without a class depends on.
const std::vector<const ProcedureCallSite*>& RowsByName() {
  // The lambda runs once, at the first lookup by name; under the rules for local statics another
  // thread that arrives meanwhile waits until it has finished. It calls ProcedureCallSites()
  // itself, so the table is complete before the first address is taken and no caller has to
  // prepare it.
  static const std::vector<const ProcedureCallSite*> rows = [] {
    std::vector<const ProcedureCallSite*> v;
    // The loop variable has to be a reference. With a copy, &s would be the address of a local
    // object that is gone after each pass, and the index would be full of dangling pointers.
    for (const ProcedureCallSite& s : ProcedureCallSites()) v.push_back(&s);
    // A stable sort keeps rows with equal keys in table order. If two rows ever shared model,
    // label and class, an exact lookup would then give the earlier of them, the same one that a
    // scan of the table meets first.
    std::stable_sort(v.begin(), v.end(), [](const ProcedureCallSite* a, const ProcedureCallSite* b) {
      // The test is strictly less than zero because std::stable_sort needs a strict weak ordering;
      // with <= a row would count as preceding itself. The braces build keys in the order model,
      // label, procedure, whereas a table row lists the procedure before the label, so the fields
      // are named one by one here.
      return CompareKeys({a->model, a->label, a->procedure}, {b->model, b->label, b->procedure}) < 0;
    });
    return v;
  }();
  // The iterator that FirstRow returns and the end() that its callers compare it with both come
  // from this one vector. Returned by value, they would belong to two different containers and
  // could not be compared.
  return rows;
}

// The first row at or after the key (a null procedure sorts first).
std::vector<const ProcedureCallSite*>::const_iterator FirstRow(const char* model, const char* label,
                                                               const char* procedure) {
  // The reference is bound to the static index, so the iterator returned below stays valid after
  // this function ends. Model and label must not be null, since CompareKeys hands them to strcmp;
  // both callers have turned null names away before they get here.
  const auto& rows = RowsByName();
  // The empty string precedes the class names of the table, so a null procedure lands on the first
  // class of the statement. For KX_PSV_SW and InletLiqMolarHeatCap that is the KXProc_PCP_MOL_LIQ
  // row of group 4, with the KXProc_PCP_MOL_LIQP row of group 27 right after it. When the key is
  // not in the index the result is the next greater row, or end(), so a caller has to rule out
  // both before it relies on the row.
  return std::lower_bound(rows.begin(), rows.end(), RowKey{model, label, procedure ? procedure : ""},
                          [](const ProcedureCallSite* row, const RowKey& key) {
                            // The search needs this test to be true for a leading stretch of the
                            // index and false for the rest, which holds because the rows were
                            // sorted on the same three fields. The key only borrows the caller's
                            // pointers, so no text is copied and no ProcedureCallSite has to be
                            // made up to search with.
                            return CompareKeys({row->model, row->label, row->procedure}, key) < 0;
                          });
}

// Tells whether a row belongs to the statement named by model and label, whatever its class. It
// confirms the result of a search, which may have stopped at a neighbour, and it is the test of
// the table scan. Both names must be non-null.
bool SameStatement(const ProcedureCallSite& row, const char* model, const char* label) {
  // Texts are compared and not addresses, because a name may be built at run time, as the label of
  // a recorded call is, and then shares no address with the table's literals. The match is exact,
  // not by prefix: InletLiqMolarHeatCap1 sorts close behind InletLiqMolarHeatCap and is still
  // another statement.
  return std::strcmp(row.model, model) == 0 && std::strcmp(row.label, label) == 0;
}

}  // namespace

// Exact lookup, for callers that know the class; it tells the two rows of a shared label apart.
// The arguments come as model, class, label, while FirstRow takes the label before the class; all
// are const char*, so the compiler would not notice a swap. The result points into the static
// table and is not the caller's to delete; null means that no row has all three names.
const ProcedureCallSite* FindProcedureCallSite(const char* model, const char* procedure, const char* label) {
  // A null name counts as not found. The test must come before the search, where strcmp would read
  // through the pointer. For the class it also prevents a null from meaning the first class of the
  // statement, which is how FirstRow would take it.
  if (!model || !procedure || !label) return nullptr;
  // The search stops at the first row that is not less than the key, so if the exact row exists it
  // is this one and no walk onwards is needed.
  const auto it = FirstRow(model, label, procedure);
  // The order of these tests matters: end() must be excluded before the iterator is dereferenced.
  // The other two refuse a neighbour. For KXProc_PLIMIT at KX_Eqn252 of KX_STAGE the search stops
  // at the KX_Eqn253 row, which fails on the label. For KXProc_PLIMIT at KX_Eqn258 it stops at the
  // KXProc_PVISC_LIQ row of that very statement, which only the comparison of the class turns
  // away.
  if (it == RowsByName().end() || !SameStatement(**it, model, label) || std::strcmp((*it)->procedure, procedure) != 0)
    return nullptr;
  // The index holds pointers, so one dereference gives the address of the table's own row. The
  // lookup without a class gives the same address for the same row, and results of the two may be
  // compared as pointers.
  return *it;
}

// Lookup by statement, for when the class is unknown or does not fit. It scans the table and not
// the index, so of two rows under one label it gives the earlier in the table: for
// InletLiqMolarHeatCap of KX_PSV_HFF the KXProc_PCP_MOL_LIQ row of group 46, not the
// KXProc_PCP_MOL_LIQP row of group 66. The overloads differ only in the number of arguments, and
// the second name here is the label, not the class.
const ProcedureCallSite* FindProcedureCallSite(const char* model, const char* label) {
  // SameStatement passes both names to strcmp, so a null has to be turned away here. RowOrSay
  // relies on this, as it hands its names on untested and only then words its message for a null.
  if (!model || !label) return nullptr;
  // The time grows with the length of the table, unlike in the exact lookup. The model is compared
  // first, so a row of another model costs a single strcmp. The loop variable is a reference
  // because its address is what the function returns.
  for (const ProcedureCallSite& s : ProcedureCallSites())
    if (SameStatement(s, model, label)) return &s;
  // Null says that the model has no row with this label under any class, which is what lets
  // SayNoRow speak of a missing call site without mentioning a class.
  return nullptr;
}

// Finds the row for a call that a model is to make, or reports that there is none. Only a match in
// model, class and label counts: a known statement under another class also gives null, whereas
// CheckProcedureCall would fall back on that statement's row. The caller has to test the result
// and leave the call out when it is null, because that is what the message tells the user.
const ProcedureCallSite* RowOfCall(EqnSink& sink, const CallSiteName& site, const char* procedure) {
  // The names in site and the procedure may be null. The lookup answers null for any of them, so
  // they need no test of their own before this line; the message below puts words in their place.
  if (const ProcedureCallSite* row = FindProcedureCallSite(site.model, procedure, site.label)) return row;
  // The fault is reported only while the sink is not sending; while it is, the null result is the
  // only sign. The text begins with the full name of the model instance and goes on, for instance:
  // KX_STAGE calls KXProc_PLIMIT as "KX_Eqn252", a call site without a row. The substitutes for
  // null names are needed because appending a null const char* to a std::string is undefined.
  if (!sink.Sending())
    ReportFault(sink.Model().FullName() + ": " + (site.model ? site.model : "(no model)") + " calls " +
                (procedure ? procedure : "(no procedure)") + " as \"" + (site.label ? site.label : "") +
                "\", a call site without a row: the call is not made");
  // The result is the same whether or not the fault was reported, so a caller must go by the
  // pointer and cannot take silence to mean that a row was found.
  return nullptr;
}

namespace {

// Adds one disagreement to a text that starts out empty; the text still being empty at the end is
// how both checks signal agreement. The value from the call comes first and the value from the
// table second, and swapping the two arguments would turn the message round without any error. Two
// calls in a row give, for example: group 5 where the call site has 4; flag 0 where the call site
// has 1.
void Differs(std::string& out, const std::string& what, const std::string& stated, const std::string& expected) {
  // The separator is written before an entry, and only if another entry is already there. Thus a
  // single difference reads as a plain sentence and a list has no separator at its start or end.
  if (!out.empty()) out += "; ";
  // Appends and does not assign, so what was found earlier is kept. SayNoRow does the opposite and
  // replaces the text.
  out += what + " " + stated + " where the call site has " + expected;
}

// Words the finding that a statement has no row, for instance: no procedure call site KX_Eqn252 of
// KX_STAGE. It overwrites whatever out held, which suits its use as the sole finding: without a
// row there is nothing else to compare. Null names are accepted and shown as words in parentheses.
void SayNoRow(const char* model, const char* label, std::string& out) {
  // The first piece is made a std::string because two const char* cannot be joined with +. The
  // conditional expressions need their parentheses, since + binds more tightly than ?: and would
  // otherwise become part of the condition.
  out =
      std::string("no procedure call site ") + (label ? label : "(no label)") + " of " + (model ? model : "(no model)");
}

// Lookup by statement that explains itself when it fails. On success out is left untouched; on
// failure it holds the message, so a caller that gets null can return out as it stands. That text
// is not empty and therefore cannot be mistaken for agreement.
const ProcedureCallSite* RowOrSay(const char* model, const char* label, std::string& out) {
  // The overload with two names is meant here, so the class plays no part and a label with two
  // rows gives the earlier one in the table. Callers that can tell such rows apart do so
  // themselves: CheckProcedureCall by the class beforehand, RecordedRowOrSay by the group
  // afterwards.
  const ProcedureCallSite* row = FindProcedureCallSite(model, label);
  if (!row) SayNoRow(model, label, out);
  return row;
}

// The row of a recorded call: of the rows of its statement (one label may
// stand for calls of two classes), the one of its group.
const ProcedureCallSite* RecordedRowOrSay(const char* model, const char* label, int group, std::string& out) {
  // This row is fetched first for two reasons. If there is none, the function can end with the
  // message already in out, and since null names also end here, they do not reach the strcmp calls
  // of the search below. If there is one, it is the fall-back when no row has the recorded group.
  const ProcedureCallSite* first = RowOrSay(model, label, out);
  if (!first) return nullptr;
  // A null class starts the walk at the first class of the statement, and it ends at the first row
  // of another statement or at end(), which is tested before the dereference. For
  // InletLiqMolarHeatCap of KX_PSV_SW and group 27 it passes the KXProc_PCP_MOL_LIQ row of group 4
  // and returns the KXProc_PCP_MOL_LIQP row. If two classes of a label shared a group, the first
  // by class name would be taken.
  for (auto it = FirstRow(model, label, nullptr); it != RowsByName().end() && SameStatement(**it, model, label); ++it)
    if ((*it)->group == group) return *it;
  // The statement exists, but not in this group. Giving its first row and not null lets the check
  // go on, so that CompareNumbers can name the difference. For InletLiqMolarHeatCap of KX_PSV_HFF
  // recorded in group 50, the text says: group 50 where the call site has 46.
  return first;
}

// Compares the four numbers of a call with those of its row and adds an entry for each that
// differs. It does not stop at the first, so one run shows the full extent of a mismatch, in the
// order group, call-site number, flag, mode value. The three int arguments after the group are
// easily swapped without a compiler error, so their order has to be kept at both calls. The row's
// mark for calls in a loop is not compared.
void CompareNumbers(const ProcedureCallSite& row, int group, int equationId, int flag, int mode, std::string& out) {
  // The group has to arrive in the numbering of the table. CheckRecordedProcedureCall subtracts
  // its base beforehand, while CheckProcedureCall passes the site's group as it is.
  if (group != row.group) Differs(out, "group", std::to_string(group), std::to_string(row.group));
  // For a row that is not numbered, whatever number the call gives is accepted, and the other
  // three values are still compared. The number separates calls that agree in all the rest:
  // KX_Eqn58 and KX_Eqn60 of KX_REACTORBASE share class, group 2, flag 0 and mode value 5, and
  // differ in label and in number, 146309408 against 146309472.
  if (row.Numbered() && equationId != row.equationId)
    Differs(out, "call-site number", std::to_string(equationId), std::to_string(row.equationId));
  // The flag cannot be derived from the class. KXProc_PPIPMOM is called twice in group 25 of
  // KX_PIPE_INT2, with flag 1 at KX_Eqn121 and flag 0 at KX_Eqn122, so it has to be checked
  // against the row of the particular statement.
  if (flag != row.equationFlag) Differs(out, "flag", std::to_string(flag), std::to_string(row.equationFlag));
  // The mode value follows the class, for instance 500 in the KXProc_PPUMPCURVE rows and 50 in the
  // KXProc_PPCURVE rows. A pump curve call made with 0 gives: mode value 0 where the call site has
  // 500.
  if (mode != row.modeValue) Differs(out, "mode value", std::to_string(mode), std::to_string(row.modeValue));
}

}  // namespace

// Checks a call as the model states it, with its class given by name. The result is empty when
// class, group, number, flag and mode value agree with the table, and otherwise lists the
// differences. It only returns the text and reports nothing itself, so a caller that ignores the
// result loses the finding.
std::string CheckProcedureCall(const char* model, const char* procedure, const ProcedureSite& site) {
  std::string out;
  // The lookup with the class must come before the one without. For KXProc_PCP_MOL_LIQP at
  // InletLiqMolarHeatCap of KX_PSV_SW it gives the row of group 27. By label alone the row would
  // be that of KXProc_PCP_MOL_LIQ in group 4, and a call that agrees with the table would be said
  // to differ in class, group and number.
  const ProcedureCallSite* row = FindProcedureCallSite(model, procedure, site.label);
  // No row has this class, so the statement's own row is taken if there is one. A call with
  // another class is then described as such and not as a missing call site. Only if this lookup
  // fails too does out receive a text.
  if (!row) row = RowOrSay(model, site.label, out);
  // At this point out already holds the message about the missing row, so this early return does
  // not signal agreement.
  if (!row) return out;
  // The class can differ only if the row came from the lookup without a class. A null procedure
  // always takes that path, and testing it first keeps it away from strcmp. KXProc_PQSPEC stated
  // at KX_Eqn356 of KX_STAGE gives: procedure class KXProc_PQSPEC where the call site has
  // KXProc_PLMTD.
  if (!procedure || std::strcmp(procedure, row->procedure) != 0)
    Differs(out, "procedure class", procedure ? procedure : "(none)", row->procedure);
  // Runs even after a difference in class, so the text holds everything at once. In the example of
  // KXProc_PQSPEC at KX_Eqn356, a call that states the mode value 5 used for that class gets a
  // second entry, because the KXProc_PLMTD row has 20.
  CompareNumbers(*row, site.group, site.equationId, site.equationFlag, site.modeValue, out);
  return out;
}

// Checks a call as it was recorded. No class name is taken from the record, so the row is chosen
// by label and group, and the class is judged by the routine and library of the recorded procedure
// object. groupBase is what the record's group numbers are shifted by against the table: with a
// base of 100, a recorded group 218 is compared as 118. As in CheckProcedureCall, an empty text
// means agreement.
std::string CheckRecordedProcedureCall(const char* model, const kvt::ProcedureCallRecord& record, int groupBase) {
  std::string out;
  // The base is subtracted here and again in the final comparison, and the two must stay alike.
  // Otherwise the row would be picked by one group and then measured against another.
  const ProcedureCallSite* row = RecordedRowOrSay(model, record.label.c_str(), record.group - groupBase, out);
  // Without a row there is neither a routine nor a number to compare with, so the message written
  // by RecordedRowOrSay goes back as it is.
  if (!row) return out;
  // A record may come without a procedure object. This has to be settled before the routine, the
  // library and the mode value are read, as all three are asked of that object. The resulting text
  // is: call without outputs where the call site has a procedure object.
  if (!record.procedure) {
    Differs(out, "call", "without outputs", "a procedure object");
    // Leaves before CompareNumbers, so for a record without an object the number and the flag go
    // uncompared, even though the record itself carries them.
    return out;
  }
  // The class is recognised by its routine where it is one of these families.
  if (const ProcedureClassInfo* info = FindEquipmentProcedureClass(row->procedure)) {
    // This block is entered only if FindEquipmentProcedureClass knows the class of the row. For a
    // class it does not know, the routine goes unexamined and the call is judged by its numbers
    // alone, so an empty result then says nothing about which routine was called.
    const char* routine = record.procedure->ProcedureName();
    // Routine and library must both match, because the same routine name in another library is
    // another routine. The message writes each side as library.routine, even if only one half
    // differs, and adds the row's class on the expected side, where the reader can look it up in
    // the table. The four names go to strcmp and so must not be null.
    if (std::strcmp(routine, info->routine) != 0 || std::strcmp(record.procedure->DLLName(), info->library) != 0)
      Differs(out, "routine", std::string(record.procedure->DLLName()) + "." + routine,
              std::string(info->library) + "." + info->routine + " of " + row->procedure);
  }
  // The mode value is asked of the procedure object, while group, number and flag come from the
  // record, whose callSite is what the table calls the call-site number. The group can differ here
  // only if RecordedRowOrSay found no row of that group and fell back on the first one; the other
  // values are then measured against that fall-back row too.
  CompareNumbers(*row, record.group - groupBase, record.callSite, record.flag, record.procedure->ModeValue(), out);
  return out;
}

}  // namespace kx
