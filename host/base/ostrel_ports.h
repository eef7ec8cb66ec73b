// Ports and multiports of the base library (material, reverse-flow, polymer,
// solids and heat ports) and the system library's control port. A port
// carries a stream's variables: a connection between two ports equates
// their like-named variables (KX_ModelType::Connection). A port's only
// equation ties a member it offers under a second name to the first (the
// relief port's AUX to its FACTOR); a connection carries the first alone.
// Every port has its connected flag, false until a connection is made to
// it, and the component list of its generic base.
#pragma once
#include "kvt_multiport.h"
#include "ostrel.h"
#include "ostrel_arrays.h"
#include "ostrel_class.h"
#include "stratum.h"

// The members every material port has: its stream's molar flow, mole
// fractions over the port's component list, temperature, pressure, molar
// enthalpy and molar volume, and the connected flag.
class KX_MaterialStreamPort : public KX_GENERICPORT {
  KX_OSTREL_CLASS(KX_MaterialStreamPort, KX_GENERICPORT)
  KX_FLOW_MOL F{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z;
  KX_TEMPERATURE T{true};
  KX_PRESSURE P{true};
  KX_ENTH_MOL H{true};
  KX_VOL_MOL V{true};
  // Registered as "CONNECTED".
  KX_FalseLOGICALPARAMETER IsConnected{true};
  void MarkConnected() override { IsConnected.SetNumericValue(1.0); }
};

class KX_MATERIALPORT : public KX_MaterialStreamPort {
  KX_OSTREL_CLASS(KX_MATERIALPORT, KX_MaterialStreamPort)
  // The fraction of the stream a draw characteristic gives (1 on an outlet).
  KX_FRACTION FRAC{true};
};

// A material port with one untyped variable more.
class KX_MATERIALPORT_EXT : public KX_MATERIALPORT {
  KX_OSTREL_CLASS(KX_MATERIALPORT_EXT, KX_MATERIALPORT)
  KX_NOTYPE AUX{true};
};

// The relief-draw port: an untyped value the model fixes at 1, reached as
// FACTOR or as AUX. The port's own equation makes AUX the value of FACTOR,
// so a holder that sets either name solves alike; a connection carries
// FACTOR.
class KX_MATERIALPORTR : public KX_MATERIALPORT {
  KX_OSTREL_CLASS(KX_MATERIALPORTR, KX_MATERIALPORT)
  KX_NOTYPE FACTOR{true};
  KX_NOTYPE AUX{true};  // FACTOR by a second name, tied to it
  int SetUpEquations() override;
  int JacPattern(int*& first, int*& second, KX_EquationType** types) override;
  bool IsSecondName(const KX_VarParam& member) const override { return &member == &AUX; }

 private:
  int m_groupBase = 0;
};

// A material port whose flow may reverse: F is signed, and the REV members
// describe the stream that flows back when F is negative.
class KX_MATERIALPORTREV : public KX_MATERIALPORT {
  KX_OSTREL_CLASS(KX_MATERIALPORTREV, KX_MATERIALPORT)
  KX_FRACTION FRAC_REV{true};
  KX_TEMPERATURE T_REV{true};
  KX_ENTH_MOL H_REV{true};
  KX_OstrelArray<KX_MOLEFRACTION> Z_REV;
};

class KX_MATERIALPORTREV_EXT : public KX_MATERIALPORTREV {
  KX_OSTREL_CLASS(KX_MATERIALPORTREV_EXT, KX_MATERIALPORTREV)
  KX_REALVARIABLE F_EXT{true};
};

// A material port with a polymer stream: the fraction AV, the polymer and
// catalyst sets and attribute arrays, the distribution points and values,
// and the molecular-weight distribution.
class KX_MATERIALPORTRP : public KX_MaterialStreamPort {
  KX_OSTREL_CLASS(KX_MATERIALPORTRP, KX_MaterialStreamPort)
  KX_FRACTION AV{true};
  KX_STRINGSET SEGMENTS{true};
  KX_INTEGERSET SITES;
  KX_STRINGSET ATTS{true};
  KX_STRINGSET SEGATTS{true};
  KX_STRINGSET SITEATTS{true};
  KX_STRINGSET SITESEGATTS{true};
  KX_STRINGSET CATATTS{true};
  KX_STRINGSET CATSITEATTS{true};
  KX_OstrelArray<KX_POLATTRIBUTES> POLSCALAR;                // by ATTS
  KX_OstrelArray<KX_POLATTRIBUTES, KX_BASE_SS> POLSEG;       // by SEGMENTS, SEGATTS
  KX_OstrelArray<KX_POLATTRIBUTES, KX_BASE_IS> POLSITE;      // by SITES, SITEATTS
  KX_OstrelArray<KX_POLATTRIBUTES, KX_BASE_SIS> POLSITESEG;  // by SEGMENTS, SITES, SITESEGATTS
  KX_OstrelArray<KX_POLATTRIBUTES> CATSCALAR;                // by CATATTS
  KX_OstrelArray<KX_POLATTRIBUTES, KX_BASE_IS> CATSITE;      // by SITES, CATSITEATTS
  KX_INTEGERSET RSET;
  KX_OstrelArray<KX_POS_LARGE, KX_BASE_I> W;  // by RSET
  KX_INTEGERSET MWDSET;
  KX_OstrelArray<KX_NOTYPE, KX_BASE_I> MWD;  // by MWDSET
};

// The polymer port whose flow may reverse (F signed): SLIP, and the
// fraction, temperature, enthalpy and composition of the reverse stream.
class KX_MATERIALPORTRPREV : public KX_MATERIALPORTRP {
  KX_OSTREL_CLASS(KX_MATERIALPORTRPREV, KX_MATERIALPORTRP)
  KX_NOTYPE SLIP{true};
  KX_FRACTION AVREV{true};
  KX_TEMPERATURE TREV{true};
  KX_ENTH_MOL HREV{true};
  KX_OstrelArray<KX_MOLEFRACTION> ZREV;
};

// The main process port: a polymer material port.
class KX_MAINPORT : public KX_MATERIALPORTRP {
  KX_OSTREL_CLASS(KX_MAINPORT, KX_MATERIALPORTRP)
};

// A material port with solid substreams: the fraction AV, an untyped
// DIMLESS, the reverse-stream group of an inlet, and per nonconventional (NC)
// and conventional-inert (CI) substream number their component lists,
// temperatures, flows, compositions, volumes and enthalpies.
class KX_APPORT : public KX_MaterialStreamPort {
  KX_OSTREL_CLASS(KX_APPORT, KX_MaterialStreamPort)
  KX_FRACTION AV{true};
  KX_NOTYPE DIMLESS{true};
  KX_FRACTION AVREV{true};
  KX_TEMPERATURE TREV{true};
  KX_ENTH_MOL HREV{true};
  KX_OstrelArray<KX_MOLEFRACTION> ZREV;
  KX_COMPONENTLISTNAME NC_LIST;
  KX_COMPONENTLISTNAME CI_LIST;
  KX_INTEGERSET NC_SET;
  KX_INTEGERSET CI_SET;
  KX_INTEGERPARAMETER PSDCI{true};
  KX_INTEGERPARAMETER PSDNC{true};
  KX_OstrelArray<KX_TEMPERATURE, KX_BASE_I> T_NC;
  KX_OstrelArray<KX_FLOW_MASS, KX_BASE_I> FM_NC;
  KX_OstrelArray<KX_MASSFRACTION, KX_BASE_IS> ZM_NC;  // by NC_SET, NC components
  KX_OstrelArray<KX_VOL_MASS, KX_BASE_I> VM_NC;
  KX_OstrelArray<KX_ENTH_MASS, KX_BASE_I> HM_NC;
  KX_OstrelArray<KX_TEMPERATURE, KX_BASE_I> T_CI;
  KX_OstrelArray<KX_FLOW_MOL, KX_BASE_I> F_CI;
  KX_OstrelArray<KX_MOLEFRACTION, KX_BASE_IS> Z_CI;  // by CI_SET, CI components
  KX_OstrelArray<KX_VOL_MOL, KX_BASE_I> V_CI;
  KX_OstrelArray<KX_ENTH_MOL, KX_BASE_I> H_CI;
  // The size distributions, per substream and size interval (the intervals
  // 1 to the flowsheet's NINTERVALSNC or NINTERVALSCI).
  KX_INTEGERSET NC_INTERVALS;
  KX_INTEGERSET CI_INTERVALS;
  KX_OstrelArray<KX_MASSFRACTION, KX_BASE_II> PSD_NC;
  KX_OstrelArray<KX_MASSFRACTION, KX_BASE_II> PSD_CI;
  // The component attributes, per substream, component and attribute
  // element: of the NC components the proximate, ultimate, sulfur and
  // general analyses, of the CI components the ten user attributes. Each
  // runs over the flowsheet's set of the components that carry it and its
  // element set (PROXANALCOMPS and PROXANALATTS, ...; CAUSR1COMPS ... and
  // CAUSRATTS).
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> PROXANAL;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> ULTANAL;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> SULFANAL;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> GENANAL;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSR1;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSR2;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSR3;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSR4;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSR5;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSRA;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSRB;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSRC;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSRD;
  KX_OstrelArray<KX_COMPONENTATTRIBUTE, KX_BASE_ISS> CAUSRE;

 private:
  // A set the attribute arrays run over while the flowsheet has no global
  // of that name: empty.
  KX_STRINGSET m_noNames;
};

// A heat stream: its heat flow (GJ/hr) and the connected flag.
class KX_HEATPORT : public KX_GENERICPORT {
  KX_OSTREL_CLASS(KX_HEATPORT, KX_GENERICPORT)
  KX_ENTHFLOW Q{true};
  KX_FalseLOGICALPARAMETER IsConnected{true};
  void MarkConnected() override { IsConnected.SetNumericValue(1.0); }
};

// The system library's control-signal port: one signal value.
class KX_CONTROLPORT : public KX_GENERICPORT {
  KX_OSTREL_CLASS(KX_CONTROLPORT, KX_GENERICPORT)
  KX_NOTYPE SIGNAL{true};
  KX_FalseLOGICALPARAMETER IsConnected{true};
  void MarkConnected() override { IsConnected.SetNumericValue(1.0); }
};

// A base-library multiport over port type X: the connection-name set and the
// array "CONNECTION" of ports X over it, one per connection; each port made
// for a connection is marked connected.
template <class X>
class KX_OstrelMultiport : public KX_MULTIPORT_BaseType {
 public:
  KX_OstrelMultiport() {
    CONNECTION.AddProperty(this, "CONNECTION", "Active Multiport connections", KX_DirNone, false);
    CONNECTION.SetDim(ConnectionSet());
  }
  KX_OstrelMultiport(const KX_OstrelMultiport&) = delete;
  KX_OstrelMultiport& operator=(const KX_OstrelMultiport& other) {
    KX_MULTIPORT_BaseType::operator=(other);
    return *this;
  }
  // Defined in the base library (ostrel_ports.cpp) for each port type it
  // offers multiports of, as GetPort is.
  KX_PortType* CreateConnectionPort(const char* name, unsigned tag) override;
  KX_PortType* FindConnectionPort(const char* name) override { return static_cast<X*>(CONNECTION.Find(name)); }
  using KX_MULTIPORT_BaseType::GetPort;
  using KX_MULTIPORT_BaseType::PortCount;
  KX_Type* GetPort(int& n, bool) override;
  int PortCount(bool) const override { return CONNECTION.PortCount(false) + 1; }
  std::string DumpStructure() override { return KX_PortType::DumpStructure(); }

  KX_OstrelArray<X> CONNECTION;
};

extern template class KX_OstrelMultiport<KX_MATERIALPORT>;
extern template class KX_OstrelMultiport<KX_MATERIALPORTR>;
extern template class KX_OstrelMultiport<KX_HEATPORT>;
extern template class KX_OstrelMultiport<KX_APPORT>;

#define KX_OSTREL_MULTIPORT(Class, Port)                                   \
  class Class : public KX_OstrelMultiport<Port> {                          \
   public:                                                                 \
    Class& operator*() { return *this; }                                   \
    static const char* KX_ContainerId() { return "Port " #Class "\tV10"; } \
  };

KX_OSTREL_MULTIPORT(KX_KX_MIMATERIALPORT, KX_MATERIALPORT)
KX_OSTREL_MULTIPORT(KX_KX_MOMATERIALPORT, KX_MATERIALPORT)
KX_OSTREL_MULTIPORT(KX_KX_MOMATERIALPORTR, KX_MATERIALPORTR)
KX_OSTREL_MULTIPORT(KX_KX_MIHEATPORT, KX_HEATPORT)
KX_OSTREL_MULTIPORT(KX_KX_MIAPPORT, KX_APPORT)
