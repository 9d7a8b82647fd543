#pragma once
// Runs part of a test as a second local user ("nobody", uid and gid 65534),
// in a forked child that gives up root, as the tests of files another user
// can reach need. Only plain system calls belong in `body`: the child ends
// with _exit and the code `body` returns.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tonalix::test {

inline constexpr uid_t OtherUid = 65534;
inline constexpr gid_t OtherGid = 65534;

// True when this process may become the other user (it runs as root).
inline bool CanBecomeOtherUser() { return ::geteuid() == 0; }

// The exit code of `body` run as the other user; 100 when the child could
// not become that user, 101 when it did not end normally.
inline int RunAsOtherUser(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return 101;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(OtherGid) != 0 || ::setuid(OtherUid) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 101;
  return WEXITSTATUS(status);
}

}  // namespace tonalix::test
