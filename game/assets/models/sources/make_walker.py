#!/usr/bin/python3
"""Makes the demo's walking character as glTF 2.0: walker.gltf, its buffer walker.bin and its
texture walker_skin.png (the build converts it to ../walker.model and copies the texture to
../../textures/).

A blocky figure 1.8 units tall standing on y = 0: pelvis, torso, head, two two-part arms and two
two-part legs with feet, one box each, skinned to 11 bones. The boxes' vertices belong to their
own bone; those where a limb or the torso joins its parent are shared half and half (or so)
between the two bones, so the joints bend the skin rather than only move whole boxes.

Two animations: "Walk", a one-second loop of swinging legs and arms with a bobbing, twisting
hip, and "Idle", a two-second loop of breathing, swaying and a slow look around.

The figure faces -z in this right-handed file, so after conversion (the converter mirrors z
into the engine's left-handed space) it faces +z in the engine; its left side is at -x. Run with
Debian's /usr/bin/python3; the output is the same on every run."""

import json
import math
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the sources folder free of caches
import pngfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Bones: name, parent, joint position in the model (metres, y up, facing -z).
BONES = [
    ("Hips", None, (0.0, 0.95, 0.0)),
    ("Spine", "Hips", (0.0, 1.05, 0.0)),
    ("Head", "Spine", (0.0, 1.52, 0.0)),
    ("UpperArm.L", "Spine", (-0.285, 1.46, 0.0)),
    ("LowerArm.L", "UpperArm.L", (-0.285, 1.13, 0.0)),
    ("UpperArm.R", "Spine", (0.285, 1.46, 0.0)),
    ("LowerArm.R", "UpperArm.R", (0.285, 1.13, 0.0)),
    ("UpperLeg.L", "Hips", (-0.11, 0.92, 0.0)),
    ("LowerLeg.L", "UpperLeg.L", (-0.11, 0.48, 0.0)),
    ("UpperLeg.R", "Hips", (0.11, 0.92, 0.0)),
    ("LowerLeg.R", "UpperLeg.R", (0.11, 0.48, 0.0)),
]
BONE_INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}

# Texture cells (a 4 x 4 grid of 16-pixel squares in a 64 x 64 image), by column and row.
SKIN, SHIRT, TROUSERS, SHOES, HAIR, FACE = (0, 0), (1, 0), (2, 0), (3, 0), (0, 1), (1, 1)
COLOURS = {SKIN: (224, 172, 135), SHIRT: (52, 101, 164), TROUSERS: (58, 60, 72), SHOES: (104, 68, 40),
           HAIR: (70, 45, 30)}


def skin_pixel(x, y):
    cell = (x // 16, y // 16)
    if cell == FACE:
        u, v = x % 16, y % 16
        if v in (6, 7) and u in (4, 5, 10, 11):
            return (30, 30, 40, 255)  # eyes
        if v == 11 and 5 <= u <= 10:
            return (150, 70, 60, 255)  # mouth
        if v < 3:
            return COLOURS[HAIR] + (255,)  # fringe
        cell = SKIN
    return COLOURS.get(cell, (255, 0, 255)) + (255,)


# Boxes: bone, x range, y range, z range, texture cell per face (front faces -z), and the
# blends of the top face's corners: {other bone: weight of the other bone}.
def box(bone, xs, ys, zs, cell, front=None, top=None, back=None, blend_top=None):
    return {"bone": bone, "xs": xs, "ys": ys, "zs": zs,
            "cells": {"-z": front or cell, "+y": top or cell, "+z": back or cell},
            "default": cell, "blend_top": blend_top or {}}


def limb(side, sign):
    x0, x1 = sorted((sign * 0.225, sign * 0.345))
    lx0, lx1 = sorted((sign * 0.02, sign * 0.2))
    return [
        box("UpperArm." + side, (x0, x1), (1.13, 1.49), (-0.06, 0.06), SHIRT, blend_top={"Spine": 0.4}),
        box("LowerArm." + side, (x0, x1), (0.82, 1.13), (-0.055, 0.055), SKIN, blend_top={"UpperArm." + side: 0.5}),
        box("UpperLeg." + side, (lx0, lx1), (0.48, 0.92), (-0.09, 0.09), TROUSERS, blend_top={"Hips": 0.5}),
        box("LowerLeg." + side, (lx0, lx1), (0.07, 0.48), (-0.085, 0.085), TROUSERS,
            blend_top={"UpperLeg." + side: 0.5}),
        box("LowerLeg." + side, (lx0, lx1), (0.0, 0.07), (-0.2, 0.09), SHOES),
    ]


BOXES = [
    box("Hips", (-0.21, 0.21), (0.85, 1.05), (-0.12, 0.12), TROUSERS),
    box("Spine", (-0.22, 0.22), (1.05, 1.5), (-0.13, 0.13), SHIRT),
    box("Head", (-0.13, 0.13), (1.52, 1.8), (-0.13, 0.13), SKIN, front=FACE, top=HAIR, back=HAIR),
] + limb("L", -1) + limb("R", 1)
# The torso's lower edge bends with the hips.
BOXES[1]["blend_bottom"] = {"Hips": 0.5}


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def cell_uv(cell, corner, full):
    """Texture coordinates of a face corner (corner in 0..1 x 0..1, v downwards): the whole cell
    less a pixel for a picture face, its middle for a plain one."""
    u0, v0 = cell[0] / 4, cell[1] / 4
    if full:
        inset = 1 / 64
        return (u0 + inset + corner[0] * (0.25 - 2 * inset), v0 + inset + corner[1] * (0.25 - 2 * inset))
    return (u0 + 0.125, v0 + 0.125)


def box_geometry(b):
    """Vertices (position, normal, uv, joints, weights) and triangles of one box."""
    (x0, x1), (y0, y1), (z0, z1) = b["xs"], b["ys"], b["zs"]
    faces = [
        ("-z", (0, 0, -1), [(x1, y1, z0), (x0, y1, z0), (x0, y0, z0), (x1, y0, z0)]),  # front: left of picture is +x
        ("+z", (0, 0, 1), [(x0, y1, z1), (x1, y1, z1), (x1, y0, z1), (x0, y0, z1)]),
        ("-x", (-1, 0, 0), [(x0, y1, z0), (x0, y1, z1), (x0, y0, z1), (x0, y0, z0)]),
        ("+x", (1, 0, 0), [(x1, y1, z1), (x1, y1, z0), (x1, y0, z0), (x1, y0, z1)]),
        ("+y", (0, 1, 0), [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)]),
        ("-y", (0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
    ]
    own = BONE_INDEX[b["bone"]]
    vertices, triangles = [], []
    for name, normal, corners in faces:
        cell = b["cells"].get(name, b["default"])
        full = cell == FACE
        base = len(vertices)
        for k, p in enumerate(corners):
            blend = {}
            if p[1] == y1:
                blend = b["blend_top"]
            elif p[1] == y0:
                blend = b.get("blend_bottom", {})
            joints, weights = [own], [1.0 - sum(blend.values())]
            for other, weight in sorted(blend.items()):
                joints.append(BONE_INDEX[other])
                weights.append(weight)
            joints += [0] * (4 - len(joints))
            weights += [0.0] * (4 - len(weights))
            uv = cell_uv(cell, ((0, 0), (1, 0), (1, 1), (0, 1))[k], full)
            vertices.append((p, normal, uv, joints, weights))
        # Counter-clockwise seen from outside, as glTF's front faces are.
        a, bb, c = corners[0], corners[1], corners[2]
        facing = cross(tuple(bb[i] - a[i] for i in range(3)), tuple(c[i] - a[i] for i in range(3)))
        quad = [0, 1, 2, 0, 2, 3]
        if sum(facing[i] * normal[i] for i in range(3)) < 0:
            quad = [0, 2, 1, 0, 3, 2]
        triangles += [base + i for i in quad]
    return vertices, triangles


def quaternion(x_deg=0.0, y_deg=0.0, z_deg=0.0):
    """Rotation about x, then y, then z (degrees) as glTF's (x, y, z, w)."""
    def axis(i, deg):
        h = math.radians(deg) / 2
        q = [0.0, 0.0, 0.0, math.cos(h)]
        q[i] = math.sin(h)
        return q

    def mul(a, b):
        ax, ay, az, aw = a
        bx, by, bz, bw = b
        return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz]

    return mul(axis(2, z_deg), mul(axis(1, y_deg), axis(0, x_deg)))


def walk_pose(t):
    """The walk at t seconds (one-second cycle): bone -> (x, y, z) degrees, and the hip height."""
    phase = 2 * math.pi * t
    s, c = math.sin(phase), math.cos(phase)
    swing, arm = 28 * s, 22 * s
    pose = {
        "Hips": (0, 5 * s, 0),
        "Spine": (-4, -7 * s, 0),
        "Head": (2, 2 * s, 0),
        # A positive turn about x carries a hanging limb forward (-z).
        "UpperLeg.L": (swing, 0, 0),
        "UpperLeg.R": (-swing, 0, 0),
        # The knee bends (the foot goes back) while the leg swings through.
        "LowerLeg.L": (-(6 + 32 * max(0.0, c)), 0, 0),
        "LowerLeg.R": (-(6 + 32 * max(0.0, -c)), 0, 0),
        "UpperArm.L": (-arm, 0, -4),
        "UpperArm.R": (arm, 0, 4),
        "LowerArm.L": (10 + 14 * max(0.0, -s), 0, 0),
        "LowerArm.R": (10 + 14 * max(0.0, s), 0, 0),
    }
    return pose, BONES[0][2][1] + 0.025 * math.cos(2 * phase)


def idle_pose(t):
    """The idle stance at t seconds (two-second cycle)."""
    phase = math.pi * t
    s = math.sin(phase)
    pose = {
        "Hips": (0, 0, 1.5 * s),
        "Spine": (-1.5 + 2.5 * s, 0, -1.5 * s),
        "Head": (3 * math.sin(phase + 0.5), 8 * math.sin(phase), 0),
        "UpperLeg.L": (0, 0, -1.5 * s),
        "UpperLeg.R": (0, 0, -1.5 * s),
        "LowerLeg.L": (0, 0, 0),
        "LowerLeg.R": (0, 0, 0),
        "UpperArm.L": (2 * s, 0, -(5 + 2.5 * s)),
        "UpperArm.R": (-2 * s, 0, 5 + 2.5 * s),
        "LowerArm.L": (8 + 3 * s, 0, 0),
        "LowerArm.R": (8 - 3 * s, 0, 0),
    }
    return pose, BONES[0][2][1] + 0.01 * s


CLIPS = [("Walk", 1.0, 16, walk_pose), ("Idle", 2.0, 16, idle_pose)]  # name, seconds, steps, pose


class Buffer:
    """The binary buffer with its views and accessors, every piece 4-byte aligned."""

    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, fmt, values, component, kind, count, target=None, bounds=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        for v in values:
            self.data += struct.pack("<" + fmt, *(v if isinstance(v, (tuple, list)) else (v,)))
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if bounds:
            accessor["min"] = [min(v[i] for v in values) for i in range(3)]
            accessor["max"] = [max(v[i] for v in values) for i in range(3)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def rounded(values, places=6):
    return [round(v, places) for v in values]


def main(folder=HERE):
    """Writes beside this script, or into folder when one is given."""
    vertices, triangles = [], []
    for b in BOXES:
        v, t = box_geometry(b)
        triangles += [len(vertices) + i for i in t]
        vertices += v

    FLOAT, UBYTE, USHORT = 5126, 5121, 5123
    ARRAY, ELEMENTS = 34962, 34963
    buf = Buffer()
    positions = buf.add("fff", [v[0] for v in vertices], FLOAT, "VEC3", len(vertices), ARRAY, bounds=True)
    normals = buf.add("fff", [v[1] for v in vertices], FLOAT, "VEC3", len(vertices), ARRAY)
    uvs = buf.add("ff", [v[2] for v in vertices], FLOAT, "VEC2", len(vertices), ARRAY)
    joints = buf.add("BBBB", [v[3] for v in vertices], UBYTE, "VEC4", len(vertices), ARRAY)
    weights = buf.add("ffff", [v[4] for v in vertices], FLOAT, "VEC4", len(vertices), ARRAY)
    indices = buf.add("H", triangles, USHORT, "SCALAR", len(triangles), ELEMENTS)
    inverse_binds = buf.add("16f", [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1]
                                    for _, _, p in BONES], FLOAT, "MAT4", len(BONES))

    # Nodes: 0 holds the mesh, 1.. are the bones in BONES order.
    nodes = [{"name": "Walker", "mesh": 0, "skin": 0}]
    for name, parent, position in BONES:
        origin = BONES[BONE_INDEX[parent]][2] if parent else (0.0, 0.0, 0.0)
        node = {"name": name, "translation": rounded([position[i] - origin[i] for i in range(3)])}
        children = [1 + i for i, (_, p, _) in enumerate(BONES) if p == name]
        if children:
            node["children"] = children
        nodes.append(node)

    animations = []
    for clip, seconds, steps, pose_at in CLIPS:
        times = [seconds * k / steps for k in range(steps + 1)]
        time_accessor = buf.add("f", times, FLOAT, "SCALAR", len(times))
        buf.accessors[time_accessor]["min"] = [0.0]
        buf.accessors[time_accessor]["max"] = [seconds]
        samplers, channels = [], []
        poses = [pose_at(t) for t in times]
        for b, (name, _, _) in enumerate(BONES):
            rotations = [rounded(quaternion(*pose[name])) for pose, _ in poses]
            samplers.append({"input": time_accessor, "output": buf.add("ffff", rotations, FLOAT, "VEC4", len(times)),
                             "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 1 + b, "path": "rotation"}})
        heights = [(0.0, round(height, 6), 0.0) for _, height in poses]
        samplers.append({"input": time_accessor, "output": buf.add("fff", heights, FLOAT, "VEC3", len(times)),
                         "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": 1, "path": "translation"}})
        animations.append({"name": clip, "samplers": samplers, "channels": channels})

    gltf = {
        "asset": {"version": "2.0", "generator": "make_walker.py (Nimbic demo)"},
        "scene": 0,
        "scenes": [{"nodes": [0, 1]}],
        "nodes": nodes,
        "meshes": [{"name": "Walker", "primitives": [{
            "attributes": {"POSITION": positions, "NORMAL": normals, "TEXCOORD_0": uvs,
                           "JOINTS_0": joints, "WEIGHTS_0": weights},
            "indices": indices, "material": 0}]}],
        "skins": [{"joints": list(range(1, 1 + len(BONES))), "inverseBindMatrices": inverse_binds, "skeleton": 1}],
        "materials": [{"name": "walker_skin", "pbrMetallicRoughness": {
            "baseColorTexture": {"index": 0}, "metallicFactor": 0.0, "roughnessFactor": 1.0}}],
        "textures": [{"source": 0, "sampler": 0}],
        "samplers": [{"magFilter": 9728, "minFilter": 9728}],
        "images": [{"uri": "walker_skin.png"}],
        "animations": animations,
        "buffers": [{"uri": "walker.bin", "byteLength": len(buf.data)}],
        "bufferViews": buf.views,
        "accessors": buf.accessors,
    }
    with open(os.path.join(folder, "walker.bin"), "wb") as out:
        out.write(bytes(buf.data))
    with open(os.path.join(folder, "walker.gltf"), "w") as out:
        json.dump(gltf, out, indent=1, sort_keys=True)
        out.write("\n")
    pngfile.write_rgba(os.path.join(folder, "walker_skin.png"), 64, 64, skin_pixel)


if __name__ == "__main__":
    main(*sys.argv[1:2])
