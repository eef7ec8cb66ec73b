#include "models/piping/pipefittings.h"

using namespace kx;

KX_FRAME_DEFINE(KX_PIPEFITTINGS, Model, "PIPEFITTINGS")

void KX_PIPEFITTINGS::Assignments(Assigner& a) { a(1, L.VALUE(), 0); }

void KX_PIPEFITTINGS::Equations(EqnSink& s) {
  // Base length 2.4051 (1 + 39.372 D) D^0.1975, D in m.
  s.Eq(1, "ini_length", XLIN - 2.4051 * ((1.0 + 39.372 * DIAM) * Pow(DIAM, 0.1975)));
  s.Eq(2, "ini_elbow_len", XELBI - XLIN * *ELBOWNO);
  s.Eq(3, "ini_strtee_len", XSTRTEEI - XLIN * *STRTEENO);
  s.Eq(4, "ini_brchtee_len", XBRHTEEI - XLIN * *BRCHTEENO);
  s.Eq(5, "gateval_len", XGATE - 0.1 * (XLIN * *GATVALNO));
  s.Eq(6, "Butterval_len", XBUTT - 0.8 * (XLIN * *BUTVALNO));
  // Connection factors of elbows, straight-through and branch tees.
  const OptionText connection(s.val(*FITCONNECT));
  double elbow = 0.0, straight = 0.0, branch = 0.0;
  if (Is(connection, "Flanged-Welded")) {
    elbow = 0.18, straight = 0.1, branch = 0.45;
  } else if (Is(connection, "Screwed")) {
    elbow = 0.45, straight = 0.15, branch = 0.7;
  }
  // Without a connection, or with another text, the three connected
  // lengths that "equiv_len" adds get no equation: the holder's flowsheet
  // settles them.
  if (elbow != 0.0) {
    s.Eq(7, "elbow_len", XELBO - elbow * XELBI);
    s.Eq(7, "strtee_len", XSTRTEEO - straight * XSTRTEEI);
    s.Eq(7, "brchtee_len", XBRHTEEO - branch * XBRHTEEI);
  }
  s.Eq(8, "miscld_len", XOTHER - DIAM * *LDIAM);
  s.Eq(9, "equiv_len", XLENGTH - ((L + XELBO) + ((XSTRTEEO + XBRHTEEO) + ((XGATE + XBUTT) + XOTHER))));
}
