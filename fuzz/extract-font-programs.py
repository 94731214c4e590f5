#!/usr/bin/python3
"""Copies the font programs embedded in PDFs into a folder, one file each,
as seeds for the font-program fuzz target (and for looking at fonts).

Usage: extract-font-programs.py OUTPUT_FOLDER PDF... (qpdf reads the PDFs;
files it cannot read are passed over.)
"""
import json
import os
import subprocess
import sys

KINDS = {"/FontFile": "t1", "/FontFile2": "ttf", "/FontFile3": "cff"}


def objects_of(pdf):
    done = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", pdf], capture_output=True)
    if done.returncode not in (0, 3):  # 3: warnings
        return {}
    try:
        return json.loads(done.stdout)["qpdf"][1]
    except (ValueError, KeyError, IndexError):
        return {}


def main():
    output, pdfs = sys.argv[1], sys.argv[2:]
    os.makedirs(output, exist_ok=True)
    for pdf in pdfs:
        stem = os.path.splitext(os.path.basename(pdf))[0]
        for key, entry in objects_of(pdf).items():
            value = entry.get("value")
            if not isinstance(value, dict) or value.get("/Type") != "/FontDescriptor":
                continue
            for file_key, kind in KINDS.items():
                reference = value.get(file_key)
                if not isinstance(reference, str) or not reference.endswith(" R"):
                    continue
                number = reference.split()[0]
                done = subprocess.run(["qpdf", f"--show-object={number}", "--filtered-stream-data", pdf],
                                      capture_output=True)
                if done.returncode in (0, 3) and done.stdout:
                    with open(os.path.join(output, f"{stem}-{number}.{kind}"), "wb") as out:
                        out.write(done.stdout)


main()
