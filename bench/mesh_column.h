// An independent model of the benchmark's benzene-toluene column, coded
// apart from the model library and the stand-in host: the equilibrium-stage
// (MESH) equations of a total condenser, `trays` equilibrium stages counted
// from the top and a partial reboiler as the last stage, at one pressure,
// with the stand-in's ideal package written again from its textbook forms
// (as tests/reference/benzene_toluene.py states them) and its constants
// copied as data. It is solved by IPOPT from Debian (coinor-libipopt-dev)
// as a square system of equality constraints with a zero objective, with
// exact first and second derivatives (forward differentiation of the same
// residual code), from a flat start: every stage at the feed's composition
// and bubble point, the flows of constant molar overflow.
#pragma once
#include <string>
#include <vector>

namespace kx_bench {

struct MeshColumn {
  int trays = 10;
  int feedTray = 5;     // counted from the top stage
  double feed = 100.0;  // kmol/h, saturated liquid
  double zb = 0.5;      // benzene in the feed
  double distillate = 50.0;
  double reflux = 100.0;      // kmol/h
  double pressure = 1.01325;  // bar
};

struct MeshSolution {
  bool built = false;  // false where the benchmark was built without IPOPT
  bool converged = false;
  int iterations = 0;
  double seconds = 0.0;  // processor time of the solve (the process's)
  std::string status;
  // Per stage, top to bottom (the trays, then the reboiler): temperature
  // (C) and benzene in the liquid; then the condenser's temperature (C)
  // and the reboiler's duty (GJ/h).
  std::vector<double> t, x;
  double condenserT = 0.0, reboilerDuty = 0.0;
  int equations = 0;
};

// Solves the column by IPOPT (where the benchmark has it).
MeshSolution SolveMeshColumn(const MeshColumn& column);

// A point of the column in the model's unknowns (another solver's solution,
// say): per stage, top to bottom (the trays, then the reboiler), the
// liquid's benzene, the temperature (C), the vapour and the liquid leaving
// (kmol/h; the reboiler's liquid is the bottoms and not read); the
// condenser's temperature (C) and the reboiler's duty (GJ/h).
struct MeshPoint {
  std::vector<double> x, t, v, l;
  double condenserT = 0.0, reboilerDuty = 0.0;
};

// The model's equations at a point: the largest residual of each kind (the
// total and benzene balances in kmol/h, the vapour's summation, the energy
// balance in kJ/h, the condensate's bubble point), and the singular values
// of the model's Jacobian there, each column scaled by its unknown's
// magnitude and each row to a largest entry of 1 (central differences of a
// relative step of 1e-7): the largest and the five smallest.
struct MeshCheck {
  double total = 0.0, benzene = 0.0, summation = 0.0, energy = 0.0, condensate = 0.0;
  double largestSingular = 0.0;
  std::vector<double> smallestSingular;
};
MeshCheck CheckMeshPoint(const MeshColumn& column, const MeshPoint& point);

}  // namespace kx_bench
