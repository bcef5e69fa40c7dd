#!/usr/bin/env python3
"""Writes layout files compactly: one node a line, its children indented below it.

    tools/layout/format_layouts.py [--check] FILE...

Each node's own keys stay in their order on its line; "children" comes last and opens a list whose
nodes follow one a line. The result reads back as the same JSON. With --check nothing is written and
the exit status is 1 when a file is not in this form (the names are printed).
"""
import json
import sys


def scalar(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def node_text(node, indent):
    pad = " " * indent
    own = [f"{scalar(k)}: {scalar(v)}" for k, v in node.items() if k != "children"]
    children = node.get("children")
    if not children:
        if children is not None:
            own.append('"children": []')
        return pad + "{ " + ", ".join(own) + " }"
    head = pad + "{ " + ", ".join(own + ['"children": ['])
    body = ",\n".join(node_text(child, indent + 2) for child in children)
    return head + "\n" + body + " ] }"


def file_text(layout):
    own = [f"{scalar(k)}: {scalar(v)}" for k, v in layout.items() if k != "root"]
    root = node_text(layout["root"], 2).lstrip()
    return "{ " + ",\n  ".join(own + ['"root": ' + root]) + " }\n"


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    unformatted = []
    for name in files:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        layout = json.loads(text)
        formatted = file_text(layout)
        if json.loads(formatted) != layout:
            raise SystemExit(f"{name}: the compact form would change the layout")
        if formatted == text:
            continue
        unformatted.append(name)
        if not check:
            with open(name, "w", encoding="utf-8") as f:
                f.write(formatted)
    if check and unformatted:
        print("\n".join(unformatted))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
