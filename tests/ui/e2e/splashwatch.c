/* Watches the start of a program for its splash window: a top-level window
 * of CLASS with a client area of 307 x 181. From the moment it is viewable
 * until it goes away, grabs its contents from the screen as fast as the
 * server answers and prints one line:
 *   frames=N painted=F leds=L1,L2,... ms=T
 * N grabs were taken; F of them showed the picture painted (most of its
 * pixels not black); L lists each different count of lit LEDs seen, in
 * order; T is how long the splash was on the screen.
 *
 * Usage: splashwatch CLASS TIMEOUT_MS PROGRAM [ARGS...]  (the program keeps
 * running; its process id is printed as "pid=P" on a second line). */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

#include "xwindows.h" /* scripts/lib */

static int is_splash(Display* d, Window w, const char* cls) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width != 307 || a.height != 181) return 0;
  return class_is(d, w, cls) == 1;
}

/* The splash among the root's children and, under a window manager, their
 * children (the frames' clients). */
static Window find_splash(Display* d, const char* cls) {
  Window root = DefaultRootWindow(d), r, p, *kids = NULL, found = 0;
  unsigned n = 0;
  if (!XQueryTree(d, root, &r, &p, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    if (is_splash(d, kids[i], cls)) {
      found = kids[i];
      break;
    }
    Window r2, p2, *sub = NULL;
    unsigned m = 0;
    if (XQueryTree(d, kids[i], &r2, &p2, &sub, &m)) {
      for (unsigned j = 0; j < m && !found; ++j)
        if (is_splash(d, sub[j], cls)) found = sub[j];
      if (sub) XFree(sub);
    }
  }
  if (kids) XFree(kids);
  return found;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: splashwatch CLASS TIMEOUT_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const char* cls = argv[1];
  const double timeout = atof(argv[2]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  const double start = now_ms();
  Window w = 0;
  while (!w && now_ms() - start < timeout) {
    w = find_splash(d, cls);
    if (!w) usleep(200);
  }
  int frames = 0, painted = 0, last = -1;
  char leds[256] = "";
  const double shown = now_ms();
  while (w && now_ms() - start < timeout) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) break;
    XImage* img = XGetImage(d, w, 0, 0, 307, 181, AllPlanes, ZPixmap);
    if (!img) break;
    ++frames;
    /* The picture fills 3..302 x 3..176; sample it on a grid. */
    int lit = 0, samples = 0;
    for (int y = 6; y < 174; y += 8)
      for (int x = 6; x < 270; x += 8) {
        ++samples;
        if ((XGetPixel(img, x, y) & 0xFFFFFF) != 0) ++lit;
      }
    if (lit * 2 > samples) ++painted;
    /* LED k (1..12) at x 280, y 159 - 7 (k - 1), 12 x 6: orange to yellow. */
    int count = 0;
    for (int k = 1; k <= 12; ++k) {
      const unsigned long px = XGetPixel(img, 286, 159 - 7 * (k - 1) + 3) & 0xFFFFFF;
      const unsigned r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      if (r == 255 && g >= 168 && b == 0) ++count;
    }
    if (count != last) {
      char item[16];
      snprintf(item, sizeof item, "%s%d", leds[0] ? "," : "", count);
      if (strlen(leds) + strlen(item) < sizeof leds) strcat(leds, item);
      last = count;
    }
    XDestroyImage(img);
  }
  printf("frames=%d painted=%d leds=%s ms=%.0f\npid=%d\n", frames, painted, leds, now_ms() - shown, (int)pid);
  fflush(stdout);
  XCloseDisplay(d);
  return w ? 0 : 1;
}
