// Any bytes as what a desktop bus answers the start-up's probe: the probe reads them through a
// real socket, ends within its bound, and never reads past what it was sent.
#include "FuzzCheck.h"
#include "platform/DesktopBus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kBound{200};

// The listening socket of the bus, once for the whole run.
struct Bus {
    std::string folder;
    std::string address;
    int fd = -1;
};

void removeBus();

const Bus& bus() {
    // Never destroyed, so that the removal at the exit still knows it.
    static const Bus& listening = *[] {
        auto* made = new Bus;
        char folder[] = "/tmp/fuzz-desktopbus-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::abort();
        }
        const std::string path = std::string(folder) + "/bus";
        made->fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (made->fd < 0 ||
            ::bind(made->fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(made->fd, 4) != 0) {
            std::abort();
        }
        made->folder = folder;
        made->address = "unix:path=" + path;
        std::atexit(removeBus);
        return made;
    }();
    return listening;
}

void removeBus() {
    ::unlink((bus().folder + "/bus").c_str());
    ::rmdir(bus().folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bus& listening = bus();
    // The bus: it takes the connection, says the bytes, and hears the probe out.
    std::thread server([&listening, data, size] {
        const int client = ::accept(listening.fd, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::size_t sent = 0;
        while (sent < size) {
            const ssize_t n = ::send(client, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        char sink[4096];
        while (::read(client, sink, sizeof sink) > 0) {
        }
        ::close(client);
    });
    DesktopBusAddresses addresses;
    addresses.session = listening.address;
    const auto start = std::chrono::steady_clock::now();
    const std::string problem = desktopBusProblem(addresses, kBound);
    const auto took = std::chrono::steady_clock::now() - start;
    server.join();
    // A second bus that the bytes may name is greeted within the same bound.
    check(took < kBound + std::chrono::seconds(2), "the probe ended within its bound");
    check(problem.empty() || problem.find(" does not answer within ") != std::string::npos,
          "a problem says which bus did not answer");
    return 0;
}
