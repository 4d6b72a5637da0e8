#!/usr/bin/env bash
# Fails when a file in a lower folder of src/ includes a header that lives only in a higher one.
# The folders form a stack, each allowed to include its own level and the levels below:
#   0 platform, texts (the program's texts in every language)
#   1 desktop, clock, resources (the digit strip and the tray icons, built-in data)
#   2 settings, catalogue
#   3 options
#   4 app (assembles the program)
# Includes name headers by their bare file name, so each header's folder is found by its name.
# Within a folder, core/ code is plain C++ for every platform: a core/ source may not include a
# header that lives only in a platform's or a toolkit's folder (linux/, windows/, qt/, win32/),
# and a library built from core/ sources may not link, even through others, a library built
# from such a folder (the program hands those backends in).
# Inside each folder, the kind of subfolder bounds the system headers it may include:
#   core/             neither Windows, POSIX nor Qt headers (the logic builds for both platforms)
#   linux/            no Windows headers
#   windows/, win32/  neither POSIX nor Qt headers
#   qt/               no Windows headers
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
edges = {"linux", "windows", "qt", "win32"}
subfolders = {}  # header file name -> the subfolders (core, linux, ...) that hold one
for root, _, names in os.walk("src"):
    for name in names:
        if name.endswith(".h"):
            subfolders.setdefault(name, set()).add(os.path.basename(root))
for path, top in sorted(sources):
    if os.path.basename(os.path.dirname(path)) != "core":
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for header in include.findall(text):
        homes = subfolders.get(os.path.basename(header))
        if homes and homes <= edges:
            faults.append(f"{path}: core code includes {header} from {'/'.join(sorted(homes))}")

# Libraries, their sources and their links, read from the CMakeLists.txt files of src/.
command = re.compile(r"\b(add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
libraries, links = {}, {}
for root, _, names in os.walk("src"):
    if "CMakeLists.txt" not in names:
        continue
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    for kind, body in command.findall(text):
        words = body.split()
        if not words:
            continue
        if kind == "add_library":
            libraries[words[0]] = {os.path.basename(os.path.dirname(w))
                                   for w in words[1:] if w.endswith(".cpp")}
        else:
            links.setdefault(words[0], set()).update(words[1:])
def reached(name, seen):
    for dep in links.get(name, ()):
        if dep in libraries and dep not in seen:
            seen.add(dep)
            reached(dep, seen)
    return seen
for name, kinds in sorted(libraries.items()):
    if kinds != {"core"}:
        continue
    for dep in sorted(reached(name, set())):
        if libraries[dep] & edges:
            faults.append(f"{name}: a core library, links {dep} "
                          f"({'/'.join(sorted(libraries[dep]))} code)")

windows_header = re.compile(r'(?i)^(windows|win[a-z0-9_]*|shellapi|shlobj|shlwapi|shobjidl|'
                            r'commctrl|commdlg|uxtheme|dwmapi|objbase|ole2|oleauto|wtypes|'
                            r'processthreadsapi|synchapi|fileapi|handleapi|io|direct|process|'
                            r'tchar|versionhelpers)\.h$')
posix_header = re.compile(r'^(unistd|fcntl|dirent|poll|pthread|pwd|grp|spawn|fnmatch|glob|'
                          r'termios|dlfcn|sched|semaphore|syslog|strings|libgen|utime|'
                          r'(sys|netinet|arpa|linux)/.+)\.h$')
# The C runtime on Windows has its own fcntl.h and sys/stat.h (for _setmode, _O_BINARY, _wstat).
posix_only_header = re.compile(r'^(unistd|dirent|poll|pthread|pwd|grp|spawn|fnmatch|glob|'
                               r'termios|dlfcn|sched|semaphore|syslog|strings|libgen|'
                               r'(sys/(?!stat\.h|types\.h)|netinet/|arpa/|linux/).+)\.h$')
qt_header = re.compile(r'^Q[A-Za-z]|^Qt[A-Za-z]+/')
system_include = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
forbidden = {
    "core": [(windows_header, "a Windows header"), (posix_header, "a POSIX header"),
             (qt_header, "a Qt header")],
    "linux": [(windows_header, "a Windows header")],
    "qt": [(windows_header, "a Windows header")],
    "windows": [(posix_only_header, "a POSIX header"), (qt_header, "a Qt header")],
    "win32": [(posix_only_header, "a POSIX header"), (qt_header, "a Qt header")],
}
for path, top in sorted(sources):
    parts = path.split(os.sep)
    kind = parts[2] if len(parts) > 3 else None
    if kind not in forbidden:
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for header in system_include.findall(text):
        for pattern, what in forbidden[kind]:
            if pattern.search(header):
                faults.append(f"{path}: includes <{header}>, {what}, in a {kind}/ folder")
for fault in faults:
    print(fault)
if faults:
    sys.exit(f"check-layers: {len(faults)} fault(s) against the folder rules")
PY
