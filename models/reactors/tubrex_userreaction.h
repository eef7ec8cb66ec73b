// User kinetics of a Tubrex plug-flow reactor at the current position: a
// user routine, chosen by the flash option and the valid phases, receives
// the block and reaction identifiers, the cooling type, the tube geometry,
// the coolant temperature, the stream's state and compositions, the
// stoichiometry and the user's values, and returns each component's rate per
// unit reactor length RATE_L; the model turns it into the rate per unit
// volume RATE over the cross-section of the NTUBE tubes.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/links.h"

// Reactor phase code handed to the routine; no default of its own.
KX_INTEGER_OPTION_TYPE(KX_RPHASETYP_TUBREX_USERREACTION, "1\":3\"")

// The members, in registration order.
// clang-format off
#define KX_TUBREX_USERREACTION_MEMBERS(x)                                                                   \
  x(Global, KX_REALPARAMETER, PI)                                                                           \
  x(Global, KX_REALPARAMETER, T_MAX)                                                                        \
  x(Global, KX_REALPARAMETER, T_MIN)                                                                        \
  x(Global, KX_REALPARAMETER, UCF1)                                                                         \
  x(Member, KX_INTEGERPARAMETER, UOM)                                                                       \
  x(Member, KX_INTEGERPARAMETER, NR, "Number of reactions")                                                 \
  x(Member, KX_INTEGERSET, REACTIONS)                                                                       \
  x(Member, KX_STRINGPARAMETER, BLOCKID, "Name of block")                                                   \
  x(Member, KX_STRINGPARAMETER, RXID, "Quillon Plus block reaction ID")                                     \
  x(Member, KX_RPHASETYP_TUBREX_USERREACTION, NRTY, "Reactor phase type")                                   \
  x(Array, KX_ARRAY_I<KX_RPHASEVAL>, RPHASE, (REACTIONS), "Reaction phase")                                 \
  x(Member, KX_INTEGERPARAMETER, INTWRK, "Size of reaction integer work space")                             \
  x(Member, KX_INTEGERPARAMETER, RELWRK, "Size of reaction real work space")                                \
  x(Member, KX_INTEGERPARAMETER, USERV, "Size of user value work space")                                    \
  x(Member, KX_INTEGERPARAMETER, INTWORK, "Size of block reaction integer work space")                      \
  x(Member, KX_INTEGERPARAMETER, RELWORK, "Size of block reaction real work space")                         \
  x(Member, KX_INTEGERPARAMETER, NINT, "Vector size of reaction integer value")                             \
  x(Member, KX_INTEGERPARAMETER, NREL, "Vector size of reaction real values")                               \
  x(Member, KX_INTEGERPARAMETER, NBINT, "Vector size of block reaction integer value")                      \
  x(Member, KX_INTEGERPARAMETER, NBREL, "Vector size of block reaction real value")                         \
  x(Member, KX_VALIDFWPHASETYPE, VALIDPHASES, "Process Phase type")                                         \
  x(Member, KX_INTEGERPARAMETER, IVALIDPHASES, "Integer flag for process phase type")                       \
  x(Member, KX_LOGICALPARAMETER, DOFLASH, "True to get additional flash(closed flash), False to skip the flash(open flash)") \
  x(Member, KX_COOLTYPEOPT, CTYPE, "Tubrex Cooling type")                                                   \
  x(Member, KX_INTEGERPARAMETER, NCTYPE, "Tubrex cooling type value")                                       \
  x(Array, KX_ARRAY_S<KX_REACTION>, RATE, (*ComponentList), "Component reaction rates")                     \
  x(Array, KX_ARRAY_S<KX_NOTYPE>, RATE_L, (*ComponentList), "Component reaction rates per unit length")     \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DBLKREAL, "Block real values")                                     \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DBLKINT, "Block integer values")                                   \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DRINT, "Reactions integer values")                                 \
  x(IndexedArray, KX_ARRAY_I<KX_NOTYPE>, DRREAL, "Reactions real values")                                   \
  x(Member, KX_FLOW_MOL, F)                                                                                 \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Z, (*ComponentList))                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, Y, (*ComponentList))                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X, (*ComponentList))                                                \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X1, (*ComponentList))                                               \
  x(Array, KX_ARRAY_S<KX_MOLEFRACTION>, X2, (*ComponentList))                                               \
  x(Member, KX_PRESSURE, P)                                                                                 \
  x(Member, KX_TEMPERATURE, T)                                                                              \
  x(Member, KX_VOLUME, V)                                                                                   \
  x(Member, KX_VOLUME, VL)                                                                                  \
  x(Member, KX_VOLUME, VV)                                                                                  \
  x(Member, KX_FRACTION, BETA)                                                                              \
  x(Member, KX_FRACTION, LF)                                                                                \
  x(Member, KX_FRACTION, VF)                                                                                \
  x(Array, KX_ARRAY_SI<KX_NOTYPE>, COEF, (*ComponentList, REACTIONS), "Component stoichiometric coefficient") \
  x(Member, KX_NOTYPE, PROPCALC)                                                                            \
  x(Member, KX_LENGTH, TL, "Reactor length")                                                                \
  x(Member, KX_LENGTH, EL, "Reactor element length")                                                        \
  x(Member, KX_LENGTH, XCURR, "Actual distance")                                                            \
  x(Member, KX_LENGTH, DIAM, "Reactor diameter")                                                            \
  x(Member, KX_FRACTION, VOIDAGE, "Reactor Bed Voidage")                                                    \
  x(Member, KX_DENS_MASS, RHOM_CAT, "Catalyst Mass Density")                                                \
  x(Member, KX_TEMPERATURE, TCOOL, "Coolant Temperature")                                                   \
  x(Member, KX_CONSTANT, NTUBE)
// clang-format on

class KX_TUBREX_USERREACTION : public KX_GENERICMODEL {
  // Two options are held twice, as text for the model and as an integer for the routine: CTYPE
  // with NCTYPE, and VALIDPHASES with IVALIDPHASES. The integers are derived in Assignments, so a
  // new text choice needs a code there, and for phases also a matching case in Equations. RATE_L
  // and RATE are kept apart because the routine works per unit length while the converted rate is
  // per unit volume. DIAM and NTUBE link the two, so both must describe the same tubes that the
  // routine was told about.
  KX_FRAME(KX_TUBREX_USERREACTION, KX_GENERICMODEL)
 public:
  // Two kinds of size sit side by side in the list. NINT, NREL, NBINT and NBREL set how many
  // elements of DRINT, DRREAL, DBLKINT and DBLKREAL exist and are passed; INTWRK, RELWRK, INTWORK,
  // RELWORK and USERV go to the routine as plain numbers, with no array beside them. The four user
  // vectors name no index set in the list, since Assignments builds theirs from the sizes.
  // REACTIONS has to be registered before RPHASE and COEF, which are indexed by it. COEF takes the
  // component first and the reaction second, the order in which it is also passed on.
  KX_FRAME_FIELDS
};
