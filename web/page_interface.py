#!/usr/bin/env python3
"""The border between the module and the page's script, from its one
declaration (web/page_interface.txt), for both sides.

    page_interface.py --declaration web/page_interface.txt \\
                      --header OUT/web/page_interface.h --exports OUT/page_exports.cpp
    page_interface.py --declaration web/page_interface.txt --script web/script [--joined OUT.js]

The first writes the C++ side: the header (the kinds, the commands and the
records as C++ types, each import as an inline function of kodelcalc::page
over its raw import, each export's declaration) and a source file that refers to
every export, so that one the module does not define fails its link. For
the script, make_site.py calls joined_script(), which makes the module
page_interface.js (the same numbers, a maker of each record that the script
gives back, a function for each export, the import object), checks the
script's modules against the declaration, and joins them (join_script.py);
the second does that alone.

A text crosses as its first byte and its length; a text given back goes to
the module's buffer and its length is returned. A record of numbers given
back is written as 32-bit numbers where the module says; one of texts as
its texts joined by line feeds (and so holds none).
"""

import argparse
import pathlib
import re
import sys

import join_script

NAME = r"[A-Za-z_][A-Za-z0-9_]*"
SIMPLE = {"int", "double", "bool", "text", "size", "pointer"}


class InterfaceError(Exception):
    pass


class Field:
    def __init__(self, name, type, default, comment):
        self.name, self.type, self.default, self.comment = name, type, default, comment


class Record:
    def __init__(self, name, header, comment):
        self.name, self.header, self.comment = name, header, comment
        self.fields = []


class Function:
    """An import or an export: its name, parameters as (name, type), result
    type (or None, or "Record[count]"), and for an import the script's
    module and function that answer it."""

    def __init__(self, name, parameters, result, comment):
        self.name, self.parameters, self.result, self.comment = name, parameters, result, comment
        self.module = self.handler = None


class Interface:
    def __init__(self):
        self.kinds = []     # (name, number, module, maker)
        self.kinds_comment = []
        self.commands = []  # (name, number)
        self.commands_comment = []
        self.records = {}
        self.imports = []
        self.exports = []


def read(path):
    """The interface that the declaration at `path` describes."""
    interface = Interface()
    comment = []
    current = None  # the record or import whose indented lines follow
    field_comment = []
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        where = f"{pathlib.Path(path).name}:{number}"
        stripped = line.strip()
        if line.startswith((" ", "\t")) and current is not None:
            if stripped.startswith("#"):
                field_comment.append(stripped[1:].strip())
                continue
            if isinstance(current, Record):
                match = re.fullmatch(rf"({NAME})\s+({NAME})(?:\s*=\s*(-?\d+))?", stripped)
                if not match:
                    raise InterfaceError(f"{where}: a field is NAME TYPE [= NUMBER]")
                current.fields.append(Field(match[1], match[2], match[3], field_comment))
            else:
                match = re.fullmatch(rf"({NAME}\.js)\s+({NAME})", stripped)
                if not match or current.module:
                    raise InterfaceError(f"{where}: an import's line below is MODULE.js FUNCTION")
                current.module, current.handler = match[1], match[2]
            field_comment = []
            continue
        current = None
        if not stripped:
            comment = []
            continue
        if stripped.startswith("#"):
            comment.append(stripped[1:].strip())
            continue
        match = re.fullmatch(rf"kind\s+({NAME})\s*=\s*(\d+)\s+({NAME}\.js)\s+({NAME})", stripped)
        if match:
            if not interface.kinds:
                interface.kinds_comment = comment
            interface.kinds.append((match[1], int(match[2]), match[3], match[4]))
            comment = []
            continue
        match = re.fullmatch(rf"command\s+({NAME})\s*=\s*(\d+)", stripped)
        if match:
            if not interface.commands:
                interface.commands_comment = comment
            interface.commands.append((match[1], int(match[2])))
            comment = []
            continue
        match = re.fullmatch(rf"record\s+({NAME})(?:\s+from\s+(\S+))?", stripped)
        if match:
            current = Record(match[1], match[2], comment)
            interface.records[current.name] = current
            comment = []
            continue
        match = re.fullmatch(
            rf"(import|export)\s+({NAME})\(([^)]*)\)(?:\s*->\s*({NAME}(?:\[{NAME}\])?))?", stripped)
        if match:
            parameters = []
            for part in filter(None, (p.strip() for p in match[3].split(","))):
                pair = re.fullmatch(rf"({NAME})\s+({NAME})", part)
                if not pair:
                    raise InterfaceError(f"{where}: a parameter is NAME TYPE")
                parameters.append((pair[1], pair[2]))
            function = Function(match[2], parameters, match[4], comment)
            (interface.imports if match[1] == "import" else interface.exports).append(function)
            current = function if match[1] == "import" else None
            comment = []
            continue
        raise InterfaceError(f"{where}: not a kind, command, record, import or export")
    check(interface)
    return interface


def check(interface):
    """Refuses what the two sides could not agree on."""
    enums = {"Kind": interface.kinds, "Command": interface.commands}
    for enum, members in enums.items():
        numbers = [m[1] for m in members]
        if len(set(numbers)) != len(numbers) or len({m[0] for m in members}) != len(members):
            raise InterfaceError(f"two of {enum}'s members have the same name or number")
    known = SIMPLE | set(enums) | set(interface.records)
    for record in interface.records.values():
        for field in record.fields:
            if field.type not in known - {"size", "pointer", "double", "bool"}:
                raise InterfaceError(
                    f"record {record.name}: field {field.name} of type {field.type}")
    for function in interface.imports + interface.exports:
        for name, type in function.parameters:
            if type not in known - {"pointer"}:
                raise InterfaceError(f"{function.name}: parameter {name} of type {type}")
        result = function.result
        if result and result.endswith("]"):
            record, count = result[:-1].split("[")
            if record not in interface.records or not numeric(interface, record):
                raise InterfaceError(f"{function.name}: a list of {record}, not of numbers")
            if count not in [n for n, _ in function.parameters]:
                raise InterfaceError(f"{function.name}: no parameter {count}")
        elif result in interface.records:
            if not numeric(interface, result) and not textual(interface, result):
                raise InterfaceError(f"{function.name}: {result} is neither numbers nor texts")
        elif result and result not in SIMPLE - {"double"}:
            raise InterfaceError(f"{function.name}: a result of type {result}")
    for function in interface.imports:
        if not function.module:
            raise InterfaceError(f"import {function.name}: no script function answers it")
        if any(type in ("size", "pointer") for _, type in function.parameters) or \
                function.result in ("size", "pointer"):
            raise InterfaceError(f"import {function.name}: size and pointer are for exports")
    given, taken = results(interface), arguments(interface)
    if given & taken:
        raise InterfaceError(
            f"{sorted(given & taken)[0]} is both given to and taken from the script")


def flat(interface, record):
    """The record's fields, its records' fields in their place, as
    (path, type)."""
    out = []
    for field in interface.records[record].fields:
        if field.type in interface.records:
            out += [([field.name] + path, type) for path, type in flat(interface, field.type)]
        else:
            out.append(([field.name], field.type))
    return out


def numeric(interface, record):
    return all(type == "int" for _, type in flat(interface, record))


def textual(interface, record):
    return all(type == "text" for _, type in flat(interface, record))


def record_of(result):
    return result[:-1].split("[")[0] if result and result.endswith("]") else result


def results(interface):
    """The records that the script gives back, and the records in them."""
    out = set()

    def add(record):
        out.add(record)
        for field in interface.records[record].fields:
            if field.type in interface.records:
                add(field.type)

    for function in interface.imports:
        if record_of(function.result) in interface.records:
            add(record_of(function.result))
    return out


def arguments(interface):
    """The records that the module hands to the script, and those in them,
    but for those declared in another header."""
    out = set()
    for function in interface.imports:
        for _, type in function.parameters:
            if type in interface.records:
                out.add(type)
    return {r for r in out if not interface.records[r].header}


def snake(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def upper_snake(name):
    return snake(name).upper()


def camel(name):
    parts = name.split("_")
    return parts[0] + "".join(p[:1].upper() + p[1:] for p in parts[1:])


def wrapped(text, prefix):
    """`text`'s lines as comment lines of `prefix`."""
    return "".join(f"{prefix}{line}\n".replace(" \n", "\n") for line in text)


# --- the C++ side ----------------------------------------------------------

CPP_TYPE = {"int": "int", "double": "double", "bool": "bool", "text": "std::string_view",
            "size": "std::size_t", "pointer": "char*"}


def cpp_type(interface, type, given=False):
    if type == "text" and given:
        return "std::string"
    if type in interface.records:
        return type
    return CPP_TYPE.get(type, type)


def raw_parameters(interface, name, type, value=None):
    """A parameter as the raw import takes it: (C++ type, name, expression
    of the wrapper's argument `value`)."""
    value = value or name
    if type == "text":
        return [("const char*", name, f"{value}.data()"),
                ("std::size_t", f"{name}Length", f"{value}.size()")]
    if type == "bool":
        return [("int", name, f"{value} ? 1 : 0")]
    if type in ("Kind", "Command"):
        return [("std::int32_t", name, f"static_cast<std::int32_t>({value})")]
    if type in interface.records:
        return [raw for path, field_type in flat(interface, type)
                for raw in raw_parameters(interface, "_".join([name] + path), field_type,
                                          ".".join([value] + path))]
    return [(CPP_TYPE[type], name, value)]


def numbers_to_record(interface, record, numbers, start, at=0):
    """A C++ expression of `record` made from the 32-bit numbers of
    `numbers` from [`start` + `at`] on (`start` a name, or "")."""
    parts = []
    for field in interface.records[record].fields:
        if field.type in interface.records:
            parts.append(f".{field.name} = " + numbers_to_record(
                interface, field.type, numbers, start, at))
            at += len(flat(interface, field.type))
        else:
            index = f"{start} + {at}" if start and at else start or str(at)
            parts.append(f".{field.name} = {numbers}[{index}]")
            at += 1
    return f"{record}{{" + ", ".join(parts) + "}"


def header(interface):
    out = ["// Made by web/page_interface.py from web/page_interface.txt, which says what\n"
           "// each part promises; change that declaration, not this file.\n"
           "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n#include <string>\n"
           "#include <string_view>\n#include <utility>\n#include <vector>\n\n"]
    for include in sorted({r.header for r in interface.records.values() if r.header}):
        out.append(f'#include "{include}"\n')
    out.append("\nnamespace kodelcalc::page {\n\n")
    for enum, members, comment in (("Kind", interface.kinds, interface.kinds_comment),
                                   ("Command", interface.commands, interface.commands_comment)):
        out.append(wrapped(comment, "// "))
        out.append(f"enum class {enum} : std::int32_t {{\n")
        out += [f"  {member[0]} = {member[1]},\n" for member in members]
        out.append("};\n\n")
    given = results(interface)
    for record in interface.records.values():
        if record.header:
            continue
        out.append(wrapped(record.comment, "// "))
        out.append(f"struct {record.name} {{\n")
        for field in record.fields:
            out.append(wrapped(field.comment, "  // "))
            # Only a field with a declared default has one, so that C++
            # that makes the record without a field fails to compile.
            type = cpp_type(interface, field.type, record.name in given)
            initial = f" = {field.default}" if field.default is not None else ""
            out.append(f"  {type} {field.name}{initial};\n")
        out.append("};\n\n")
    out.append("// The bytes that the script passes to the module, through a buffer the\n"
               "// module owns (kodelcalc_buffer).\nstd::string& Buffer();\n\n")
    out.append("namespace detail {\n\n// The first `count` texts of the `length` bytes in "
               "Buffer(), split at line\n// feeds; those that are not there are empty.\n"
               "inline std::vector<std::string> Texts(std::size_t length, std::size_t count) {\n"
               "  const std::string_view all = std::string_view(Buffer()).substr(0, length);\n"
               "  std::vector<std::string> texts(count);\n  std::size_t at = 0;\n"
               "  for (std::size_t i = 0; i < count && at <= all.size(); ++i) {\n"
               "    const std::size_t end = i + 1 == count ? all.size() : all.find('\\n', at);\n"
               "    texts[i] = std::string(all.substr(at, end == std::string_view::npos ? "
               "std::string_view::npos : end - at));\n"
               "    at = end == std::string_view::npos ? all.size() + 1 : end + 1;\n  }\n"
               "  return texts;\n}\n\n")
    out.append("// The script's functions, imported from the module \"kodelcalc\".\n"
               "extern \"C\" {\n")
    for function in interface.imports:
        raw = [p for name, type in function.parameters
               for p in raw_parameters(interface, name, type)]
        result = function.result
        record = record_of(result)
        if record in interface.records and numeric(interface, record):
            raw.append(("std::int32_t*", "numbers", ""))
            returns = "void"
        elif result in ("text",) or (record in interface.records and textual(interface, record)):
            returns = "std::size_t"
        elif result == "bool":
            returns = "int"
        else:
            returns = CPP_TYPE.get(result, "void") if result else "void"
        out.append('__attribute__((import_module("kodelcalc"), '
                   f'import_name("{snake(function.name)}")))\n'
                   f"{returns} {snake(function.name)}("
                   + ", ".join(f"{t} {n}" for t, n, _ in raw) + ");\n")
    out.append("}\n\n}  // namespace detail\n\n")
    for function in interface.imports:
        out.append(cpp_wrapper(interface, function))
    out.append("}  // namespace kodelcalc::page\n\n")
    out.append("// The module's functions, which the page calls, one per event (web/main.cpp).\n"
               "extern \"C\" {\n")
    for function in interface.exports:
        out.append(wrapped(function.comment, "// "))
        parameters = ", ".join(f"{cpp_export_type(interface, t)} {n}"
                               for n, t in function.parameters)
        returns = CPP_TYPE[function.result] if function.result else "void"
        out.append(f'__attribute__((export_name("{function.name}"))) {returns} {function.name}'
                   f"({parameters});\n")
    out.append("}\n")
    return "".join(out)


def cpp_export_type(interface, type):
    if type in ("Kind", "Command"):
        return f"kodelcalc::page::{type}"
    return CPP_TYPE[type]


def cpp_wrapper(interface, function):
    """The inline function of kodelcalc::page that calls the raw import."""
    parameters = []
    for name, type in function.parameters:
        if type in interface.records:
            parameters.append(f"const {type}& {name}")
        else:
            parameters.append(f"{cpp_type(interface, type)} {name}")
    arguments = [e for name, type in function.parameters
                 for _, _, e in raw_parameters(interface, name, type)]
    call = f"detail::{snake(function.name)}"
    result = function.result
    record = record_of(result)
    body = []
    if result and result.endswith("]"):
        count = result[:-1].split("[")[1]
        size = len(flat(interface, record))
        returns = f"std::vector<{record}>"
        body += [f"  constexpr std::size_t kNumbers = {size};",
                 "  std::vector<std::int32_t> numbers("
                 f"static_cast<std::size_t>({count}) * kNumbers);",
                 f"  {call}({', '.join(arguments + ['numbers.data()'])});",
                 f"  std::vector<{record}> records;",
                 f"  records.reserve(static_cast<std::size_t>({count}));",
                 "  for (std::size_t i = 0; i < numbers.size(); i += kNumbers) {",
                 f"    records.push_back({numbers_to_record(interface, record, 'numbers', 'i')});",
                 "  }", "  return records;"]
    elif record in interface.records and numeric(interface, record):
        returns = record
        body += [f"  std::int32_t numbers[{len(flat(interface, record))}] = {{}};",
                 f"  {call}({', '.join(arguments + ['numbers'])});",
                 f"  return {numbers_to_record(interface, record, 'numbers', '')};"]
    elif record in interface.records:
        fields = interface.records[record].fields
        returns = record
        body += ["  std::vector<std::string> texts = "
                 f"detail::Texts({call}({', '.join(arguments)}), {len(fields)});",
                 f"  return {record}{{" + ", ".join(
                     f".{f.name} = std::move(texts[{i}])" for i, f in enumerate(fields)) + "};"]
    elif result == "text":
        returns = "std::string"
        body.append(f"  return Buffer().substr(0, {call}({', '.join(arguments)}));")
    elif result == "bool":
        returns = "bool"
        body.append(f"  return {call}({', '.join(arguments)}) != 0;")
    elif result:
        returns = CPP_TYPE[result]
        body.append(f"  return {call}({', '.join(arguments)});")
    else:
        returns = "void"
        body.append(f"  {call}({', '.join(arguments)});")
    return (wrapped(function.comment, "// ")
            + f"inline {returns} {function.name}({', '.join(parameters)}) {{\n"
            + "\n".join(body) + "\n}\n\n")


def exports_source(interface):
    """A source file that refers to every export, so that the module's link
    fails where one is not defined."""
    return ("// Made by web/page_interface.py from web/page_interface.txt: every export\n"
            "// the page calls, referred to, so that one the module does not define\n"
            "// fails the link.\n"
            '#include "web/page_interface.h"\n\nnamespace {\n\n'
            "using Export = void (*)();\n\n"
            "[[maybe_unused]] __attribute__((used)) const Export kExports[] = {\n"
            + "".join(f"    reinterpret_cast<Export>(&{f.name}),\n" for f in interface.exports)
            + "};\n\n}  // namespace\n")


# --- the script's side -----------------------------------------------------

def script(interface):
    """The script's module page_interface.js."""
    handlers = {}
    for function in interface.imports:
        handlers.setdefault(function.module, set()).add(function.handler)
    for _, _, module, maker in interface.kinds:
        handlers.setdefault(module, set()).add(maker)
    uses = {"program.js": {"send"}}
    for function in interface.imports:
        for _, type in function.parameters:
            if type == "text" or (type in interface.records
                                  and any(t == "text" for _, t in flat(interface, type))):
                uses["program.js"].add("textAt")
        record = record_of(function.result)
        if record in interface.records and numeric(interface, record):
            uses["program.js"].add("numbersAt")
        elif function.result == "text" or record in interface.records:
            uses["program.js"].add("giveText")
    out = ["// Made by web/page_interface.py from web/page_interface.txt, which says what\n"
           "// each part promises; change that declaration, not this file. The\n"
           "// numbers, records, exports and imports of the border between the module\n"
           "// and the page.\n\n"]
    # The program first: its module is there before the other modules run.
    for module in ["program.js"] + sorted(set(handlers) - {"program.js"}):
        names = sorted(handlers.get(module, set()) | uses.get(module, set()))
        out.append(f"import {{ {', '.join(names)} }} from './{module}';\n")
    out.append("\n")
    out.append(wrapped(interface.kinds_comment, "// "))
    out.append("export const KIND = {\n" + "".join(
        f"  {upper_snake(name)}: {number},\n" for name, number, _, _ in interface.kinds) + "};\n")
    out.append("// The function that makes the element of a control of each kind, by its\n"
               "// number: make(record, control, fields), `fields` the ControlElement's.\n")
    out.append("export const MAKERS = {\n" + "".join(
        f"  {number}: {maker},\n" for _, number, _, maker in interface.kinds) + "};\n\n")
    out.append(wrapped(interface.commands_comment, "// "))
    out.append("export const COMMAND = {\n" + "".join(
        f"  {upper_snake(name)}: {number},\n" for name, number in interface.commands) + "};\n")
    for name in sorted(results(interface), key=list(interface.records).index):
        record = interface.records[name]
        fields = [f.name for f in record.fields]
        out.append("\n" + wrapped(record.comment, "// "))
        out.append(f"// A {name} as the module takes it, from its fields.\n")
        if textual(interface, name):
            value = "`" + "\\n".join(f"${{{f}}}" for f in fields) + "`"
        else:
            value = "[" + ", ".join(f"...{f.name}" if f.type in interface.records else f.name
                                    for f in record.fields) + "]"
        out.append(f"export function {name}({{ {', '.join(fields)} }}) {{\n  return {value};\n}}\n")
    for function in interface.exports:
        if function.result == "pointer":
            continue  # the program's own use of its buffer (program.js)
        names = [n for n, _ in function.parameters]
        values = [f"{n} ? 1 : 0" if t == "bool" else n for n, t in function.parameters]
        out.append("\n" + wrapped(function.comment, "// "))
        out.append(f"export function {camel(function.name)}({', '.join(names)}) {{\n"
                   f"  return send({', '.join([repr(function.name)] + values)});\n}}\n")
    out.append("\n// The functions the module imports from \"kodelcalc\", each handed to the\n"
               "// script's function that answers it.\nexport const pageImports = {\n")
    for function in interface.imports:
        out.append(script_import(interface, function))
    out.append("};\n")
    return "".join(out)


def script_value(interface, name, type):
    """The raw parameters of a parameter, and the expression of its value."""
    if type == "text":
        return [name, f"{name}Length"], f"textAt({name}, {name}Length)"
    if type == "bool":
        return [name], f"{name} !== 0"
    if type in interface.records:
        raw, parts = [], []
        for field in interface.records[type].fields:
            if field.type in interface.records:
                raise InterfaceError(f"{type}: a record handed to the script holds no record")
            field_raw, value = script_value(interface, field.name, field.type)
            raw += field_raw
            parts.append(field.name if value == field.name else f"{field.name}: {value}")
        return raw, "{ " + ", ".join(parts) + " }"
    return [name], name


def script_import(interface, function):
    raw, values = [], []
    for name, type in function.parameters:
        r, value = script_value(interface, name, type)
        raw += r
        values.append(value)
    call = f"{function.handler}({', '.join(values)})"
    result = function.result
    record = record_of(result)
    if result and result.endswith("]"):
        count = result[:-1].split("[")[1]
        size = len(flat(interface, record))
        raw.append("pointer")
        body = (f"{{\n    const numbers = numbersAt(pointer, {size} * {count});\n"
                f"    {call}.forEach((made, i) => {{\n"
                f"      if (made) numbers.set(made, {size} * i);\n    }});\n  }}")
    elif record in interface.records and numeric(interface, record):
        raw.append("pointer")
        body = f"{{\n    numbersAt(pointer, {len(flat(interface, record))}).set({call});\n  }}"
    elif result == "text" or record in interface.records:
        body = f"giveText({call})"
    elif result == "bool":
        body = f"({call} ? 1 : 0)"
    elif result:
        body = call
    else:
        body = f"{{\n    {call};\n  }}"
    return f"  {snake(function.name)}: ({', '.join(raw)}) => {body},\n"


# --- the script's modules against the declaration --------------------------

def shown(code):
    """`code` on one line, for a message."""
    return " ".join(code.split())


def balanced(code, start, opening, closing):
    """The index just after the bracket that closes the one at `start`."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == opening:
            depth += 1
        elif code[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    raise InterfaceError("unbalanced brackets")


def top_level_parts(text):
    """`text` split at its commas outside brackets, each stripped."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    parts.append(text[start:].strip())
    return [p for p in parts if p]


def keys_of(literal):
    """The keys of an object literal or a destructuring, `{ a, b: c }`, or
    None if it is not one."""
    literal = literal.strip()
    if not (literal.startswith("{") and literal.endswith("}")):
        return None
    keys = []
    for part in top_level_parts(literal[1:-1]):
        match = re.match(rf"({NAME})\s*(?::|=|$)", part)
        if not match:
            return None
        keys.append(match[1])
    return keys


def functions_of(code):
    """The module's top-level functions: name -> (parameters, body)."""
    out = {}
    for match in re.finditer(rf"^(?:export\s+)?(?:async\s+)?function\s+({NAME})\s*\(", code, re.M):
        open_at = match.end() - 1
        close_at = balanced(code, open_at, "(", ")")
        body_at = code.index("{", close_at)
        body_end = balanced(code, body_at, "{", "}")
        out[match[1]] = (code[open_at + 1:close_at - 1], code[body_at:body_end])
    return out


def calls(code, name):
    """The argument lists of each call of `name` in `code`, but not its
    definition nor a method of that name."""
    out = []
    for match in re.finditer(rf"(?<![\w$.])(?<!function ){re.escape(name)}\s*\(", code):
        open_at = match.end() - 1
        out.append(code[open_at + 1:balanced(code, open_at, "(", ")") - 1])
    return out


def check_script(interface, modules):
    """Refuses modules that take or give what the declaration does not say:
    a function answering an import whose parameters are not the declared
    ones (a record's by its fields), one giving back a record that it does
    not make, a record made with other fields, an export called with
    another number of arguments or by its name, a kind or command that is
    not declared, a kind's maker with other parameters."""
    codes = {name: join_script.code_only(module.text) for name, module in modules.items()}
    functions = {name: functions_of(code) for name, code in codes.items()}

    def function_in(module, function, what):
        if module not in functions or function not in functions[module]:
            raise InterfaceError(f"{module} has no function {function}, which answers {what}")
        return functions[module][function]

    for function in interface.imports:
        parameters, body = function_in(function.module, function.handler, function.name)
        taken = top_level_parts(parameters)
        where = f"{function.module}: {function.handler}, which answers {function.name},"
        if len(taken) != len(function.parameters):
            raise InterfaceError(f"{where} takes {len(taken)} parameters, not "
                                 f"{len(function.parameters)}")
        for given, (name, type) in zip(taken, function.parameters):
            if type in interface.records:
                fields = [f.name for f in interface.records[type].fields]
                keys = keys_of(given)
                if keys is None or sorted(keys) != sorted(fields):
                    raise InterfaceError(f"{where} takes '{shown(given)}' for {name}, not {type}'s "
                                         f"fields {{ {', '.join(fields)} }}")
            elif given != name:
                raise InterfaceError(f"{where} takes '{given}' where '{name}' is declared")
        record = record_of(function.result)
        if record in interface.records and not calls(body, record):
            raise InterfaceError(f"{where} gives back a {record} it does not make with {record}()")
    for _, _, module, maker in interface.kinds:
        parameters, _ = function_in(module, maker, "a kind")
        if top_level_parts(parameters) != ["record", "control", "fields"]:
            raise InterfaceError(f"{module}: {maker} takes ({shown(parameters)}), "
                                 "not (record, control, fields)")
    made = {name: [f.name for f in interface.records[name].fields] for name in results(interface)}
    exports = {camel(f.name): len(f.parameters) for f in interface.exports if f.result != "pointer"}
    members = {"KIND": {upper_snake(k[0]) for k in interface.kinds},
               "COMMAND": {upper_snake(c[0]) for c in interface.commands}}
    declared = {f.name for f in interface.exports}
    for module, code in codes.items():
        for record, fields in made.items():
            for arguments in calls(code, record):
                keys = keys_of(arguments)
                if keys is None or sorted(keys) != sorted(fields):
                    raise InterfaceError(f"{module}: {record}({shown(arguments)}) is not "
                                         f"{record}({{ {', '.join(fields)} }})")
        for export, count in exports.items():
            for arguments in calls(code, export):
                if len(top_level_parts(arguments)) != count:
                    given = len(top_level_parts(arguments))
                    raise InterfaceError(f"{module}: {export} called with {given} arguments, "
                                         f"not {count}")
        for constant, names in members.items():
            for member in re.findall(rf"(?<![\w$.]){constant}\.({NAME})", code):
                if member not in names:
                    raise InterfaceError(f"{module}: {constant}.{member} is not declared")
        if module == "page_interface.js":
            continue
        text = modules[module].text
        for name in re.findall(r"(?<=[.'\"`])kodelcalc_\w+", text):
            if name not in declared:
                raise InterfaceError(f"{module}: {name} is not an export of the module")
            if camel(name) in exports:
                raise InterfaceError(f"{module}: {name} by its name, not by {camel(name)}()")


def joined_script(declaration, folder, entry="start.js"):
    """The page's one script: the modules in `folder` and page_interface.js
    made from `declaration`, checked against it and joined."""
    return joined_scripts(declaration, folder, [entry])[0]


def joined_scripts(declaration, folder, entries):
    """The page's scripts, one from each of `entries`, which it runs in
    order (join_script.joined_parts): the modules as joined_script() checks
    and joins them."""
    interface = read(declaration)
    modules = join_script.modules_in(pathlib.Path(folder), {"page_interface.js": script(interface)})
    check_script(interface, modules)
    return join_script.joined_parts(modules, entries)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--declaration", type=pathlib.Path, required=True)
    parser.add_argument("--header", type=pathlib.Path)
    parser.add_argument("--exports", type=pathlib.Path)
    parser.add_argument("--script", type=pathlib.Path,
                        help="the script's modules, to check and join")
    parser.add_argument("--joined", type=pathlib.Path, help="where the joined script goes")
    args = parser.parse_args()
    try:
        interface = read(args.declaration)
        outputs = []
        if args.header:
            outputs.append((args.header, header(interface)))
        if args.exports:
            outputs.append((args.exports, exports_source(interface)))
        if args.script:
            text = joined_script(args.declaration, args.script)
            if args.joined:
                outputs.append((args.joined, text))
    except (InterfaceError, join_script.JoinError) as error:
        raise SystemExit(f"page_interface: {error}")
    for path, text in outputs:
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
