#!/usr/bin/env bash
# Fails when an include of the program's own code points up a layer, sideways between two
# feature folders, or closes a cycle between folders. Prints the folder graph's cycles either
# way (--cycles prints only them, and never fails).
#
# Layers, lowest first (a folder may include its own and lower layers only):
#   core  <-  link  <-  ui  <-  config netadmin graphics drivertest (feature folders)
#         <-  app  <-  tools/*
# Feature folders never include each other; app/ is where features meet. A dialog of a lower
# folder (a *_dialog file, such as link/'s port options) stands on ui/ like every dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
git ls-files -z 'core/*' 'link/*' 'ui/*' 'config/*' 'netadmin/*' 'graphics/*' 'drivertest/*' \
    'app/*' 'tools/*' | grep -z -E '\.(cpp|h)$' | xargs -0 grep -H -E '^#include "[a-z_-]+/' |
    python3 -c '
import re, sys
mode = sys.argv[1]
rank = {"core": 0, "link": 1, "ui": 2, "config": 3, "netadmin": 3, "graphics": 3,
        "drivertest": 3, "app": 4, "tools": 5}
features = {"config", "netadmin", "graphics", "drivertest"}

def folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "tools" else parts[0]

edges, bad = {}, []
for line in sys.stdin:
    source, include = re.match(r"([^:]+):#include \"([^\"]+)\"", line).groups()
    a, b = folder(source), folder(include)
    if b.split("/")[0] not in rank or a == b:
        continue  # a system or test header, or the folder itself
    edges.setdefault(a, set()).add(b)
    ra, rb = rank[a.split("/")[0]], rank[b.split("/")[0]]
    dialog = re.search(r"_dialog\.(cpp|h)$", source) is not None
    if rb > ra and not (dialog and b == "ui"):
        bad.append(f"{source}: includes {include}, a higher layer")
    elif a in features and b in features:
        bad.append(f"{source}: includes {include}, another feature folder")

# Cycles between folders: every strongly connected group of more than one folder.
index, low, stack, on, groups = {}, {}, [], set(), []
def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v); on.add(v)
    for w in sorted(edges.get(v, ())):
        if w not in index:
            visit(w); low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop(); on.discard(w); group.append(w)
            if w == v:
                break
        if len(group) > 1:
            groups.append(sorted(group))
for v in sorted(edges):
    if v not in index:
        visit(v)
pairs = sorted({(a, b) for a in edges for b in edges[a] if a < b and a in edges.get(b, ())})
print(f"include cycles between folders: {len(groups)} group(s), {len(pairs)} two-way pair(s)")
for group in groups:
    print("  cycle: " + " <-> ".join(group))
for a, b in pairs:
    print(f"  two-way: {a} <-> {b}")
if mode == "--cycles":
    sys.exit(0)
for message in bad:
    print(message)
if bad or groups:
    sys.exit(f"layers: {len(bad)} include(s) against the layers")
print("layers: every include points down a layer")
' "$mode"
