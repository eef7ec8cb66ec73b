// The exported types of the library, two lines each:
//   X(type name, class, family, header,
//     what it models)
// The class is declared in models/<family>/<header>.h; the family is the
// folder the inspector lists the type under, and the last field the one line
// its --list prints. All else that names the types is made from this list:
// their four exports (library/type_exports.cpp), their reference-member
// instances (library/link_instances.cpp), the header that includes every
// type's header (library/all_types.h, which the build writes from the list:
// CMakeLists.txt), the inspector's catalog (inspector/type_catalog.cpp) and the
// sweeps of the tests.
#pragma once

// clang-format off
#define KX_LIBRARY_TYPES(X)                                                                    \
  X(BBH, KX_BBH, piping, bbh,                                                                  \
    "Liquid holdup of gas-liquid pipe flow (Beggs-Brill)")                                     \
  X(CALVANEDYNVOL, KX_CALVANEDYNVOL, exchangers, calvanedynvol,                                \
    "Dynamic holdup of one side of a heat exchanger")                                          \
  X(CALVANESIDE, KX_CALVANESIDE, exchangers, calvaneside,                                      \
    "One fluid side of a two-stream exchanger, or one zone of a multi-stream one")             \
  X(COMPRINTEGRATION, KX_COMPRINTEGRATION, machines, comprintegration,                         \
    "Piecewise integration of a compressor's polytropic head")                                 \
  X(COMPRPERFCURVE, KX_COMPRPERFCURVE, machines, comprperfcurve,                               \
    "Performance curves of a compressor")                                                      \
  X(CONDENSER, KX_CONDENSER, columns, condenser,                                               \
    "Condenser of the Strandel column (or a stage's external condenser)")                      \
  X(CONDENSERVOS, KX_CONDENSERVOS, columns, condenservos,                                      \
    "Condenser of the VOS column, with efficiencies and subcooling")                           \
  X(CRYSTALLIZER, KX_CRYSTALLIZER, particles, crystallizer,                                    \
    "The solids a crystalliser holds, by component and size interval")                         \
  X(CRYSTPARAMCFG, KX_CRYSTPARAMCFG, particles, crystparamcfg,                                 \
    "Crystallisation configuration: components, reactions, kinetic parameters")                \
  X(CUSTOMREACTION, KX_CUSTOMREACTION, reactors, customreaction,                               \
    "Reaction-rate submodel without a rate law of its own")                                    \
  X(DECANTERZOR, KX_DECANTERZOR, columns, decanterzor,                                         \
    "Decanter of the Strandel column: two liquids, return streams and a draw")                 \
  X(DISTRIBUTION1DREV, KX_DISTRIBUTION1DREV, domains, distribution1drev,                       \
    "One variable distributed over a one-dimensional domain")                                  \
  X(DOMAINREV, KX_DOMAINREV, domains, domainrev,                                               \
    "One-dimensional domain: sections, discretisation and node layout")                        \
  X(FIRECALCS, KX_FIRECALCS, relief, firecalcs,                                                \
    "Fire-case relief load of a vessel (API-521, API-2000, NFPA-30)")                          \
  X(FREERADICAL, KX_FREERADICAL, polymers, freeradical,                                        \
    "Free-radical kinetics of a plug-flow polymer reactor's liquid")                           \
  X(FREERADICAL2, KX_FREERADICAL2, polymers, freeradical2,                                     \
    "Free-radical kinetics over the numbered gel-effect scheme")                               \
  X(FRGLOBAL, KX_FRGLOBAL, polymers, frglobal,                                                 \
    "Free-radical kinetic scheme (a global structure)")                                        \
  X(FRGLOBAL2, KX_FRGLOBAL2, polymers, frglobal2,                                              \
    "Free-radical kinetic scheme with numbered gel-effect correlations")                       \
  X(FRMECH, KX_FRMECH, polymers, frmech,                                                       \
    "Free-radical mechanism by the method of moments")                                         \
  X(FRMECH2, KX_FRMECH2, polymers, frmech2,                                                    \
    "Free-radical mechanism over the numbered gel-effect scheme")                              \
  X(FURNACE, KX_FURNACE, columns, furnace,                                                     \
    "Feed furnace of the VOS column: feeds mixed, heated and flashed")                         \
  X(GROWTH, KX_GROWTH, particles, growth,                                                      \
    "Growth and dissolution rates of the crystals")                                            \
  X(INLETMIXER, KX_INLETMIXER, reactors, inletmixer,                                           \
    "Inlet mixer of flowsheets that may run with reverse flow")                                \
  X(INLETMIXERFWD, KX_INLETMIXERFWD, reactors, inletmixerfwd,                                  \
    "Forward inlet mixer: feeds mixed into one inlet")                                         \
  X(KX_VFC_TUBREX_COOLANT1, KX_KX_VFC_TUBREX_COOLANT1, reactors, tubrex_coolant1_bindings,     \
    "A coolant component flow FC(k, c) over TUBREX_COOLANT1's length")                         \
  X(KX_VFH_TUBREX_COOLANT1, KX_KX_VFH_TUBREX_COOLANT1, reactors, tubrex_coolant1_bindings,     \
    "A coolant enthalpy flow FH(k) over TUBREX_COOLANT1's length")                             \
  X(KX_VH_TUBREX_COOLANT1, KX_KX_VH_TUBREX_COOLANT1, reactors, tubrex_coolant1_bindings,       \
    "The coolant molar enthalpy H over TUBREX_COOLANT1's length")                              \
  X(KX_VP_TUBREX_COOLANT1, KX_KX_VP_TUBREX_COOLANT1, reactors, tubrex_coolant1_bindings,       \
    "The coolant pressure P over TUBREX_COOLANT1's length")                                    \
  X(KX_VSECTION, KX_KX_VSECTION, reactors, tubrex_coolant1_bindings,                           \
    "One section of TUBREX_COOLANT1's length domain")                                          \
  X(KX_VXLEN_TUBREX_COOLANT1, KX_KX_VXLEN_TUBREX_COOLANT1, reactors, tubrex_coolant1_bindings, \
    "The length domain XLEN of TUBREX_COOLANT1")                                               \
  X(LENGTHDOMAINREV, KX_LENGTHDOMAINREV, domains, lengthdomainrev,                             \
    "A domain under the name of a length domain")                                              \
  X(LHHW, KX_LHHW, reactors, lhhw,                                                             \
    "Langmuir-Hinshelwood-Hougen-Watson kinetics")                                             \
  X(MATERIALSTREAMZOR, KX_MATERIALSTREAMZOR, columns, materialstreamzor,                       \
    "Material stream block: passes its inlet to its outlet and sums it up")                    \
  X(NUCLEATION, KX_NUCLEATION, particles, nucleation,                                          \
    "Birth rates of new crystals")                                                             \
  X(PACK_FLOOD, KX_PACK_FLOOD, columns, pack_flood,                                            \
    "Packed-stage flooding and pressure drop (Eckert or Kister-Gill)")                         \
  X(PBE_MODEL, KX_PBE_MODEL, particles, pbe_model,                                             \
    "Discretised population balance of the crystalliser")                                      \
  X(PIPEFITTINGS, KX_PIPEFITTINGS, piping, pipefittings,                                       \
    "Equivalent length of a pipe's fittings")                                                  \
  X(PIPEPRESCALC, KX_PIPEPRESCALC, piping, pipeprescalc,                                       \
    "Pressure-drop element: friction, elevation and acceleration")                             \
  X(PIPE_CDP, KX_PIPE_CDP, piping, pipe_cdp,                                                   \
    "Lumped pipe segment between two ports")                                                   \
  X(PIPE_CDP2, KX_PIPE_CDP2, piping, pipe_cdp2,                                                \
    "Lumped pipe submodel with reverse flow and polymer")                                      \
  X(PIPE_CDP3, KX_PIPE_CDP3, piping, pipe_cdp3,                                                \
    "Lumped pipe submodel with electrolytes, reverse flow and polymer")                        \
  X(PIPE_INT, KX_PIPE_INT, piping, pipe_int,                                                   \
    "Distributed pipe of NPTS elements")                                                       \
  X(PIPE_INT2, KX_PIPE_INT2, piping, pipe_int2,                                                \
    "Distributed pipe submodel with a momentum balance")                                       \
  X(PLENVANESTREAM, KX_PLENVANESTREAM, exchangers, plenvanestream,                             \
    "One stream of a multi-stream exchanger: a chain of side zones")                           \
  X(POLPLUG, KX_POLPLUG, polymers, polplug,                                                    \
    "Polymer kinetics of a plug-flow reactor")                                                 \
  X(POLPLUGPDE, KX_POLPLUGPDE, polymers, polplugpde,                                           \
    "Polymer kinetics of a plug-flow reactor, no liquid volume")                               \
  X(POWERLAW, KX_POWERLAW, columns, powerlaw,                                                  \
    "Power-law kinetics of a column stage's reactions")                                        \
  X(PSDGLOBAL, KX_PSDGLOBAL, particles, psdglobal,                                             \
    "Particle-size distribution: size intervals and the grid of sizes")                        \
  X(PSV_BASE, KX_PSV_BASE, relief, psv_base,                                                   \
    "Relief valve: inlet, stagnation and outlet states, and the flow method")                  \
  X(PSV_DIENER, KX_PSV_DIENER, relief, psv_diener,                                             \
    "Flashing two-phase flux by Diener's method")                                              \
  X(PSV_HEMD, KX_PSV_HEMD, relief, psv_hemd,                                                   \
    "Homogeneous-equilibrium flux by the two-point omega method")                              \
  X(PSV_HEMS, KX_PSV_HEMS, relief, psv_hems,                                                   \
    "Homogeneous-equilibrium flux by integration over a fitted volume")                        \
  X(PSV_HFF, KX_PSV_HFF, relief, psv_hff,                                                      \
    "Henry-Fauske frozen two-phase flux")                                                      \
  X(PSV_SIMPLE, KX_PSV_SIMPLE, relief, psv_simple,                                             \
    "Incompressible liquid flux through an orifice")                                           \
  X(PSV_SPECVOLC, KX_PSV_SPECVOLC, relief, psv_specvolc,                                       \
    "Specific-volume fit of a relieving fluid along its isentrope")                            \
  X(PSV_SUBCOOLED, KX_PSV_SUBCOOLED, relief, psv_subcooled,                                    \
    "Subcooled-liquid flux (Leung-Grolmes omega method)")                                      \
  X(PSV_SW, KX_PSV_SW, relief, psv_sw,                                                         \
    "Schmidt-Westphal flux for vapour, liquid or two phases")                                  \
  X(PSV_VAP, KX_PSV_VAP, relief, psv_vap,                                                      \
    "Ideal-gas nozzle flux of a vapour")                                                       \
  X(PUMPAROUND, KX_PUMPAROUND, columns, pumparound,                                            \
    "Pumparound of the Strandel column: a draw heated or cooled and flashed")                  \
  X(PUMPPERFCURVE, KX_PUMPPERFCURVE, machines, pumpperfcurve,                                  \
    "Performance curves of a pump")                                                            \
  X(PVC, KX_PVC, polymers, pvc,                                                                \
    "Suspension PVC batch reactor: four phases, jacket and baffles")                           \
  X(PVC_FREERADICAL, KX_PVC_FREERADICAL, polymers, pvc_freeradical,                            \
    "Free-radical kinetics of one phase of the PVC reactor")                                   \
  X(PVC_FRMECH, KX_PVC_FRMECH, polymers, pvc_frmech,                                           \
    "Free-radical mechanism of one phase of the PVC reactor")                                  \
  X(REACTORBASE, KX_REACTORBASE, reactors, reactorbase,                                        \
    "Fluid vessel reactor: stirred tank or vessel, vapour and liquids")                        \
  X(REACTORBASE2, KX_REACTORBASE2, reactors, reactorbase2,                                     \
    "Dynamic vessel reactor with solids and electrolytes")                                     \
  X(REBOILERVOS, KX_REBOILERVOS, columns, reboilervos,                                         \
    "Reboiler of the VOS column, its bottom stage, with five heating options")                 \
  X(REFLUXDRUM, KX_REFLUXDRUM, columns, refluxdrum,                                            \
    "Reflux drum of the VOS column: reflux, distillate and water draw")                        \
  X(SOLUBILITY, KX_SOLUBILITY, particles, solubility,                                          \
    "Saturation concentrations and saturation ratios")                                         \
  X(STAGE, KX_STAGE, columns, stage,                                                           \
    "One dynamic equilibrium or efficiency stage of the Strandel column")                      \
  X(STAGEVOS, KX_STAGEVOS, columns, stagevos,                                                  \
    "One dynamic stage of the VOS column, with efficiencies and a free-water draw")            \
  X(STRIPPER, KX_STRIPPER, columns, stripper,                                                  \
    "Side stripper of the VOS column: VOS stages with an optional reboiler")                   \
  X(TEEMIXER, KX_TEEMIXER, piping, teemixer,                                                   \
    "Tee mixer: straight-line and leg feeds mixed")                                            \
  X(TEESPLITTER, KX_TEESPLITTER, piping, teesplitter,                                          \
    "Tee splitter: a feed divided into straight-line and leg products")                        \
  X(THERMOSYPHON, KX_THERMOSYPHON, columns, thermosyphon,                                      \
    "Thermosyphon reboiler of the Strandel column")                                            \
  X(TORSELLCOOLER, KX_TORSELLCOOLER, machines, torsellcooler,                                  \
    "Intercooler between two stages of a multistage compressor")                               \
  X(TRAY_FLOOD, KX_TRAY_FLOOD, columns, tray_flood,                                            \
    "Sieve-tray flooding factor (Fair or Kister-Haas)")                                        \
  X(TUBREX_COOLANT, KX_TUBREX_COOLANT, reactors, tubrex_coolant,                               \
    "Cell-based coolant of a Tubrex plug-flow reactor")                                        \
  X(TUBREX_COOLANT1, KX_TUBREX_COOLANT1, reactors, tubrex_coolant1,                            \
    "Coolant of a Tubrex reactor on a discretised length")                                     \
  X(TUBREX_TCOOL, KX_TUBREX_TCOOL, reactors, tubrex_tcool,                                     \
    "Given coolant temperature in the cells of a Tubrex reactor")                              \
  X(TUBREX_TCOOL1, KX_TUBREX_TCOOL1, reactors, tubrex_tcool1,                                  \
    "Given coolant temperature at the profile points of a Tubrex reactor")                     \
  X(TUBREX_USERREACTION, KX_TUBREX_USERREACTION, reactors, tubrex_userreaction,                \
    "User kinetics of a Tubrex reactor at the current position")                               \
  X(USERREACTION, KX_USERREACTION, columns, userreaction,                                      \
    "Interface of a user-written reaction-rate routine")                                       \
  X(VALTYPE, KX_VALTYPE, piping, valtype,                                                      \
    "Valve characteristic: flow coefficient at an opening, FL and XT")                         \
  X(ZIEGLERNATTA4, KX_ZIEGLERNATTA4, polymers, zieglernatta4,                                  \
    "Multi-site Ziegler-Natta polymerisation kinetics")                                        \
  X(ZNGLOBAL, KX_ZNGLOBAL, polymers, znglobal,                                                 \
    "Ziegler-Natta kinetic scheme (a global structure)")
// clang-format on
