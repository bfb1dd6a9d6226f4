#!/usr/bin/python3
"""Makes ../particle.png: a 64 x 64 soft white dot for particles. The colour is white all over
(tint it in the shader or by blending); the alpha is 1 at the centre and falls smoothly to 0 at
the edge of the inscribed circle, so a particle has no visible square outline. Run with Debian's
/usr/bin/python3; the output is the same on every run."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the sources folder free of caches
sys.path.insert(0, os.path.join(HERE, "..", "..", "models", "sources"))
import pngfile  # noqa: E402

SIZE = 64


def dot(x, y):
    # Distance from the centre in radii, measured at the pixel's centre.
    r = (((x + 0.5 - SIZE / 2) ** 2 + (y + 0.5 - SIZE / 2) ** 2) ** 0.5) / (SIZE / 2)
    fall = max(0.0, 1.0 - r * r)
    return (255, 255, 255, 255 * fall * fall)


if __name__ == "__main__":
    # Into the folder given, if any (to compare a fresh run with the kept file).
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..")
    pngfile.write_rgba(os.path.join(folder, "particle.png"), SIZE, SIZE, dot)
