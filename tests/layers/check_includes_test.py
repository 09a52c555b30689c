#!/usr/bin/env python3
"""The layer check on small source trees: what it lets through and what it names."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


class Tree(unittest.TestCase):
    def setUp(self):
        self.fresh_tree()

    def fresh_tree(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        # Headers that the relative includes below resolve to.
        write(self.root, "src/taxonomy/names.h", "#pragma once\n")
        write(self.root, "src/data/rules.h", "#pragma once\n")

    def faults(self):
        return check_includes.check_sources(self.root) + check_includes.check_tools(self.root) + \
            check_includes.check_links(self.root)


class Sources(Tree):
    # (file, include line, fault expected in the report or None)
    CASES = [
        ("src/app/main.cpp", '#include "windows/checklist/w.h"', None),
        ("src/windows/checklist/w.cpp", '#include "collection/tally.h"', None),
        ("src/model/list.cpp", '#include "data/rules.h"', None),
        ("src/taxonomy/rules.cpp", '#include "model/list.h"', None),
        ("src/data/rules.cpp", '#include "platform/dbf/table.h"', None),
        ("src/collection/tally.cpp", '#include "collection/tally.h"', None),
        ("src/collection/tally.cpp", '#include "tally.h"', None),
        ("src/support/a.cpp", "#include <QString>", None),
        ("src/support/a.cpp", '#include "testkit/tempdir.h"', None),
        ("src/data/rules.cpp", '#include "model/list.h"', "data includes model/list.h: sideways (both rank 1)"),
        ("src/collection/tally.cpp", '#include "distribution/regions.h"',
         "collection includes distribution/regions.h: sideways (both rank 2)"),
        ("src/model/list.cpp", '#include "collection/tally.h"',
         "model includes collection/tally.h: up (rank 2 over rank 1)"),
        ("src/platform/x.cpp", "#include <data/layouts.h>", "platform includes data/layouts.h: up (rank 1 over rank 0)"),
        ("src/windows/checklist/w.h", '  #  include "app/startup.h"', "windows includes app/startup.h: up (rank 4 over rank 3)"),
        ("src/collection/sub/tally.cpp", '#include "../../taxonomy/names.h"',
         "collection includes ../../taxonomy/names.h: sideways (both rank 2)"),
    ]

    def test_each_include_is_let_through_or_named_with_its_file_and_line(self):
        for path, line, expected in self.CASES:
            with self.subTest(path=path, line=line):
                self.fresh_tree()
                write(self.root, path, "// first line\n" + line + "\n")
                faults = self.faults()
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(faults, ["%s:2: %s" % (path, expected)])

    def test_every_fault_of_a_tree_is_reported_and_the_exit_code_says_so(self):
        write(self.root, "src/data/a.cpp", '#include "windows/x.h"\n#include "platform/y.h"\n#include "model/z.h"\n')
        write(self.root, "src/output/b.cpp", '#include "support/s.h"\n')
        self.assertEqual(sorted(self.faults()), [
            "src/data/a.cpp:1: data includes windows/x.h: up (rank 3 over rank 1)",
            "src/data/a.cpp:3: data includes model/z.h: sideways (both rank 1)",
            "src/output/b.cpp:1: output includes support/s.h: sideways (both rank 2)",
        ])
        self.assertEqual(check_includes.main(["check", self.root]), 1)
        os.remove(os.path.join(self.root, "src/data/a.cpp"))
        os.remove(os.path.join(self.root, "src/output/b.cpp"))
        self.assertEqual(check_includes.main(["check", self.root]), 0)


class Tools(Tree):
    def test_a_tool_reaches_what_the_libraries_it_is_built_on_reach(self):
        write(self.root, "tools/maker/CMakeLists.txt", "add_executable(maker main.cpp)\n"
                                                      "target_link_libraries(maker PRIVATE vardelio_data)\n")
        write(self.root, "tools/maker/main.cpp", '#include "platform/dbf/table.h"\n#include "data/rules.h"\n'
                                                 '#include "windows/support/errors/werrori.h"\n#include "local.h"\n')
        self.assertEqual(self.faults(), [
            "tools/maker/main.cpp:3: includes windows/support/errors/werrori.h, above what tools/maker is built on (data)"])

    def test_a_tool_built_from_engine_sources_stands_on_the_platform(self):
        for sources in ("file(GLOB s ${PROJECT_SOURCE_DIR}/src/platform/dbf/*.cpp)\n",
                        "get_target_property(s vardelio_engine SOURCES)\n"):
            with self.subTest(sources=sources):
                self.fresh_tree()
                write(self.root, "tools/fuzz/CMakeLists.txt", sources)
                write(self.root, "tools/fuzz/f.cpp", '#include "platform/dbf/table.h"\n#include "data/rules.h"\n')
                self.assertEqual(self.faults(), [
                    "tools/fuzz/f.cpp:2: includes data/rules.h, above what tools/fuzz is built on (platform)"])

    def test_a_tool_that_links_nothing_of_src_may_include_nothing_of_it(self):
        write(self.root, "tools/lone/CMakeLists.txt", "add_executable(lone main.cpp)\n")
        write(self.root, "tools/lone/main.cpp", '#include "platform/x.h"\n')
        self.assertEqual(self.faults(), [
            "tools/lone/main.cpp:1: includes platform/x.h, but tools/lone/CMakeLists.txt links no library of src/"])


class Widgets(Tree):
    # (file, text, widget classes known or None for the fixed list, fault expected or None)
    CASES = [
        ("src/windows/checklist/w.cpp", "#include <QTableView>", None, None),
        ("src/app/main.cpp", "QApplication app(argc, argv);", None, None),
        ("src/platform/services/qt.cpp", "QMessageBox box;", None, None),
        ("src/output/lists/printing.cpp", "QPrinter printer; QPainter painter(&printer);", None, None),
        ("src/support/web/check.cpp", "QCoreApplication::processEvents();", None, None),
        ("src/taxonomy/rules/message.h", "class QWidget;", None,
         "taxonomy names the widget class QWidget: widgets live in windows/"),
        ("src/output/lists/printing.cpp", "#include <QPrintPreviewDialog>", None,
         "output names the widget class QPrintPreviewDialog: widgets live in windows/"),
        ("src/distribution/map/area.h", "QStyleOption option;", {"QStyleOption"},
         "distribution names the widget class QStyleOption: widgets live in windows/"),
        ("src/collection/lots.cpp", "QSpinBox box;", {"QStyleOption"}, None),
    ]

    def test_a_widget_class_outside_the_window_layers_is_named_with_its_file_and_line(self):
        for path, text, known, expected in self.CASES:
            with self.subTest(path=path, text=text):
                self.fresh_tree()
                write(self.root, path, "// first line\n" + text + "\n")
                qt_dir = None
                if known is not None:
                    qt_dir = os.path.join(self.root, "qt")
                    for name in known | {"QtWidgets", "QtWidgetsVersion"}:
                        write(self.root, os.path.join("qt", name), "")
                faults = check_includes.check_widgets(self.root, check_includes.widget_classes(qt_dir))
                self.assertEqual(faults, [] if expected is None else ["%s:2: %s" % (path, expected)])


class Links(Tree):
    def test_libraries_link_only_downwards(self):
        write(self.root, "src/CMakeLists.txt",
              "vardelio_library(platform DEPENDS Qt6::Core)\n"
              "vardelio_library(model DEPENDS vardelio_data)\n"
              "vardelio_library(collection DEPENDS vardelio_model\n"
              "                 vardelio_distribution vardelio_taxonomy)\n"
              "vardelio_library(data DEPENDS vardelio_model)\n"
              "target_link_libraries(vardelio_app PUBLIC vardelio_windows)\n"
              "target_link_libraries(vardelio_support PUBLIC vardelio_app)\n")
        self.assertEqual(self.faults(), [
            "src/CMakeLists.txt:3: collection links distribution: sideways (both rank 2)",
            "src/CMakeLists.txt:3: collection links taxonomy: sideways (both rank 2)",
            "src/CMakeLists.txt:5: data links model: sideways (both rank 1)",
            "src/CMakeLists.txt:7: support links app: up (rank 4 over rank 2)",
        ])


if __name__ == "__main__":
    unittest.main()
