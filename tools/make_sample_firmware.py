#!/usr/bin/env python3
"""Writes the synthetic sample firmware files into res/Firmware.

The files are invented for trying the program out and for its tests; they hold no real
firmware, and no package ships them. The output is deterministic: running the script again
gives the same bytes. The information files beside the folder (FirmwareInformation*.txt) are
the program's own texts, written by hand and translated: the script leaves them alone.

ESC files (".mmc") are Intel HEX text: one record per line, ":" followed by the byte count,
the 16-bit address, the record type, the data and the checksum in upper-case hexadecimal,
CR LF line ends, ending with the end-of-file record ":00000001FF".

Program card files (".xup") are one stream of upper-case hexadecimal digit pairs forming
records laid end to end: two length bytes (L, high byte first) and L data bytes, L <= 253.
Here each record's data is a 16-bit address, a payload and an 8-bit checksum. The stream is
followed by a single CR LF.

Usage: tools/make_sample_firmware.py [RES_FOLDER]   (default: res/ beside tools/)
"""

import os
import sys


class Lcg:
    """A small linear congruential generator, so that the output never depends on a library."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def byte(self):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return (self.state >> 16) & 0xFF


def hex_record(address, record_type, data):
    body = [len(data), (address >> 8) & 0xFF, address & 0xFF, record_type] + list(data)
    checksum = (-sum(body)) & 0xFF
    return ":" + "".join("%02X" % b for b in body + [checksum])


def esc_file(seed, data_bytes, line_bytes=16):
    rng = Lcg(seed)
    lines = [hex_record(0, 0x04, [0x00, 0x00])]  # extended linear address 0
    address = 0
    while address < data_bytes:
        count = min(line_bytes, data_bytes - address)
        lines.append(hex_record(address, 0x00, [rng.byte() for _ in range(count)]))
        address += count
    lines.append(":00000001FF")
    return "".join(line + "\r\n" for line in lines)


def card_file(seed, payload_sizes):
    rng = Lcg(seed)
    image = []
    address = 0
    for size in payload_sizes:
        payload = [rng.byte() for _ in range(size)]
        data = [(address >> 8) & 0xFF, address & 0xFF] + payload
        data.append((-sum(data)) & 0xFF)
        length = len(data)
        assert length <= 253
        image += [(length >> 8) & 0xFF, length & 0xFF] + data
        address += size
    return "".join("%02X" % b for b in image) + "\r\n"


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    firmware = os.path.join(res, "Firmware")
    os.makedirs(firmware, exist_ok=True)
    files = {
        "Vextor_V1.5.mmc": esc_file(0x1505, 5760),
        "Vextor_V1.6.mmc": esc_file(0x1606, 2880),
        "Rapid_V2.0.mmc": esc_file(0x2000, 512, line_bytes=32),
        "Boot_Check_V0.9.mmc": esc_file(0x0909, 64),
        "Card_V1.31.xup": card_file(0x0131, [250, 120, 250, 64, 200, 250, 33, 180] * 2),
        "Card_V1.40.xup": card_file(0x0140, [16, 48, 100, 7]),
    }
    for name, text in sorted(files.items()):
        with open(os.path.join(firmware, name), "w", newline="", encoding="ascii") as out:
            out.write(text)


if __name__ == "__main__":
    main()
