#!/usr/bin/env python3
"""Checks that no build rule writes into the application folder.

The application folder is the user's: a rebuild must leave Data, and anything
else the program writes there, byte for byte as it was. Only the executable
itself may be built there. Read from the Ninja build graph: every declared
output, and every command (a command may write where it declares nothing, as
a copy of a folder does).

Usage: check_build_rules.py NINJA BUILD_DIR APP_DIR EXECUTABLE
"""

import os
import re
import subprocess
import sys


def ninja_tool(ninja, build_dir, *tool):
    return subprocess.run([ninja, "-C", build_dir, "-t", *tool], check=True,
                          capture_output=True, text=True).stdout


def inside(path, folder):
    return path == folder or path.startswith(folder + os.sep)


def faults_of(outputs_text, commands_text, build_dir, app_dir, executable):
    faults = []
    found_executable = False
    for line in outputs_text.splitlines():
        output = line.rsplit(": ", 1)[0].strip()
        if not output:
            continue
        path = os.path.normpath(os.path.join(build_dir, output))
        if path == executable:
            found_executable = True
        elif inside(path, app_dir):
            faults.append("a build rule writes %s" % path)
    if not found_executable:
        faults.append("the build graph does not build %s: the check could not read it" % executable)

    # A mention of the folder, not of another one whose name begins alike.
    mention = re.compile(re.escape(app_dir) + r"(?=[/\\\s\"';]|$)")
    commands = [command for command in commands_text.splitlines() if command.strip()]
    if not commands:
        faults.append("the build graph has no commands: the check could not read it")
    for command in commands:
        if mention.search(command.replace(executable, "")):
            faults.append("a build command reaches into %s: %s" % (app_dir, command))
    return faults


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    ninja = argv[1]
    build_dir, app_dir, executable = (os.path.normpath(os.path.abspath(p)) for p in argv[2:])
    faults = faults_of(ninja_tool(ninja, build_dir, "targets", "all"),
                       ninja_tool(ninja, build_dir, "commands", "all"),
                       build_dir, app_dir, executable)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
