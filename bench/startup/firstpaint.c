/* Starts a program on the X display and reports, in microseconds from the
 * exec, when its first top-level window is mapped and when the program
 * first draws into that window, then ends it and reports its peak resident
 * memory.
 *
 *   firstpaint [--stop-at-map] [--quiet-ms N] [--grab FILE] <program> [args...]
 *
 * The drawing is seen with the Damage extension, on every top-level window
 * from its creation on: a Damage object made only once the window is mapped
 * reports the map's own exposure at once, before the program has drawn a
 * thing. --grab writes the window's pixels at that first paint to FILE as a
 * binary PPM, to see what the first paint shows.
 *
 * Prints one line: "map_us=N paint_us=N maxrss_kb=N". The program is ended
 * once it has been quiet for N ms (300) after its first paint, or with
 * --stop-at-map as soon as its window is mapped (paint_us is 0 then); under
 * valgrind this bounds an instruction count. */
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

static long long NowUs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

/* The window's pixels as they are now, as a binary PPM. */
static void WritePpm(xcb_connection_t *c, xcb_window_t w, const char *path) {
  xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
  if (!g) return;
  xcb_get_image_reply_t *img = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, g->width, g->height, ~0u), NULL);
  FILE *f = img && img->depth == 24 ? fopen(path, "wb") : NULL;
  if (f) { /* 32 bits a pixel, B, G, R, unused */
    const uint8_t *d = xcb_get_image_data(img);
    fprintf(f, "P6\n%d %d\n255\n", g->width, g->height);
    const size_t pixels = (size_t)g->width * g->height;
    for (size_t i = 0; i < pixels; ++i) {
      const uint8_t rgb[3] = {d[4 * i + 2], d[4 * i + 1], d[4 * i]};
      fwrite(rgb, 1, 3, f);
    }
    fclose(f);
  }
  free(img);
  free(g);
}

int main(int argc, char **argv) {
  int stop_at_map = 0, quiet_ms = 300, first = 1;
  const char *grab = NULL;
  for (; first < argc && strncmp(argv[first], "--", 2) == 0; ++first) {
    if (strcmp(argv[first], "--stop-at-map") == 0)
      stop_at_map = 1;
    else if (strcmp(argv[first], "--quiet-ms") == 0 && first + 1 < argc)
      quiet_ms = atoi(argv[++first]);
    else if (strcmp(argv[first], "--grab") == 0 && first + 1 < argc)
      grab = argv[++first];
  }
  if (argc <= first) {
    fprintf(stderr, "usage: %s [--stop-at-map] [--quiet-ms N] [--grab FILE] program [args...]\n",
            argv[0]);
    return 2;
  }
  xcb_connection_t *c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) return fprintf(stderr, "no X display\n"), 1;
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_damage_query_version_reply_t *v =
      xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL);
  if (!v) return fprintf(stderr, "no Damage extension\n"), 1;
  free(v);
  const uint8_t damage_base = xcb_get_extension_data(c, &xcb_damage_id)->first_event;
  xcb_flush(c);

  const long long start = NowUs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  long long map_us = 0, paint_us = 0;
  xcb_window_t mapped = XCB_NONE;
  xcb_generic_event_t *e;
  struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    e = xcb_poll_for_event(c);
    if (!e) {
      if (map_us && stop_at_map) break;
      const int quiet = poll(&pfd, 1, paint_us ? quiet_ms : 1000);
      if (quiet == 0 && paint_us) break;
      if (quiet == 0 && waitpid(pid, NULL, WNOHANG) == pid) {
        fprintf(stderr, "%s ended before it showed a window\n", argv[first]);
        return 1;
      }
      if (xcb_connection_has_error(c)) break;
      continue;
    }
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY && !stop_at_map) {
      xcb_damage_create(c, xcb_generate_id(c), ((xcb_create_notify_event_t *)e)->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY && !map_us) {
      map_us = NowUs() - start;
      mapped = ((xcb_map_notify_event_t *)e)->window;
    } else if (type == damage_base + XCB_DAMAGE_NOTIFY && map_us && !paint_us &&
               ((xcb_damage_notify_event_t *)e)->drawable == mapped) {
      paint_us = NowUs() - start;
      if (grab) WritePpm(c, mapped, grab);
    }
    free(e);
  }
  kill(pid, SIGTERM);
  int status;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  printf("map_us=%lld paint_us=%lld maxrss_kb=%ld\n", map_us, paint_us, usage.ru_maxrss);
  xcb_disconnect(c);
  return 0;
}
