#!/usr/bin/env python3
"""Joins the page's script modules into the one script the page loads.

    join_script.py FOLDER ENTRY OUT     (make_site.py calls joined())

The modules in FOLDER are ES modules of a plain form: each imports names
with `import { a, b } from './file.js';` and exports a top-level
declaration by `export ` before it. The joined script is the modules'
code, without their imports, exports and lines of comment, one after the
other in the order in which a browser would evaluate them as modules from
ENTRY (each after the modules it imports, in the order it imports them),
so it behaves as the modules would, in one request and with no loader.
The join refuses, naming
the file: another form of import or export, a module or name that is not
there, a name declared at the top of two modules (they share one scope
once joined), a name of another module used without its import, an
unused import, and a module that nothing imports.
"""

import pathlib
import re
import sys

# The joined script's first lines.
HEADER = """//# allFunctionsCalledOnLoad
// (The line above has the browser compile this script's functions while the
// script loads, rather than one by one as they are first called at start.)
// The page's script, joined by the site's build from the modules in
// web/script, where their comments are: each module's code below, in the
// order the modules run.
"""

NAME = r"[A-Za-z_$][\w$]*"
IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([\w-]+\.js)';[ \t]*\n", re.M)
EXPORT = re.compile(r"^export (?=(?:async\s+)?function\b|class\b|const\b|let\b)", re.M)
TOP_LEVEL = re.compile(
    rf"^(?:export )?(?:async\s+function\*?|function\*?|class|const|let|var)\s+({NAME})", re.M)
# Names declared anywhere in a module: its own, which may hide another
# module's.
DECLARED = re.compile(rf"\b(?:function\*?|class|const|let|var)\s+({NAME})")
PARAMETERS = re.compile(rf"(?:\bfunction\s*{NAME}?\s*|\b)\(([^()]*)\)\s*(?:=>|\{{)")
DESTRUCTURED = re.compile(r"\b(?:const|let|var)\s*[{\[]([^}\]]*)[}\]]")
ARROW_PARAMETER = re.compile(rf"\b({NAME})\s*=>")
CATCH = re.compile(rf"\bcatch\s*\(\s*({NAME})")


class JoinError(Exception):
    pass


def code_only(text):
    """`text` with its comments blanked and each string, template text and
    regular expression a 0 (on each of its lines), so that only the code's
    own names are left, on the lines where they are."""
    out = []
    i = 0
    previous = ""  # the last character of code, to tell a division from a regular expression
    while i < len(text):
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c in "'\"`" or (c == "/" and previous not in ")]" and not previous.isalnum()
                             and previous not in "_$"):
            quote = c
            out.append("0")
            i += 1
            while i < len(text) and text[i] != quote:
                if text[i] == "\\":
                    i += 1
                elif text[i] == "\n":
                    out.append("\n0")
                elif quote == "`" and text.startswith("${", i):
                    # A template's expression is code.
                    depth, start = 1, i + 2
                    i += 2
                    while i < len(text) and depth:
                        depth += {"{": 1, "}": -1}.get(text[i], 0)
                        i += 1
                    out.append(" " + code_only(text[start:i - 1]) + " 0")
                    continue
                i += 1
            i += 1
            previous = "0"
        else:
            out.append(c)
            if not c.isspace():
                previous = c
            i += 1
    return "".join(out)


def without_comment_lines(text):
    """`text` without its lines that hold only a comment, and with one blank
    line where it had several: what the page loads needs no more."""
    code = code_only(text).split("\n")
    lines = text.split("\n")
    assert len(code) == len(lines)
    kept = []
    for line, code_line in zip(lines, code):
        if code_line.strip() or not line.strip():
            if line.strip() or (kept and kept[-1].strip()):
                kept.append(line)
    return "\n".join(kept)


class Module:
    def __init__(self, name, text):
        self.name = name
        self.text = text
        self.imports = []  # (names, module), in order
        for match in IMPORT.finditer(text):
            names = [n.strip() for n in match.group(1).split(",") if n.strip()]
            for n in names:
                if not re.fullmatch(NAME, n):
                    raise JoinError(f"{self.name}: cannot import '{n}' (only plain names)")
            self.imports.append((names, match.group(2)))
        body = IMPORT.sub("", text)
        if re.search(r"^\s*import\b", body, re.M):
            raise JoinError(f"{self.name}: an import other than import {{ ... }} from './file.js'")
        self.exports = {m.group(1) for m in TOP_LEVEL.finditer(body)
                        if m.group(0).startswith("export ")}
        body = EXPORT.sub("", body)
        if re.search(r"^\s*export\b", body, re.M):
            raise JoinError(f"{self.name}: an export other than before a top-level declaration")
        self.top_level = [m.group(1) for m in TOP_LEVEL.finditer(body)]
        self.body = body
        code = code_only(body)
        # Names in the code, but not properties (`a.name`) nor keys of
        # object literals (`{ name: ... }`), though the middle of `a ? b : c`.
        self.used = set(re.findall(rf"(?<![\w$.]){NAME}(?!\s*:)", code))
        self.used |= set(re.findall(rf"\?\s*({NAME})\s*:", code))
        own = (set(DECLARED.findall(code)) | set(ARROW_PARAMETER.findall(code))
               | set(CATCH.findall(code)))
        for pattern in (PARAMETERS, DESTRUCTURED):
            for match in pattern.finditer(code):
                own |= set(re.findall(rf"(?<![\w$.:]){NAME}(?=\s*(?:[,=]|$))", match.group(1)))
        self.own = own


def modules_in(folder, made=None):
    """The modules in `folder`, and those `made` (name -> text) elsewhere."""
    modules = {}
    for path in sorted(folder.glob("*.js")):
        modules[path.name] = Module(path.name, path.read_text(encoding="utf-8"))
    for name, text in (made or {}).items():
        if name in modules:
            raise JoinError(f"{name} is made by the build and is in {folder} too")
        modules[name] = Module(name, text)
    return modules


def checked_order(modules, entry, entries=None):
    """The modules in the order they run from `entry`, after checking every
    import against what its module exports and every name against the
    modules that declare it; each module must run from one of `entries`
    (by default `entry` alone)."""
    if entry not in modules:
        raise JoinError(f"no module {entry}")
    declared_in = {}
    for module in modules.values():
        for name in module.top_level:
            if name in declared_in:
                raise JoinError(f"{module.name}: '{name}' is declared at the top of "
                                f"{declared_in[name]} too")
            declared_in[name] = module.name
    for module in modules.values():
        imported = set()
        for names, source in module.imports:
            if source not in modules:
                raise JoinError(f"{module.name}: imports from {source}, which is not there")
            for name in names:
                if name not in modules[source].exports:
                    raise JoinError(f"{module.name}: {source} does not export '{name}'")
                if name not in module.used:
                    raise JoinError(f"{module.name}: imports '{name}' and does not use it")
                imported.add(name)
        for name in sorted(module.used - imported - module.own - set(module.top_level)):
            if name in declared_in and declared_in[name] != module.name:
                raise JoinError(f"{module.name}: uses '{name}' of {declared_in[name]} "
                                f"without importing it")

    order, visiting = [], set()

    def visit(name):
        if name in visiting or name in order:
            return  # an import cycle: its modules' functions meet when called
        visiting.add(name)
        for _, source in modules[name].imports:
            visit(source)
        visiting.discard(name)
        order.append(name)

    for start in entries or [entry]:
        visit(start)
    for name in modules:
        if name not in order:
            raise JoinError(f"{name}: no module imports it")
    order.clear()
    visit(entry)
    return order


def joined(folder, entry):
    """The one script of the modules in `folder`, from `entry`."""
    return joined_modules(modules_in(pathlib.Path(folder)), entry)


def joined_modules(modules, entry):
    """The one script of `modules`, from `entry`."""
    return joined_parts(modules, [entry])[0]


def joined_parts(modules, entries):
    """One script for each of `entries`, in order, of `modules` that it runs
    and no script before it has run: scripts that the page runs one after
    the other, each using the names the ones before it declared, as the
    modules would have imported them."""
    orders = [checked_order(modules, entry, entries) for entry in entries]
    scripts = []
    done = set()
    for order in orders:
        parts = [HEADER]
        for name in order:
            if name in done:
                continue
            done.add(name)
            parts.append(f"\n// --- {name}\n")
            parts.append(without_comment_lines(modules[name].body).strip("\n") + "\n")
        scripts.append("".join(parts))
    return scripts


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.splitlines()[2].strip())
    try:
        script = joined(sys.argv[1], sys.argv[2])
    except JoinError as error:
        raise SystemExit(f"join_script: {error}")
    pathlib.Path(sys.argv[3]).write_text(script, encoding="utf-8")


if __name__ == "__main__":
    main()
