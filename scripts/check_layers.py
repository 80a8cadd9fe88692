#!/usr/bin/env python3
"""Fails when a host source file includes a folder above its own layer.

Layers of native/src, bottom to top; a file may include its own folder and
the folders of lower layers only. main.cpp sits above them all. Tests keep
to their folder's layer too, with one exception: they may drive their
layer's commands through the bridge.

A test also reaches whatever the shared test helpers of native/tests it
includes reach: a helper's includes (its header's, the source beside it,
and those of the helpers it includes in turn) count as the test's own.
"""
import pathlib
import re
import sys

RANK = {"core": 0, "platform": 1, "stores": 2, "http": 2, "printing": 2,
        "desktop": 2, "bridge": 3, "shell": 4}
NATIVE = pathlib.Path(__file__).resolve().parent.parent / "native"
SRC = NATIVE / "src"
HELPERS = NATIVE / "tests"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)
HELPER_INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+\.h)"', re.M)
TEST_MAY_ALSO_USE = {"bridge"}


def helper_folders(name, seen):
    """Folders of native/src reached through helper `name`, as (folder, helper) pairs."""
    header = HELPERS / name
    if name in seen or not header.is_file():
        return []
    seen.add(name)
    reached = []
    for part in (header, header.with_suffix(".cpp")):
        if not part.is_file():
            continue
        text = part.read_text()
        reached += [(used, name) for used in INCLUDE.findall(text)]
        for inner in HELPER_INCLUDE.findall(text):
            reached += [(used, f"{name} > {via}") for used, via in helper_folders(inner, seen)]
    return reached


faults = []
for path in sorted(SRC.rglob("*")):
    if path.suffix not in {".h", ".cpp"} or path.parent == SRC:
        continue
    folder = path.relative_to(SRC).parts[0]
    if folder not in RANK:
        faults.append(f"{path.relative_to(SRC)}: folder {folder}/ has no layer")
        continue
    is_test = path.stem.endswith("_test")
    text = path.read_text()
    used_folders = [(used, None) for used in INCLUDE.findall(text)]
    seen = set()
    for name in HELPER_INCLUDE.findall(text):
        used_folders += helper_folders(name, seen)
    for used, via in used_folders:
        if is_test and used in TEST_MAY_ALSO_USE:
            continue
        if used != folder and RANK.get(used, 99) >= RANK[folder]:
            through = f" (through {via})" if via else ""
            fault = f"{path.relative_to(SRC)}: {folder}/ may not include {used}/{through}"
            if fault not in faults:
                faults.append(fault)
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
