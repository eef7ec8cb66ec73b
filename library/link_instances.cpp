// The instances of the reference-member templates that the library defines,
// exported with all their member functions and tables.
//
// Every class of the library that a member can have as its type has one
// KX_Virtual and one KX_External instance (procedure classes and the
// multiport template instance have none). The exported types come from the
// type list; each other such class (the port type and its multiport classes,
// the parameter, option and variable types, the array instances) gets one
// KX_LINK_INSTANCES line here when it is added to the library, an array class
// whose arguments hold a comma through a type alias.
#include "library/all_types.h"
#include "library/type_list.h"
#include "members/links.h"
#include "members/materialportrp_si.h"

#define KX_LINK_INSTANCES(Class)    \
  template class KX_Virtual<Class>; \
  template class KX_External<Class>;

// Models, models derived from another type, structures, the stream type and
// the virtual-binding types.
#define KX_LINK_TYPE_INSTANCES(TypeName, Class, ...) KX_LINK_INSTANCES(Class)
KX_LIBRARY_TYPES(KX_LINK_TYPE_INSTANCES)
#undef KX_LINK_TYPE_INSTANCES

// Global links: one instance per class of flowsheet global.
template class KX_Global<KX_REALPARAMETER>;
template class KX_Global<KX_STRINGSET>;
template class KX_Global<KX_INTEGERPARAMETER>;
template class KX_Global<KX_STRINGPARAMETER>;
template class KX_Global<KX_ONOFF>;
template class KX_Global<KX_LOGICALPARAMETER>;
template class KX_Global<KX_YESNO>;
template class KX_Global<KX_NOTYPE>;
template class KX_Global<KX_COMPONENTS>;
template class KX_Global<KX_TIMESCALERPARAMETER>;
template class KX_Global<KX_TEMPERATURE>;

// Structure references: one `template class KX_GLOBALSTRUCTUREREFNAME<X>;`
// line for each of the library's structure types X, added with the structure.
template class KX_GLOBALSTRUCTUREREFNAME<KX_CRYSTPARAMCFG>;
template class KX_GLOBALSTRUCTUREREFNAME<KX_PSDGLOBAL>;
template class KX_GLOBALSTRUCTUREREFNAME<KX_FRGLOBAL>;
template class KX_GLOBALSTRUCTUREREFNAME<KX_FRGLOBAL2>;
template class KX_GLOBALSTRUCTUREREFNAME<KX_ZNGLOBAL>;

// The option type of the exchanger side.
KX_LINK_INSTANCES(KX_MAINMODELTYPE_CALVANESIDE)

// Option types of the machines.
KX_LINK_INSTANCES(KX_CURVEFORMATTYPE_PUMPPERFCURVE)
KX_LINK_INSTANCES(KX_PERFVARTYPE_PUMPPERFCURVE)
KX_LINK_INSTANCES(KX_EFFVARTYPE_PUMPPERFCURVE)
KX_LINK_INSTANCES(KX_FLOWVARTYPE_PUMPPERFCURVE)
KX_LINK_INSTANCES(KX_INTERPOLATIONTYPE_PUMPPERFCURVE)
KX_LINK_INSTANCES(KX_COMPRINTEGRATIONSTEP_COMPRINTEGRATION)
KX_LINK_INSTANCES(KX_COMPRINTEGRATIONMETHOD_COMPRINTEGRATION)
KX_LINK_INSTANCES(KX_VALIDPHASETYPE_TORSELLCOOLER)

// Option types of the crystallisation family.
KX_LINK_INSTANCES(KX_SATURATIONCALCMETHODS_SOLUBILITY)
KX_LINK_INSTANCES(KX_SOLUBILITYBASISES_SOLUBILITY)
KX_LINK_INSTANCES(KX_SOLUBILITYDATATYPES_SOLUBILITY)

// The gel-effect correlation options of the free-radical schemes.
KX_LINK_INSTANCES(KX_GELCORRELATION)
KX_LINK_INSTANCES(KX_CORRTYPES)

// The port type (the runtime obtains its default object through the virtual
// instance) and its three multiports.
KX_LINK_INSTANCES(KX_MATERIALPORTRP_SI)
KX_LINK_INSTANCES(KX_KX_MIMATERIALPORTRP_SI)
KX_LINK_INSTANCES(KX_KX_MIOMATERIALPORTRP_SI)
KX_LINK_INSTANCES(KX_KX_MOMATERIALPORTRP_SI)
