/* Starts a program and waits until COUNT of its top-level windows (WM_CLASS
 * class or instance CLASS, case-insensitive) are viewable; prints the
 * milliseconds from just before the start to that moment and the program's
 * process id ("ms pid"), and leaves the program running. Looks at the
 * children of the root window and, under a window manager, at the children
 * of its frames only, so one look costs a few X round trips and the
 * measurement does not take the processor from the program it measures.
 *
 * Usage: startwait CLASS COUNT TIMEOUT_MS PROGRAM [ARGS...]
 * Exit status 1 when the program ends or the windows do not appear in time. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;  /* a window that went away between two requests */
}

static int is_ours(Display* d, Window w, const char* cls) {
  XClassHint hint;
  int ours = 0;
  if (XGetClassHint(d, w, &hint)) {
    ours = (hint.res_class && strcasecmp(hint.res_class, cls) == 0) ||
           (hint.res_name && strcasecmp(hint.res_name, cls) == 0);
    if (hint.res_class) XFree(hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
  }
  if (!ours) return 0;
  XWindowAttributes a;
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

/* Viewable windows of the class among `parent`'s children (depth levels). */
static int count(Display* d, Window parent, const char* cls, int depth) {
  Window root, up, *kids = NULL;
  unsigned n = 0;
  int found = 0;
  if (!XQueryTree(d, parent, &root, &up, &kids, &n)) return 0;
  for (unsigned i = 0; i < n; ++i) {
    if (is_ours(d, kids[i], cls))
      ++found;
    else if (depth > 1)
      found += count(d, kids[i], cls, depth - 1);
  }
  if (kids) XFree(kids);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s CLASS COUNT TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const char* cls = argv[1];
  const int want = atoi(argv[2]);
  const double timeout = atof(argv[3]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const double start = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    /* The program's own output goes nowhere: ours is the measurement. */
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
      close(null);
    }
    close(ConnectionNumber(d));
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  const struct timespec pause = {0, 1000000}; /* 1 ms */
  for (;;) {
    if (count(d, DefaultRootWindow(d), cls, 2) >= want) break;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "the program ended\n");
      return 1;
    }
    if (now_ms() - start > timeout) {
      fprintf(stderr, "the windows did not appear\n");
      kill(pid, SIGTERM);
      return 1;
    }
    nanosleep(&pause, NULL);
  }
  if (getenv("STARTWAIT_VERBOSE")) fprintf(stderr, "start %.1f end %.1f\n", start, now_ms());
  printf("%.0f %d\n", now_ms() - start, (int)pid);
  return 0;
}
