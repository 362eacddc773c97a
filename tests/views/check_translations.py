#!/usr/bin/env python3
"""Fails, naming the text, when a text the sources mark for translation has no finished entry in one of
the tables, a translation drops or adds a placeholder (%1, %@) of its text, or a table still holds a
text the sources no longer have.
   check_translations.py <lupdate> <source folder> <translations folder>"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


PLACEHOLDER = re.compile(r"%(?:\d+|@)")


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text or ""))


def problems(table: pathlib.Path):
    for message in ET.parse(table).iter("message"):
        text = message.findtext("source")
        translation = message.find("translation")
        kind = translation.get("type")
        if kind in ("vanished", "obsolete"):
            yield f"{table.name}: no longer in the sources: {text!r}"
        elif kind == "unfinished" or not (translation.text or "").strip():
            yield f"{table.name}: not translated: {text!r}"
        elif placeholders(translation.text) != placeholders(text):
            yield f"{table.name}: the placeholders of {text!r} are {placeholders(text)}, " \
                  f"its translation has {placeholders(translation.text)}"


def main():
    lupdate, sources, translations = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    tables = sorted(translations.glob("*.ts"))
    if not any(table.name == "tavrin_en.ts" for table in tables):
        sys.exit(f"no English table in {translations}")
    found = []
    with tempfile.TemporaryDirectory() as scratch:
        for table in tables:
            copy = pathlib.Path(scratch) / table.name
            shutil.copyfile(table, copy)
            subprocess.run([lupdate, sources, "-extensions", "cpp,h", "-locations", "none", "-silent",
                            "-ts", str(copy)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            found.extend(problems(copy))
    for problem in found:
        print(problem)
    if found:
        print("run the tavrin_update_translations target and translate the texts above")
        sys.exit(1)
    print(f"every text is translated in {', '.join(table.name for table in tables)}")


main()
