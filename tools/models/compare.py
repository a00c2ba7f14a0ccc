"""Whether two directories hold the same models: the same glTF structure and the same binary
data, floats equal to within a small tolerance (a model's normals may differ in their last
bits from one run of the modeller to the next).

python3 tools/models/compare.py EXPECTED_DIR ACTUAL_DIR  -> exit 0 when all match
"""

import json
import os
import struct
import sys

TOLERANCE = 1e-4
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMATS = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}


def read(path):
    data = open(path, "rb").read()
    magic, _, _ = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise ValueError(path + ": not a binary glTF")
    length = struct.unpack_from("<I", data, 12)[0]
    document = json.loads(data[20:20 + length])
    binary = data[20 + length + 8:]
    return document, binary


def values(document, binary, index):
    accessor = document["accessors"][index]
    view = document["bufferViews"][accessor["bufferView"]]
    fmt = FORMATS[accessor["componentType"]]
    count = accessor["count"] * COMPONENTS[accessor["type"]]
    offset = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
    return struct.unpack_from("<%d%s" % (count, fmt), binary, offset)


def strip_bounds(document):
    """Accessor bounds are floats too: compared with the data, not as text."""
    out = json.loads(json.dumps(document))
    for accessor in out.get("accessors", []):
        accessor.pop("min", None)
        accessor.pop("max", None)
    return out


def same(expected_path, actual_path):
    a, ab = read(expected_path)
    b, bb = read(actual_path)
    if strip_bounds(a) != strip_bounds(b):
        return "the glTF structure differs"
    for i in range(len(a["accessors"])):
        va, vb = values(a, ab, i), values(b, bb, i)
        worst = max((abs(x - y) for x, y in zip(va, vb)), default=0.0)
        if worst > TOLERANCE:
            return "accessor %d differs by %g" % (i, worst)
    return None


def main():
    expected, actual = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(actual) if n.endswith(".glb"))
    committed = sorted(n for n in os.listdir(expected) if n.endswith(".glb"))
    failures = []
    if names != committed:
        failures.append("models made: %s; committed: %s" % (names, committed))
    for name in set(names) & set(committed):
        problem = same(os.path.join(expected, name), os.path.join(actual, name))
        if problem:
            failures.append("%s: %s" % (name, problem))
    for f in failures:
        print(f)
    print("%d models match, %d differ" % (len(names) - len(failures), len(failures)))
    return 1 if failures else 0


sys.exit(main())
