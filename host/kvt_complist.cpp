/*
 * Tracks how deeply property calls are nested and how many were opened.
 */
#include "kvt_complist.h"

#include "kvt_diag.h"

KX_COMPONENTLISTNAME::KX_COMPONENTLISTNAME(bool) {}

void KX_COMPONENTLISTNAME::BeginPropertiesCall() {
  ++m_open;
  ++m_calls;
}

void KX_COMPONENTLISTNAME::EndPropertiesCall() {
  // Returning here keeps m_open from going negative.
  if (m_open == 0) {
    kvt::Diagnose("component list " + FullName() + ": EndPropertiesCall without BeginPropertiesCall");
    return;
  }
  --m_open;
}
