#!/usr/bin/env python3
"""Gives the uninstaller's version resource its own FileDescription.

makensis writes Uninstall.exe with the installer's version resource ("VELDO USB Link 2.4.0
Setup"). Packaging.cmake's !uninstfinalize runs this on the uninstaller makensis has just
made, before it goes into the installer:

    describe-uninstaller.py UNINSTALLER DESCRIPTION

The VS_VERSIONINFO block is walked by its lengths to the String named FileDescription, whose
value is rewritten in place: the new one must be no longer than the old (the rest of its slot
is zeros), so no length or offset elsewhere in the file changes. Exactly one such value must be
found, else nothing is written and the exit code is 1.

The uninstaller checks its own integrity when it starts: the file's last 4 bytes are the
CRC-32 of everything after its first 512 bytes (the PE headers). That CRC is checked before
the change, so a file laid out otherwise is left alone, and written anew after it.
"""
import struct
import sys
import zlib

KEY = "FileDescription"
CRC_START = 512


def nsis_crc(data):
    return zlib.crc32(data[CRC_START:-4]) & 0xFFFFFFFF


def utf16z(text):
    return (text + "\0").encode("utf-16-le")


def align4(offset):
    return (offset + 3) & ~3


def nodes(data, start, end):
    """Yields (key, node offset, value offset, wValueLength, node end) for each node in
    [start, end) of a version resource."""
    offset = start
    while offset + 6 <= end:
        length, value_length, _ = struct.unpack_from("<HHH", data, offset)
        if length < 6 or offset + length > end:
            return
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le", "replace")
        yield key, offset, align4(key_end + 2), value_length, offset + length
        offset = align4(offset + length)


def file_descriptions(data, start):
    """(String node, value offset, value slot in bytes) of each FileDescription in the
    VS_VERSIONINFO at start: VS_VERSIONINFO > StringFileInfo > a table per language > String."""
    found = []
    for key, _, value, fixed_size, end in nodes(data, start, start + struct.unpack_from("<H", data, start)[0]):
        if key != "VS_VERSION_INFO":
            continue
        for info, _, info_value, _, info_end in nodes(data, align4(value + fixed_size), end):
            if info != "StringFileInfo":
                continue
            for _, _, table_value, _, table_end in nodes(data, info_value, info_end):
                for name, node, text, _, node_end in nodes(data, table_value, table_end):
                    if name == KEY:
                        found.append((node, text, node_end - text))
    return found


def main():
    path, description = sys.argv[1], sys.argv[2]
    with open(path, "rb") as file:
        data = bytearray(file.read())
    if len(data) <= CRC_START + 4 or nsis_crc(data) != struct.unpack_from("<I", data, len(data) - 4)[0]:
        print(f"{path}: not an NSIS uninstaller with its integrity CRC at its end", file=sys.stderr)
        return 1
    found = []
    marker = utf16z("VS_VERSION_INFO")
    at = data.find(marker)
    while at >= 6:
        start = at - 6
        found += file_descriptions(data, start)
        at = data.find(marker, at + 1)
    if len(found) != 1:
        print(f"{path}: {len(found)} {KEY} values, not one", file=sys.stderr)
        return 1
    node, value, slot = found[0]
    new = utf16z(description)
    if len(new) > slot:
        print(f"{path}: \"{description}\" is longer than the {KEY} it replaces", file=sys.stderr)
        return 1
    data[value:value + slot] = new + bytes(slot - len(new))
    struct.pack_into("<H", data, node + 2, len(new) // 2)
    struct.pack_into("<I", data, len(data) - 4, nsis_crc(data))
    with open(path, "wb") as file:
        file.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
