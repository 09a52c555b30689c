#!/usr/bin/env python3
"""Checks that the layers of the source tree only reach downwards.

platform (0) <- data, model (1) <- distribution, taxonomy, collection, output,
support (2) <- windows (3) <- app (4). A file may include headers of its own
subsystem and of lower ranks; a header of a higher rank is a step up, one of
another subsystem of the same rank is a step sideways. The one pair of the same
rank that may meet is model over data.

Widgets belong to windows/ and app/ only (platform/ too, whose services and
single-instance guard reach the toolkit for the layers above): a Qt Widgets
class named anywhere else in src/ is a fault. The class names are the headers
of the Qt Widgets folder given with --qt-widgets (and the print dialogs of Qt
Print Support); without it, a fixed list of the common ones.

Read are every #include of src/, the includes of src/ made by the maintainer
tools (each tool stands where the libraries it is built on stand), and the
library links declared in src/CMakeLists.txt. Prints one line per fault,
file:line first, and exits with 1 when there is any.

Usage: check_includes.py SOURCE_DIR [--qt-widgets QTWIDGETS_INCLUDE_DIR]
"""

import os
import re
import sys

RANKS = {
    "platform": 0,
    "data": 1,
    "model": 1,
    "distribution": 2,
    "taxonomy": 2,
    "collection": 2,
    "output": 2,
    "support": 2,
    "windows": 3,
    "app": 4,
}
# Libraries of src/CMakeLists.txt that are a part of a layer's folder.
PART_OF = {"engine": "platform"}  # vardelio_engine: the table engine of src/platform
# (includer, included) pairs of the same rank that are allowed.
SAME_RANK_ALLOWED = {("model", "data")}

# The layers whose code may use widgets.
WIDGET_LAYERS = {"windows", "app", "platform"}
PRINT_DIALOGS = {"QAbstractPrintDialog", "QPageSetupDialog", "QPrintDialog", "QPrintPreviewDialog",
                 "QPrintPreviewWidget"}
COMMON_WIDGETS = {"QWidget", "QDialog", "QMainWindow", "QLineEdit", "QPushButton", "QTableView", "QComboBox",
                  "QLabel", "QApplication", "QMessageBox", "QAbstractItemView", "QCheckBox", "QMenu",
                  "QFileDialog", "QStackedWidget", "QTabWidget", "QPlainTextEdit", "QTextEdit"} | PRINT_DIALOGS

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARY_CALL = re.compile(r"vardelio_library\s*\(\s*(\w+)([^)]*)\)", re.S)
LINK_CALL = re.compile(r"target_link_libraries\s*\(\s*vardelio_(\w+)([^)]*)\)", re.S)
LINKED = re.compile(r"\bvardelio_(\w+)\b")
SOURCE_PATH = re.compile(r"\bsrc/(\w+)/")


def verdict(includer, included):
    """None when `includer` may reach `included`, else why not."""
    if includer == included:
        return None
    low, high = RANKS[included], RANKS[includer]
    if low < high or (includer, included) in SAME_RANK_ALLOWED:
        return None
    if low == high:
        return "sideways (both rank %d)" % low
    return "up (rank %d over rank %d)" % (low, high)


def may_reach(standing, included):
    """A tool standing on the libraries `standing` may include what any of them may."""
    return any(verdict(layer, included) is None for layer in standing)


def included_subsystem(path, include, source_dir):
    """The subsystem of src/ an include names, or None for anything else."""
    first = include.split("/", 1)[0]
    if "/" in include and first in RANKS:
        return first
    # A relative path that climbs into another folder of src/.
    resolved = os.path.normpath(os.path.join(os.path.dirname(path), include))
    src = os.path.join(source_dir, "src") + os.sep
    if resolved.startswith(src) and os.path.exists(resolved):
        return resolved[len(src):].split(os.sep, 1)[0]
    return None


def includes(path, source_dir):
    """(line number, include text, subsystem) for each include of src/ in a file."""
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            subsystem = included_subsystem(path, match.group(2), source_dir)
            if subsystem in RANKS:
                yield number, match.group(2), subsystem


def source_files(folder):
    for root, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if d != "node_modules" and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def check_sources(source_dir):
    faults = []
    src = os.path.join(source_dir, "src")
    for path in source_files(src):
        own = os.path.relpath(path, src).split(os.sep, 1)[0]
        if own not in RANKS:
            continue
        for number, include, subsystem in includes(path, source_dir):
            why = verdict(own, subsystem)
            if why:
                faults.append("%s:%d: %s includes %s: %s"
                              % (os.path.relpath(path, source_dir), number, own, include, why))
    return faults


def widget_classes(qt_widgets_dir):
    """The class names of Qt Widgets: its folder's class headers, or the common ones."""
    if not qt_widgets_dir:
        return COMMON_WIDGETS
    names = {name for name in os.listdir(qt_widgets_dir)
             if re.fullmatch(r"Q[A-Z]\w*", name) and not name.startswith("Qt")}
    return names | PRINT_DIALOGS


def check_widgets(source_dir, classes):
    """Each Qt Widgets class named by a file outside the layers that may use widgets."""
    faults = []
    src = os.path.join(source_dir, "src")
    named = re.compile(r"\b(%s)\b" % "|".join(sorted(classes)))
    for path in source_files(src):
        own = os.path.relpath(path, src).split(os.sep, 1)[0]
        if own not in RANKS or own in WIDGET_LAYERS:
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                for name in dict.fromkeys(named.findall(line)):
                    faults.append("%s:%d: %s names the widget class %s: widgets live in windows/"
                                  % (os.path.relpath(path, source_dir), number, own, name))
    return faults


def tool_standing(tool_dir):
    """The subsystems whose libraries a tool is built on, from its CMakeLists.txt."""
    path = os.path.join(tool_dir, "CMakeLists.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as cmake:
        text = cmake.read()
    named = {PART_OF.get(name, name) for name in LINKED.findall(text)} | set(SOURCE_PATH.findall(text))
    return {name for name in named if name in RANKS}


def check_tools(source_dir):
    faults = []
    tools = os.path.join(source_dir, "tools")
    if not os.path.isdir(tools):
        return faults
    for tool in sorted(os.listdir(tools)):
        tool_dir = os.path.join(tools, tool)
        if not os.path.isdir(tool_dir):
            continue
        standing = tool_standing(tool_dir)
        for path in source_files(tool_dir):
            for number, include, subsystem in includes(path, source_dir):
                if not standing:
                    faults.append("%s:%d: includes %s, but tools/%s/CMakeLists.txt links no library of src/"
                                  % (os.path.relpath(path, source_dir), number, include, tool))
                elif not may_reach(standing, subsystem):
                    faults.append("%s:%d: includes %s, above what tools/%s is built on (%s)"
                                  % (os.path.relpath(path, source_dir), number, include, tool,
                                     ", ".join(sorted(standing))))
    return faults


def check_links(source_dir):
    """Each library of src/CMakeLists.txt links only libraries it may include."""
    faults = []
    path = os.path.join(source_dir, "src", "CMakeLists.txt")
    if not os.path.exists(path):
        return faults
    with open(path, encoding="utf-8") as cmake:
        text = cmake.read()
    for pattern in (LIBRARY_CALL, LINK_CALL):
        for match in pattern.finditer(text):
            library = match.group(1)
            if library not in RANKS:
                continue
            line = text.count("\n", 0, match.start()) + 1
            for linked in LINKED.findall(match.group(2)):
                linked = PART_OF.get(linked, linked)
                if linked in RANKS:
                    why = verdict(library, linked)
                    if why:
                        faults.append("src/CMakeLists.txt:%d: %s links %s: %s" % (line, library, linked, why))
    return faults


def main(argv):
    qt_widgets_dir = None
    if len(argv) == 4 and argv[2] == "--qt-widgets":
        qt_widgets_dir = argv[3]
    elif len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source_dir = os.path.abspath(argv[1])
    faults = check_sources(source_dir) + check_tools(source_dir) + check_links(source_dir) + \
        check_widgets(source_dir, widget_classes(qt_widgets_dir))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
