// The start-up look at the desktop's buses, before Qt's screen-reader bridge waits on them.
#pragma once

#include <chrono>
#include <string>

// The addresses that Qt's bridge would use, as the environment gives them.
struct DesktopBusAddresses {
    // DBUS_SESSION_BUS_ADDRESS, else the runtime folder's "bus" socket; empty for none.
    std::string session;
    // AT_SPI_BUS_ADDRESS, which Qt's bridge takes in place of asking the session bus for it.
    std::string accessibility;
};

DesktopBusAddresses desktopBusAddresses();

// Asks the session bus for the accessibility bus's address and greets both, as Qt's bridge
// does, within the bound and without blocking. Returns why a bus that is there did not
// answer in time; empty when each answered, or refused, or is not there at all, since Qt then
// fails at once too.
std::string desktopBusProblem(const DesktopBusAddresses& addresses,
                              std::chrono::milliseconds bound);

// Points this process and its children at no session bus and no accessibility bus, so that
// Qt's bridge and everything else of Qt's on D-Bus fail at once in place of waiting.
void turnDesktopBusesOff();
