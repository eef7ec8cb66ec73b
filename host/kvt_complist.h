// Component lists of the base library: a model's list of components, which
// brackets every property-procedure call it takes part in.
#pragma once
#include "kvt_core.h"

class KX_COMPONENTLISTNAME : public KX_Container {
 public:
  explicit KX_COMPONENTLISTNAME(bool construct = true);
  KX_COMPONENTLISTNAME& operator*() { return *this; }

  // Open and close one property-procedure call on the list; calls may nest,
  // a close without an open is a fault of the caller.
  void BeginPropertiesCall();
  void EndPropertiesCall();

  // Calls now open, and calls opened so far.
  int OpenPropertiesCalls() const { return m_open; }
  long PropertiesCalls() const { return m_calls; }

 private:
  int m_open = 0;
  long m_calls = 0;
};
