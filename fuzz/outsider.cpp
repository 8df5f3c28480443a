// A module that lies outside the build's bin folder, as another build's
// would: the scene harness must never map it, so mapping it ends the process.
#include <cstdio>
#include <cstdlib>

namespace {

struct EndOnMapping {
  EndOnMapping() {
    fputs("outsider.dlo was mapped: the harness let in a module from outside its build\n", stderr);
    abort();
  }
} endOnMapping;

}  // namespace
