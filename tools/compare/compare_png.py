#!/usr/bin/env python3
"""Compares two PNG pictures of one movie, pixel by pixel, and writes a picture of the
differences. Prints: size, mean difference, and the share of pixels whose largest channel
difference exceeds 32, 64 and 96. Exits with 3 and a message, no figures, when THEIRS is of one
colour and OURS is not (a player's screenshot taken too early). Needs only the standard library."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG picture")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise SystemExit(f"{path}: only 8-bit, non-interlaced grey or RGB(A) pictures")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) if channels >= 3
                     else (line[x * channels],) * 3 for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: compare_png.py OURS.png THEIRS.png DIFF.png")
    w1, h1, ours = read_png(sys.argv[1])
    w2, h2, theirs = read_png(sys.argv[2])
    if (w1, h1) != (w2, h2):
        raise SystemExit(f"sizes differ: {w1}x{h1} and {w2}x{h2}")
    # A screenshot taken before the player drew shows only the background: no figure then.
    if len({p for row in theirs for p in row}) == 1 and len({p for row in ours for p in row}) > 1:
        print(f"{sys.argv[2]}: one colour only, not drawn", file=sys.stderr)
        sys.exit(3)
    total, over32, over64, over96, diff_rows = 0, 0, 0, 0, []
    for a_row, b_row in zip(ours, theirs):
        diff_row = []
        for a, b in zip(a_row, b_row):
            d = max(abs(x - y) for x, y in zip(a, b))
            total += d
            over32 += d > 32
            over64 += d > 64
            over96 += d > 96
            diff_row.append((255 - d, 255 - d, 255))
        diff_rows.append(diff_row)
    write_png(sys.argv[3], w1, h1, diff_rows)
    pixels = w1 * h1
    print(f"{w1}x{h1}  mean {total / pixels:.2f}  >32: {100 * over32 / pixels:.3f}%  "
          f">64: {100 * over64 / pixels:.3f}%  >96: {100 * over96 / pixels:.3f}%")


if __name__ == "__main__":
    main()
