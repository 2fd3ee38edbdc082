/* Starts a program, times it to its first mapped window, then watches it idle.
 *
 *   mapwait [--settle MS] [--idle MS] [--timeout MS] -- PROGRAM [ARGS...]
 *
 * The clock starts just before the fork and stops when the X server reports the map of a
 * top-level window whose _NET_WM_PID is the child's. After --settle ms (default 1000) the
 * CPU time and context switches of every thread are read, again after --idle ms (default
 * 5000), and the peak resident memory last. Prints one line of key=value pairs. */
#define _GNU_SOURCE
#include <xcb/xcb.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

/* Waits for the child's first mapped top-level window; returns its time or a negative. */
static double waitForMap(xcb_connection_t* connection, xcb_atom_t pidAtom, pid_t child,
                         double deadline) {
    const int fd = xcb_get_file_descriptor(connection);
    for (;;) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(connection))) {
            const double at = nowMs();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
                if (!map->override_redirect &&
                    pidOfWindow(connection, map->window, pidAtom) == child) {
                    free(event);
                    return at;
                }
            }
            free(event);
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
    /* The round trip above also makes sure the event mask is in place before the start. */

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[k], argv + k);
        perror("mapwait: exec");
        _exit(127);
    }
    if (child < 0) {
        perror("mapwait: fork");
        return 1;
    }

    const double mapped = waitForMap(connection, pidAtom, child, start + timeout);
    if (mapped < 0) {
        fprintf(stderr, "mapwait: %s\n",
                mapped == -2   ? "the program ended before its window was mapped"
                : mapped == -3 ? "no window was mapped in time"
                               : "lost the display");
        stop(child);
        return 1;
    }
    const struct Usage atMap = usageOf(child);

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
        "map_ms=%.2f startup_cpu_ms=%.2f hwm_kb=%ld rss_kb=%ld idle_cpu_ms=%.3f "
        "idle_switches=%ld threads_before=%d threads_after=%d\n",
        mapped - start, atMap.cpuMs, hwm, rss, after.cpuMs - before.cpuMs,
        after.switches - before.switches, before.threads, after.threads);
    return 0;
}
