#!/usr/bin/env python3
"""Writes every SVG under assets/art. Run from anywhere: python3 tools/art/gen_art.py [out_dir]."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import heads  # noqa: E402

MODULES = ["heads", "shoes", "balls", "stadiums", "ui", "icons", "skills", "avatars", "effects", "shop",
           "tournament", "scenery", "promotion"]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "art")
    files = {}
    for i in range(len(heads.CHARACTERS)):
        files[f"heads/head_{i}.svg"] = heads.build(i)
    for name in MODULES[1:]:
        try:
            mod = __import__(name)
        except ModuleNotFoundError:
            continue
        files.update(mod.files())
    for rel, text in files.items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)
    import manifest
    with open(os.path.join(out, "README.md"), "w") as fh:
        fh.write(manifest.readme(sorted(files)))
    print(f"wrote {len(files)} files and README.md to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
