#!/usr/bin/env bash
# Fails when a file in a lower folder of src/ includes a header that lives only in a higher one.
# The folders form a stack, each allowed to include its own level and the levels below:
#   0 platform, texts (the program's texts in every language)
#   1 desktop, clock, resources (the digit strip and the tray icons, built-in data)
#   2 settings, catalogue
#   3 options
#   4 app (assembles the program)
# Includes name headers by their bare file name, so each header's folder is found by its name.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 - <<'PY'
import os, re, sys
levels = {"platform": 0, "texts": 0, "desktop": 1, "clock": 1, "resources": 1,
          "settings": 2, "catalogue": 2, "options": 3, "app": 4}
folders = {}   # header file name -> folders of src/ holding a header of that name
sources = []
for root, _, names in os.walk("src"):
    top = root.split(os.sep)[1] if os.sep in root else None
    for name in names:
        if not name.endswith((".h", ".cpp")):
            continue
        if top not in levels:
            sys.exit(f"check-layers: src/{top} has no level; add it to scripts/check-layers.sh")
        if name.endswith(".h"):
            folders.setdefault(name, set()).add(top)
        sources.append((os.path.join(root, name), top))
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
faults = []
for path, top in sorted(sources):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for header in include.findall(text):
        homes = folders.get(os.path.basename(header))
        if homes and min(levels[h] for h in homes) > levels[top]:
            faults.append(f"{path}: includes {header} from {'/'.join(sorted(homes))}, "
                          f"above {top}")
for fault in faults:
    print(fault)
if faults:
    sys.exit(f"check-layers: {len(faults)} include(s) against the folder stack")
PY
