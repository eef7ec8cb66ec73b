// Makes a stage through its export, as a host does once it has loaded the
// library, prints the type it names and destroys it: the installed headers
// (the type's, the platform's) compile as the package gives them, and the
// model library loads with the host library it binds to. The program calls
// nothing of the host library itself (the stage's destructor is reached
// through its virtual table).
#include <cstdio>

#include "models/columns/stage.h"

extern "C" KX_Type* STAGEFactory();

int main() {
  KX_Type* made = STAGEFactory();
  if (!made) {
    std::fprintf(stderr, "STAGEFactory made nothing\n");
    return 1;
  }
  std::printf("made %s\n", KX_STAGE::KX_ContainerId());
  delete made;
  return 0;
}
