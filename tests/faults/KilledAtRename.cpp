// Ends the program with SIGKILL at the rename that would put a save in place, as a kill
// between the two steps of QSaveFile's commit does: the new file is already named beside the
// old one. VAMBY_KILL_AT_RENAME tells at which rename of the run (1 for the first).
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

// The program's own rename takes the place of the C library's for Qt's calls too.
extern "C" int rename(const char* from, const char* to) {
    static int left = [] {
        const char* count = std::getenv("VAMBY_KILL_AT_RENAME");
        return count ? std::atoi(count) : 0;
    }();
    if (left > 0 && --left == 0) {
        std::raise(SIGKILL);
    }
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
