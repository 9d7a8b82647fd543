/* Starts a program and waits until COUNT of its top-level windows (WM_CLASS
 * class or instance CLASS, case-insensitive) are viewable; prints the
 * milliseconds from just before the start to that moment and the program's
 * process id ("ms pid"), and leaves the program running.
 *
 * It does not poll: it listens to the X server's structure events (windows
 * created on the root window, their map and unmap, and those of the window
 * manager's frames), and looks at the windows only when one of them is
 * mapped. So the moment is that of the last map event, not the next tick of
 * a poll, and the watcher takes no processor time from the program between
 * events. Both programs of a comparison are measured the same way.
 *
 * Usage: startwait CLASS COUNT TIMEOUT_MS PROGRAM [ARGS...]
 * STARTWAIT_VERBOSE=1 prints a time line of the events on stderr.
 * Exit status 1 when the program ends or the windows do not appear in time. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "xwindows.h"

#define MAX_WINDOWS 4096
static Window clients[MAX_WINDOWS];
static int ours[MAX_WINDOWS]; /* 1 of the class, 0 not, -1 no class yet */
static int n_clients;

static void track(Display* d, Window w) {
  for (int i = 0; i < n_clients; ++i)
    if (clients[i] == w) return;
  if (n_clients == MAX_WINDOWS) return;
  ours[n_clients] = -1;
  clients[n_clients++] = w;
  /* Its own map and reparenting, and those of its children. */
  XSelectInput(d, w, StructureNotifyMask);
}

/* Viewable tracked windows of the class (a client in an unmapped frame is
 * not viewable). */
static int count(Display* d, const char* cls) {
  int found = 0;
  for (int i = 0; i < n_clients; ++i) {
    if (ours[i] < 0) ours[i] = class_is(d, clients[i], cls);
    XWindowAttributes a;
    if (ours[i] == 1 && XGetWindowAttributes(d, clients[i], &a) && a.map_state == IsViewable) ++found;
  }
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
  const int verbose = getenv("STARTWAIT_VERBOSE") != NULL;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const Window root = DefaultRootWindow(d);
  /* Windows created on the root (clients, and the window manager's frames)
   * and the frames' map events. */
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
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
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      int check = 0;
      if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
        track(d, e.xcreatewindow.window);
        /* Mapped before the selection took effect: look now. */
        check = 1;
      } else if (e.type == MapNotify) {
        check = 1;
      }
      if (verbose && (e.type == MapNotify || e.type == CreateNotify || e.type == ReparentNotify)) {
        const char* what = e.type == MapNotify ? "map" : e.type == CreateNotify ? "create" : "reparent";
        fprintf(stderr, "%8.1f ms %-8s 0x%lx\n", now_ms() - start, what,
                e.type == MapNotify ? e.xmap.window : e.type == CreateNotify ? e.xcreatewindow.window : e.xreparent.window);
      }
      if (check && count(d, cls) >= want) {
        const double end = now_ms();
        if (verbose) fprintf(stderr, "start %.1f end %.1f\n", start, end);
        printf("%.0f %d\n", end - start, (int)pid);
        return 0;
      }
    }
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
    /* Sleep until the server sends something (or 50 ms, to see the end of
     * the program or the timeout). */
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 50);
  }
}
