// The benzene-toluene column the example program shows and the tests solve:
// a flowsheet of the stand-in host holding a total condenser (KX_CONDENSER)
// over its reflux drum, the trays (KX_STAGE) and a thermosyphon reboiler
// (KX_THERMOSYPHON), joined by streams.
//
// The column's stage 1 is the reflux drum (ISEXTERNAL): the vapour of the
// top tray is condensed in the condenser, whose liquid enters the drum; the
// drum sends no vapour on and splits its liquid into the reflux (its liquid
// outlet onto the top tray) and the distillate (its liquid draw OUT_LD).
// Stages 2 to trays + 1 are the trays, the feed tray counted from the top
// tray; the reboiler takes the liquid of the last tray and returns its
// vapour under it, its liquid being the bottoms. The drum's liquid is at its
// bubble point (it holds no vapour that leaves), so the condenser is a total
// condenser at that temperature. The specifications: the distillate and
// reflux flows, the drum's pressure and level, the feed; the condenser's and
// the reboiler's duties are free. No stage has a pressure drop (each
// stage's pressure difference is held at zero, its orifice coefficient
// solved for; the head coefficient C1 is zero by default), and neither have
// the condenser and the reboiler, so the column is at the drum's pressure
// throughout. The drive leaves the column at a start of its own: the feed's
// state (Flowsheet::StartFromFeeds), a profile of the stages that solves
// their component and energy balances (examples/column/start/start.h), and what
// follows from these equation by equation; the rest at the types' own
// default values.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "examples/column/start/start.h"
#include "kvt_driver.h"
#include "kvt_flowsheet.h"
#include "kvt_solver.h"

class KX_CONDENSER;
class KX_STAGE;
class KX_THERMOSYPHON;

namespace kx_examples {

// One row of the profile, top to bottom: the condenser, the drum, the
// trays, the reboiler.
struct ProfileRow {
  std::string name;   // "condenser", "drum", "tray 1" ... "reboiler"
  double t = 0.0;     // C
  double x = 0.0;     // benzene in the liquid leaving
  double y = 0.0;     // benzene in the vapour leaving (the condenser: in its liquid)
  double v = 0.0;     // vapour leaving, kmol/h
  double l = 0.0;     // liquid leaving, kmol/h
  double duty = 0.0;  // GJ/h (condenser and reboiler)
  double p = 0.0;     // bar
};

class BenzeneTolueneColumn {
 public:
  explicit BenzeneTolueneColumn(const ColumnSpecification& spec);
  // How the drive starts the stages: from the estimate that solves their
  // balances (what kx-column solves from), or flat, every stage at the
  // feed's composition and bubble point with the flows of constant molar
  // overflow (the start an independent model's solver is given, to measure
  // the general solver apart from the column's own estimate).
  enum class Start { Estimate, Flat };
  // Drives the flowsheet through the host's sequence (as "COLUMN") and
  // starts it: the feeds' state, then the stages' start. A drive that
  // stopped (its report without a top object) is not started.
  const kvt::DriveReport& Drive(Start start = Start::Estimate);
  // The processor time (s) the last Drive took to start the flowsheet once
  // the host's sequence had driven it.
  double StartSeconds() const { return m_startSeconds; }
  // Solves the driven flowsheet at steady state as specified, in one solve
  // from the start the drive left: the first solve after the drive on the
  // system its start collected, any other (and any with options of its own)
  // on a system of its own.
  const kvt::SolveResult& Solve();
  const kvt::SolveResult& Solve(const kvt::SolveOptions& options);
  // The solved profile.
  std::vector<ProfileRow> Profile() const;
  // The profile as the drive's start left it (after Drive, before any
  // solve): every stage at its liquid's bubble point as the start found it,
  // the flows and duties as the equations that follow from it gave them.
  std::vector<ProfileRow> StartProfile() const;
  // A tray's liquid as the drive's start left it: the flow leaving it,
  // the volume it takes on the tray and the tray's own volume.
  struct TrayLiquid {
    std::string name;     // "tray 3"
    double flow = 0.0;    // kmol/h (LIQOUT.F)
    double volume = 0.0;  // m3 (VL)
    double room = 0.0;    // m3 (V)
  };
  // Every tray's, top to bottom (after Drive).
  std::vector<TrayLiquid> TrayLiquids() const;
  // A solved value by its path below the flowsheet ("S2.T").
  double Value(const std::string& path) const;
  // Block names: the trays are S2 ... S<trays + 1>, the drum S1.
  static std::string Stage(int number) { return "S" + std::to_string(number); }

  // Whether the caller reads the report's list of objects and pattern after
  // Drive. Where it does not (kx-column), Drive gives them back
  // (kvt::ReleaseLists) once the start has collected the solve's system; a
  // solve on a system of its own walks the objects again.
  bool keepReportLists = true;
  // Whether the caller reads the session's assignment records after Drive.
  // Where it does not (kx-column), the drive gives them back as it ends
  // (kvt::DriveOptions::keepAssignments).
  bool keepAssignmentRecords = true;
  kvt::Flowsheet flowsheet;
  kvt::DriveReport report;
  kvt::SolveResult result;

 private:
  void StartStages(Start start);
  ColumnSpecification m_spec;
  // The blocks, as the flowsheet holds them: the drum and the trays in
  // their order (S1, S2 ...).
  KX_CONDENSER* m_condenser = nullptr;
  std::vector<KX_STAGE*> m_stages;
  KX_THERMOSYPHON* m_reboiler = nullptr;
  // The system the start collected, for the solve that follows it.
  std::unique_ptr<kvt::SolveAfterStart> m_afterStart;
  double m_startSeconds = 0.0;
  std::vector<std::pair<std::string, std::string>> m_settings;
};

}  // namespace kx_examples
