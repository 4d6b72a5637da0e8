#!/usr/bin/env python3
"""The portable zip holds one folder, lumora-clock-<version>, with exactly the built programs, the
shipped skins under SKINS and the licences, each byte for byte as in the build and the checkout;
its entries are relative names inside that folder, with no way out of it.

Usage: zip_contents_check.py ZIP VERSION CLOCK.exe RENDER.exe SKINS LICENSE SKINS_LICENSE
"""

import os
import sys
import zipfile


def expected_files(top, clock, render, skins, licence, skins_licence):
    files = {
        top + "/lumora-clock.exe": clock,
        top + "/lumora-clock-render.exe": render,
        top + "/LICENSE.txt": licence,
        top + "/SKINS.LICENSE.txt": skins_licence,
    }
    for root, _, names in os.walk(skins):
        for name in names:
            path = os.path.join(root, name)
            files[top + "/SKINS/" + os.path.relpath(path, skins).replace(os.sep, "/")] = path
    return files


def main(argv):
    if len(argv) != 8:
        sys.stderr.write(__doc__)
        return 2
    archive, version = argv[1], argv[2]
    top = "lumora-clock-" + version
    if not os.path.basename(archive) == top + "-windows.zip":
        print("FAIL: the zip is named %s, not %s-windows.zip" % (os.path.basename(archive), top))
        return 1
    want = expected_files(top, *argv[3:])
    failures = []
    with zipfile.ZipFile(archive) as z:
        if z.testzip() is not None:
            failures.append("a damaged entry: %s" % z.testzip())
        got = {}
        for info in z.infolist():
            name = info.filename
            parts = name.split("/")
            if name.startswith("/") or "\\" in name or ".." in parts or parts[0] != top:
                failures.append("an entry outside %s/: %s" % (top, name))
            if not info.is_dir():
                got[name] = info
        for name in sorted(set(want) - set(got)):
            failures.append("missing: " + name)
        for name in sorted(set(got) - set(want)):
            failures.append("not ours: " + name)
        for name in sorted(set(want) & set(got)):
            with open(want[name], "rb") as f:
                if z.read(name) != f.read():
                    failures.append("differs from %s: %s" % (want[name], name))
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("PASS: %d files in %s/" % (len(want), top))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
