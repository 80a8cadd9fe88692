#!/usr/bin/env python3
"""Fails when an import of the page climbs a layer or closes a circle.

Layers of src/, bottom to top; a file may import its own layer and the
layers below it:

    types, utils, config, theme   the shared ground
    api-client, lib               the cloud client and the host
    services                      one service per domain
    domain                        an area's rules, arithmetic and workflows
    hooks, context                the page's state, by area
    components                    the screens' parts, one folder per area
    pages                         the screens
    App, index, testing           the entry and the tests' support

Besides:
- a component of one area (src/components/<Area>/) does not import another
  area's component; the frame (components/DashboardLayout.tsx) and the lazy
  route table (components/Dashboard/dashboardScreens.tsx) put the areas
  together and may, and the route table alone may load pages (lazily: a page loads with its route);
- a domain module reaches neither React, the host (lib/) nor the cloud
  client (api-client/) itself;
- no two files, and no two folders, import each other round a circle, type
  imports included. The folder circles leave out the frame's and the route
  table's imports, which join the areas by design (the frame sits in
  components/ beside the parts the areas share; the route table loads the
  pages that draw the areas).

Tests sit above what they test: their imports are checked for file circles
only (no file imports a test, so a test's folder is not a dependency).
With --graph the script prints its figures instead of failing.

Run: python3 scripts/check_page_layers.py [--graph]; `npm run lint` runs it.
"""
import os
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"
RANK = {
    "types": 0, "utils": 0, "config": 0, "theme": 0, "assets": 0,
    "api-client": 1, "lib": 1,
    "services": 2,
    "domain": 3,
    "hooks": 4, "context": 4,
    "components": 5,
    "pages": 6,
    "entry": 7, "testing": 7,
}
FRAME = "components/DashboardLayout.tsx"
ROUTE_TABLE = "components/Dashboard/dashboardScreens.tsx"
SHARED_COMPONENTS = {"ui"}
IMPORT = re.compile(
    r"""(?:^|[\n;])\s*(?:import|export)\s+(?:type\s+)?(?:[^'";]*?\sfrom\s+)?['"]([^'"]+)['"]"""
    r"""|\bimport\(\s*['"]([^'"]+)['"]\s*\)""",
    re.S,
)
COMMENT = re.compile(r"/\*.*?\*/|(?<![:'\"\w])//[^\n]*", re.S)
SUFFIXES = ["", ".ts", ".tsx", "/index.ts", "/index.tsx"]


def source_files():
    return sorted(p for p in SRC.rglob("*") if p.suffix in {".ts", ".tsx"} and p.is_file())


def resolve(importer, spec):
    if not spec.startswith("."):
        return None
    base = os.path.normpath(importer.parent / spec)
    for suffix in SUFFIXES:
        candidate = pathlib.Path(base + suffix)
        if candidate.is_file():
            return candidate
    return None


def name(path):
    return path.relative_to(SRC).as_posix()


def layer(rel):
    return rel.split("/", 1)[0] if "/" in rel else "entry"


def area(rel):
    parts = rel.split("/")
    if parts[0] != "components" or len(parts) < 3:
        return None
    return None if parts[1] in SHARED_COMPONENTS else parts[1]


def is_test(rel):
    return ".test." in rel


def imports_of(path):
    text = COMMENT.sub("", path.read_text(encoding="utf-8"))
    found = []
    for match in IMPORT.finditer(text):
        spec = match.group(1) or match.group(2)
        found.append((spec, match.group(2) is not None))
    return found


def strongly_connected(nodes, edges):
    """Tarjan's components of size two or more, each sorted."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in edges.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                result.append(sorted(group))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return result


def main():
    faults, climbs, cross_area = [], [], []
    file_edges, folder_edges = {}, {}
    nodes = set()
    for path in source_files():
        rel = name(path)
        nodes.add(rel)
        own = layer(rel)
        if own not in RANK:
            faults.append(f"{rel}: folder {own}/ has no layer")
            continue
        for spec, lazy in imports_of(path):
            if own == "domain" and (spec == "react" or spec.startswith("react/")):
                faults.append(f"{rel}: a domain module does not import React")
            target = resolve(path, spec)
            if target is None or target.suffix not in {".ts", ".tsx"}:
                continue
            used = name(target)
            file_edges.setdefault(rel, set()).add(used)
            if is_test(rel):
                continue
            here, there = str(pathlib.PurePosixPath(rel).parent), str(pathlib.PurePosixPath(used).parent)
            if here != there and rel not in {FRAME, ROUTE_TABLE}:
                folder_edges.setdefault(here, set()).add(there)
            their = layer(used)
            if own == "domain" and their in {"lib", "api-client"}:
                faults.append(f"{rel}: a domain module does not reach {their}/ ({used})")
            if RANK.get(their, 99) > RANK[own]:
                if not (rel == ROUTE_TABLE and their == "pages"):
                    climbs.append(f"{rel}: {own}/ may not import {their}/ ({used})")
            mine, theirs = area(rel), area(used)
            if mine and theirs and mine != theirs and rel not in {FRAME, ROUTE_TABLE}:
                cross_area.append(f"{rel}: the {mine} area may not import the {theirs} area ({used})")
    file_circles = strongly_connected(nodes, file_edges)
    folder_circles = strongly_connected(set(folder_edges) | {t for v in folder_edges.values() for t in v}, folder_edges)
    if "--graph" in sys.argv:
        print(f"imports that climb: {len(climbs)}")
        print(f"component imports across areas: {len(cross_area)}")
        print(f"file circles: {len(file_circles)} ({sum(map(len, file_circles))} files)")
        print(f"folder circles: {len(folder_circles)} ({sum(map(len, folder_circles))} folders)")
        for group in folder_circles:
            print("  folders: " + " ~ ".join(group))
        for group in file_circles:
            print("  files: " + " ~ ".join(group))
        for line in faults + climbs + cross_area:
            print("  " + line)
        return 0
    faults += climbs + cross_area
    faults += ["import circle: " + " ~ ".join(group) for group in file_circles]
    faults += ["folder circle: " + " ~ ".join(group) for group in folder_circles]
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
