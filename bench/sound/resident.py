#!/usr/bin/env python3
"""Resident memory of processes counted once per physical page: each process alone, and all
of them together, so that the libraries they share count once, as the machine spends them.

    resident.py NAME=PID...

Reads /proc/PID/pagemap, whose frame numbers only root may see; prints "n/a" otherwise."""
import struct
import sys

PAGE = 4096


def frames(pid):
    found = set()
    with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for line in maps:
            start, end = (int(x, 16) for x in line.split()[0].split("-"))
            if "[vsyscall]" in line:
                continue
            pagemap.seek(start // PAGE * 8)
            data = pagemap.read((end - start) // PAGE * 8)
            for (entry,) in struct.iter_unpack("<Q", data):
                if entry >> 63 & 1:
                    found.add(entry & ((1 << 55) - 1))
    return found


def main():
    named = [arg.split("=", 1) for arg in sys.argv[1:]]
    sets = [frames(int(pid)) for _, pid in named]
    # Without the right to see them, every frame number reads as 0.
    if any(s <= {0} for s in sets):
        print("n/a")
        return
    for (name, _), found in zip(named, sets):
        print(f"{name:8} {len(found) * PAGE / 2**20:6.1f} MB")
    print(f"together {len(set().union(*sets)) * PAGE / 2**20:6.1f} MB")


main()
