// The side stripper of the VOS column: a short column of NSTAGE positions
// built from VOS stages, with an optional VOS reboiler in the bottom
// position (any REBOILERTYPE but "None"), fed at the top through IN_SF and,
// without a reboiler, stripped by steam into the bottom stage. The stripper
// wires its stages and reboiler to each other and to its own ports by
// internal connections, pushes its options into them, and equates its own
// reporting variables (reboiler duty, temperature and vapour flow, stage
// temperatures and pressures) and its heating-medium copies with theirs.
// Position 1 is the top, position NSTAGE the bottom. It also holds two
// stream blocks, which it registers and wires to nothing.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/kx_external.h"
#include "members/links.h"
#include "members/multiport.h"
#include "models/columns/materialstreamzor.h"
#include "models/columns/reboilervos.h"
#include "models/columns/stagevos.h"

// clang-format off
#define KX_STRIPPER_MEMBERS(x) \
  x(Global, KX_REALPARAMETER, EPS)                                                                                       \
  x(Global, KX_YESNO, GLOBALLIQHEAD)                                                                                      \
  x(Global, KX_LOGICALPARAMETER, GLOBALPDRIVEN)                                                                          \
  x(Global, KX_REALPARAMETER, LARGE)                                                                                     \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                                     \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                                     \
  x(Global, KX_REALPARAMETER, ZERO)                                                                                      \
  x(Member, KX_External<KX_LOGICALPARAMETER>, REVERSEFLOW)                                                               \
  x(Member, KX_LOGICALPARAMETER, PDRIVEN, "Model is pressure driven")                                                    \
  x(Member, KX_INTEGERPARAMETER, NSTAGE, "Number of stages")                                                             \
  x(Member, KX_YESNO, LIQUIDHEADRB, "Reboiler liquid outlet pressure includes hydrostatic head")                         \
  x(Member, KX_YESNO, FLOOD_CALC, "Perform flooding calculations for simple trays/packing")                              \
  x(Member, KX_PACKFLOODINGCALCMETHOD, PACK_FLOOD_CALC_METH, "Flooding calculation method for packed stages")            \
  x(Member, KX_TRAYFLOODINGCALCMETHOD, TRAY_FLOOD_CALC_METH, "Flooding calculation method for simple trays")             \
  x(Member, KX_REBOILERTYPEVAL, REBOILERTYPE, "Reboiler type")                                                           \
  x(IndexedArray, KX_ARRAY_I<KX_REBOILERVOS>, REBOILER)                                                                  \
  x(Member, KX_INTEGERSET, STAGES)                                                                                       \
  x(Array, KX_ARRAY_I<KX_STAGEVOS>, STAGE, (STAGES))                                                                     \
  x(IndexedArray, KX_ARRAY_I<KX_TEMPERATURE>, STAGETEMP, "Stage temperature")                                            \
  x(IndexedArray, KX_ARRAY_I<KX_PRESSURE>, STAGEPRES, "Stage pressure")                                                  \
  x(Member, KX_INTEGERSET, MAINCOLDRAWSTAGES)                                                                            \
  x(Member, KX_INTEGERSET, ADDFEEDSTAGES)                                                                                \
  x(Member, KX_INTEGERPARAMETER, OVHDRETURNSTAGE)                                                                        \
  x(Member, KX_INTEGERPARAMETER, LIQRETURNSTAGE, "Liquid return stage")                                                  \
  x(Member, KX_POS_LARGE, BACKFLOW_C0, "Size coefficient")                                                               \
  x(Member, KX_PRESS_DIFF, BACKFLOW_DPX)                                                                                 \
  x(Member, KX_PRESS_DROP, BACKFLOW_DP, "Pressure drop across condenser for backflow")                                  \
  x(Member, KX_YESNO, STEAMSTRIPPER, "Stripper uses stripping steam")                                                    \
  x(Port, KX_KX_MIMATERIALPORT, IN_SF, "Feed (Required)", KX_DirInput, KX_HostMaterial)                                  \
  x(Port, KX_MATERIALPORT, OUT_B, "Bottoms (Required)", KX_DirOutput, KX_HostMaterial)                                   \
  x(Port, KX_MATERIALPORT, OUT_OVERHEAD, "Over head product", KX_DirOutput, KX_HostMaterial)                             \
  x(Port, KX_KX_MOMATERIALPORTR, OUT_RELIEF, "Top Relief (Optional; any number)", KX_DirOutput, KX_HostMaterial)         \
  x(Port, KX_MATERIALPORT, IN_STEAM, "Stripping steam", KX_DirInput, KX_HostMaterial)                                    \
  x(Port, KX_HEATPORT, IN_RHS, "Reboiler Heat Stream (Optional)", KX_DirInput, KX_HostHeat)                              \
  x(Port, KX_HEATPORT, OUT_RHS, "Reboiler Heat Stream (Optional)", KX_DirOutput, KX_HostHeat)                            \
  x(HiddenPort, KX_CONTROLPORT, INPUTSIGNAL2, nullptr, KX_DirInput)                                                      \
  x(HiddenPort, KX_CONTROLPORT, INPUTSIGNAL3, nullptr, KX_DirInput)                                                      \
  x(HiddenPort, KX_CONTROLPORT, INPUTSIGNAL4, nullptr, KX_DirInput)                                                      \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL2, nullptr, KX_DirOutput)                                                    \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL3, nullptr, KX_DirOutput)                                                    \
  x(HiddenPort, KX_CONTROLPORT, OUTPUTSIGNAL4, nullptr, KX_DirOutput)                                                    \
  x(Member, KX_PRESS_DIFF, P_DROP, "Feed pressure drop")                                                                 \
  x(Member, KX_STRINGPARAMETER, PRODPHASEB, "Bottom product phase")                                                      \
  x(Member, KX_MATERIALSTREAMZOR, BACKFLOW)                                                                              \
  x(Member, KX_POS_LARGE, K_THERMO, "Thermosyphon reboiler constant")                                                    \
  x(Member, KX_ENTHFLOW, QREBR, "Specified reboiler duty")                                                               \
  x(Member, KX_ENTHFLOW, QREB, "Reboiler duty")                                                                          \
  x(Member, KX_TEMPERATURE, TMEDREB, "Reboiler heating medium temperature")                                              \
  x(Member, KX_TEMPERATURE, TMED_INREB, "Reboiler inlet heating medium temperature")                                     \
  x(Member, KX_TEMPERATURE, TMED_OUTREB, "Reboiler heating medium outlet temperature")                                   \
  x(Member, KX_FLOW_MASS, FL_MEDREB, "Heating medium flow rate")                                                         \
  x(Member, KX_HOLDUP_MASS, MASS_MEDREB, "Mass holdup of heating/cooling medium")                                        \
  x(Member, KX_MATERIALSTREAMZOR, THIN)                                                                                  \
  x(Member, KX_TEMPERATURE, TREB, "Reboiler temperature")                                                                \
  x(Member, KX_FLOW_MOL, FVREB, "Reboiler vapor flow")                                                                   \
  x(Array, KX_ARRAY_S<KX_CONNECTION>, FON, (IN_SF.ConnectionSet()))                                                      \
  x(Member, KX_CONNECTION, STEAM)                                                                                        \
  x(Member, KX_CONNECTION, OVHD)                                                                                         \
  x(Array, KX_ARRAY_S<KX_CONNECTION>, IS0, (OUT_RELIEF.ConnectionSet()))                                                 \
  x(Member, KX_CONNECTION, IS1)                                                                                          \
  x(Member, KX_CONNECTION, BOT)                                                                                          \
  x(Member, KX_CONNECTION, IS2)                                                                                          \
  x(Member, KX_CONNECTION, HFR)                                                                                          \
  x(Member, KX_CONNECTION, IS3)                                                                                          \
  x(Member, KX_CONNECTION, HPR)                                                                                          \
  x(Member, KX_CONNECTION, IS4)                                                                                          \
  x(Member, KX_CONNECTION, IS5)                                                                                          \
  x(IndexedArray, KX_ARRAY_I<KX_CONNECTION>, IS6)                                                                        \
  x(IndexedArray, KX_ARRAY_I<KX_CONNECTION>, IS7)                                                                        \
  x(Member, KX_CONNECTION, IS8)                                                                                          \
  x(Member, KX_CONNECTION, IS9)                                                                                          \
  x(Member, KX_CONNECTION, IS10)                                                                                         \
  x(Member, KX_CONNECTION, IS11)
// clang-format on

class KX_STRIPPER : public KX_GENERICMODEL {
  // The private Wiring template takes a callable, so one list of connections can serve the
  // assignments, the set-up and the expressions, and a connection added there reaches all three in
  // the same order. The position helpers work on the stage count. With stages 1 to 5 and n = 5,
  // Interior leaves 3 and 4, since 1, 2 and 5 are removed; with n = 3 or n = 2 it leaves the empty
  // set, so a pairwise loop over it makes no connection. Positioned turns down a count of 1, 0 or
  // less, because a top and a separate bottom position need at least two.
  KX_FRAME(KX_STRIPPER, KX_GENERICMODEL)

 public:
  // The interior positions, wired pair by pair to the position above:
  // STAGES less {1, 2} and {n}, that is 3 to n - 1.
  KX_IntSetValue Interior(const RQValue& stages, int n) const;

 private:
  // The internal connections, in the order the assignments, the set-up and
  // the expressions make them; conditions read through `sink` (v without
  // one). connect(statement, group, label, connection, first, second).
  template <class Connect>
  void Wiring(kx::EqnSink* sink, Connect connect);
  // NSTAGE of at least 2: the stripper's positions and their wiring exist.
  static bool Positioned(int n) { return n >= 2; }

  // Entries of KX_STRIPPER_MEMBERS refer to entries above them, so their order matters. STAGE is
  // indexed by STAGES and must follow it; FON takes its index from IN_SF.ConnectionSet() and IS0
  // from OUT_RELIEF.ConnectionSet(), so both ports must stand before those connection arrays.
  // Moving an array above its set or port would make it name a member that C++ has not yet
  // constructed, as class members are built in declaration order. FON and IS0 hold connections by
  // port connection, while STEAM, OVHD and BOT are single ones.
  KX_FRAME_FIELDS
};
