/* Small X helpers shared by the window watchers (scripts/lib/startwait.c,
 * tests/ui/e2e/splashwatch.c): a monotonic clock, an error handler for
 * windows that go away between two requests, and the WM_CLASS check. */
#ifndef TONALIX_XWINDOWS_H
#define TONALIX_XWINDOWS_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <strings.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0; /* a window that went away between two requests */
}

/* 1 when `w`'s WM_CLASS class or instance is `cls` (case-insensitive), 0
 * when it is another, -1 when the window has no class (yet). */
static int class_is(Display* d, Window w, const char* cls) {
  XClassHint hint;
  int ours = -1;
  if (XGetClassHint(d, w, &hint)) {
    ours = (hint.res_class && strcasecmp(hint.res_class, cls) == 0) ||
           (hint.res_name && strcasecmp(hint.res_name, cls) == 0);
    if (hint.res_class) XFree(hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
  }
  return ours;
}

#endif
