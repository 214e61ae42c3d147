"""Writes the files a generator tool made, or checks that the committed ones match (the tools'
shared `--check`)."""

import sys


def write_or_check(files, root, argv=None):
    """files: relative path -> text or bytes. Writes them under root, or with "--check" in argv lists
    the ones that differ and returns 1."""
    check = "--check" in (sys.argv if argv is None else argv)
    stale = []
    for rel, content in files.items():
        path = root / rel
        data = content if isinstance(content, bytes) else content.encode()
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0
