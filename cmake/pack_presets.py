"""Packs preset files into a zip archive for embedding in the program.

Usage: pack_presets.py OUTPUT.zip FOLDER/IN/ARCHIVE/ FILE...

The archive holds an entry for each level of the folder (for example "Presets/" and then
"Presets/Factory/") before the files, which follow in name order. Entry times are fixed, so the
same files always give the same archive.
"""
import os
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def main():
    output, folder, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    levels = [part for part in folder.strip("/").split("/") if part]

    with zipfile.ZipFile(output + ".part", "w", zipfile.ZIP_DEFLATED) as archive:
        for depth in range(1, len(levels) + 1):
            entry = zipfile.ZipInfo("/".join(levels[:depth]) + "/", FIXED_TIME)
            entry.external_attr = 0o40755 << 16
            archive.writestr(entry, b"")

        for path in sorted(files, key=os.path.basename):
            entry = zipfile.ZipInfo(folder + os.path.basename(path), FIXED_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o100644 << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read())

    os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
