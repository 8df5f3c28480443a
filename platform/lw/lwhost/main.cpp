/*
 * Passes the arguments after the program name to RunCommandLine with the standard streams and
 * exits with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return lwhost::RunCommandLine(arguments, std::cout, std::cerr);
}
