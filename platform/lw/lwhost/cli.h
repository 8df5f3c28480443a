// The command line of lwhost: `info` prints what the host reads from each
// module; `run` activates one server with the answers, failures and mesh the
// options give, prints the result and the messages, and writes the mesh.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lwhost {

// Returns the exit code: 0 when every command ran cleanly, 1 when a module
// could not be loaded or did something the host forbids (or the script could
// not answer it), 2 for a command line that cannot be understood.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace lwhost
