#!/usr/bin/env python3
"""Prints which folder of src/ includes which, and fails when the layers do not point one way.

Each folder may include only itself and the folders of lower layers. A folder missing from
LAYERS, an include of a higher or equal layer (other than the folder itself) and any group of
folders that include each other are errors. Usage: scripts/layers.py [source folder, default src]."""
import pathlib
import re
import sys

# Lowest first. Folders on one line are one layer and must not include each other.
LAYERS = [
    ["platform"],
    ["core"],
    ["speech"],
    ["cat", "memory"],
    ["display"],
    ["controls"],
    ["poll"],
    ["keys"],
    ["app"],
    ["finder"],
]
# Includes the layers alone would allow but that are still wrong: drawing sends nothing.
FORBIDDEN = {("display", "cat")}
# platform/linux and platform/fakes belong to platform.
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


def folder_graph(src):
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        edges = graph.setdefault(folder, {})
        for target in INCLUDE.findall(path.read_text(errors="replace")):
            if target != folder:
                edges.setdefault(target, []).append(str(path.relative_to(src)))
    return graph


def cycles(graph):
    """The groups of folders that reach each other (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, {})):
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
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    graph = folder_graph(src)
    rank = {f: i for i, layer in enumerate(LAYERS) for f in layer}
    errors = []
    for folder in sorted(graph):
        targets = graph[folder]
        print(f"{folder} -> {', '.join(sorted(targets)) or '(nothing)'}")
        if folder not in rank:
            errors.append(f"{folder}: not in any layer")
            continue
        for target, files in sorted(targets.items()):
            if target not in rank:
                errors.append(f"{folder} includes {target}, which is in no layer ({files[0]})")
            elif (folder, target) in FORBIDDEN:
                errors.append(f"{folder} must not include {target}: " + ", ".join(sorted(set(files))))
            elif rank[target] >= rank[folder]:
                errors.append(f"{folder} includes {target} of the same or a higher layer: "
                              + ", ".join(sorted(set(files))))
    for cycle in cycles(graph):
        errors.append("these folders include each other: " + ", ".join(cycle))
    for e in errors:
        print("error: " + e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
