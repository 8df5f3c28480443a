/*
 * Runs a program as a child process with no shell in between, and gathers its exit code and,
 * unless it goes to a file, its standard output. RunProcess builds the argument and environment
 * arrays in the parent, makes a close-on-exec pipe, chooses the output and error descriptors, and
 * forks. The child, in StartChild, changes folder, sets its limit and descriptors, then execs. The
 * parent closes its copies of the write ends, reads the pipe to its end and only then waits, so a
 * child that prints much never blocks on a full pipe.
 */
#include "testtools.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

// The text before the first '='; an entry with no '=' is all name.
std::string NameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

// The test's own environment with the assignments over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments) {
  std::vector<std::string> entries;
  // An inherited variable is dropped when any assignment names it: HOME=/x and PATH=/bin under
  // "HOME=/y" give PATH=/bin, then HOME=/y.
  for (char** entry = environ; *entry; ++entry) {
    std::string name = NameOf(*entry);
    bool replaced = std::any_of(assignments.begin(), assignments.end(),
                                [&](const std::string& assignment) { return NameOf(assignment) == name; });
    if (!replaced) entries.push_back(*entry);
  }
  entries.insert(entries.end(), assignments.begin(), assignments.end());
  return entries;
}

// The texts as exec takes them: pointers into them, then a null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  // The pointers point into texts, which must outlive the exec.
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int OpenForWriting(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The child's side: only calls that are safe between fork and exec.
[[noreturn]] void StartChild(const RunOptions& options, int output, int errors, char** argv, char** environment) {
  if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(127);
  if (options.addressSpace != 0) {
    rlimit limit{options.addressSpace, options.addressSpace};
    setrlimit(RLIMIT_AS, &limit);
  }
  // This comes after chdir and setrlimit, so only the program's own output reaches the file or
  // pipe. Exit code 127 is what CommandRun reports for a missing folder or program.
  if (dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
  execvpe(argv[0], argv, environment);
  _exit(127);
}

void CloseOwn(int fd) {
  if (fd > STDERR_FILENO) close(fd);
}

}  // namespace

CommandRun RunProcess(const std::vector<std::string>& argv, const RunOptions& options) {
  CommandRun run{-1, ""};
  if (argv.empty()) return run;
  // Both arrays are built before fork, so the child allocates nothing.
  std::vector<std::string> arguments = argv, environment = EnvironmentWith(options.environment);
  std::vector<char*> argumentPointers = Pointers(arguments), environmentPointers = Pointers(environment);

  int collected[2];
  if (pipe2(collected, O_CLOEXEC) != 0) return run;
  int output = options.outputFile.empty() ? collected[1] : OpenForWriting(options.outputFile);
  int errors = options.errorsToo            ? output
               : options.errorsFile.empty() ? STDERR_FILENO
                                            : OpenForWriting(options.errorsFile);
  // There is no child when a file could not be opened; the pipe is still read and closed below.
  pid_t child = output < 0 || errors < 0 ? -1 : fork();
  if (child == 0) StartChild(options, output, errors, argumentPointers.data(), environmentPointers.data());
  // Descriptors 0 to 2 belong to the test and stay open; the pipe's write end is closed just
  // below.
  if (output != collected[1]) CloseOwn(output);
  if (errors != output) CloseOwn(errors);
  // Without this the read below would never see end of file, since the parent would still hold a
  // write end.
  close(collected[1]);

  char buffer[4096];
  ssize_t n;
  // read gives 0 only when every write end is closed, that is once the child has exec'd or exited;
  // an interrupted read is retried.
  while ((n = read(collected[0], buffer, sizeof buffer)) != 0) {
    if (n > 0)
      run.out.append(buffer, n);
    else if (errno != EINTR)
      break;
  }
  close(collected[0]);
  if (child < 0) return run;
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return run;
  // A child ended by a signal gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
