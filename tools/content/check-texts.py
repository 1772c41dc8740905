#!/usr/bin/env python3
"""Lists the text keys the client looks up that a stand-in language file lacks.

The keys are the "L_..." and "E_..." texts in the sources under src/. A key
that ends in "_" is the start of keys made while the client runs: the files
need the first of them ("L_CHAT_PRESET_0"); the error texts ("E_" and a code)
are those the files hold, and both languages hold the same ones. Exits 1 when
a key is missing.
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FILES = {
    "Indonesian": os.path.join(ROOT, "tests/server/www/Language/Indonesia/language.xml"),
    "English": os.path.join(ROOT, "tests/server/www/Language/English/language.xml"),
}
KEY = re.compile(r'"([LE]_[A-Za-z0-9_]*)"')


def keys_in_sources():
    keys = set()
    for folder, _, names in os.walk(os.path.join(ROOT, "src")):
        for name in names:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    keys.update(KEY.findall(f.read()))
    used = {k for k in keys if not k.endswith("_")}
    used.update(k + "0" for k in keys if k.endswith("_") and len(k) > 2)
    return used


def keys_in_file(path):
    return {element.tag for element in ElementTree.parse(path).getroot()}


def main():
    used = keys_in_sources()
    held = {language: keys_in_file(path) for language, path in FILES.items()}
    every = set().union(*held.values())
    missing = 0
    for language, keys in held.items():
        lacking = sorted((used | every) - keys)
        for key in lacking:
            where = "the code looks it up" if key in used else "the other language has it"
            print("%s lacks %s (%s)" % (os.path.relpath(FILES[language], ROOT), key, where))
        missing += len(lacking)
    if missing:
        print("check-texts: %d keys missing" % missing)
        return 1
    print("check-texts: both language files hold the %d keys the code looks up" % len(used))
    return 0


if __name__ == "__main__":
    sys.exit(main())
