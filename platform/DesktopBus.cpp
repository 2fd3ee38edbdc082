// A D-Bus client just large enough to tell a bus that answers from one that hangs: the
// address, the greeting, one call and its reply, each step on a socket that never blocks.
#include "platform/DesktopBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A reply larger than this is a bus that talks, which is all the probe asks.
constexpr std::size_t kMaxMessageBytes = 1 << 20;

enum class Verdict {
    // It answered, or refused at once, as a bus that does not hang does.
    Answers,
    // It took the connection and said nothing in time.
    Silent,
};

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Socket& operator=(Socket&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds bound) : end_(Clock::now() + bound) {}
    // What poll may wait, at least 0.
    int remainingMs() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

private:
    Clock::time_point end_;
};

// Waits for the socket to be ready for the given events; false once the deadline passes.
bool waitFor(const Socket& socket, short events, const Deadline& deadline) {
    for (;;) {
        pollfd entry{socket.fd(), events, 0};
        const int ready = ::poll(&entry, 1, deadline.remainingMs());
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

std::string unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The socket address of one entry of a D-Bus address ("unix:path=...", "unix:abstract=...").
std::optional<sockaddr_un> unixSocketAddress(const std::string& entry, socklen_t& length) {
    if (entry.rfind("unix:", 0) != 0) {
        return std::nullopt;
    }
    std::string path;
    bool abstract = false;
    std::size_t start = 5;
    while (start <= entry.size()) {
        const std::size_t comma = std::min(entry.find(',', start), entry.size());
        const std::string pair = entry.substr(start, comma - start);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            const std::string key = pair.substr(0, equals);
            if (key == "path" || key == "abstract") {
                path = unescape(pair.substr(equals + 1));
                abstract = key == "abstract";
            }
        }
        start = comma + 1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                    (abstract ? 0 : 1));
    return address;
}

// Connects to the first entry of the address that takes the connection. Nothing comes back
// where no entry does, or where an entry is of a kind the probe does not speak (tcp), which
// libdbus then tries in its own way.
std::optional<Socket> connectTo(const std::string& address, const Deadline& deadline,
                                Verdict& verdict) {
    verdict = Verdict::Answers;
    std::size_t start = 0;
    while (start <= address.size()) {
        const std::size_t semicolon = std::min(address.find(';', start), address.size());
        const std::string entry = address.substr(start, semicolon - start);
        start = semicolon + 1;
        socklen_t length = 0;
        const std::optional<sockaddr_un> target = unixSocketAddress(entry, length);
        if (!target) {
            if (!entry.empty()) {
                return std::nullopt;
            }
            continue;
        }
        Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!socket.isOpen()) {
            return std::nullopt;
        }
        if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&*target), length) == 0) {
            return socket;
        }
        // A listener whose queue is full takes no one: it is not accepting.
        if (errno == EAGAIN) {
            verdict = Verdict::Silent;
            return std::nullopt;
        }
        if (errno == EINPROGRESS) {
            if (!waitFor(socket, POLLOUT, deadline)) {
                verdict = Verdict::Silent;
                return std::nullopt;
            }
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
                return socket;
            }
        }
    }
    return std::nullopt;
}

bool sendAll(const Socket& socket, const std::string& bytes, const Deadline& deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(socket.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(socket, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

enum class Read { Done, Closed, Late };

// Reads until the buffer holds at least the given number of bytes.
Read readAtLeast(const Socket& socket, std::string& buffer, std::size_t wanted,
                 const Deadline& deadline) {
    char chunk[4096];
    while (buffer.size() < wanted) {
        const ssize_t n = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(socket, POLLIN, deadline)) {
                return Read::Late;
            }
        } else {
            return Read::Closed;
        }
    }
    return Read::Done;
}

void pad(std::string& message, std::size_t alignment) {
    while (message.size() % alignment != 0) {
        message += '\0';
    }
}

void putUint32(std::string& message, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    message.append(bytes, 4);
}

// A method call without arguments, in the host's byte order.
std::string methodCall(std::uint32_t serial, const char* destination, const char* path,
                       const char* interface, const char* member) {
    const bool little = [] {
        const std::uint16_t one = 1;
        char first;
        std::memcpy(&first, &one, 1);
        return first == 1;
    }();
    std::string message;
    message += little ? 'l' : 'B';
    message += '\1';  // a method call
    message += '\2';  // nothing may be started for it
    message += '\1';  // protocol version
    putUint32(message, 0);
    putUint32(message, serial);
    putUint32(message, 0);  // the fields' length, filled in below
    const struct {
        char code;
        char type;
        const char* value;
    } fields[] = {{1, 'o', path}, {2, 's', interface}, {3, 's', member}, {6, 's', destination}};
    for (const auto& field : fields) {
        pad(message, 8);
        message += field.code;
        message += '\1';
        message += field.type;
        message += '\0';
        pad(message, 4);
        putUint32(message, static_cast<std::uint32_t>(std::strlen(field.value)));
        message += field.value;
        message += '\0';
    }
    const auto fieldsLength = static_cast<std::uint32_t>(message.size() - 16);
    std::memcpy(message.data() + 12, &fieldsLength, 4);
    pad(message, 8);
    return message;
}

struct Reply {
    bool error = false;
    std::string signature;
    std::string body;
    bool little = true;
};

std::uint32_t uint32At(const std::string& bytes, std::size_t at, bool little) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return little ? (b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24)
                  : (b[3] | b[2] << 8 | b[1] << 16 | static_cast<std::uint32_t>(b[0]) << 24);
}

std::size_t aligned(std::size_t at, std::size_t alignment) {
    return (at + alignment - 1) / alignment * alignment;
}

// The reply serial and the body's signature among a message's header fields.
bool readFields(const std::string& message, std::size_t end, bool little,
                std::uint32_t& replySerial, std::string& signature) {
    std::size_t at = 16;
    while (at < end) {
        at = aligned(at, 8);
        if (at + 3 > end) {
            return false;
        }
        const char code = message[at];
        const auto typeLength = static_cast<unsigned char>(message[at + 1]);
        if (typeLength != 1 || at + 4 > end) {
            return false;
        }
        const char type = message[at + 2];
        at += 4;
        if (type == 'u' || type == 's' || type == 'o') {
            at = aligned(at, 4);
            if (at + 4 > end) {
                return false;
            }
            const std::uint32_t value = uint32At(message, at, little);
            at += 4;
            if (type == 'u') {
                if (code == 5) {
                    replySerial = value;
                }
            } else {
                if (value > end || at + value + 1 > end) {
                    return false;
                }
                at += value + 1;
            }
        } else if (type == 'g') {
            if (at + 1 > end) {
                return false;
            }
            const auto length = static_cast<unsigned char>(message[at]);
            if (at + 1 + length + 1 > end) {
                return false;
            }
            if (code == 8) {
                signature = message.substr(at + 1, length);
            }
            at += 1 + length + 1;
        } else {
            return false;
        }
    }
    return true;
}

// Reads messages until the reply to the given call; signals and other replies pass by.
std::optional<Reply> awaitReply(const Socket& socket, std::string& buffer, std::uint32_t serial,
                                const Deadline& deadline, Read& outcome) {
    for (;;) {
        outcome = readAtLeast(socket, buffer, 16, deadline);
        if (outcome != Read::Done) {
            return std::nullopt;
        }
        const bool little = buffer[0] == 'l';
        const std::uint32_t bodyLength = uint32At(buffer, 4, little);
        const std::uint32_t fieldsLength = uint32At(buffer, 12, little);
        if (bodyLength > kMaxMessageBytes || fieldsLength > kMaxMessageBytes) {
            outcome = Read::Closed;
            return std::nullopt;
        }
        const std::size_t bodyStart = aligned(16 + std::size_t{fieldsLength}, 8);
        const std::size_t total = bodyStart + bodyLength;
        outcome = readAtLeast(socket, buffer, total, deadline);
        if (outcome != Read::Done) {
            return std::nullopt;
        }
        const std::string message = buffer.substr(0, total);
        buffer.erase(0, total);
        const char type = message[1];
        std::uint32_t replySerial = 0;
        Reply reply;
        reply.little = little;
        if (!readFields(message, 16 + std::size_t{fieldsLength}, little, replySerial,
                        reply.signature)) {
            outcome = Read::Closed;
            return std::nullopt;
        }
        if ((type == 2 || type == 3) && replySerial == serial) {
            reply.error = type == 3;
            reply.body = message.substr(bodyStart);
            return reply;
        }
    }
}

// A bus greeted: the connection after its authentication, with what it sent since.
struct Greeted {
    Socket socket;
    std::string buffer;
};

// Connects and authenticates as libdbus does. Nothing comes back for a bus that is not there
// or that refuses, and for one that is silent, with the verdict saying which.
std::optional<Greeted> greet(const std::string& address, const Deadline& deadline,
                             Verdict& verdict) {
    std::optional<Socket> socket = connectTo(address, deadline, verdict);
    if (!socket) {
        return std::nullopt;
    }
    std::string hexUid;
    for (const char digit : std::to_string(::geteuid())) {
        static const char kHex[] = "0123456789abcdef";
        hexUid += kHex[static_cast<unsigned char>(digit) >> 4];
        hexUid += kHex[static_cast<unsigned char>(digit) & 0xf];
    }
    if (!sendAll(*socket, std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n", deadline)) {
        verdict = Verdict::Silent;
        return std::nullopt;
    }
    std::string line;
    for (;;) {
        const std::size_t before = line.size();
        const Read read = readAtLeast(*socket, line, before + 1, deadline);
        if (read == Read::Late) {
            verdict = Verdict::Silent;
            return std::nullopt;
        }
        if (read == Read::Closed || line.size() > 512) {
            return std::nullopt;
        }
        if (line.find("\r\n") != std::string::npos) {
            break;
        }
    }
    if (line.rfind("OK ", 0) != 0) {
        // Refused this way, libdbus tries another; the bus answers.
        return std::nullopt;
    }
    Greeted greeted{std::move(*socket), line.substr(line.find("\r\n") + 2)};
    if (!sendAll(greeted.socket, "BEGIN\r\n", deadline)) {
        verdict = Verdict::Silent;
        return std::nullopt;
    }
    return greeted;
}

// Greets the bus and has its Hello answered, as every connection of libdbus does first.
Verdict helloAnswered(const std::string& address, const Deadline& deadline) {
    Verdict verdict = Verdict::Answers;
    std::optional<Greeted> bus = greet(address, deadline, verdict);
    if (!bus) {
        return verdict;
    }
    if (!sendAll(bus->socket,
                 methodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "Hello"),
                 deadline)) {
        return Verdict::Silent;
    }
    Read read = Read::Done;
    awaitReply(bus->socket, bus->buffer, 1, deadline, read);
    return read == Read::Late ? Verdict::Silent : Verdict::Answers;
}

bool isSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::geteuid();
}

}  // namespace

DesktopBusAddresses desktopBusAddresses() {
    DesktopBusAddresses addresses;
    if (const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS"); session && *session) {
        addresses.session = session;
    } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // libdbus's own default, where the user's bus is there.
        const std::string bus = std::string(runtime) + "/bus";
        if (isSocket(bus)) {
            addresses.session = "unix:path=" + bus;
        }
    }
    if (const char* accessibility = std::getenv("AT_SPI_BUS_ADDRESS");
        accessibility && *accessibility) {
        addresses.accessibility = accessibility;
    }
    return addresses;
}

std::string desktopBusProblem(const DesktopBusAddresses& addresses,
                              std::chrono::milliseconds bound) {
    const Deadline deadline(bound);
    const std::string late = " does not answer within " + std::to_string(bound.count()) + " ms";
    const std::string accessibilityLate = "the accessibility bus" + late;
    // Given by hand, the accessibility bus is the one the bridge uses; the session bus is
    // still Qt's for the rest (the desktop's global menu among them).
    const bool askLauncher = addresses.accessibility.empty();
    Verdict verdict = Verdict::Answers;
    std::optional<Greeted> session =
        addresses.session.empty() ? std::nullopt : greet(addresses.session, deadline, verdict);
    if (verdict == Verdict::Silent) {
        return "the session bus" + late;
    }
    if (!session) {
        if (askLauncher) {
            return {};
        }
        return helloAnswered(addresses.accessibility, deadline) == Verdict::Silent
                   ? accessibilityLate
                   : std::string();
    }
    // Hello first, then the accessibility bus's address from its launcher on the session bus.
    std::string calls = methodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "Hello");
    if (askLauncher) {
        calls += methodCall(2, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    }
    if (!sendAll(session->socket, calls, deadline)) {
        return "the session bus" + late;
    }
    Read read = Read::Done;
    if (!awaitReply(session->socket, session->buffer, 1, deadline, read)) {
        return read == Read::Late ? "the session bus" + late : std::string();
    }
    if (!askLauncher) {
        return helloAnswered(addresses.accessibility, deadline) == Verdict::Silent
                   ? accessibilityLate
                   : std::string();
    }
    const std::optional<Reply> address =
        awaitReply(session->socket, session->buffer, 2, deadline, read);
    if (!address) {
        return read == Read::Late ? "the accessibility bus launcher (org.a11y.Bus)" + late
                                  : std::string();
    }
    // No launcher on the bus: the bridge waits for one without blocking.
    if (address->error || address->signature != "s" || address->body.size() < 5) {
        return {};
    }
    const std::uint32_t length = uint32At(address->body, 0, address->little);
    if (length > address->body.size() - 5) {
        return {};
    }
    return helloAnswered(address->body.substr(4, length), deadline) == Verdict::Silent
               ? accessibilityLate
               : std::string();
}

void turnDesktopBusesOff() {
    // An address of no transport: libdbus refuses it at once.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::unsetenv("AT_SPI_BUS_ADDRESS");
}
