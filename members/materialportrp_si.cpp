/*
 * Implements a port that only carries values. Construct registers its members by name, SetDims
 * binds the arrays to their index sets, and the assignments choose the export form and fix every
 * variable. The loops over an array must walk the same sets, in the same order, as its SetDim call
 * names them. The multiport template is instantiated here for this port, and three thin classes
 * are defined over it.
 */
#include "members/materialportrp_si.h"

using namespace kx;

// ---------------------------------------------------------------- KX_DYNEXPORTPARAM

KX_DYNEXPORTPARAM::KX_DYNEXPORTPARAM(bool flag) : KX_STRINGPARAMETER(false) {
  // The base is built with false because virtual calls made inside its constructor would not reach
  // this class; here the overrides of the default and valid set are in force.
  if (flag) InitializeSystemAttributes();
}

const KX_Value& KX_DYNEXPORTPARAM::KX_DefaultVALUE() const {
  static const KX_Value value("MoleFractionPort", 0u);
  return value;
}

// The valid values in the order the type registers them.
constexpr const char* kPortExportForms = "Ignore\"MoleFractionPort\"PolymerPort\"UnknownPort\"";

const KX_Value& KX_DYNEXPORTPARAM::KX_DefaultVALID() const {
  // A double quote closes each name, the last included, so the text gives four values, among them
  // the default above.
  static const KX_StrSetValue validSet(kPortExportForms);
  static const KX_Value valid(validSet, 0u);
  return valid;
}

const char* KX_DYNEXPORTPARAM::KX_RegisteredVALIDText() const { return kPortExportForms; }

// ---------------------------------------------------------------- KX_MATERIALPORTRP_SI

KX_FRAME_DEFINE_EXPLICIT(KX_MATERIALPORTRP_SI, Port, "MATERIALPORTRP_SI")

void KX_MATERIALPORTRP_SI::Construct() {
  KX_GENERICPORT::Construct();
  Registrar r(*this, m_kx.container);
  r(EXPORTAS, "EXPORTAS");
  r(F, "F", "Molar flow rate");
  r(T, "T", "Temperature");
  r(P, "P", "Pressure");
  r(H, "H", "Molar enthalpy");
  r(V, "V", "Molar volume");
  r(Z, "Z", "Mole fractions");
  r(SEGMENTS, "SEGMENTS");
  r(SITES, "SITES");
  r(ATTS, "ATTS");
  r(SEGATTS, "SEGATTS");
  r(SITEATTS, "SITEATTS");
  r(SITESEGATTS, "SITESEGATTS");
  r(CATATTS, "CATATTS");
  r(CATSITEATTS, "CATSITEATTS");
  r(POLSCALAR, "POLSCALAR");
  r(POLSEG, "POLSEG");
  r(POLSITE, "POLSITE");
  r(POLSITESEG, "POLSITESEG");
  r(CATSCALAR, "CATSCALAR");
  r(CATSITE, "CATSITE");
}

// With 2 segments, 3 sites and 4 SITESEGATTS names, POLSITESEG spans 2 x 3 x 4 = 24 elements,
// subscripted in that order.
void KX_MATERIALPORTRP_SI::SetDims() {
  (*Z).SetDim(static_cast<KX_STRINGSET&>(*ComponentList));
  (*POLSCALAR).SetDim(*ATTS);
  (*POLSEG).SetDim(*SEGMENTS, *SEGATTS);
  (*POLSITE).SetDim(*SITES, *SITEATTS);
  (*POLSITESEG).SetDim(*SEGMENTS, *SITES, *SITESEGATTS);
  (*CATSCALAR).SetDim(*CATATTS);
  (*CATSITE).SetDim(*SITES, *CATSITEATTS);
  KX_GENERICPORT::SetDims();
}

long KX_MATERIALPORTRP_SI::ExecuteAssignments0(int level, int tag, long status) {
  // The base's assignments run first, one level lower, and their result replaces the status passed
  // in.
  status = KX_GENERICPORT::ExecuteAssignments(level - 1, tag);
  Assigner a(*this, level, tag);
  for (int pass = 0;; ++pass) {
    // Pass 0 makes the assignments and pass 1 leaves the loop, so the body runs once.
    if (pass != 0) break;
    a(1, *EXPORTAS, "MoleFractionPort");
    a(2, (*F).SPEC(), KX_FIXED);
    a(3, (*T).SPEC(), KX_FIXED);
    a(4, (*P).SPEC(), KX_FIXED);
    a(5, (*H).SPEC(), KX_FIXED);
    a(6, (*V).SPEC(), KX_FIXED);
    // An array's elements share one statement number: three components give three assignments
    // numbered 7, an empty list none.
    for (KX_StringSetIter c(static_cast<KX_STRINGSET&>(*ComponentList).v()); c.Next();)
      a(7, (*Z)(c.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter at((*ATTS).v()); at.Next();) a(8, (*POLSCALAR)(at.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter s((*SEGMENTS).v()); s.Next();)
      for (KX_StringSetIter at((*SEGATTS).v()); at.Next();) a(9, (*POLSEG)(s.v(), at.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i((*SITES).v()); i.Next();)
      for (KX_StringSetIter at((*SITEATTS).v()); at.Next();) a(10, (*POLSITE)(i.v(), at.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter s((*SEGMENTS).v()); s.Next();)
      for (KX_IntegerSetIter i((*SITES).v()); i.Next();)
        for (KX_StringSetIter at((*SITESEGATTS).v()); at.Next();)
          a(11, (*POLSITESEG)(s.v(), i.v(), at.v()).SPEC(), KX_FIXED);
    for (KX_StringSetIter at((*CATATTS).v()); at.Next();) a(12, (*CATSCALAR)(at.v()).SPEC(), KX_FIXED);
    for (KX_IntegerSetIter i((*SITES).v()); i.Next();)
      for (KX_StringSetIter at((*CATSITEATTS).v()); at.Next();) a(13, (*CATSITE)(i.v(), at.v()).SPEC(), KX_FIXED);
  }
  return status;
}

// A carrier of values: no equations of its own.
void KX_MATERIALPORTRP_SI::Equations(EqnSink&) {}

// ---------------------------------------------------------------- multiports

template class KX_MULTIPORT<KX_MATERIALPORTRP_SI>;

// Assignment is written out to return the derived class; the template's operator copies the base
// part and the connection array.
#define KX_MULTIPORT_CLASS(Class)                         \
  Class::Class() = default;                               \
  Class::~Class() = default;                              \
  Class& Class::operator=(const Class& other) {           \
    KX_MULTIPORT<KX_MATERIALPORTRP_SI>::operator=(other); \
    return *this;                                         \
  }

KX_MULTIPORT_CLASS(KX_KX_MIMATERIALPORTRP_SI)
KX_MULTIPORT_CLASS(KX_KX_MIOMATERIALPORTRP_SI)
KX_MULTIPORT_CLASS(KX_KX_MOMATERIALPORTRP_SI)
