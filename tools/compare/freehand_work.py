#!/usr/bin/env python3
"""Writes the work text of a dense freehand drawing with the default pen (1 pixel, black): strokes
of 50 segments, each segment a step of a random walk of up to 6 pixels either way, as the reload
benchmark's default-pen drawing makes them. The same arguments always give the same bytes: the
random numbers come from our own splitmix64, not from Python's generator, whose methods may change
between versions. `nfla pack` makes an edit file of it. Needs only the standard library.

usage: freehand_work.py [--segments N] [--width W] [--height H] [--seed S] > OUT.work"""
import argparse
import sys

STROKE_LENGTH = 50  # segments of one freehand stroke
STEP = 6  # largest step of the walk, in pixels, along each axis
TWIPS = 20  # per pixel

# The program's palette after start-up: 9 colours, then 12 black entries.
PALETTE = [(0, 0, 0), (255, 255, 255), (198, 195, 198), (255, 0, 0), (255, 255, 0),
           (0, 255, 0), (0, 255, 255), (0, 0, 255), (255, 0, 255)] + [(0, 0, 0)] * 12


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & (2**64 - 1)

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & (2**64 - 1)
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & (2**64 - 1)
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & (2**64 - 1)
        return z ^ (z >> 31)

    def between(self, low, high):
        return low + self.next() % (high - low + 1)


def segments(count, width, height, seed):
    random = SplitMix64(seed)
    x = y = 0
    for k in range(count):
        if k % STROKE_LENGTH == 0:
            x, y = random.between(0, width - 1), random.between(0, height - 1)
        to_x = min(max(x + random.between(-STEP, STEP), 0), width - 1)
        to_y = min(max(y + random.between(-STEP, STEP), 0), height - 1)
        yield x * TWIPS, y * TWIPS, (to_x - x) * TWIPS, (to_y - y) * TWIPS, 1
        x, y = to_x, to_y


def work_text(count, width, height, seed):
    # No owner cells: they only tell the eraser which segment a pixel belongs to, and no picture
    # depends on them.
    values = [width, height, count + 1]
    for segment in segments(count, width, height, seed):
        values.extend(segment)
    values.append(-1)
    for colour in PALETTE:
        values.extend(colour)
    values.extend([0, 1, 0])  # one style: width 1, black
    return "".join(f" {v} \r\n" if v >= 0 else f"{v} \r\n" for v in values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--segments", type=int, default=100000)
    parser.add_argument("--width", type=int, default=1000)
    parser.add_argument("--height", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    if not (1 <= args.segments <= 100000 and 1 <= args.width <= 1000 and 1 <= args.height <= 1000):
        parser.error("segments 1..100000, width and height 1..1000")
    sys.stdout.buffer.write(work_text(args.segments, args.width, args.height, args.seed).encode())


if __name__ == "__main__":
    main()
