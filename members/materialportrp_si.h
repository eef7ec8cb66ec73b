// The library's own material port: a pure carrier of a stream's molar flow,
// temperature, pressure, molar enthalpy and molar volume, its mole fractions
// over the port's component list, and polymer and catalyst attribute values
// over sets of segment, site and attribute names. It has no equations; every
// variable is fixed by default. The runtime obtains instances as connection
// ports of the three multiports below and as default objects; the port type
// has no exports of its own.
#pragma once
#include "frame/frame.h"
#include "members/arrays.h"
#include "members/multiport.h"

// How the port is to be exported to another program.
class KX_DYNEXPORTPARAM : public KX_STRINGPARAMETER {
 public:
  // Built without the system attributes, then given its default and valid
  // set when flag is true.
  explicit KX_DYNEXPORTPARAM(bool flag = true);
  KX_DYNEXPORTPARAM& operator*() { return *this; }
  const KX_Value& KX_DefaultVALUE() const override;
  const KX_Value& KX_DefaultVALID() const override;
  const char* KX_RegisteredVALIDText() const override;
};

class KX_MATERIALPORTRP_SI : public KX_GENERICPORT {
  KX_FRAME_EXPLICIT(KX_MATERIALPORTRP_SI, KX_GENERICPORT)
 public:
  KX_DYNEXPORTPARAM EXPORTAS{true};
  KX_NOTYPE F{true};
  KX_NOTYPE T{true};
  KX_NOTYPE P{true};
  KX_NOTYPE H{true};
  KX_NOTYPE V{true};
  KX_ARRAY_S<KX_NOTYPE> Z;  // mole fractions, by component
  KX_STRINGSET SEGMENTS{true};
  KX_INTEGERSET SITES;
  KX_STRINGSET ATTS{true};
  KX_STRINGSET SEGATTS{true};
  KX_STRINGSET SITEATTS{true};
  KX_STRINGSET SITESEGATTS{true};
  KX_STRINGSET CATATTS{true};
  KX_STRINGSET CATSITEATTS{true};
  KX_ARRAY_S<KX_NOTYPE> POLSCALAR;     // by ATTS
  KX_ARRAY_SS<KX_NOTYPE> POLSEG;       // by SEGMENTS, SEGATTS
  KX_ARRAY_IS<KX_NOTYPE> POLSITE;      // by SITES, SITEATTS
  KX_ARRAY_SIS<KX_NOTYPE> POLSITESEG;  // by SEGMENTS, SITES, SITESEGATTS
  KX_ARRAY_S<KX_NOTYPE> CATSCALAR;     // by CATATTS
  KX_ARRAY_IS<KX_NOTYPE> CATSITE;      // by SITES, CATSITEATTS
  KX_FRAME_FIELDS
};

// The multiports of the port: input, input and output, output. Only the
// class tells them apart; the model that registers one gives its direction
// and export setting.
class KX_KX_MIMATERIALPORTRP_SI : public KX_MULTIPORT<KX_MATERIALPORTRP_SI> {
 public:
  KX_KX_MIMATERIALPORTRP_SI();
  ~KX_KX_MIMATERIALPORTRP_SI() override;
  KX_KX_MIMATERIALPORTRP_SI& operator=(const KX_KX_MIMATERIALPORTRP_SI& other);
  KX_KX_MIMATERIALPORTRP_SI& operator*() { return *this; }
};

class KX_KX_MIOMATERIALPORTRP_SI : public KX_MULTIPORT<KX_MATERIALPORTRP_SI> {
 public:
  KX_KX_MIOMATERIALPORTRP_SI();
  ~KX_KX_MIOMATERIALPORTRP_SI() override;
  KX_KX_MIOMATERIALPORTRP_SI& operator=(const KX_KX_MIOMATERIALPORTRP_SI& other);
  KX_KX_MIOMATERIALPORTRP_SI& operator*() { return *this; }
};

class KX_KX_MOMATERIALPORTRP_SI : public KX_MULTIPORT<KX_MATERIALPORTRP_SI> {
 public:
  KX_KX_MOMATERIALPORTRP_SI();
  ~KX_KX_MOMATERIALPORTRP_SI() override;
  KX_KX_MOMATERIALPORTRP_SI& operator=(const KX_KX_MOMATERIALPORTRP_SI& other);
  KX_KX_MOMATERIALPORTRP_SI& operator*() { return *this; }
};

extern template class KX_MULTIPORT<KX_MATERIALPORTRP_SI>;
