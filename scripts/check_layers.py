#!/usr/bin/env python3
"""Fails when a host source file includes a folder above its own layer.

Layers of native/src, bottom to top; a file may include its own folder and
the folders of lower layers only. main.cpp sits above them all. Tests keep
to their folder's layer too, with one exception: they may drive their
layer's commands through the bridge.
"""
import pathlib
import re
import sys

RANK = {"core": 0, "platform": 1, "stores": 2, "http": 2, "printing": 2,
        "desktop": 2, "bridge": 3, "shell": 4}
SRC = pathlib.Path(__file__).resolve().parent.parent / "native" / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)
TEST_MAY_ALSO_USE = {"bridge"}

faults = []
for path in sorted(SRC.rglob("*")):
    if path.suffix not in {".h", ".cpp"} or path.parent == SRC:
        continue
    folder = path.relative_to(SRC).parts[0]
    if folder not in RANK:
        faults.append(f"{path.relative_to(SRC)}: folder {folder}/ has no layer")
        continue
    is_test = path.stem.endswith("_test")
    for used in INCLUDE.findall(path.read_text()):
        if is_test and used in TEST_MAY_ALSO_USE:
            continue
        if used != folder and RANK.get(used, 99) >= RANK[folder]:
            faults.append(f"{path.relative_to(SRC)}: {folder}/ may not include {used}/")
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
