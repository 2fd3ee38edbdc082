/* Starts a program, times it to its first mapped and drawn window, then watches it idle.
 *
 *   mapwait [--settle MS] [--idle MS] [--timeout MS] -- PROGRAM [ARGS...]
 *
 * The clock starts just before the fork and stops when the X server reports the map of a
 * top-level window whose _NET_WM_PID is the child's; a second clock stops at the first
 * drawing inside that window after its map, as the DAMAGE extension reports it on the root
 * window (Qt leaves its windows without a background, so the server draws nothing there on
 * its own). The user-space instructions of all its threads up to that drawing are counted
 * too, where the kernel lets a process count them: a figure that the machine's load does not
 * move. After --settle ms (default 1000) the
 * CPU time and context switches of every thread are read, again after --idle ms (default
 * 5000), and the peak resident memory last. Prints one line of key=value pairs. */
#define _GNU_SOURCE
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <linux/perf_event.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleepMs(long ms) {
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

/* What all threads of the process have used so far. */
struct Usage {
    double cpuMs;
    long switches;
    int threads;
};

static long statusField(const char* path, const char* key) {
    FILE* file = fopen(path, "r");
    if (!file) {
        return -1;
    }
    char line[256];
    long value = -1;
    const size_t length = strlen(key);
    while (fgets(line, sizeof line, file)) {
        if (strncmp(line, key, length) == 0 && line[length] == ':') {
            value = strtol(line + length + 1, NULL, 10);
            break;
        }
    }
    fclose(file);
    return value;
}

static struct Usage usageOf(pid_t pid) {
    struct Usage usage = {0, 0, 0};
    char path[128];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks) {
        return usage;
    }
    struct dirent* entry;
    while ((entry = readdir(tasks))) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        char file[600];
        /* schedstat's first field is the thread's run time in nanoseconds: finer than ticks. */
        snprintf(file, sizeof file, "%s/%s/schedstat", path, entry->d_name);
        FILE* schedstat = fopen(file, "r");
        if (schedstat) {
            unsigned long long ns = 0;
            if (fscanf(schedstat, "%llu", &ns) == 1) {
                usage.cpuMs += ns / 1e6;
            }
            fclose(schedstat);
        }
        snprintf(file, sizeof file, "%s/%s/status", path, entry->d_name);
        const long voluntary = statusField(file, "voluntary_ctxt_switches");
        const long forced = statusField(file, "nonvoluntary_ctxt_switches");
        usage.switches += (voluntary > 0 ? voluntary : 0) + (forced > 0 ? forced : 0);
        ++usage.threads;
    }
    closedir(tasks);
    return usage;
}

/* A counter of the user-space instructions of a process and the threads it starts, enabled
 * at its exec; -1 where the kernel offers none. */
static int instructionCounter(pid_t pid) {
    struct perf_event_attr attr;
    memset(&attr, 0, sizeof attr);
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    attr.inherit = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    return (int)syscall(SYS_perf_event_open, &attr, pid, -1, -1, PERF_FLAG_FD_CLOEXEC);
}

static double countOf(int counter) {
    unsigned long long count = 0;
    if (counter < 0 || read(counter, &count, sizeof count) != sizeof count) {
        return -1;
    }
    return (double)count;
}

static long pidOfWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        NULL);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4) {
        pid = *(const unsigned int*)xcb_get_property_value(reply);
    }
    free(reply);
    return pid;
}

/* What the wait for the child's window saw. */
struct Shown {
    double mapped;
    double drawn;
    xcb_window_t window;
    /* The child's instruction counter, and its counts at the map and at the drawing. */
    int counter;
    double instructionsToMap;
    double instructionsToDrawing;
};

/* Whether a damaged area of the root window touches the window. */
static int inside(xcb_connection_t* connection, const xcb_damage_notify_event_t* damage,
                  xcb_window_t window) {
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, damage->drawable, 0, 0), NULL);
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), NULL);
    int hit = 0;
    if (at && size) {
        const int x = damage->area.x, y = damage->area.y;
        hit = x < at->dst_x + size->width && x + damage->area.width > at->dst_x &&
              y < at->dst_y + size->height && y + damage->area.height > at->dst_y;
    }
    free(at);
    free(size);
    return hit;
}

/* Waits for the child's first mapped top-level window and its first drawing; returns 0, or
 * -1 for a lost display, -2 for a child that ended, -3 for a time-out. */
static int waitForWindow(xcb_connection_t* connection, xcb_atom_t pidAtom, uint8_t damageEvent,
                         pid_t child, double deadline, struct Shown* shown) {
    const int fd = xcb_get_file_descriptor(connection);
    shown->mapped = -1;
    shown->drawn = -1;
    shown->window = XCB_NONE;
    for (;;) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            const double at = nowMs();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && shown->mapped < 0) {
                const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
                if (!map->override_redirect &&
                    pidOfWindow(connection, map->window, pidAtom) == child) {
                    shown->mapped = at;
                    shown->instructionsToMap = countOf(shown->counter);
                    shown->window = map->window;
                }
            } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && shown->mapped >= 0 &&
                       inside(connection, (const xcb_damage_notify_event_t*)event, shown->window)) {
                shown->drawn = at;
                shown->instructionsToDrawing = countOf(shown->counter);
            }
            free(event);
            if (shown->drawn >= 0) {
                return 0;
            }
        }
        if (xcb_connection_has_error(connection)) {
            return -1;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            return -2;
        }
        const double left = deadline - nowMs();
        if (left <= 0) {
            return -3;
        }
        struct pollfd wait = {fd, POLLIN, 0};
        /* Short polls, so that a child that dies early is noticed. */
        poll(&wait, 1, left < 50 ? (int)left + 1 : 50);
    }
}

static void stop(pid_t child) {
    kill(child, SIGTERM);
    for (int k = 0; k < 200; ++k) {
        if (waitpid(child, NULL, WNOHANG) == child) {
            return;
        }
        sleepMs(10);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

int main(int argc, char* argv[]) {
    long settle = 1000, idle = 5000, timeout = 20000;
    int k = 1;
    for (; k < argc; ++k) {
        if (strcmp(argv[k], "--") == 0) {
            ++k;
            break;
        }
        if (k + 1 >= argc) {
            break;
        }
        if (strcmp(argv[k], "--settle") == 0) {
            settle = atol(argv[++k]);
        } else if (strcmp(argv[k], "--idle") == 0) {
            idle = atol(argv[++k]);
        } else if (strcmp(argv[k], "--timeout") == 0) {
            timeout = atol(argv[++k]);
        } else {
            break;
        }
    }
    if (k >= argc) {
        fprintf(stderr, "usage: mapwait [--settle MS] [--idle MS] [--timeout MS] -- PROGRAM...\n");
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "mapwait: cannot open the display\n");
        return 1;
    }
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, strlen("_NET_WM_PID"), "_NET_WM_PID"), NULL);
    if (!atom) {
        fprintf(stderr, "mapwait: no _NET_WM_PID atom\n");
        return 1;
    }
    const xcb_atom_t pidAtom = atom->atom;
    free(atom);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        fprintf(stderr, "mapwait: the X server has no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        NULL));
    const xcb_damage_damage_t watch = xcb_generate_id(connection);
    xcb_damage_create(connection, watch, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    /* A round trip makes sure the event mask and the watch are in place before the start. */
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));

    const double start = nowMs();
    /* The child waits at a pipe until its instruction counter is in place. */
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0) {
        perror("mapwait: pipe");
        return 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        char byte;
        close(go[1]);
        if (read(go[0], &byte, 1) != 1) {
            _exit(127);
        }
        execvp(argv[k], argv + k);
        perror("mapwait: exec");
        _exit(127);
    }
    if (child < 0) {
        perror("mapwait: fork");
        return 1;
    }
    close(go[0]);
    const int counter = instructionCounter(child);
    if (write(go[1], "", 1) != 1) {
        perror("mapwait: start");
        return 1;
    }
    close(go[1]);

    struct Shown shown = {.counter = counter};
    const int waited =
        waitForWindow(connection, pidAtom, damage->first_event, child, start + timeout, &shown);
    if (waited < 0) {
        fprintf(stderr, "mapwait: %s\n",
                waited == -2   ? "the program ended before its window was drawn"
                : waited == -3 ? "no window was mapped and drawn in time"
                               : "lost the display");
        stop(child);
        return 1;
    }
    const struct Usage atDrawing = usageOf(child);
    xcb_damage_destroy(connection, watch);
    xcb_flush(connection);

    sleepMs(settle);
    const struct Usage before = usageOf(child);
    sleepMs(idle);
    const struct Usage after = usageOf(child);

    char status[64];
    snprintf(status, sizeof status, "/proc/%d/status", (int)child);
    const long hwm = statusField(status, "VmHWM");
    const long rss = statusField(status, "VmRSS");
    stop(child);
    xcb_disconnect(connection);

    printf(
        "map_ms=%.2f drawn_ms=%.2f drawn_cpu_ms=%.2f map_instructions=%.0f "
        "drawn_instructions=%.0f hwm_kb=%ld rss_kb=%ld idle_cpu_ms=%.3f idle_switches=%ld "
        "threads_before=%d threads_after=%d\n",
        shown.mapped - start, shown.drawn - start, atDrawing.cpuMs, shown.instructionsToMap,
        shown.instructionsToDrawing, hwm, rss, after.cpuMs - before.cpuMs,
        after.switches - before.switches, before.threads, after.threads);
    return 0;
}
