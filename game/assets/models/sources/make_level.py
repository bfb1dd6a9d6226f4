#!/usr/bin/python3
"""Makes the demo level from one set of numbers, so the drawn level, its physics and the AI's
walkable area cannot drift apart:

  level.obj, level.mtl   the level's geometry (converted by the build to ../level.model)
  level_tiles.png        its tile texture (copied by the build to ../../textures/)
  ../../ai/navmesh.txt   the navigation mesh: the floor with the blocks cut out, the ramp and
                         the platform, joined only where the ramp meets the floor

All numbers below are engine coordinates: y up, left-handed, so +z runs away from a camera that
looks along +z. The OBJ file is right-handed like every modelling tool's, so it stores each z
negated; the converter mirrors it back. Run with Debian's /usr/bin/python3; the output is the
same on every run."""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the sources folder free of caches
import pngfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NAVMESH = os.path.join(HERE, "..", "..", "ai", "navmesh.txt")

HALF = 20.0                 # the floor runs from -HALF to HALF in x and z, its top at y = 0
WALL_THICKNESS = 0.5        # the border wall stands inside the floor's edge
WALL_HEIGHT = 1.0
PLATFORM = (12.0, 19.5, 12.0, 19.5)   # x0, x1, z0, z1: the raised corner, against two walls
PLATFORM_HEIGHT = 1.5
RAMP = (15.5, 19.5, 4.0, 12.0)        # x0, x1, z0, z1: rises toward +z, from y 0 at z0 to the
                                      # platform's top at z1, against the east wall
BLOCK_SIZE = 2.0                      # the fixed blocks are cubes standing on the floor
BLOCK_CENTRES = [(-6.0, -6.0), (7.0, -9.0), (-9.0, 7.0), (3.0, 9.0)]   # (x, z)
CLEARANCE = 0.5             # how far the walkable area keeps from walls, blocks and drops
TILE = 2.0                  # world units per repeat of the tile texture


# ---------------------------------------------------------------------------------- geometry

def box_faces(x0, x1, y0, y1, z0, z1, skip=()):
    """The faces of an axis-aligned box as (corners, outward normal); skip names faces left out
    (hidden against the floor or a wall): 'bottom', 'top', '-x', '+x', '-z', '+z'."""
    faces = {
        "top": ([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], (0, 1, 0)),
        "bottom": ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
        "-x": ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0)),
        "+x": ([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], (1, 0, 0)),
        "-z": ([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], (0, 0, -1)),
        "+z": ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
    }
    return [faces[name] for name in ("top", "bottom", "-x", "+x", "-z", "+z") if name not in skip]


def level_faces():
    h, t = HALF, WALL_THICKNESS
    faces = [([(-h, 0, -h), (h, 0, -h), (h, 0, h), (-h, 0, h)], (0, 1, 0))]
    # North and south walls run the full width; east and west fit between them.
    faces += box_faces(-h, h, 0, WALL_HEIGHT, h - t, h, skip=("bottom",))
    faces += box_faces(-h, h, 0, WALL_HEIGHT, -h, -h + t, skip=("bottom",))
    faces += box_faces(h - t, h, 0, WALL_HEIGHT, -h + t, h - t, skip=("bottom", "-z", "+z"))
    faces += box_faces(-h, -h + t, 0, WALL_HEIGHT, -h + t, h - t, skip=("bottom", "-z", "+z"))
    px0, px1, pz0, pz1 = PLATFORM
    faces += box_faces(px0, px1, 0, PLATFORM_HEIGHT, pz0, pz1, skip=("bottom", "+x", "+z"))
    rx0, rx1, rz0, rz1 = RAMP
    slope = [(rx0, 0, rz0), (rx1, 0, rz0), (rx1, PLATFORM_HEIGHT, rz1), (rx0, PLATFORM_HEIGHT, rz1)]
    length = math.hypot(rz1 - rz0, PLATFORM_HEIGHT)
    faces.append((slope, (0, (rz1 - rz0) / length, -PLATFORM_HEIGHT / length)))
    faces.append(([(rx0, 0, rz0), (rx0, 0, rz1), (rx0, PLATFORM_HEIGHT, rz1)], (-1, 0, 0)))
    s = BLOCK_SIZE / 2
    for cx, cz in BLOCK_CENTRES:
        faces += box_faces(cx - s, cx + s, 0, BLOCK_SIZE, cz - s, cz + s, skip=("bottom",))
    return faces


def tile_uv(point, normal):
    """World-aligned texture coordinates, one tile per TILE units, on the face's own plane."""
    x, y, z = point
    ax, ay, az = (abs(c) for c in normal)
    if ay >= ax and ay >= az:
        return (x / TILE, z / TILE)
    if ax >= az:
        return (z / TILE, y / TILE)
    return (x / TILE, y / TILE)


def to_source(v):
    """Engine coordinates to the right-handed source file's."""
    return (v[0], v[1], -v[2])


def number(value):
    text = "%.5f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def write_obj(path, faces):
    positions, uvs, normals = {}, {}, {}
    lines = []

    def index(table, key):
        if key not in table:
            table[key] = len(table) + 1
        return table[key]

    face_lines = []
    for corners, normal in faces:
        source = [to_source(c) for c in corners]
        n = to_source(normal)
        # Counter-clockwise seen from outside in the source (its front faces).
        a, b, c = source[0], source[1], source[2]
        e1 = [b[i] - a[i] for i in range(3)]
        e2 = [c[i] - a[i] for i in range(3)]
        cross = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
        order = list(range(len(corners)))
        if sum(cross[i] * n[i] for i in range(3)) < 0:
            order.reverse()
        refs = []
        for k in order:
            p = tuple(number(x) for x in source[k])
            uv = tuple(number(x) for x in tile_uv(corners[k], normal))
            nn = tuple(number(x) for x in n)
            refs.append("%d/%d/%d" % (index(positions, p), index(uvs, uv), index(normals, nn)))
        face_lines.append("f " + " ".join(refs))

    lines.append("# The demo level, made by make_level.py (do not edit by hand). Right-handed, y up:")
    lines.append("# each z is the engine's z negated. Faces wind counter-clockwise seen from outside.")
    lines.append("mtllib level.mtl")
    lines += ["v " + " ".join(p) for p in positions]
    lines += ["vt " + " ".join(uv) for uv in uvs]
    lines += ["vn " + " ".join(n) for n in normals]
    lines.append("usemtl level_tiles")
    lines += face_lines
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def write_mtl(path):
    with open(path, "w") as out:
        out.write("# The demo level's one material, made by make_level.py: the tile texture.\n")
        out.write("newmtl level_tiles\nKd 1 1 1\nmap_Kd level_tiles.png\n")


def tile_pixel(x, y):
    """A 64 x 64 tile: four stone squares in two close greys with darker joints and a faint
    speckle, so distance and slope read well under any light."""
    size, joint = 32, 2
    cell_x, cell_y = x % size, y % size
    if cell_x < joint or cell_y < joint:
        return (92, 88, 84, 255)
    shade = 176 if ((x // size) + (y // size)) % 2 == 0 else 160
    # A fixed hash of the pixel position, not a random generator: the same speckle every run.
    speckle = ((x * 73856093) ^ (y * 19349663)) % 13 - 6
    bevel = 10 if cell_x == joint or cell_y == joint else 0
    value = shade + speckle + bevel
    return (value, value - 4, value - 10, 255)


# ---------------------------------------------------------------------- navigation mesh

def inside(rect, x, z):
    x0, x1, z0, z1 = rect
    return x0 <= x <= x1 and z0 <= z <= z1


def navmesh_quads():
    """Cells of the grid whose lines are every edge of the walkable regions, kept where their
    centre is walkable. Neighbouring cells share whole edges, so each link's portal is the edge
    both cells have; every edge is at least 0.5 long, so cutting an obstacle out later keeps
    them."""
    c = CLEARANCE
    edge = HALF - WALL_THICKNESS - c
    floor = (-edge, edge, -edge, edge)
    s = BLOCK_SIZE / 2 + c
    holes = [(x - s, x + s, z - s, z + s) for x, z in BLOCK_CENTRES]
    px0, px1, pz0, pz1 = PLATFORM
    rx0, rx1, rz0, rz1 = RAMP
    # The floor keeps clear of the platform's sides and the ramp's side, but meets the ramp's
    # foot; the ramp meets the platform's walkable top.
    raised_sides = [(px0 - c, floor[1], pz0 - c, floor[3]), (rx0 - c, floor[1], rz0, pz0 - c)]
    ramp = (rx0 + c, min(rx1, floor[1]), rz0, pz0 + c)
    platform = (px0 + c, min(px1, floor[1]), pz0 + c, min(pz1, floor[3]))
    rects = [floor, ramp, platform] + holes + raised_sides
    xs = sorted({r[0] for r in rects} | {r[1] for r in rects})
    zs = sorted({r[2] for r in rects} | {r[3] for r in rects})
    xs = [x for x in xs if floor[0] <= x <= floor[1]]
    zs = [z for z in zs if floor[2] <= z <= floor[3]]
    for lines in (xs, zs):
        assert all(b - a >= 0.5 for a, b in zip(lines, lines[1:])), lines
    quads = []
    for z0, z1 in zip(zs, zs[1:]):
        for x0, x1 in zip(xs, xs[1:]):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            raised = inside(ramp, cx, cz) or inside(platform, cx, cz)
            on_floor = not any(inside(r, cx, cz) for r in holes + raised_sides)
            if raised or on_floor:
                # The reader's winding: (max x, max z), (max x, min z), (min x, min z), (min x, max z).
                quads.append((x1, z1, x1, z0, x0, z0, x0, z1))
    return quads


def write_navmesh(path, quads):
    with open(path, "w") as out:
        for quad in quads:
            out.write(" ".join(number(v) for v in quad) + "\n")


def main(folder=None):
    """Writes beside this script and into ../../ai/, or every file into folder when one is given
    (to compare a fresh run with the files kept in the repository)."""
    out = folder or HERE
    write_obj(os.path.join(out, "level.obj"), level_faces())
    write_mtl(os.path.join(out, "level.mtl"))
    pngfile.write_rgba(os.path.join(out, "level_tiles.png"), 64, 64, tile_pixel)
    write_navmesh(os.path.join(folder, "navmesh.txt") if folder else NAVMESH, navmesh_quads())


if __name__ == "__main__":
    main(*sys.argv[1:2])
