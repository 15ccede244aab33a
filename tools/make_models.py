#!/usr/bin/env python3
"""Writes the glTF 2.0 models of content/meshes/models/ (binary .glb), the same bytes every run.

    python3 tools/make_models.py [OUTPUT_DIR]

The Golem is built from one shared rock block placed by a node tree: each block gets its own
scale and turn, the right arm is the left one mirrored (a negative scale), and colours come
from vertex colours times each material's base colour.
"""
import json
import math
import os
import struct
import sys


class Glb:
    """Collects buffers, accessors, meshes and nodes and packs them as one .glb."""

    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "pathrift tools/make_models.py"},
                    "buffers": [], "bufferViews": [], "accessors": [], "meshes": [],
                    "materials": [], "nodes": [], "scenes": [], "scene": 0}

    def _view(self, data, target):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin),
                                        "byteLength": len(data), "target": target})
        self.bin.extend(data)
        return len(self.doc["bufferViews"]) - 1

    def _accessor(self, fmt, rows, component, kind, target, normalized=False, bounds=False):
        data = b"".join(struct.pack("<" + fmt, *row) for row in rows)
        acc = {"bufferView": self._view(data, target), "componentType": component,
               "count": len(rows), "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            acc["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def material(self, name, rgba):
        self.doc["materials"].append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": list(rgba), "metallicFactor": 0.0, "roughnessFactor": 1.0}})
        return len(self.doc["materials"]) - 1

    def mesh(self, name, positions, normals, colors, indices, material):
        attributes = {
            "POSITION": self._accessor("3f", positions, 5126, "VEC3", 34962, bounds=True),
            "NORMAL": self._accessor("3f", normals, 5126, "VEC3", 34962),
            # Colours as normalised bytes: a quarter of the size of floats.
            "COLOR_0": self._accessor("4B", colors, 5121, "VEC4", 34962, normalized=True),
        }
        tri = self._accessor("H", [(i,) for i in indices], 5123, "SCALAR", 34963)
        self.doc["meshes"].append({"name": name, "primitives": [
            {"attributes": attributes, "indices": tri, "material": material, "mode": 4}]})
        return len(self.doc["meshes"]) - 1

    def node(self, name, mesh=None, children=(), translation=None, rotation=None, scale=None):
        n = {"name": name}
        if mesh is not None:
            n["mesh"] = mesh
        if children:
            n["children"] = list(children)
        for key, value in (("translation", translation), ("rotation", rotation), ("scale", scale)):
            if value is not None:
                n[key] = [round(v, 6) for v in value]
        self.doc["nodes"].append(n)
        return len(self.doc["nodes"]) - 1

    def write(self, path, roots):
        self.doc["scenes"].append({"nodes": list(roots)})
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"].append({"byteLength": len(self.bin)})
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode()
        while len(text) % 4:
            text += b" "
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, total))
            f.write(struct.pack("<I4s", len(text), b"JSON") + text)
            f.write(struct.pack("<I4s", len(self.bin), b"BIN\0") + bytes(self.bin))


def block(shade):
    """A unit cube (-0.5..0.5) with flat faces; the top is lighter, the bottom darker."""
    positions, normals, colors, indices = [], [], [], []
    for axis in range(3):
        for sign in (-1.0, 1.0):
            n = [0.0, 0.0, 0.0]
            n[axis] = sign
            u = [0.0, 0.0, 0.0]
            v = [0.0, 0.0, 0.0]
            u[(axis + 1) % 3] = 0.5
            v[(axis + 2) % 3] = 0.5
            c = [x * 0.5 for x in n]
            corners = [[c[i] + a * u[i] + b * v[i] for i in range(3)]
                       for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
            light = 1.0 if n[1] > 0 else (0.7 if n[1] < 0 else 0.86)
            k = len(positions)
            for p in corners:
                positions.append(tuple(p))
                normals.append(tuple(n))
                colors.append(tuple(int(round(255 * min(1.0, s * light))) for s in shade) + (255,))
            # Counter-clockwise seen from outside: (u, v) is right-handed with n for sign +1.
            quad = [k, k + 1, k + 2, k, k + 2, k + 3]
            if sign < 0:
                quad = [k, k + 2, k + 1, k, k + 3, k + 2]
            indices.extend(quad)
    return positions, normals, colors, indices


def turn(axis, degrees):
    """A quaternion [x, y, z, w] turning `degrees` about a unit axis."""
    h = math.radians(degrees) / 2
    return [axis[0] * math.sin(h), axis[1] * math.sin(h), axis[2] * math.sin(h), math.cos(h)]


def golem(path):
    g = Glb()
    rock = g.material("Rock", (0.84, 0.8, 0.74, 1.0))
    moss = g.material("Moss", (0.7, 0.84, 0.62, 1.0))
    glow = g.material("Glow", (1.0, 0.86, 0.25, 1.0))
    stone = g.mesh("Block", *block((1.0, 1.0, 1.0)), rock)
    mossy = g.mesh("MossBlock", *block((0.95, 1.0, 0.9)), moss)
    eye = g.mesh("Eye", *block((1.0, 1.0, 1.0)), glow)
    x = (1.0, 0.0, 0.0)
    y = (0.0, 1.0, 0.0)
    z = (0.0, 0.0, 1.0)

    def side():
        shoulder = g.node("Shoulder", mossy, translation=(0.78, 1.78, -0.02), rotation=turn(z, -18),
                          scale=(0.62, 0.5, 0.62))
        arm = g.node("Arm", stone, translation=(0.92, 1.12, 0.08), rotation=turn(z, 8),
                     scale=(0.42, 1.0, 0.44))
        fist = g.node("Fist", stone, translation=(0.98, 0.42, 0.14), rotation=turn(y, 20),
                      scale=(0.62, 0.56, 0.62))
        leg = g.node("Leg", stone, translation=(0.34, 0.36, 0.0), scale=(0.46, 0.72, 0.52))
        return [shoulder, arm, fist, leg]

    left = g.node("Left", children=side())
    right = g.node("Right", children=side(), scale=(-1.0, 1.0, 1.0))
    pelvis = g.node("Pelvis", stone, translation=(0.0, 0.82, 0.0), scale=(1.0, 0.34, 0.62))
    torso = g.node("Torso", stone, translation=(0.0, 1.42, 0.04), rotation=turn(x, 10),
                   scale=(1.42, 0.92, 0.9))
    back = g.node("BackRock", mossy, translation=(0.0, 1.72, -0.42), rotation=turn(y, 45),
                  scale=(0.5, 0.5, 0.5))
    eyes = [g.node("Eye", eye, translation=(sx * 0.12, 2.0, 0.43), scale=(0.1, 0.07, 0.06))
            for sx in (-1, 1)]
    head = g.node("Head", stone, translation=(0.0, 1.98, 0.2), scale=(0.5, 0.42, 0.46))
    root = g.node("Golem", children=[left, right, pelvis, torso, back, head] + eyes)
    g.write(path, [root])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "meshes", "models")
    os.makedirs(out, exist_ok=True)
    golem(os.path.join(out, "Golem.glb"))


if __name__ == "__main__":
    main()
